// The DVD generator played through real touches at design coordinates: the discs, the glue,
// the stand and bolt, the motor and rubber band, the handle, the wires and LED, and the turn.
#include "experiment_test_support.h"

#include "ConclusionPopup.h"
#include "GameApplication.h"
#include "HintAnimation.h"
#include "Phase5_Motor.h"
#include "PlayAreaBG.h"
#include "SettingPanal.h"

#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/Store.h"

#include <functional>

using engine::Vec2;

namespace {
// The four panel slots, reused as the experiment goes on: the DVD slot later holds the motor and
// both wires, the ring slot the rubber band and the LED, the bolt slot the handle. The glue stays
// in its own slot for its three uses.
constexpr Vec2 kDvdSlot{125, 672}, kRingSlot{127, 509}, kGlueSlot{126, 346}, kBoltSlot{126, 181};
// On the disc's rim, where the handle is: inside the turning area, outside the blocker.
constexpr Vec2 kOnHandle{478, 472};
// Within the blocker, so a finger put down here must not turn the disc.
constexpr Vec2 kDiscMiddle{354, 454};
// Tests that time sounds allow 1.5 of these, 0.025 s, because events fall on frame boundaries.
constexpr double kFrame = 1.0 / 60;

// A drop hides the ring at the target; letting go leaves it there.
bool ringHidden(const Phase5_Motor& m) {
    // Hidden here means moved far off the play area, so the position is tested and not the
    // visibility. The bolt's stage needs this: a bolt let go in the wrong place is also visible
    // and not held while it travels back, and the ring alone tells the two apart.
    return m.hintOverlay->ringSprite->position().x > 5000;
}

// One thing the child carries: from where, to where the drop lands, and how long the scene
// needs before the next one can be taken.
struct Stage {
    // Shown in the failure message when the drop does not happen.
    const char* name;
    // The start is a panel slot, or a place on the table for the pieces being stacked, such as
    // {803, 349} for the green disc.
    Vec2 from, to;
    // Seconds the clock runs after the drop. Taking the next item earlier can fail, because a
    // touch during the bounce or before the panel reloads takes nothing.
    double settle;
    // Must be false until the drop and true from then on, as the drag ends on the first moment it
    // holds.
    std::function<bool(const Phase5_Motor&)> done;
};

// In playing order, and the tests below pick stages by index: 3 is the first glue, 7 the stack on
// the stand, 8 the bolt, 9 the glue on the foot, 12 the handle. A stage inserted or moved shifts
// those indices and the cases that carry them.
const std::vector<Stage> kStages = {
    {"first DVD",
     kDvdSlot,
     {537, 297},
     0.5,
     [](const Phase5_Motor& m) { return m.panelDvd2->opacity() == 255; }},
    {"second DVD", kDvdSlot, {671, 300}, 0.5, [](const Phase5_Motor& m) { return m.dvdsPlaced == 1; }},
    {"green disc", kRingSlot, {804, 296}, 1.2, [](const Phase5_Motor& m) { return m.ringPlaced == 1; }},
    {"first glue", kGlueSlot, {689, 276}, 3.5, [](const Phase5_Motor& m) { return m.firstGlued == 1; }},
    {"green disc stacked",
     {803, 349},
     {665, 296},
     2.2,
     [](const Phase5_Motor& m) { return m.ringStacked == 1; }},
    {"second glue", kGlueSlot, {689, 276}, 3.5, [](const Phase5_Motor& m) { return m.secondGlued == 1; }},
    {"DVD stacked", {541, 347}, {665, 296}, 1.1, [](const Phase5_Motor& m) { return m.stackDone == 1; }},
    {"stack on the stand",
     {671, 354},
     {366, 361},
     1.0,
     [](const Phase5_Motor& m) { return m.stackOnStand == 1; }},
    {"bolt",
     kBoltSlot,
     {356, 411},
     4.2,
     [](const Phase5_Motor& m) { return m.bolt->isVisible() && !m.holdingBolt && ringHidden(m); }},
    {"glue on the foot", kGlueSlot, {697, 193}, 2.7, [](const Phase5_Motor& m) { return m.standGlued == 1; }},
    {"motor", kDvdSlot, {667, 223}, 1.0, [](const Phase5_Motor& m) { return m.motorPlaced == 1; }},
    {"rubber band", kRingSlot, {700, 340}, 1.1, [](const Phase5_Motor& m) { return m.rubberPlaced == 1; }},
    {"handle",
     kBoltSlot,
     {486, 462},
     4.2,
     [](const Phase5_Motor& m) { return m.mountedHandle->isVisible(); }},
    {"right wire",
     kDvdSlot,
     {665, 202},
     0.7,
     [](const Phase5_Motor& m) { return m.panelWire1->opacity() == 255; }},
    {"left wire", kDvdSlot, {685, 202}, 1.0, [](const Phase5_Motor& m) { return m.wiresPlaced == 1; }},
    {"LED", kRingSlot, {672, 452}, 1.4, [](const Phase5_Motor& m) { return m.ledPlaced == 1; }},
};
// Has to equal the size of the table above: a larger number would read past its end, a smaller one
// would leave the LED unplaced.
constexpr std::size_t kAllStages = 16;

// The different voice-overs, used to filter the played effects. Playback has 17 entries for these
// 15 names, since the glue and second-DVD lines are spoken twice.
const std::vector<std::string> kVoiceOvers = {"StartInstructionSound_5.mp3",
                                              "place a wooden stand.mp3",
                                              "take 2 DVDs.mp3",
                                              "apply glue on 1 of the DVD.mp3",
                                              "place the second DVD on the glue.mp3",
                                              "place the DVD on the stand.mp3",
                                              "take a bolt and fix it.mp3",
                                              "apply glue on 1 of the end of the stand.mp3",
                                              "place a motor on it.mp3",
                                              "join the DVDs and toy motor with the rubber band.mp3",
                                              "fix a handle on the DVD.mp3",
                                              "take 2 wires and place them on the toy motor.mp3",
                                              "take a LED bulb and connect it to the wires.mp3",
                                              "rotate the handle of the DVD faster.mp3",
                                              "you'll see the LED bulb is glowing now.mp3"};

// Plays the scene stage by stage. The scene must be entered or adopted before a carry, because the
// stages' conditions read it through lab.
class Experiment05 : public ExperimentTest<Phase5_Motor> {
protected:
    // Hides the base version to fix the experiment number and to let 0.2 s pass before the first
    // touch.
    void enter() {
        ExperimentTest::enter(5);
        h.advance(0.2);
    }
    // Returns the time of the drop, not the time after settling, so callers can measure sounds
    // from it. A failed drop is reported with EXPECT, as ASSERT cannot be used in a function that
    // returns a value, and play goes on.
    double carry(const Stage& s) {
        const double at = dragUntil(s.from, s.to, [this, &s] { return s.done(*lab); });
        EXPECT_GT(at, 0) << s.name;
        h.advance(s.settle);
        return at;
    }
    // Plays stages 0 to count - 1, so kStages[count] is the next one to carry: playStages(3) ends
    // with the first glue still to come.
    void playStages(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            carry(kStages[i]);
    }
    // One touch with a frame between moves. The finger drifts 3 left and 4 up a move, so 20 moves
    // from {478, 472} reach {418, 552}; the lift is then reported at the starting point. The turn
    // grows with the number of moves, not with their length.
    void turnOnce(Vec2 from, int moves) {
        h.down(from);
        for (int i = 1; i <= moves; ++i) {
            h.step();
            h.move(from + Vec2{-3.0f * float(i), 4.0f * float(i)});
        }
        h.step();
        h.up(from);
    }
};
} // namespace

