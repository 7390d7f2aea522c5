// The homopolar motor played through real touches at design coordinates: the battery, the
// magnet laid down and attached, the tap that stands them up, and the copper wire that spins.
#include "experiment_test_support.h"

#include "ConclusionPopup.h"
#include "GameApplication.h"
#include "HintAnimation.h"
#include "ParticleSetup.h"
#include "PlayAreaBG.h"
#include "SettingPanal.h"
#include "homopolar_motor.h"

#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/Store.h"

#include <functional>

using engine::Vec2;

namespace {
// The panel icons once their slots are in: slot 1 after 1 s, 2 after 1.5 s, 3 after 2 s.
constexpr Vec2 kBatteryIcon{129, 677}, kMagnetIcon{129, 512}, kWireIcon{129, 347};
// The battery comes to rest at (750, 350), so this point is on it, 10 to the right of its
// position.
constexpr Vec2 kOnLyingBattery{760, 350};
constexpr double kFrame = 1.0 / 60;

struct Move {
    const char* name;
    Vec2 from, to;
    int reaches; // the step once it is done
};
// The steps reached run 2, 4, 6, 7, 9, and each move builds on the one before it. The magnet's
// second drag starts at y 350, not at the y 300 of its drop, because the item rests 50 above the
// point given for the finger.
const std::vector<Move> kMoves = {
    {"battery", kBatteryIcon, {750, 300}, 2},
    {"magnet", kMagnetIcon, {480, 300}, 4},
    {"magnet to the battery", {480, 350}, {600, 300}, 6},
    {"stand it up", kOnLyingBattery, kOnLyingBattery, 7},
    {"copper wire", kWireIcon, {490, 410}, 9},
};

class Experiment11 : public ExperimentTest<homopolar_motor> {
protected:
    // Slot 3 is in after 2 s, so at 2.1 s the three icons are at the touch points above.
    void enter() {
        ExperimentTest::enter(11);
        h.advance(2.1);
    }
    // Returns the time at which var_setp equals step; the tests count their delays from it and
    // take a value of 0 or below as a failed drag.
    double dragToStep(Vec2 from, Vec2 to, int step) {
        return dragUntil(from, to, [step] { return var_setp == step; });
    }
    // EXPECT and not ASSERT, because ASSERT leaves with a plain return, which a function returning
    // a value cannot use.
    double play(const Move& m) {
        const double at = dragToStep(m.from, m.to, m.reaches);
        EXPECT_GT(at, 0) << m.name;
        return at;
    }
    // Starts from the first move at every call, so it is called once after entering; a test that
    // needs the time of the last drop plays move 4 on its own. The 1.2 s outlasts the 0.5 s
    // without touches and the voice-over at 1.0 s.
    void playMoves(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            play(kMoves[i]);
            h.advance(1.2);
        }
    }
};

const std::vector<std::string> kVoiceOvers = {"StartInstructionSound_11.mp3",
                                              "take a battery.mp3",
                                              "take a magnet.mp3",
                                              "now attach it to the battery.mp3",
                                              "keep it in a standing position.mp3",
                                              "take a copper wire and place it on the battery.mp3",
                                              "leave it untouched.mp3"};
} // namespace

TEST_F(Experiment11, FromTheInstructionToTheListWithTheVoiceOversInStepOrder) {
    runningView = 11;
    engine::Director::instance().runWithScene(ConclusionPopup::scene());
    h.advance(8.05);
    ASSERT_EQ(runningSceneClass(), "homopolar_motor");
    const double opened = *timeOf("scene", "homopolar_motor");
    EXPECT_NEAR(opened, 8.0, 0.02);
    adopt();
    h.advance(2.1);
    playMoves(4);
    // The last move is played apart to keep the time of its drop, the zero point for the spin, the
    // sparkle and the completion.
    const double dropped = play(kMoves[4]);
    h.advance(11.1);

    EXPECT_EQ(effectsAmong(kVoiceOvers), kVoiceOvers);
    EXPECT_NEAR(firstAfter("effect", "take a battery.mp3", 0) - opened, 1.0, 0.02);
    EXPECT_EQ(h.events("analytics"), (std::vector<std::string>{"Quorvex_PlayAreaBG", "Quorvex_PlayAreaBG"}))
        << "no screen name of its own";

    // The completion comes 11 s after the wire is dropped, whatever the child does.
    const auto stored = timeOf("store", "levelNoSeq 12");
    ASSERT_TRUE(stored.has_value());
    EXPECT_NEAR(*stored - dropped, 11.0, 0.03);
    ASSERT_NE(con11, nullptr);
    EXPECT_EQ(con11->parent(), lab);
    EXPECT_EQ(con11->zOrder(), 500000000);

    // 14.1 s after the store is just past the list's 11.0 + 3.0 = 14.0 s; the time already run
    // since the store is taken off.
    h.advance(*stored + 14.1 - now());
    EXPECT_NEAR(*timeOf("music", "ConclusionSound_11.mp3 once") - *stored, 1.8, 0.03);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"ConclusionPopup", "homopolar_motor", "LevelScreen"}));
    EXPECT_NEAR(*timeOf("scene", "LevelScreen") - *stored, 11.0 + 3.0, 0.03);
}

