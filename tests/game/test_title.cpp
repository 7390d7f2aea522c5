// The splash and the title screen, driven by touches on the virtual clock.
#include "shell_support.h"

#include "GameApplication.h"
#include "HelloWorld.h"
#include "LevelScreen.h"

#include "engine/Layer.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"

#include <algorithm>

using namespace engine;

namespace {

// An event due at a given moment shows up only on a frame, so the timing checks allow one or two
// of these, plus a hair for rounding.
constexpr double kFrame = 1.0 / 60.0;

// The fixture gives each test its own application object and two ways in: launch() goes through
// the splash and openTitle() goes straight to the title. A test calls one of them first, because
// title() and the node lookups need a running scene.
class TitleTest : public shelltest::ShellTest {
protected:
    /// A first launch: splash, then the title at 1 s.
    void launch() {
        director().setApplication(&app);
        ASSERT_TRUE(app.applicationDidFinishLaunching());
    }
    /// The title on its own, from now.
    void openTitle() {
        director().runWithScene(HelloWorld::scene());
        h.step();
    }
    // Null when the running screen is not the title, so tests also use it to ask which screen is
    // up.
    HelloWorld* title() { return screen<HelloWorld>(); }
    GameApplication app;
};

TEST_F(TitleTest, SplashShowsForOneSecondThenTheTitleStartsItsMusicAndSpeaks) {
    launch();
    EXPECT_EQ(lastOf("scene"), "SplashScreen");
    EXPECT_EQ(lastOf("music-volume"), "0.2");
    // The two advances bracket the change at 1 s: still the splash at 0.98 s, the title by 1.03 s.
    // The exact moment then comes from the log, not from when the test looked.
    h.advance(0.98);
    EXPECT_EQ(lastOf("scene"), "SplashScreen");
    h.advance(0.05);
    ASSERT_NE(title(), nullptr);
    const double titleAt = timesOf("scene", "HelloWorld").at(0);
    EXPECT_NEAR(titleAt, 1.0, kFrame + 1e-9);
    EXPECT_TRUE(logged("TEST1"));
    EXPECT_EQ(countOf("host", "showMore"), 1);
    EXPECT_EQ(countOf("host", "mainScreenTrue"), 1);
    EXPECT_EQ(countOf("music", "MAIN SCREEN.mp3 loop"), 2); // the splash starts it, the title again
    EXPECT_EQ(var_which_class, 1);
    EXPECT_FLOAT_EQ(director().sound().musicVolume(), 0.2f);

    // The clock goes from about 1.03 to 3.13 s, just past the title's second 2. A count of exactly
    // one also shows that the splash did not speak.
    h.advance(2.1);
    const std::vector<double> spoken = timesOf("effect", "Quorvex.mp3");
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_NEAR(spoken[0] - titleAt, 2.0, kFrame + 1e-9);
}

TEST_F(TitleTest, TheLampOpensTheExperimentListOnceOneSecondLater) {
    launch();
    // The title appears at 1 s, so this leaves it about 2.5 s before the tap.
    h.advance(3.5);
    h.tap({512, 200});
    const double touchedAt = director().time();
    EXPECT_TRUE(h.played("playbutton.mp3"));
    EXPECT_EQ(title()->playEnabled, 0);
    h.tap({512, 200}); // touches are off now: no second click
    EXPECT_EQ(countOf("effect", "playbutton.mp3"), 1);

    // The change of screen is due 1 s after the tap. The null check comes first because at(0)
    // would throw if the scene had not been logged.
    h.advance(1.1);
    ASSERT_NE(screen<LevelScreen>(), nullptr);
    EXPECT_NEAR(timesOf("scene", "LevelScreen").at(0) - touchedAt, 1.0, 2 * kFrame + 1e-9);
    EXPECT_EQ(countOf("host", "mainScreenFalse"), 1);
}

TEST_F(TitleTest, AFirstLaunchReachesTheFirstInstructionThroughTouches) {
    launch();
    h.advance(3.5);
    h.tap({512, 200}); // the lamp
    h.advance(1.1);
    ASSERT_NE(screen<LevelScreen>(), nullptr);
    h.advance(2.1); // the strip rushes in and the buttons wake up
    h.tap({512, 334});
    const double chosenAt = director().time();
    // Just enough to pass the popup's delay of 0.5 s, which is then measured from the log.
    h.advance(0.6);
    EXPECT_EQ(runningView, 1);
    EXPECT_NEAR(timesOf("scene", "ConclusionPopup").at(0) - chosenAt, 0.5, 2 * kFrame + 1e-9);
    // Choosing the first experiment leaves progress at 1; a conclusion is what raises it.
    EXPECT_EQ(store().getInt("levelNoSeq"), 1);
}

TEST_F(TitleTest, ATouchOnLampAndTitleAtOnceStartsTheGameAndShakesTheTitle) {
    openTitle();
    h.advance(2.5);
    // Lay the title over the lamp so that one touch hits both.
    h.find("titleSprite")->setPosition({512, 250});
    // Neither node may swallow the touch: the click and the voice must both come from this one
    // tap, and the shake must not stop the change to the list a second later.
    h.tap({512, 250});
    EXPECT_TRUE(h.played("playbutton.mp3"));
    EXPECT_TRUE(h.played("Quorvex.mp3"));
    EXPECT_EQ(title()->titleBusy, 1);
    h.advance(1.1);
    EXPECT_NE(screen<LevelScreen>(), nullptr);
}

TEST_F(TitleTest, TheTitleShakesAndSpeaksAtMostOnceEveryTwoSeconds) {
    openTitle();
    h.advance(4); // past the spoken title at 2 s
    // Taken after the automatic voice, so the final difference counts only what the taps caused.
    const int before = countOf("effect", "Quorvex.mp3");
    Node* titleSprite = h.find("titleSprite");

    struct Attempt {
        double after;
        bool shakes;
    };
    // Each shake is followed by 0.83 s of checks: taps come at 0, 1.85 and 2.07 s.
    for (const Attempt t : {Attempt{0, true}, Attempt{1.0, false}, Attempt{0.2, true}}) {
        // The second tap comes about 1.85 s after the first, inside the two seconds, and must do
        // nothing. No shake checks follow it, so 0.2 s more is enough to bring the third tap past
        // the limit.
        h.advance(t.after);
        const int spoken = countOf("effect", "Quorvex.mp3");
        h.tap({512, 530});
        EXPECT_EQ(countOf("effect", "Quorvex.mp3") - spoken, t.shakes ? 1 : 0) << "at " << director().time();
        if (t.shakes) {
            h.advance(0.03);
            EXPECT_GT(titleSprite->position().x, 512.0f);
            h.advance(0.8); // five shakes of at most 0.12 s each
            // The comparison is exact: a shake that ended slightly off would let the title drift a
            // little with each tap.
            EXPECT_EQ(titleSprite->position(), (Vec2{512, 530}));
        }
    }
    EXPECT_EQ(countOf("effect", "Quorvex.mp3") - before, 2);
}

TEST_F(TitleTest, WithSoundOffTheMusicIsSilentAndTheSoundButtonTurnsItOn) {
    // Set before the title is built, so that the scene opens with sound already off.
    Music = 0;
    openTitle();
    EXPECT_EQ(lastOf("music-volume"), "0");
    // The node may be absent; its visibility is then left out and the rest of the test still
    // holds.
    Node* bees = h.find("soundParticle");
    if (bees) {
        EXPECT_FALSE(bees->isVisible());
    }

    h.advance(1.0); // the button rests between its jumps
    h.tap({222, 194});
    EXPECT_EQ(Music, 1);
    EXPECT_EQ(lastOf("music-volume"), "0.2");
    EXPECT_EQ(lastOf("effects-volume"), "1");
    EXPECT_TRUE(h.played("other button.mp3"));
    if (bees) {
        EXPECT_TRUE(bees->isVisible());
    }

    h.advance(4.0);
    h.tap({222, 194});
    EXPECT_EQ(Music, 0);
    EXPECT_EQ(lastOf("music-volume"), "0");
    EXPECT_EQ(countOf("effect", "other button.mp3"), 1); // turning sound off is silent
    if (bees) {
        EXPECT_FALSE(bees->isVisible());
    }
}

TEST_F(TitleTest, TheBackKeyPokesTheHostAndStaysOnTheTitle) {
    openTitle();
    h.back();
    h.step();
    EXPECT_NE(title(), nullptr);
    EXPECT_EQ(countOf("host", "getInstance"), 1);
    EXPECT_TRUE(logged("Open Web View......"));
    EXPECT_TRUE(logged("Back Key Click"));
    // A non-null title() would also be true of a new title put in place of the old one; a single
    // scene event rules that out.
    EXPECT_EQ(h.events("scene").size(), 1u);
}

TEST_F(TitleTest, TheTitlePiecesFlyInAndTheLampBlinks) {
    openTitle();
    h.advance(3.6);
    struct Place {
        const char* name;
        Vec2 at;
    };
    for (const Place p :
         {Place{"leftStick", {293, 613}}, Place{"rightStick", {753, 613}}, Place{"yellowLens", {222, 490}}}) {
        Node* n = h.find(p.name);
        ASSERT_NE(n, nullptr) << p.name;
        EXPECT_EQ(n->position(), p.at) << p.name;
    }
    auto* lamp = found<Sprite>("lampSprite");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->anchorPoint(), (Vec2{0.5f, 0.0f}));
    std::vector<std::string> pictures;
    // Eight samples, half a second apart, cover 4 s. The test asks only that both pictures turn
    // up, not in which order or at what rhythm.
    for (int i = 0; i < 8; ++i) {
        h.advance(0.5);
        pictures.push_back(lamp->picture());
    }
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), "MainScreen_LampOff.png"), pictures.end());
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), "MainScreen_LampOn.png"), pictures.end());
}

TEST_F(TitleTest, MemoryStaysFlatOverAnHourOnTheTitle) {
    openTitle();
    h.advance(60);
    // The baseline is taken after a minute, once the tree has filled up. The loop then keeps the
    // largest of sixty samples, so a rise that later falls back still counts.
    const int settled = shelltest::treeSize(*director().runningScene());
    int largest = settled;
    for (int minute = 0; minute < 60; ++minute) {
        h.advance(60);
        largest = std::max(largest, shelltest::treeSize(*director().runningScene()));
    }
    // Smoke puffs come and go; their number does not grow with time.
    EXPECT_LE(largest, settled + 6);
}

} // namespace