// Starts at the instruction popup and not in the scene, so the handover, the voices, the stored
// progress and the return to the list are checked in one run.
TEST_F(Experiment05, FromTheInstructionToTheListWithTheVoiceOversInStageOrder) {
    // Set before the popup's scene is made, since it tells the popup which experiment to lead to.
    runningView = 5;
    engine::Director::instance().runWithScene(ConclusionPopup::scene());
    // Just past the handover at 8 s.
    h.advance(8.05);
    ASSERT_EQ(runningSceneClass(), "Phase5_Motor");
    EXPECT_NEAR(*timeOf("scene", "Phase5_Motor"), 8.0, 0.02);
    // The popup created this scene, so lab has to be pointed at it before the stages can read it.
    adopt();
    h.advance(0.2);
    playStages(kAllStages);
    turnOnce(kOnHandle, 20);
    // The clock has not moved since the finger was lifted, so this is the moment the end of the
    // experiment is counted from.
    const double released = now();
    h.advance(2.1);

    // The glue line and the second-DVD line come twice, once for each disc glued into the stack.
    EXPECT_EQ(effectsAmong(kVoiceOvers),
              (std::vector<std::string>{
                  "StartInstructionSound_5.mp3", "place a wooden stand.mp3", "take 2 DVDs.mp3",
                  "apply glue on 1 of the DVD.mp3", "place the second DVD on the glue.mp3",
                  "apply glue on 1 of the DVD.mp3", "place the second DVD on the glue.mp3",
                  "place the DVD on the stand.mp3", "take a bolt and fix it.mp3",
                  "apply glue on 1 of the end of the stand.mp3", "place a motor on it.mp3",
                  "join the DVDs and toy motor with the rubber band.mp3", "fix a handle on the DVD.mp3",
                  "take 2 wires and place them on the toy motor.mp3",
                  "take a LED bulb and connect it to the wires.mp3",
                  "rotate the handle of the DVD faster.mp3", "you'll see the LED bulb is glowing now.mp3"}));
    EXPECT_EQ(h.events("analytics"),
              (std::vector<std::string>{"Quorvex_PlayAreaBG", "Quorvex_Phase5_Motor", "Quorvex_PlayAreaBG"}));

    // The celebration 1.5 s after the lift, the conclusion at 2 s.
    const auto stored = timeOf("store", "levelNoSeq 6");
    ASSERT_TRUE(stored.has_value());
    EXPECT_NEAR(*stored - released, 2.0, 0.03);
    EXPECT_NEAR(firstAfter("effect", "Sparkling.m4a", released) - released, 1.5, 0.03);
    ASSERT_NE(con5, nullptr);
    EXPECT_EQ(con5->parent(), lab);
    EXPECT_EQ(con5->zOrder(), 500000000);

    // Runs to 0.1 s after the list is due, counted from the stored progress.
    h.advance(*stored + 12.1 - now());
    const auto narration = timeOf("music", "ConclusionSound_5.mp3 once");
    ASSERT_TRUE(narration.has_value());
    EXPECT_NEAR(*narration - *stored, 1.8, 0.03);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"ConclusionPopup", "Phase5_Motor", "LevelScreen"}));
    EXPECT_NEAR(*timeOf("scene", "LevelScreen") - *stored, 12.0, 0.03);
}

