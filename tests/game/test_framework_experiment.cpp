// The experiment skeleton on a small probe experiment: the waiting-step table, the pick-up,
// drop test and return to the panel, and the common part of `call_con`.
#include "test_framework_support.h"

#include "ConclusionPopup.h"
#include "ExperimentLayer.h"
#include "HintAnimation.h"
#include "PlayAreaBG.h"
#include "SettingPanal.h"

#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/Store.h"

using engine::Vec2;

namespace {
// A two-step experiment: take the box (two halves) from slot 1 and drop it on the marker.
class probe_experiment : public ExperimentLayer {
public:
    static probe_experiment* create() { return engine::createAndInit<probe_experiment>(); }
    // Builds the lab in an order that matters: the hint overlay, the play area and the sprites
    // come first, because check_Phases() applies row 0 to them. The marker is made after that
    // call, which fits since row 0 names no marker.
    bool init() override {
        if (!Layer::init()) return false;
        setKeypadEnabled(true);
        addSettingPanel(100000);
        addParticleOverlay(1000);
        setTouchEnabled(true);
        addHintOverlay(800);
        addPlayArea();
        boxIcon = addPanelIcon("boxIcon", "glass_on_panel.png", 1, {133.3f, 90.8f});
        // Anchored at its bottom edge, while the lower half is anchored at its top: given one
        // common position the two meet there, one reaching up and the other hanging down.
        upper = addSprite("upper", "wooden-piece.png", {.position = kParked, .anchor = {0.5f, 0}});
        lower = addSprite("lower", "wooden-piece.png", {.position = kParked, .anchor = {0.5f, 1}});
        // 77 is neither of the opacities in the table, so 150 or 255 on this sprite shows which
        // row was applied last.
        spare = addSprite("spare", "jug.png", {.position = {700, 600}, .opacity = 77});
        // The rows are for the waiting steps 0 and 2. Step 1, with the box in hand, has no row of
        // its own.
        stepTable = {
            {.step = 0,
             .opacities = {{upper, 0}, {lower, 0}, {spare, 150}},
             .pulses = {{boxIcon, 1.05f}},
             .voice = "take a glass.mp3"},
            {.step = 2,
             .opacities = {{spare, 255}},
             .pulses = {{spare, 0.7f, 0.8f}},
             .marker = Vec2{300, 300},
             .hint =
                 [this] {
                     hintOverlay->BlinkHint({300, 300});
                 },
             .voice = "pore water in it.mp3"},
        };
        check_Phases();
        targetMarker = addMarker("targetMarker", {524, 320}, 0.5f, 300);
        return true;
    }
    // pickUp() raises the step to 1, and from then on the other two handlers act. A touch that
    // misses the slot changes nothing.
    void onStepTouchBegan() override {
        if (stepCounter == 0 && slotHit(1))
            pickUp({upper, lower}, boxIcon, {140, 650}, 0.9f, 1.0f, {524, 320});
    }
    // Tests the drop on each move, so the box lands while the finger is still down. The step
    // leaves 1 here, which makes the touch-ended handler ignore the later lift.
    void onStepTouchMoved() override {
        if (stepCounter != 1) return;
        follow({upper, lower});
        if (meetsTarget({upper, lower})) {
            landed();
            snapInto(upper, {524, 320});
            snapInto(lower, {524, 320});
            advanceTo(2);
        }
    }
    // Step 1 at the lift means that the box has not met the target. After a landing the step is 2
    // and there is nothing to return.
    void onStepTouchEnded() override {
        if (stepCounter == 1) returnToPanel({upper, lower}, boxIcon, {140, 650});
    }

    engine::Sprite* boxIcon = nullptr;
    engine::Sprite* upper = nullptr;
    engine::Sprite* lower = nullptr;
    engine::Sprite* spare = nullptr;

    using ExperimentLayer::openConclusion;
    using ExperimentLayer::showWaitingStep;
};

class Skeleton : public GameTest {
protected:
    probe_experiment* lab = nullptr;
    void SetUp() override {
        isOpenConlusion = true;
        lab = runLayer(probe_experiment::create());
        h.step();
    }
    const Vec2 slot1{5, 665}; // slot 1 before it slides in
};
} // namespace