TEST_F(Experiment11, CreationLaysOutThePanelAndWaitsForTheBattery) {
    enter();
    // var_setp is a global that outlives a scene, so the lab has to begin again from 0 whatever
    // the last one left.
    EXPECT_EQ(var_setp, 0);
    EXPECT_EQ(lab->batteryIcon->parent(), lab->playArea->panelSlots[1]);
    EXPECT_EQ(lab->wireIcon->parent(), lab->playArea->panelSlots[3]);
    EXPECT_EQ(lab->batteryIcon->position(), (Vec2{135, 95}));
    EXPECT_GT(lab->batteryIcon->numberOfRunningActions(), 0);
    EXPECT_EQ(lab->magnetIcon->opacity(), 150);
    EXPECT_EQ(lab->wireIcon->opacity(), 200);
    // These sprites exist from the start and are hidden by a scale of 0, so later checks on scaleX
    // tell whether an item is shown.
    for (const engine::Sprite* s :
         {lab->battery, lab->copperWire, lab->magnet, lab->standingCell, lab->spinningWire})
        EXPECT_EQ(s->scaleX(), 0.0f) << s->name();
    EXPECT_FALSE(lab->dropMarker->isVisible());
    EXPECT_EQ(lab->particleOverlay->zOrder(), 1001);
    EXPECT_EQ(lab->hintOverlay->zOrder(), 600);
}

TEST_F(Experiment11, SlotsTwoAndThreeDoNothingBeforeTheBatteryIsPlaced) {
    enter();
    for (Vec2 slot : {kMagnetIcon, kWireIcon}) {
        h.drag(slot, {480, 300}, 0.3);
        EXPECT_EQ(var_setp, 0);
        EXPECT_EQ(lab->magnet->scaleX(), 0.0f);
        EXPECT_EQ(lab->copperWire->scaleX(), 0.0f);
    }
    // No Tap sound means the drags did not even pick the items up; the battery can still be taken
    // afterwards.
    EXPECT_FALSE(h.played("Tap.mp3"));
    play(kMoves[0]);
}

TEST_F(Experiment11, EachDropTurnsTouchesOffForHalfASecondAndSpeaksOneSecondLater) {
    enter();
    const double dropped = play(kMoves[0]);
    EXPECT_EQ(lab->battery->zOrder(), 4);
    EXPECT_FALSE(lab->isTouchEnabled());
    // 0.4 s lies inside the half second without touches, and 0.15 s more, 0.55 s in all, is past
    // it. The next 0.6 s makes 1.15 s, beyond the clips due at 1.0 s.
    h.advance(0.4);
    h.down(kMagnetIcon);
    EXPECT_EQ(var_setp, 2) << "the magnet cannot be taken yet";
    h.up(kMagnetIcon);
    h.advance(0.15);
    EXPECT_TRUE(lab->isTouchEnabled());
    h.advance(0.6);
    EXPECT_NEAR(firstAfter("effect", "take a magnet.mp3", dropped) - dropped, 1.0, 1.5 * kFrame);
    EXPECT_NEAR(firstAfter("effect", "Sparkling.m4a", dropped) - dropped, 1.0, 1.5 * kFrame);
    EXPECT_EQ(lab->battery->position(), (Vec2{750, 350}));
    EXPECT_GT(lab->magnetIcon->numberOfRunningActions(), 0);
    EXPECT_EQ(lab->magnetIcon->opacity(), 255);
}