// With the 0.2 s of enter this looks at 2.7 s, after the second voice at 2.5 s.
TEST_F(Experiment05, CreationSetsTheStandAndTheFirstPanelLoad) {
    enter();
    h.advance(2.5);
    EXPECT_EQ(lab->stand->position(), (Vec2{512, 385}));
    EXPECT_EQ(lab->panelDvd1->parent(), lab->playArea->panelSlots[1]);
    EXPECT_EQ(lab->panelDvd1->opacity(), 255);
    EXPECT_GT(lab->panelDvd1->numberOfRunningActions(), 0);
    // Dimmed until the first DVD is placed; its rise to 255 is what the first stage waits for.
    EXPECT_EQ(lab->panelDvd2->opacity(), 100);
    for (const engine::Sprite* icon : {lab->panelRing, lab->panelGlue, lab->panelBolt})
        EXPECT_EQ(icon->opacity(), 150);
    // The casts give the list one element type, as it mixes different node classes.
    for (const engine::Node* n :
         {static_cast<engine::Node*>(lab->dvd1), static_cast<engine::Node*>(lab->standDisc),
          static_cast<engine::Node*>(lab->dvd1Target), static_cast<engine::Node*>(lab->ledLit)})
        EXPECT_FALSE(n->isVisible());
    EXPECT_TRUE(lab->handleBlocker->isVisible());
    EXPECT_EQ(lab->glueRing1Timer->zOrder(), 102);
    EXPECT_EQ(lab->voiceIndex, 15);
    EXPECT_NEAR(*timeOf("effect", "place a wooden stand.mp3"), 0.5, 0.03);
    EXPECT_NEAR(*timeOf("effect", "take 2 DVDs.mp3"), 2.5, 0.03);
}