TEST_F(Skeleton, TheWaitingStepTableSetsUpItsRowAndPlaysItsVoice) {
    EXPECT_EQ(lab->spare->opacity(), 150);
    EXPECT_EQ(lab->boxIcon->numberOfRunningActions(), 1);
    EXPECT_EQ(h.events("effect"), std::vector<std::string>{"take a glass.mp3"});

    // Setting the step directly skips the drag, so the table row is tested alone.
    lab->stepCounter = 2;
    lab->check_Phases();
    EXPECT_EQ(lab->spare->opacity(), 255);
    EXPECT_EQ(lab->targetMarker->position(), (Vec2{300, 300}));
    EXPECT_EQ(lab->hintOverlay->handSprite->position(), (Vec2{300, 300}));
    EXPECT_EQ(h.events("effect").back(), "pore water in it.mp3");
    // The pulse takes half a second for each of its two scales: 0.7 is reached at 0.5 s and 0.8 at
    // 1.0 s.
    h.advance(0.5);
    EXPECT_NEAR(lab->spare->scaleX(), 0.7f, 0.01f);
    h.advance(0.5);
    EXPECT_NEAR(lab->spare->scaleX(), 0.8f, 0.01f);
}

TEST_F(Skeleton, StepsTheTableDoesNotListAndBlockedTouchesDoNothing) {
    const std::size_t voices = h.events("effect").size();
    lab->stepCounter = 4;
    lab->check_Phases();
    EXPECT_EQ(h.events("effect").size(), voices);

    lab->stepCounter = 2;
    // With touchAllowed at 0 check_Phases() still turns touches on but applies no row: spare keeps
    // the 150 from row 0 instead of taking 255 from row 2.
    lab->touchAllowed = 0;
    lab->setTouchEnabled(false);
    lab->check_Phases();
    EXPECT_TRUE(lab->isTouchEnabled()) << "check_Phases always turns touches on";
    EXPECT_EQ(lab->spare->opacity(), 150);
    EXPECT_EQ(h.events("effect").size(), voices);

    // At step 0 a tap on the slot would otherwise pick up the box, so the unchanged step comes
    // from touchAllowed.
    lab->stepCounter = 0;
    h.tap(slot1);
    EXPECT_EQ(lab->stepCounter, 0);
}

TEST_F(Skeleton, ATouchOffTheSlotDoesNothing) {
    h.tap({400, 100});
    EXPECT_EQ(lab->stepCounter, 0);
    EXPECT_FALSE(h.played("Tap.mp3"));
}

TEST_F(Skeleton, PickingUpHidesTheSettingsAndShowsTheRing) {
    h.down(slot1);
    EXPECT_EQ(lab->stepCounter, 1);
    EXPECT_TRUE(h.played("Tap.mp3"));
    EXPECT_FALSE(lab->settingPanel->menuButton->isVisible());
    EXPECT_EQ(lab->boxIcon->opacity(), 0);
    EXPECT_EQ(lab->upper->opacity(), 255);
    EXPECT_EQ(lab->upper->position(), (Vec2{140, 650}));
    EXPECT_EQ(lab->hintOverlay->ringSprite->position(), (Vec2{524, 320}));
    EXPECT_FALSE(lab->playArea->isScheduled(&PlayAreaBG::idealSound_call)) << "touching stops the idle timer";
    // Lifting over the slot is a return like any other. The menu button and the idle timer are
    // back at once, while the icon takes a fifth of a second.
    h.up(slot1);
    EXPECT_TRUE(lab->settingPanel->menuButton->isVisible());
    EXPECT_TRUE(lab->playArea->isScheduled(&PlayAreaBG::idealSound_call));
}

TEST_F(Skeleton, ReleasedAwayFromTheZoneItGoesBackAndTheIconReturnsAfterAFifthOfASecond) {
    h.down(slot1);
    h.step();
    h.move({300, 500});
    h.up({300, 500});
    EXPECT_EQ(lab->stepCounter, 0);
    h.advance(0.15);
    EXPECT_EQ(lab->boxIcon->opacity(), 0);
    h.advance(0.1);
    EXPECT_EQ(lab->boxIcon->opacity(), 255);
    EXPECT_EQ(lab->upper->position(), (Vec2{140, 650}));
    EXPECT_EQ(lab->upper->opacity(), 0);
    EXPECT_EQ(lab->hintOverlay->ringSprite->opacity(), 0);
    h.down(slot1); // and it can be taken again
    EXPECT_EQ(lab->stepCounter, 1);
}

