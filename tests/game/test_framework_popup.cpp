// The instruction and conclusion popup: when its panel comes up, what it says and plays, and
// where it goes afterwards.
#include "test_framework_support.h"

#include "ConclusionPopup.h"
#include "ExperimentRegistry.h"
#include "PlayAreaBG.h"

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

#include <algorithm>

using engine::Vec2;

namespace {
// Opens the popup as the running scene for the instruction tests. The conclusion tests share the
// fixture but add the popup to a plain layer themselves, since a conclusion opens over a layer
// that is already running.
class Popup : public GameTest {
protected:
    // Both globals are written before the scene is built, because the popup takes its level and
    // its kind from them as it is created. The cast relies on the popup being the scene's first
    // child.
    ConclusionPopup* openInstruction(int level) {
        runningView = level;
        isOpenConlusion = false;
        engine::Director::instance().runWithScene(ConclusionPopup::scene());
        return static_cast<ConclusionPopup*>(engine::Director::instance().runningScene()->children().front());
    }
};
} // namespace

namespace {
// Both durations count from the 1 s mark at which the panel starts to move, not from the opening.
// Level 6 thus has its panel up at 1 + 0.2 = 1.2 s and leaves at 1 + 11 = 12 s.
struct InstructionCase {
    int level;
    double slideSeconds;
    double shownSeconds;
};
class InstructionTiming : public Popup, public ::testing::WithParamInterface<InstructionCase> {};

} // namespace

// Walks the popup's timeline with checks on either side of the changes. For level 1 the panel is
// up at 2.5 s, the voice starts at 2.8 s and the next scene runs at 8 s.
TEST_P(InstructionTiming, SlidesUpReadsOutAndOpensTheExperimentOnTime) {
    const InstructionCase c = GetParam();
    ConclusionPopup* popup = openInstruction(c.level);
    EXPECT_EQ(popup->slidingPanel->position(), (Vec2{0, -768}));
    EXPECT_EQ(play, popup->children().front());
    h.advance(0.95);
    EXPECT_FALSE(isOpenConlusion);
    h.advance(0.1 + c.slideSeconds); // 1 s, then the slide
    EXPECT_TRUE(isOpenConlusion) << "the next popup is the conclusion";
    EXPECT_EQ(popup->slidingPanel->position(), (Vec2{0, 0}));
    // Advancing to an absolute time, by subtracting now(), keeps the level's slide time and the
    // frame rounding of earlier advances out of the later checks.
    h.advance(2.9 - now());
    const std::string sound = "StartInstructionSound_" + std::to_string(c.level) + ".mp3";
    const auto voice = timeOf("effect", sound);
    ASSERT_TRUE(voice.has_value());
    EXPECT_NEAR(*voice, 2.8, 0.02);
    const double navigation = 1 + c.shownSeconds;
    // The experiment's scene, or the list for an experiment not built yet.
    const std::string next =
        experimentFactory(c.level) ? experimentInfo(c.level)->className : std::string("LevelScreen");
    h.advance(navigation - 0.1 - now());
    EXPECT_EQ(runningSceneClass(), "ConclusionPopup");
    h.advance(0.2);
    EXPECT_EQ(runningSceneClass(), next);
    EXPECT_NEAR(*timeOf("scene", next), navigation, 0.02);
    const std::string line = "Running View " + std::to_string(c.level);
    EXPECT_NE(std::find(h.logLines().begin(), h.logLines().end(), line), h.logLines().end());
}

// The first experiment's panel comes up slowly; the others quickly.
INSTANTIATE_TEST_SUITE_P(Levels, InstructionTiming,
                         ::testing::Values(InstructionCase{1, 1.5, 7}, InstructionCase{6, 0.2, 11},
                                           InstructionCase{12, 0.2, 7}));

TEST_F(Popup, InstructionShowsTheExperimentsTextFadingIn) {
    ConclusionPopup* popup = openInstruction(6);
    EXPECT_EQ(popup->popupText->string(), "Hi");
    EXPECT_EQ(popup->popupText->opacity(), 0);
    EXPECT_EQ(popup->popupText->color(), (engine::Color3{0, 0, 255}));
    EXPECT_EQ(popup->popupText->fontName(), "Arial Rounded MT Bold");
    h.advance(2.0);
    // Halfway through a fade from 0 to 255 the opacity is near 127; the bounds of 100 and 160
    // leave room for frame rounding.
    EXPECT_GT(popup->popupText->opacity(), 100);
    EXPECT_LT(popup->popupText->opacity(), 160);
    h.advance(1.1);
    EXPECT_EQ(popup->popupText->opacity(), 255);
    EXPECT_FALSE(popup->popupText->string().empty());
    EXPECT_NE(popup->popupText->string(), "Hi");
}