// Uses dragUntil directly because carry would wait out the very bounce this test needs to touch
// into.
TEST_F(Experiment05, TheSecondDvdWaitsUntilTheFirstHasBouncedIntoPlace) {
    enter();
    ASSERT_GT(dragUntil(kStages[0].from, kStages[0].to, [this] { return kStages[0].done(*lab); }), 0);
    // At once: the first one is still moving, so nothing is taken.
    h.down(kDvdSlot);
    EXPECT_FALSE(lab->holdingDvd);
    EXPECT_FALSE(lab->dvd2->isVisible());
    h.up(kDvdSlot);
    // The same wait as the first stage's settle time, after which the same touch succeeds.
    h.advance(0.5);
    carry(kStages[1]);
}

// Plays the whole table once and then checks where things ended up, before the handle is turned.
TEST_F(Experiment05, EachCarryRestsAtItsPlaceAfterTheDrop) {
    enter();
    playStages(kAllStages);
    EXPECT_EQ(lab->dvd2->position(), (Vec2{671, 350}));
    EXPECT_EQ(lab->ring->position(), (Vec2{672, 352}));
    EXPECT_EQ(lab->standDisc->position(), (Vec2{355, 452}));
    EXPECT_EQ(lab->bolt->position(), (Vec2{355, 453}));
    EXPECT_EQ(lab->motor->position(), (Vec2{682, 283}));
    EXPECT_EQ(lab->rubberBand->position(), (Vec2{470, 426}));
    // A lower order draws the band behind the disc it runs around.
    EXPECT_LT(lab->rubberBand->zOrder(), lab->standDisc->zOrder());
    EXPECT_EQ(lab->handle->position(), (Vec2{478, 472}));
    // Once fixed, the carried handle gives way to a second sprite, mountedHandle, which is why the
    // handle's stage waits for that one to show.
    EXPECT_FALSE(lab->handle->isVisible());
    EXPECT_TRUE(lab->mountedHandle->isVisible());
    EXPECT_EQ(lab->mountedHandle->position(), (Vec2{226, 124}));
    EXPECT_EQ(lab->rightWire->position(), (Vec2{702, 401}));
    EXPECT_EQ(lab->leftWire->position(), (Vec2{642, 401}));
    EXPECT_EQ(lab->led->position(), (Vec2{674, 466}));
    // At 100 percent a glue stroke is fully drawn.
    EXPECT_EQ(lab->glueRing1Timer->percentage(), 100);
    EXPECT_EQ(lab->glueRing2Timer->percentage(), 100);
    EXPECT_EQ(lab->standGlueTimer->percentage(), 100);
    EXPECT_EQ(lab->turnArrow->opacity(), 255);
    EXPECT_EQ(lab->lit, 0);
    EXPECT_TRUE(lab->settingPanel->menuButton->isVisible());
}

// Measures the loop from the drop: it sounds from 0.6 to 2.5 s on a disc, and from 0.6 to 1.1 s on
// the foot. The settle times, 3.5 and 2.7 s, are long enough for the stop to be in the trace when
// it is looked up.
TEST_F(Experiment05, TheGlueLoopStopsTwoAndAHalfSecondsAfterTheDiscStrokesAndOneAfterTheFoot) {
    enter();
    playStages(3);
    const double first = carry(kStages[3]);
    const double loop = firstAfter("effect-loop", "glue.mp3", first);
    EXPECT_NEAR(loop - first, 0.6, 1.5 * kFrame);
    // Searched from the loop's start, so a stop that came before the loop is not taken for its
    // end.
    EXPECT_NEAR(firstAfter("effects-stop", "", loop) - first, 2.5, 1.5 * kFrame);
    for (std::size_t i = 4; i < 9; ++i)
        carry(kStages[i]);
    const double third = carry(kStages[9]);
    const double thirdLoop = firstAfter("effect-loop", "glue.mp3", third);
    EXPECT_NEAR(thirdLoop - third, 0.6, 1.5 * kFrame);
    EXPECT_NEAR(firstAfter("effects-stop", "", thirdLoop) - third, 1.1, 1.5 * kFrame);
}