TEST_F(Skeleton, TheDropNeedsEveryPartToMeetTheZoneAndFiresBeforeTheFingerLifts) {
    // Marker: 32 x 32 about (524, 320), up to y 336. With the finger at y 360 only the lower
    // half (hanging 32 below the finger) reaches it; at y 336 the upper one touches it too.
    h.down(slot1);
    h.advance(0.5);
    // The marker covers y 304 to 336. With the finger at 360 the lower half spans 328 to 360 and
    // overlaps it, while the upper one starts at 360. At 336 the upper half begins exactly on the
    // marker's edge, so touching edges count as meeting.
    h.move({524, 360});
    EXPECT_TRUE(lab->lower->boundingBox().intersects(lab->targetMarker->boundingBox()));
    EXPECT_FALSE(lab->upper->boundingBox().intersects(lab->targetMarker->boundingBox()));
    EXPECT_EQ(lab->stepCounter, 1);
    h.move({524, 336});
    EXPECT_EQ(lab->stepCounter, 2);
    EXPECT_FALSE(lab->isTouchEnabled()) << "touches wait for the next step";
    // Touches come back between 0.45 and 0.55 s after the landing, and by then the voice of step 2
    // has been played.
    h.advance(0.45);
    EXPECT_FALSE(lab->isTouchEnabled());
    h.advance(0.1);
    EXPECT_TRUE(lab->isTouchEnabled());
    EXPECT_EQ(h.events("effect").back(), "pore water in it.mp3");
}

namespace {
// A storedBefore of 0 stands for a store with no progress written by the test.
struct ProgressCase {
    int level;
    int storedBefore;
    int storedAfter;
};
class Completion : public Skeleton, public ::testing::WithParamInterface<ProgressCase> {};

} // namespace

TEST_P(Completion, ProgressNeverGoesBackAndThePopupIsKeptInItsGlobal) {
    const ProgressCase c = GetParam();
    engine::Store& store = engine::Director::instance().store();
    if (c.storedBefore) store.setInt("levelNoSeq", c.storedBefore);
    runningView = c.level;
    // The second argument ends up as the popup's z-order.
    lab->openConclusion(c.level, 705032704);
    EXPECT_EQ(store.getInt("levelNoSeq"), c.storedAfter);
    EXPECT_EQ(h.events("flush").size(), 1u);
    ConclusionPopup* popup = ExperimentLayer::conclusionOf(c.level);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parent(), lab);
    EXPECT_EQ(popup->zOrder(), 705032704);
    EXPECT_TRUE(popup->touchBlocker->isEnabled()) << "the conclusion has started";
    EXPECT_FALSE(lab->settingPanel->menuButton->isVisible());
}

// The stored result is the larger of level + 1 and the old value: finishing level 6 gives 7 over
// 0, 3 or 6, and leaves 9 alone.
INSTANTIATE_TEST_SUITE_P(Levels, Completion,
                         ::testing::Values(ProgressCase{6, 0, 7}, ProgressCase{6, 6, 7},
                                           ProgressCase{6, 3, 7}, ProgressCase{6, 9, 9},
                                           ProgressCase{6, 7, 7}, ProgressCase{12, 12, 13},
                                           ProgressCase{1, 1, 2}));

TEST_F(Skeleton, EachLevelHasItsOwnConclusionGlobal) {
    // The addresses of the globals are compared below, not the popups they point to, so no popup
    // has to exist. Level 1 is at index 0.
    ConclusionPopup** globals[] = {&con1, &con2, &con3, &con4,  &con5,  &con6,
                                   &con7, &con8, &con9, &con10, &con11, &con12};
    for (int level = 1; level <= 12; ++level)
        EXPECT_EQ(&ExperimentLayer::conclusionOf(level), globals[level - 1]);
}

TEST_F(Skeleton, TheBackKeyStopsTheEffectsAndLeavesWithoutProgress) {
    h.trace().clear();
    h.back();
    h.step();
    EXPECT_EQ(runningSceneClass(), "LevelScreen");
    ASSERT_FALSE(h.trace().events().empty());
    EXPECT_EQ(h.trace().events().front().event, "effects-stop")
        << "before the list opens (and stops them too)";
    EXPECT_EQ(h.events("effects-stop").size(), 2u);
    // rfind with position 0 is a starts-with test, and npos means that the entry is not a progress
    // write.
    for (const std::string& w : h.events("store"))
        EXPECT_EQ(w.rfind("levelNoSeq", 0), std::string::npos);
}