namespace {
// One item let go away from its target: move is the index in kMoves, and playMoves(move) plays
// those before it. A null icon marks an item that stays on the bench instead of going back to the
// panel.
struct ReleaseCase {
    const char* name;
    std::size_t move;
    Vec2 away;
    int backTo;
    engine::Sprite* homopolar_motor::*item;
    engine::Sprite* homopolar_motor::*icon;
    Vec2 restsAt;
};
class Release11 : public Experiment11, public ::testing::WithParamInterface<ReleaseCase> {};
} // namespace

TEST_P(Release11, LetGoTheItemGoesBackAndCanBeTakenAgain) {
    const ReleaseCase& c = GetParam();
    enter();
    playMoves(c.move);
    const Move& m = kMoves[c.move];
    h.drag(m.from, c.away, 0.3);
    EXPECT_EQ(var_setp, c.backTo);
    EXPECT_EQ(lab->stepCounter, c.backTo);
    h.advance(0.55);
    engine::Sprite* item = lab->*c.item;
    EXPECT_EQ(item->position(), c.restsAt);
    if (c.icon) {
        EXPECT_EQ(item->scaleX(), 0.0f);
        EXPECT_EQ((lab->*c.icon)->scaleX() > 0, true) << "the icon is back";
        EXPECT_GT((lab->*c.icon)->numberOfRunningActions(), 0) << "and pulses";
    } else {
        EXPECT_EQ(item->scaleX(), 1.0f) << "it stays on the bench";
    }
    // An item on the bench is taken from where it came to rest: the magnet let go at y 600 rests
    // at (480, 650), no longer at the move's own (480, 350).
    const Move again{m.name, c.icon ? m.from : c.restsAt, m.to, m.reaches};
    play(again);
}