namespace {
// An item let go away from its target, and where it goes back to.
struct ReturnCase {
    const char* name;
    // Also the number of stages played first, which leaves this one next.
    std::size_t stage; // the stage whose item is let go
    Vec2 away;
    // The slot's own position, where the hidden sprite waits to be taken again.
    Vec2 restsAt;
    // Further wait, after the first 0.25 s, before the resting place is checked.
    double seconds;
    // Pointers to members, because the cases are built before a scene exists; the test applies
    // them to lab.
    engine::Sprite* Phase5_Motor::*held;
    engine::Sprite* Phase5_Motor::*panel;
};
class ReleaseAway05 : public Experiment05, public ::testing::WithParamInterface<ReturnCase> {};
} // namespace

// Lets the item go twice: first to see the return finish, then to interrupt it. The final carry
// shows that neither leaves the stage stuck.
TEST_P(ReleaseAway05, TheItemGoesBackToThePanelAndCanBeTakenAgainAtOnce) {
    const ReturnCase& c = GetParam();
    enter();
    playStages(c.stage);
    const Stage& s = kStages[c.stage];
    engine::Sprite* held = lab->*c.held;
    h.drag(s.from, c.away, 0.3);
    EXPECT_FALSE(s.done(*lab));
    // Still on its way back: the sprite is swapped for the panel icon 0.2 s after the release.
    EXPECT_TRUE(held->isVisible());
    h.advance(0.25);
    EXPECT_TRUE(h.played("put tap.mp3"));
    EXPECT_TRUE((lab->*c.panel)->isVisible());
    EXPECT_FALSE(held->isVisible());
    h.advance(c.seconds);
    EXPECT_EQ(held->position(), c.restsAt);

    // Let go again and taken back within the 0.2 s: it stays in the finger.
    h.drag(s.from, c.away, 0.3);
    h.down(s.from);
    // Longer than the 0.2 s, so a swap left over from the release would have hidden the item by
    // now.
    h.advance(0.3);
    EXPECT_TRUE(held->isVisible());
    h.up(s.from);
    h.advance(0.3);
    carry(s);
}