// The blocker menu hangs on the lab rather than on the popup, at a z-order meant to take touches
// ahead of the lab's bottles, while the panel is drawn higher still.
TEST_F(Popup, InstructionHidesThePromotionButtonAndSwallowsTouches) {
    openInstruction(6);
    EXPECT_EQ(h.events("host"), (std::vector<std::string>{"hideMore", "hideMore"}));
    EXPECT_EQ(h.find("blockerMenu")->parent(), play);
    EXPECT_EQ(h.find("blockerMenu")->zOrder(), 10000);
    EXPECT_EQ(h.find("slidingPanel")->zOrder(), 100000);
    h.step();
    // A bottle that took the tap would play its bubbling sound, so an unchanged effect count shows
    // that the touch was swallowed.
    const std::size_t before = h.events("effect").size();
    h.tap({895, 650}); // a bottle of the lab, under the sheet
    EXPECT_EQ(h.events("effect").size(), before);
}

namespace {
class OutOfRange : public Popup, public ::testing::WithParamInterface<int> {};

} // namespace

// 0 and 13 lie just outside levels 1 and 12, which the timing cases accept. Waiting 15 s goes past
// the latest departure among those cases, 12 s, so a late slide or scene change would show too.
TEST_P(OutOfRange, AnExperimentNumberOutOfRangeDoesNothing) {
    ConclusionPopup* popup = openInstruction(GetParam());
    h.advance(15);
    EXPECT_EQ(popup->slidingPanel->position(), (Vec2{0, -768}));
    EXPECT_EQ(runningSceneClass(), "ConclusionPopup");
    EXPECT_EQ(popup->numberOfRunningActions(), 0);
    for (const std::string& e : h.events("effect"))
        EXPECT_EQ(e.rfind("StartInstructionSound_", 0), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Numbers, OutOfRange, ::testing::Values(0, 13));

// Until StartConclusion runs, the blocker must stay disabled, or the popup would freeze the
// experiment beneath it from the moment it is added.
TEST_F(Popup, ConclusionLetsTouchesThroughUntilItStarts) {
    runningView = 6;
    isOpenConlusion = true;
    engine::Layer* lab = runLayer(engine::Layer::create());
    ConclusionPopup* popup = ConclusionPopup::create();
    lab->addChild(popup, 705032704);
    EXPECT_EQ(play, nullptr) << "a conclusion has no lab of its own";
    EXPECT_FALSE(popup->touchBlocker->isEnabled());
    EXPECT_EQ(popup->blockerMenu->parent(), popup);
    popup->StartConclusion();
    EXPECT_TRUE(popup->touchBlocker->isEnabled());
}

TEST_F(Popup, ConclusionNarratesAtFullVolumeEvenWithSoundOffThenReturnsToTheList) {
    runningView = 6;
    isOpenConlusion = true;
    Music = 0;
    engine::Layer* lab = runLayer(engine::Layer::create());
    auto* popup = ConclusionPopup::create();
    lab->addChild(popup);
    h.step();
    // Creating the popup and its layer may leave sound events of its own; clearing the trace
    // leaves those that StartConclusion causes.
    h.trace().clear();
    const double start = now();
    popup->StartConclusion();
    h.advance(1.85);
    EXPECT_EQ(popup->slidingPanel->position(), (Vec2{0, 0}));
    // Matching on the prefix "music" gathers both the volume change and the track start, so one
    // comparison checks the order as well: effects stop, volume goes to 1 despite Music being 0,
    // then the narration plays once.
    std::vector<std::string> narration;
    for (const engine::TraceEvent& e : h.trace().events())
        if (e.event.rfind("music", 0) == 0 || e.event == "effects-stop")
            narration.push_back(e.event + " " + e.words);
    EXPECT_EQ(narration, (std::vector<std::string>{"effects-stop ", "music-volume 1",
                                                   "music ConclusionSound_6.mp3 once"}));
    EXPECT_EQ(var_which_class, 15);

    // The 15 s run from StartConclusion, not from the scene's start, hence the offset by start.
    // The running class is still "Layer" because the scene's first child is the plain layer.
    h.advance(start + 15 - 0.1 - now());
    EXPECT_EQ(runningSceneClass(), "Layer");
    h.advance(0.2);
    EXPECT_EQ(runningSceneClass(), "LevelScreen");
    EXPECT_NEAR(*timeOf("scene", "LevelScreen"), start + 15, 0.03);
}
