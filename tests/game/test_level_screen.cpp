// The experiment list: which experiments open, when the buttons respond, and where it returns.
#include "shell_support.h"

#include "ConclusionPopup.h"
#include "ExperimentRegistry.h"
#include "HelloWorld.h"
#include "LevelScreen.h"
#include "PagedScrollLayer.h"

#include "engine/MenuItem.h"

using namespace engine;

namespace {

// A page of the strip is 512 wide and the shown one is centred here, so once a page has settled, a
// tap at this point lands on that page's button, whatever its number.
constexpr Vec2 kCentre{512, 334};

// Works from the outside: progress goes into the store, the list runs as a real scene, and results
// are read back from the trace of sounds and scenes, the log and the globals shared between
// screens. The lookups search again on each call, so no pointer is kept across a scene change.
class LevelScreenTest : public shelltest::ShellTest {
protected:
    void open(int levelNoSeq) {
        // Stored before the scene is created, because the buttons are shown open or locked
        // according to it.
        store().setInt("levelNoSeq", levelNoSeq);
        director().runWithScene(LevelScreen::scene());
        h.step();
    }
    LevelScreen* list() { return screen<LevelScreen>(); }
    PagedScrollLayer* strip() { return found<PagedScrollLayer>("strip"); }
    MenuItem* button(int n) { return found<MenuItem>("levelButtons" + std::to_string(n)); }
    /// Shows page n and waits for the strip to settle.
    void showPage(int n) {
        strip()->moveToPage(n);
        h.advance(0.5);
    }
    // Judges a choice by its sound, which comes at once, while the scene follows about half a
    // second later. The sound stays in the trace, so a false result is only worth checking before
    // the first successful choice.
    bool opened() { return h.played("Sparkling.m4a"); }
};

struct OpenCase {
    int levelNoSeq;
    int page;
    bool opens;
};

class LevelScreenOpens : public LevelScreenTest, public ::testing::WithParamInterface<OpenCase> {};

// With progress 6, buttons 1 to 6 are drawn at opacity 255 and 7 to 12 at 150. Tapping page 6
// plays the sound and later opens the instruction; tapping page 7 does neither, yet it still sets
// isScrollLayerFirstTime.
TEST_P(LevelScreenOpens, ExperimentsUpToTheProgressOpenTheirInstruction) {
    const OpenCase c = GetParam();
    open(c.levelNoSeq);
    h.advance(2.1);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(button(n)->opacity(), n <= c.levelNoSeq ? 255 : 150) << n;

    showPage(c.page);
    h.tap(kCentre);
    EXPECT_EQ(opened(), c.opens);
    EXPECT_EQ(isScrollLayerFirstTime, 1); // any tap that reached a button counts as a choice
    h.advance(0.6);
    if (c.opens) {
        EXPECT_EQ(countOf("scene", "ConclusionPopup"), 1);
        EXPECT_EQ(runningView, c.page);
        // The popup serves for both instruction and conclusion, and this flag tells them apart: it
        // must be false when the list opens one.
        EXPECT_FALSE(isOpenConlusion);
        EXPECT_TRUE(logged("You Are in Level " + std::to_string(c.page)));
    } else {
        EXPECT_EQ(countOf("scene", "ConclusionPopup"), 0);
        EXPECT_NE(list(), nullptr);
    }
}

// The rows sit on the limit: the experiment equal to the progress opens and the next does not.
// Progress 13 is one past the last button, and page 12 must still open.
INSTANTIATE_TEST_SUITE_P(Table, LevelScreenOpens,
                         ::testing::Values(OpenCase{1, 1, true}, OpenCase{1, 2, false}, OpenCase{6, 6, true},
                                           OpenCase{6, 7, false}, OpenCase{7, 7, true},
                                           OpenCase{13, 12, true}));

TEST_F(LevelScreenTest, AnExperimentNotBuiltYetReturnsItsInstructionToTheList) {
    // A fresh install opens only experiment 1; until its scene exists, its instruction must
    // hand the child back to the list rather than stay up for good.
    struct Unbuilt {
        // Taking the factory out returns the previous one, and the destructor puts it back even
        // when the ASSERT below leaves the test early. Otherwise experiment 1 would stay unbuilt
        // for later tests in the same process.
        ExperimentSceneFactory built = setExperimentFactory(1, nullptr);
        ~Unbuilt() { setExperimentFactory(1, built); }
    } unbuilt;
    open(1); // the progress a first launch stores
    h.advance(2.1);
    showPage(1);
    h.tap(kCentre);
    h.advance(0.6);
    ASSERT_NE(screen<ConclusionPopup>(), nullptr);
    h.advance(1 + 7 + 0.1); // the instruction starts after 1 s and shows for 7 s
    EXPECT_NE(list(), nullptr);
    // One entry comes from open(), the other from the return, so the list was created anew rather
    // than uncovered.
    EXPECT_EQ(countOf("scene", "LevelScreen"), 2);
    h.advance(2.6); // back from an instruction, the buttons wait 2.5 s
    showPage(1);
    h.tap(kCentre); // and it can be chosen again
    h.advance(0.6);
    EXPECT_NE(screen<ConclusionPopup>(), nullptr);
}

TEST_F(LevelScreenTest, ButtonsWaitTwoSecondsOnTheFirstVisit) {
    open(1);
    h.advance(1.9);
    h.tap(kCentre);
    EXPECT_FALSE(opened());
    // Brings the total just past 2 s. The same tap that was ignored at 1.9 s must now work.
    h.advance(0.15);
    h.tap(kCentre);
    EXPECT_TRUE(opened());
}

TEST_F(LevelScreenTest, ReturningFromAnExperimentShowsItsPageAndWaitsTwoAndAHalfSeconds) {
    // These three globals are what a finished visit to experiment 6 leaves behind. They must be
    // set before open(), which picks the starting page and the length of the wait from them.
    isScrollLayerFirstTime = 1;
    runningView = 6;
    Which_Page = 6;
    open(7);
    EXPECT_EQ(strip()->currentPage, 6);
    // Page n rests at -512 * (n - 1), so page 6 is at -2560.
    EXPECT_FLOAT_EQ(strip()->position().x, -2560);
    // Longer than the 2 s of a first visit but short of 2.5 s, so an ignored tap shows that the
    // longer wait applies.
    h.advance(2.2);
    h.tap(kCentre);
    EXPECT_FALSE(opened());
    EXPECT_EQ(Which_Page, 6);

    h.advance(0.4);
    h.drag({700, 334}, {400, 334}, 0.3);
    h.advance(1.0);
    EXPECT_EQ(strip()->currentPage, 7);
    EXPECT_EQ(Which_Page, 7);
    h.tap(kCentre);
    h.advance(0.6);
    EXPECT_EQ(runningView, 7);
    EXPECT_EQ(countOf("scene", "ConclusionPopup"), 1);
}

TEST_F(LevelScreenTest, ASecondChoiceBeforeTheInstructionOpensWinsButTheSceneChangesOnce) {
    open(13);
    h.advance(2.1);
    // Calls the handler directly, since buttons 2 and 5 are never both centred and taps would need
    // a page change in between.
    list()->Selection(button(2));
    h.advance(0.2);
    list()->Selection(button(5));
    EXPECT_EQ(list()->chosenLevel, 5);
    // The scene opens 0.55 s after the first choice but only 0.35 s after the second, so the
    // second choice replaces the level without restarting the delay. Both choices still play their
    // sound.
    h.advance(0.35);
    EXPECT_EQ(countOf("scene", "ConclusionPopup"), 1);
    EXPECT_EQ(runningView, 5);
    EXPECT_EQ(countOf("effect", "Sparkling.m4a"), 2);
}

TEST_F(LevelScreenTest, AChoiceDisablesTheBackButton) {
    open(1);
    h.advance(2.1);
    h.tap(kCentre);
    // By now the back button has slid to this spot, so only its being disabled keeps the tap from
    // working.
    h.tap({875, 700});
    EXPECT_EQ(countOf("effect", "other button.mp3"), 1); // the choice's, not the back button's
    h.advance(0.6);
    EXPECT_EQ(countOf("scene", "HelloWorld"), 0);
}

struct BackCase {
    const char* how;
    bool clicks;
};

class LevelScreenBack : public LevelScreenTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(LevelScreenBack, BackReturnsToTheTitle) {
    open(1);
    h.advance(2.1);
    if (GetParam().clicks)
        h.tap({875, 700});
    else
        h.back();
    h.step();
    EXPECT_NE(screen<HelloWorld>(), nullptr);
    EXPECT_EQ(countOf("effect", "other button.mp3"), GetParam().clicks ? 1 : 0);
    // Creating the list accounts for one stop on both routes; the back key adds a second, the
    // button adds none.
    EXPECT_EQ(countOf("effects-stop", ""), GetParam().clicks ? 1 : 2); // creation stops them too
}

// GoogleTest allows only letters, digits and underscores in these names, so the texts with spaces
// in the table cannot be used for them.
INSTANTIATE_TEST_SUITE_P(Table, LevelScreenBack,
                         ::testing::Values(BackCase{"back button", true}, BackCase{"back key", false}),
                         [](const auto& info) { return info.param.clicks ? "Button" : "Key"; });

TEST_F(LevelScreenTest, CreationTellsTheHostAndStartsTheMusic) {
    open(1);
    EXPECT_EQ(h.events("analytics"), std::vector<std::string>{"Quorvex_LevelScreen"});
    EXPECT_EQ(countOf("host", "showMore"), 1);
    EXPECT_EQ(countOf("host", "showInterstitialAd"), 1);
    EXPECT_EQ(countOf("music", "LEVEL SCREEN.mp3 loop"), 1);
    EXPECT_EQ(lastOf("music-volume"), "0.2");
    EXPECT_EQ(var_which_class, 1);
    Node* back = h.find("backMenu");
    EXPECT_EQ(back->position(), (Vec2{875, -300}));
    h.advance(2.1);
    EXPECT_FLOAT_EQ(back->position().x, 875);
    EXPECT_NEAR(back->position().y, 700, 1e-3);
}

TEST_F(LevelScreenTest, AfterAConclusionWithSoundOffTheListsMusicStaysSilent) {
    // The conclusion narrates at full volume even with the sound off; the list that follows
    // must not play its music at that volume.
    Music = 0;
    store().setInt("levelNoSeq", 6);
    runningView = 6;
    isOpenConlusion = true;
    director().runWithScene(engine::Scene::create());
    auto* popup = ConclusionPopup::create();
    director().runningScene()->addChild(popup);
    popup->StartConclusion();
    h.advance(2.0);
    // Has to hold first: if the narration had not raised the volume to 1, the 0 expected at the
    // end would prove nothing.
    ASSERT_EQ(lastOf("music-volume"), "1");
    h.advance(12 + 3);
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(lastOf("music-volume"), "0");
    EXPECT_EQ(lastOf("music"), "LEVEL SCREEN.mp3 loop");
}

} // namespace