// Items that come from the panel. Stages 4, 6 and 7 start on the table and have their own tests
// below. The right wire belongs to panelWire2 and the left to panelWire1, because the second icon
// is used first.
INSTANTIATE_TEST_SUITE_P(
    Items, ReleaseAway05,
    ::testing::Values(
        ReturnCase{"firstDvd", 0, {300, 500}, {125, 672}, 0.5, &Phase5_Motor::dvd1, &Phase5_Motor::panelDvd1},
        ReturnCase{
            "secondDvd", 1, {300, 500}, {125, 672}, 0.5, &Phase5_Motor::dvd2, &Phase5_Motor::panelDvd2},
        ReturnCase{
            "greenDisc", 2, {300, 500}, {127, 509}, 0.5, &Phase5_Motor::ring, &Phase5_Motor::panelRing},
        ReturnCase{
            "glue", 3, {300, 600}, {126, 346}, 0.5, &Phase5_Motor::glueBottle, &Phase5_Motor::panelGlue},
        ReturnCase{"bolt", 8, {250, 250}, {126, 181}, 0.5, &Phase5_Motor::bolt, &Phase5_Motor::panelBolt},
        ReturnCase{"motor", 10, {300, 600}, {125, 672}, 0.5, &Phase5_Motor::motor, &Phase5_Motor::panelMotor},
        ReturnCase{
            "handle", 12, {250, 250}, {126, 181}, 0.5, &Phase5_Motor::handle, &Phase5_Motor::panelHandle},
        ReturnCase{"rightWire",
                   13,
                   {300, 600},
                   {125, 672},
                   0.4,
                   &Phase5_Motor::rightWire,
                   &Phase5_Motor::panelWire2},
        ReturnCase{
            "leftWire", 14, {300, 600}, {125, 672}, 0.4, &Phase5_Motor::leftWire, &Phase5_Motor::panelWire1},
        ReturnCase{"led", 15, {300, 250}, {127, 509}, 0.5, &Phase5_Motor::led, &Phase5_Motor::panelLed}),
    [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

// While carried, the stack is the single sprite standDisc and the loose pieces are hidden. After a
// release elsewhere the pieces must come back and standDisc disappear, or the stack would show
// twice.
TEST_F(Experiment05, TheStackLetGoBeforeTheStandComesApartOnTheTableAgain) {
    enter();
    playStages(7);
    h.drag({671, 354}, {620, 620}, 0.3);
    EXPECT_EQ(lab->stackOnStand, 0);
    EXPECT_FALSE(lab->dvd1->isVisible());
    h.advance(0.25);
    for (const engine::Node* n :
         {static_cast<engine::Node*>(lab->dvd1), static_cast<engine::Node*>(lab->dvd2),
          static_cast<engine::Node*>(lab->ring), static_cast<engine::Node*>(lab->glueRing1Timer),
          static_cast<engine::Node*>(lab->glueRing2Timer)})
        EXPECT_TRUE(n->isVisible());
    EXPECT_FALSE(lab->standDisc->isVisible());
    h.advance(0.3);
    // Back at its starting place though hidden, ready for the next carry.
    EXPECT_EQ(lab->standDisc->position(), (Vec2{669, 398}));
    carry(kStages[7]);
}

// Pieces already on the table return to their table place, with no panel icon brought back.
TEST_F(Experiment05, DiscsLetGoOnTheTableSettleBackWithoutThePanel) {
    enter();
    playStages(4);
    // The earlier drops are cleared from the trace, so the tap count below covers this release
    // alone.
    h.trace().clear();
    h.drag({803, 349}, {800, 600}, 0.3);
    EXPECT_EQ(countOf("effect", "put tap.mp3"), 1) << "at once, not 0.2 s later";
    h.advance(0.5);
    EXPECT_EQ(lab->ring->position(), (Vec2{803, 349}));
    EXPECT_GT(lab->ring->numberOfRunningActions(), 0) << "pulsing again";
    EXPECT_FALSE(lab->panelRing->isVisible());
    // Still one after 0.5 s, so no delayed tap follows the immediate one.
    EXPECT_EQ(countOf("effect", "put tap.mp3"), 1);
    carry(kStages[4]);
    carry(kStages[5]);

    h.drag({541, 347}, {540, 600}, 0.3);
    h.advance(0.5);
    EXPECT_EQ(lab->dvd1->position(), (Vec2{541, 347}));
    EXPECT_TRUE(lab->dvd1->isVisible());
    carry(kStages[6]);
}

namespace {
struct TurnCase {
    const char* name;
    Vec2 from;
    bool turns;
};
class Turning05 : public Experiment05, public ::testing::WithParamInterface<TurnCase> {};
} // namespace

// A single move is enough to tell: it turns the disc 2.5 degrees and lights the LED, or does
// nothing. A turn that counts also leads to the conclusion and stored progress within 2.1 s of the
// lift.
TEST_P(Turning05, OnlyATurnStartedOnTheRimLightsTheLedAndEndsTheExperiment) {
    enter();
    playStages(kAllStages);
    h.trace().clear();
    h.down(GetParam().from);
    h.step();
    h.move(GetParam().from + Vec2{-4, 6});
    EXPECT_EQ(lab->ledLit->isVisible(), GetParam().turns);
    EXPECT_EQ(h.played("light on.mp3"), GetParam().turns);
    EXPECT_FLOAT_EQ(lab->standDisc->rotation(), GetParam().turns ? 2.5f : 0.0f);
    h.advance(0.1 + kFrame);
    EXPECT_FALSE(lab->ledLit->isVisible()) << "dark 0.1 s after the last move";
    h.up(GetParam().from);
    h.advance(2.1);
    EXPECT_EQ(con5 != nullptr, GetParam().turns);
    // Nothing is stored before this, so without a turn the value read is 0.
    EXPECT_EQ(engine::Director::instance().store().getInt("levelNoSeq"), GetParam().turns ? 6 : 0);
}

// Distances from the disc's middle at {354, 454}: 96 at the blocker's edge does not turn, about
// 125 at the handle and 134 below the disc do, 186 above is outside the area.
INSTANTIATE_TEST_SUITE_P(
    Where, Turning05,
    ::testing::Values(TurnCase{"discMiddle", kDiscMiddle, false}, TurnCase{"blockerEdge", {450, 454}, false},
                      TurnCase{"handleOnTheRim", kOnHandle, true}, TurnCase{"belowTheDisc", {354, 320}, true},
                      TurnCase{"outsideTheTurnArea", {354, 640}, false}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

// Moves come one frame apart, well inside the 0.1 s after which the LED goes dark.
TEST_F(Experiment05, TheLedStaysLitWhileMovesKeepComingAndOnlyTheFirstTurnSpeaks) {
    enter();
    playStages(kAllStages);
    h.down(kOnHandle);
    for (int i = 0; i < 30; ++i) {
        h.step();
        // Shifts by 0 or 1, and the first move has no length at all, yet it counts as well.
        h.move(kOnHandle + Vec2{float(i % 2), 0});
        ASSERT_TRUE(lab->ledLit->isVisible()) << i;
    }
    // 30 moves of 2.5 degrees.
    EXPECT_FLOAT_EQ(lab->standDisc->rotation(), 75.0f);
    h.up(kOnHandle);
    h.advance(0.5);
    // The second turn starts 0.5 s after the first lift, before the conclusion is due at 2 s, so
    // two lifts must still open it once.
    turnOnce(kOnHandle, 10);
    h.advance(3);
    EXPECT_EQ(countOf("effect", "you'll see the LED bulb is glowing now.mp3"), 1);
    // One for each turn, not one for each move.
    EXPECT_EQ(countOf("effect", "light on.mp3"), 2);
    EXPECT_EQ(countOf("store", "levelNoSeq 6"), 1) << "the conclusion opens once";
}

namespace {
// The parameter chooses the way out: true for the menu button, false for the back key.
class Leaving05 : public Experiment05, public ::testing::WithParamInterface<bool> {};
} // namespace

TEST_P(Leaving05, DuringTheGlueLeavesAtOnceWithoutProgress) {
    enter();
    playStages(3);
    dragUntil(kGlueSlot, {689, 276}, [this] { return lab->firstGlued == 1; });
    // The glue loop runs from 0.6 to 2.5 s after the drop, so the scene is left while it sounds.
    h.advance(1.0);
    // Cleared so that the stop found below comes from leaving and not from an earlier stage.
    h.trace().clear();
    if (GetParam())
        h.tap({838.7f, 700}); // the settings panel's menu button
    else
        h.back();
    h.step();
    EXPECT_EQ(runningSceneClass(), "LevelScreen");
    EXPECT_GE(h.events("effects-stop").size(), 1u);
    for (const std::string& w : h.events("store"))
        EXPECT_EQ(w.rfind("levelNoSeq", 0), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(By, Leaving05, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "menuButton" : "backKey";
                         });

namespace {
struct ProgressCase {
    int before;
    int after;
};
class Progress05 : public Experiment05, public ::testing::WithParamInterface<ProgressCase> {};
} // namespace

TEST_P(Progress05, FinishingUnlocksExperimentSixButNeverLowersProgress) {
    // Stored before the scene is entered, as progress from earlier play would be.
    engine::Director::instance().store().setInt("levelNoSeq", GetParam().before);
    enter();
    playStages(kAllStages);
    turnOnce(kOnHandle, 5);
    h.advance(2.1);
    EXPECT_EQ(engine::Director::instance().store().getInt("levelNoSeq"), GetParam().after);
}

// Below 6 the value jumps straight to 6, even from 1; 6 and 9 stay as they are.
INSTANTIATE_TEST_SUITE_P(Stored, Progress05,
                         ::testing::Values(ProgressCase{1, 6}, ProgressCase{5, 6}, ProgressCase{6, 6},
                                           ProgressCase{9, 9}));

namespace {
// The bolt and the handle are fixed 2.5 s before the panel loads the next items; meanwhile
// their emptied slot is still where the finger may go.
struct FixedCase {
    const char* name;
    std::size_t stage;
    engine::Sprite* Phase5_Motor::*item;
    Vec2 restsAt;
};
class FixedItem05 : public Experiment05, public ::testing::WithParamInterface<FixedCase> {};
} // namespace

// The touch comes about 1.2 s after the drop, inside the 2.5 s gap, and the waits then run past
// the reload. Playing the remaining stages shows that the stray touch did not upset the order.
TEST_P(FixedItem05, ATouchOnItsEmptySlotBeforeThePanelReloadsLeavesItInPlace) {
    const FixedCase& c = GetParam();
    enter();
    playStages(c.stage);
    // Without carry, whose 4.2 s settle time would skip the gap.
    dragUntil(kStages[c.stage].from, kStages[c.stage].to, [this, &c] { return kStages[c.stage].done(*lab); });
    h.advance(1.2);
    h.drag(kBoltSlot, {300, 300}, 0.3);
    h.advance(1.5);
    EXPECT_EQ((lab->*c.item)->position(), c.restsAt);
    EXPECT_FALSE(lab->holdingBolt || lab->holdingHandle);
    h.advance(2);
    for (std::size_t i = c.stage + 1; i < kAllStages; ++i)
        carry(kStages[i]);
    EXPECT_EQ(lab->ledPlaced, 1);
}

INSTANTIATE_TEST_SUITE_P(Items, FixedItem05,
                         ::testing::Values(FixedCase{"bolt", 8, &Phase5_Motor::bolt, {355, 453}},
                                           FixedCase{"handle", 12, &Phase5_Motor::handle, {478, 472}}),
                         [](const ::testing::TestParamInfo<FixedCase>& info) {
                             return std::string(info.param.name);
                         });

// The trace clock runs on in the background while the scene stands still, so times after the pause
// are 5 s later than in normal play.
TEST_F(Experiment05, InTheBackgroundDuringTheGlueEverythingWaitsAndThenGoesOn) {
    GameApplication app;
    engine::Director::instance().setApplication(&app);
    enter();
    playStages(3);
    const double glued = dragUntil(kGlueSlot, {689, 276}, [this] { return lab->firstGlued == 1; });
    // Takes off the time already passed since the drop, to stop exactly 1.2 s after it, with the
    // bottle moving and the loop sounding.
    h.advance(1.2 - (now() - glued));
    const Vec2 midway = lab->glueBottle->position();
    h.background();
    h.advance(5);
    EXPECT_EQ(lab->glueBottle->position(), midway);
    // A negative result means that no such event was found.
    EXPECT_LT(firstAfter("effects-stop", "", glued), 0) << "the loop's stop waits too";
    h.foreground();
    // Brings the scene's own time to 2.6 s after the drop, just past the loop's stop at 2.5 s.
    h.advance(1.4);
    EXPECT_GT(firstAfter("effects-stop", "", glued + 5), 0);
    h.advance(2);
    for (std::size_t i = 4; i < kAllStages; ++i)
        carry(kStages[i]);
    turnOnce(kOnHandle, 5);
    h.advance(2.1);
    EXPECT_EQ(engine::Director::instance().store().getInt("levelNoSeq"), 6);
    // The director holds a pointer to the local app, so it must be cleared before app goes out of
    // scope.
    engine::Director::instance().setApplication(nullptr);
}

TEST_F(Experiment05, WithSoundOffTheMusicIsMutedAndTheNarrationStillHeard) {
    // Set before the scene is entered, so the mute applies from its start.
    Music = 0;
    enter();
    playStages(kAllStages);
    turnOnce(kOnHandle, 5);
    // The conclusion opens 2.0 s after the lift and its narration starts 1.8 s later, with 0.1 s
    // to spare.
    h.advance(2.0 + 1.8 + 0.1);
    EXPECT_TRUE(timeOf("music", "ConclusionSound_5.mp3 once").has_value());
    EXPECT_EQ(h.events("music-volume").front(), "0");
    // The volume starts at 0 and is back at 1 by the time the narration plays, or it would be
    // silent.
    EXPECT_EQ(h.events("music-volume").back(), "1");
}