INSTANTIATE_TEST_SUITE_P(
    Items, Release11,
    ::testing::Values(
        ReleaseCase{"battery",
                    0,
                    {400, 600},
                    0,
                    &homopolar_motor::battery,
                    &homopolar_motor::batteryIcon,
                    {130, 665}},
        ReleaseCase{
            "magnet", 1, {300, 600}, 2, &homopolar_motor::magnet, &homopolar_motor::magnetIcon, {130, 505}},
        ReleaseCase{"magnetOnTheBench", 2, {480, 600}, 4, &homopolar_motor::magnet, nullptr, {480, 650}},
        ReleaseCase{"copperWire",
                    4,
                    {300, 650},
                    7,
                    &homopolar_motor::copperWire,
                    &homopolar_motor::wireIcon,
                    {130, 340}}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST_F(Experiment11, TheTapStandsTheBatteryOnTheMagnetAtOnce) {
    enter();
    playMoves(3);
    ASSERT_EQ(var_setp, 6);
    EXPECT_EQ(lab->hintOverlay->ringSprite->position(), lab->battery->position());
    // The touch going down is enough: the step and the sprites are checked before the finger
    // lifts. Unlike a drop, this step leaves touches on.
    h.down(kOnLyingBattery);
    EXPECT_EQ(var_setp, 7);
    EXPECT_EQ(lab->standingCell->scaleX(), 1.0f);
    EXPECT_EQ(lab->battery->scaleX(), 0.0f);
    EXPECT_EQ(lab->magnet->scaleX(), 0.0f);
    EXPECT_TRUE(lab->isTouchEnabled());
    h.up(kOnLyingBattery);
    h.advance(1.05);
    EXPECT_TRUE(h.played("take a copper wire and place it on the battery.mp3"));
    EXPECT_EQ(lab->wireIcon->opacity(), 255);
    EXPECT_EQ(lab->standingCell->position(), (Vec2{520, 450}));
}

TEST_F(Experiment11, TheWireSpinsUpAndTheCelebrationComesJustBeforeTheConclusion) {
    enter();
    playMoves(4);
    const double dropped = play(kMoves[4]);
    EXPECT_EQ(lab->spinningWire->scaleX(), 1.0f);
    EXPECT_EQ(lab->copperWire->scaleX(), 0.0f);
    EXPECT_EQ(lab->standingCell->scaleX(), 0.0f);
    h.advance(1.9);
    EXPECT_EQ(lab->spinningWire->pictureName(), "01_p11.png") << "still for 2 s";
    h.advance(0.5);
    EXPECT_EQ(lab->spinningWire->pictureName(), "02_p11.png") << "the first turn is slow";
    // After the slow turns (2 s + 7.4 s) a frame shows for only 0.02 s.
    h.advance(9.6 - (now() - dropped));
    const std::string a = lab->spinningWire->pictureName();
    // Two frames are about 0.033 s, longer than the 0.02 s of one picture, so the name must have
    // changed.
    h.step(2);
    EXPECT_NE(lab->spinningWire->pictureName(), a);

    const double loop = firstAfter("effect-loop", "metal rode fly-by.mp3", dropped);
    EXPECT_NEAR(loop - dropped, 1.0, 1.5 * kFrame);
    EXPECT_NEAR(firstAfter("effect", "leave it untouched.mp3", dropped) - dropped, 1.0, 1.5 * kFrame);
    EXPECT_NEAR(firstAfter("effect", "Sparkling.m4a", dropped) - dropped, 0.1, 1.5 * kFrame);
    h.advance(11.1 - (now() - dropped));
    // The search starts 1 s after the drop to pass over the sparkle at 0.1 s and find the one at
    // 10.5 s, half a second before the store.
    EXPECT_NEAR(firstAfter("effect", "Sparkling.m4a", dropped + 1) - dropped, 10.5, 1.5 * kFrame);
    EXPECT_NEAR(*timeOf("store", "levelNoSeq 12") - dropped, 11.0, 1.5 * kFrame);
    // Nothing the child does at step 9 changes anything.
    h.drag({520, 450}, {300, 300}, 0.3);
    EXPECT_EQ(var_setp, 9);
}

TEST_F(Experiment11, TheBackKeyWhileTheWireSpinsLeavesWithoutProgressAndTheStepStaysInTheGlobal) {
    enter();
    playMoves(4);
    play(kMoves[4]);
    h.advance(3);
    h.trace().clear();
    h.back();
    h.step();
    EXPECT_EQ(runningSceneClass(), "LevelScreen");
    EXPECT_GE(h.events("effects-stop").size(), 1u);
    EXPECT_EQ(var_setp, 9);
    // With the 3 s before leaving this makes 15 s, well past the 11 s at which the completion
    // would have stored progress.
    h.advance(12);
    for (const std::string& w : h.events("store"))
        EXPECT_EQ(w.rfind("levelNoSeq", 0), std::string::npos);
}

namespace {
struct ProgressCase {
    int before;
    int after;
};
class Progress11 : public Experiment11, public ::testing::WithParamInterface<ProgressCase> {};
} // namespace

TEST_P(Progress11, FinishingUnlocksExperimentTwelveButNeverLowersProgress) {
    engine::Director::instance().store().setInt("levelNoSeq", GetParam().before);
    enter();
    playMoves(4);
    play(kMoves[4]);
    h.advance(11.1);
    EXPECT_EQ(engine::Director::instance().store().getInt("levelNoSeq"), GetParam().after);
}

// The result is the larger of the old value and 12: 1 and 11 rise, 12 and 13 stay.
INSTANTIATE_TEST_SUITE_P(Stored, Progress11,
                         ::testing::Values(ProgressCase{1, 12}, ProgressCase{11, 12}, ProgressCase{12, 12},
                                           ProgressCase{13, 13}));

TEST_F(Experiment11, InTheBackgroundWhileTheWireSpinsTheEndWaitsForThePlay) {
    GameApplication app;
    engine::Director::instance().setApplication(&app);
    enter();
    playMoves(4);
    const double dropped = play(kMoves[4]);
    h.advance(3);
    const std::string frame = lab->spinningWire->pictureName();
    h.background();
    h.advance(20);
    EXPECT_EQ(lab->spinningWire->pictureName(), frame);
    EXPECT_FALSE(timeOf("store", "levelNoSeq 12").has_value());
    h.foreground();
    // 3 s before and 8.1 s after the break make 11.1 s of play, just enough for the store at 11 s.
    h.advance(8.1);
    // 11 s of play after the drop, the 20 s away not counted.
    const auto stored = timeOf("store", "levelNoSeq 12");
    ASSERT_TRUE(stored.has_value());
    // The trace clock runs on in the background while the lab stands still, so the store shows 31
    // s after the drop.
    EXPECT_NEAR(*stored - dropped, 11.0 + 20.0, 2 * kFrame);
    engine::Director::instance().setApplication(nullptr);
}
