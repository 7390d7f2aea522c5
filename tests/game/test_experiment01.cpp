// The electric bottle car played through real touches at design coordinates: the drilling in
// the close-up, the axles, the cutting and gluing, the tyres, the motor, battery, propeller and
// wires, and the drive; the timings that hold touches back, the releases that send an item
// home, and the ways in and out of the scene.
#include "test_framework_support.h"

#include "ConclusionPopup.h"
#include "GameApplication.h"
#include "HintAnimation.h"
#include "LevelScreen.h"
#include "PlayAreaBG.h"
#include "electric_bottle_car.h"

#include "engine/Sprite.h"
#include "engine/Store.h"

#include <algorithm>
#include <functional>

using engine::Vec2;

namespace {
// Touch points down the side panel, 165 apart. They are where the finger goes, not exactly where
// items rest: a released item returns to y 505 or 340 for the second and third slots, 5 above
// these points.
constexpr Vec2 kSlot1{105, 665}, kSlot2{105, 500}, kSlot3{105, 335}, kSlot4{105, 170};
// Where the finger takes the driller at a tyre (it waits at (820, 200), hanging from its chuck),
// and where it puts the bit on the tyre's hub.
constexpr Vec2 kOnDriller{800, 150}, kDrillTyre{520, 340};
// One frame at 60 per second. Timing checks step to just before and just after a limit in units of
// it.
constexpr double kFrame = 1.0 / 60;

// Fixture whose helpers play the scene by touch alone and read `stepCounter` to see how far it
// got. Odd values wait for a touch, and taking the tool or item raises the counter by one.
// Finishing the job moves on to the next odd value, while letting go early drops back to the
// waiting one.
class Experiment01 : public GameTest {
protected:
    // Borrowed from the running scene, not owned. It is null until `enter()` or a test sets it,
    // and the playing helpers dereference it unchecked.
    electric_bottle_car* lab = nullptr;

    // Goes straight to the experiment without the instruction popup, setting the two globals
    // before the scene is built. `current()` is read before the first step, so `lab` points at the
    // scene as created.
    void enter() {
        runningView = 1;
        isOpenConlusion = true;
        engine::Director::instance().runWithScene(electric_bottle_car::scene());
        lab = current();
        h.step();
    }
    // Looks at the first child of the running scene; gives null when there is no scene, no child,
    // or a child of another class.
    [[nodiscard]] static electric_bottle_car* current() {
        auto* s = engine::Director::instance().runningScene();
        return s && !s->children().empty() ? dynamic_cast<electric_bottle_car*>(s->children().front())
                                           : nullptr;
    }
    // A stroke with a tool or a drill: down, a move to each point, up at the last.
    void stroke(Vec2 from, std::initializer_list<Vec2> points) {
        h.down(from);
        // Remembers the last point so that the finger lifts where it stopped. With no points the
        // stroke is a tap at `from`.
        Vec2 last = from;
        for (Vec2 p : points) {
            h.move(p);
            last = p;
        }
        h.up(last);
    }
    // The driller's bit trails one move behind it, so each hole takes two moves to the same place.
    void drill(Vec2 from, Vec2 place) {
        stroke(from, {place, place});
        // Outlasts the 1.0 s during which a new hole holds touches back, so the next stroke can
        // take the driller.
        h.advance(1.1);
    }
    // Needs a freshly entered scene. The first wait covers the bottle's 1 s slide to (512, 300),
    // the second the 1.5 s without touches while the close-up slides in.
    void tapTheBottle() {
        h.advance(1.2);
        h.tap({512, 300});
        h.advance(1.6);
    }
    // Takes step 1 to step 3. The driller stays where it was left, so a stroke starts at or within
    // 5 of the previous one's end. Its facing follows the finger: beyond x 570 it faces left,
    // which the right holes need (655 and 665), and otherwise right, which the left holes need
    // (375 and 365).
    void drillTheBottle() {
        drill({800, 150}, {655, 410}); // hole 1, right top
        drill({655, 410}, {665, 335}); // hole 3, right bottom
        drill({665, 335}, {375, 410}); // hole 0, left top
        drill({370, 410}, {365, 335}); // hole 2, left bottom
    }
    // Drags an item over half a second, then waits. `after` must cover the step's animation, or
    // the next touch is ignored.
    void carry(Vec2 from, Vec2 to, double after) {
        h.drag(from, to, 0.5);
        h.advance(after);
    }
    // One trip with the cutter from the first slot. The 0.6 s afterwards covers the half second an
    // item takes to travel home, so the cutter can be taken from the slot again.
    void cut(Vec2 at) {
        stroke(kSlot1, {{300, 500}, at});
        h.advance(0.6);
    }
    // x 445 and 565 are the left and right ends; y 285 is the first straw and 225 the second. The
    // fourth cut moves step 11 to 13.
    void cutTheStraws() {
        cut({445, 285});
        cut({565, 285});
        cut({445, 225});
        cut({565, 225});
        h.advance(0.5);
    }
    void glue(Vec2 from, Vec2 at, double after) {
        stroke(from, {{300, 420}, at});
        h.advance(after);
    }
    // Step 13 to 15: the two ends of the upper stick, then those of the lower. The last wait is
    // longer because the fourth spot finishes the step.
    void glueTheStickEnds() {
        glue(kSlot2, {480, 335}, 0.6);
        glue(kSlot2, {620, 335}, 0.6);
        glue(kSlot2, {480, 275}, 0.6);
        glue(kSlot2, {620, 275}, 1.1);
    }
    // Tapping the slot brings the close-up in, which takes about a second. Here the driller needs
    // a single move to the hub, not two as at the bottle. The last wait outlasts the 3.0 s in
    // which touches are held back and the close-up leaves.
    void drillATyre(Vec2 slot) {
        h.tap(slot);
        h.advance(1.1);
        stroke(kOnDriller, {kDrillTyre});
        h.advance(3.1);
    }
    // Step 31 to 33, with two dabs on the bottle's centre. The glue is now in the first slot; for
    // the stick ends it was in the second.
    void glueTheMiddle() {
        glue(kSlot1, {550, 390}, 1.1);
        glue(kSlot1, {550, 340}, 1.1);
    }
    // Step 39 to 41. The tap on the mounted propeller opens the close-up and already counts as
    // step 40; the tube is then carried to the close-up propeller at (540, 430).
    void glueThePropeller() {
        h.tap({512, 415});
        h.advance(1.1);
        stroke({660, 240}, {{600, 350}, {540, 430}});
        h.advance(4.4);
    }

    // Plays on until the experiment waits at `step` (an odd waiting value, or 46).
    void playTo(int step) {
        // Pairs the step a stage must reach with the touches that get there, in playing order. The
        // same slot serves several stages because the panel is loaded anew as the build goes on.
        const std::vector<std::pair<int, std::function<void()>>> stages = {
            {1, [this] { tapTheBottle(); }},
            {3, [this] { drillTheBottle(); }},
            {5,
             [this] {
                 carry(kSlot1, {480, 300}, 1.1);
             }},
            {7,
             [this] {
                 carry(kSlot2, {470, 250}, 1.1);
             }},
            {9,
             [this] {
                 carry(kSlot3, {470, 300}, 1.1);
             }},
            {11,
             [this] {
                 // The last stick waits 4.6 s, not 1.1, because the next voice-over and the
                 // panel's new load come 4 s after the drop.
                 carry(kSlot4, {470, 250}, 4.6);
             }},
            {13, [this] { cutTheStraws(); }},
            {15, [this] { glueTheStickEnds(); }},
            {17, [this] { drillATyre(kSlot3); }},
            {19,
             [this] {
                 carry(kSlot3, {445, 310}, 2.1);
             }},
            {21, [this] { drillATyre(kSlot3); }},
            {23,
             [this] {
                 carry(kSlot3, {585, 310}, 1.1);
             }},
            {25, [this] { drillATyre(kSlot4); }},
            {27,
             [this] {
                 carry(kSlot4, {445, 250}, 1.1);
             }},
            {29, [this] { drillATyre(kSlot4); }},
            {31,
             [this] {
                 // The fourth tyre also needs the long wait: the glue's voice-over follows 4 s
                 // later.
                 carry(kSlot4, {585, 250}, 4.6);
             }},
            {33, [this] { glueTheMiddle(); }},
            {35,
             [this] {
                 carry(kSlot2, {512, 310}, 1.1);
             }},
            {37,
             [this] {
                 carry(kSlot3, {512, 260}, 1.1);
             }},
            {39,
             [this] {
                 carry(kSlot4, {512, 330}, 1.1);
             }},
            {41, [this] { glueThePropeller(); }},
            {43,
             [this] {
                 carry(kSlot1, {500, 300}, 1.1);
             }},
            {45,
             [this] {
                 // 2.1 s leaves room for the voice-over that asks for the car to be put on the
                 // road; a tap after only 1.1 s comes before it.
                 carry(kSlot1, {530, 300}, 2.1);
             }},
            {46,
             [this] {
                 h.tap({270, 330});
             }},
        };
        // Stages already behind the counter are skipped, so this can carry on from wherever a test
        // has got to. From step 15, `playTo(19)` plays just the stages for 17 and 19.
        for (const auto& [reached, play] : stages) {
            if (lab->stepCounter >= step) return;
            if (reached <= lab->stepCounter) continue;
            play();
            // Checked after each stage so that a failure names the stage that went wrong. The
            // assertion leaves this function only; the calling test runs on, which is why some
            // tests assert the step again.
            ASSERT_EQ(lab->stepCounter, reached) << "the stage that should reach step " << reached;
        }
    }
    // Time of the latest matching event, or -1 when there is none. Empty `words` matches whatever
    // the event says. Useful where a sound such as drill.mp3 is heard many times.
    [[nodiscard]] double lastTimeOf(const std::string& event, const std::string& words = "") const {
        double at = -1;
        for (const engine::TraceEvent& e : engine::Director::instance().trace().events())
            if (e.event == event && (words.empty() || e.words == words)) at = e.time;
        return at;
    }
};
} // namespace

TEST_F(Experiment01, FromTheInstructionToTheListWithExperimentTwoOpen) {
    // Progress starts at 1, so finishing the first experiment has something to raise.
    engine::Director::instance().store().setInt("levelNoSeq", 1);
    runningView = 1;
    engine::Director::instance().runWithScene(ConclusionPopup::scene());
    // The instruction lasts 1.0 + 7.0 s; the extra 0.05 s lets the scene change happen.
    h.advance(8.05);
    ASSERT_EQ(runningSceneClass(), "electric_bottle_car");
    lab = current();
    EXPECT_EQ(h.events("analytics").back(), "Quorvex_electric_bottle_car");
    playTo(46);
    ASSERT_EQ(lab->stepCounter, 46);
    const double tapped = now();
    EXPECT_EQ(lab->car->pictureName(), "bottle-car-on_p1.png");
    // Just past the 3 s drive, so the car has come to rest at x 770 before its position is read.
    h.advance(3.1);
    EXPECT_NEAR(lab->car->position().x, 270 + 500, 0.01) << "the car drives 500 along the road in 3 s";
    EXPECT_GT(lab->carFan->numberOfRunningActions(), 0) << "its propeller turns";

    // 3.1 + 2.5 = 5.6 s since the tap, just beyond the 5.5 s at which progress is stored and the
    // conclusion appears.
    h.advance(2.5);
    const auto stored = timeOf("store", "levelNoSeq 2");
    ASSERT_TRUE(stored.has_value());
    EXPECT_NEAR(*stored - tapped, 5.5, 0.03);
    ASSERT_NE(con1, nullptr);
    EXPECT_EQ(con1->parent(), lab);
    // Far above the close-up layer's 10000000, so the conclusion is in front of everything the
    // experiment shows there.
    EXPECT_EQ(con1->zOrder(), 705032704);

    // The conclusion lasts 11 s before the list replaces the scene. `lab` must not be used after
    // this wait.
    h.advance(8.0 + 3.0 + 0.1);
    EXPECT_NEAR(*timeOf("music", "ConclusionSound_1.mp3 once") - *stored, 1.8, 0.03);
    ASSERT_EQ(runningSceneClass(), "LevelScreen");
    auto* list = dynamic_cast<LevelScreen*>(engine::Director::instance().runningScene()->children().front());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->unlockedLevel, 2);
    EXPECT_EQ(h.find("levelButtons2")->opacity(), 255) << "experiment 2 is open";
    EXPECT_EQ(h.find("levelButtons3")->opacity(), 150) << "experiment 3 is not";
}

TEST_F(Experiment01, CreationSlidesTheBottleInAndWaitsForItsTap) {
    enter();
    EXPECT_GT(lab->bottle->position().x, 1500) << "it comes from the right";
    // The close-up's parking place, off to the right of the screen. Sliding in means moving from
    // here to x 0.
    EXPECT_EQ(lab->closeUpLayer->position(), (Vec2{1524, 0}));
    EXPECT_EQ(lab->closeUpLayer->zOrder(), 10000000);
    EXPECT_EQ(lab->strawIcon1->parent(), lab->playArea->panelSlots[1]);
    EXPECT_EQ(lab->strawIcon1->opacity(), 150);
    EXPECT_EQ(lab->cutterIcon->scaleX(), 0) << "load 2 waits at scale 0";
    EXPECT_EQ(lab->carFan->parent(), lab->car);
    // Relative to the car, because the fan is its child; it rides along when the car drives.
    EXPECT_EQ(lab->carFan->position(), (Vec2{135, 70}));
    h.advance(1.0);
    EXPECT_EQ(lab->bottle->position(), (Vec2{512, 300}));
    EXPECT_EQ(h.events("effect"), std::vector<std::string>{"take an empty plastic bottle.mp3"});
    EXPECT_EQ(lab->stepCounter, 0);
    h.tap({300, 600});
    EXPECT_EQ(lab->stepCounter, 0) << "a touch beside the bottle does nothing";
    h.tap({512, 300});
    EXPECT_EQ(lab->stepCounter, 1);
    EXPECT_FALSE(lab->playArea->isTouchEnabled()) << "the lab keeps its hands off under the close-up";
    h.advance(1.0);
    EXPECT_EQ(lab->closeUpLayer->position(), (Vec2{0, 0}));
    EXPECT_EQ(h.events("effect").back(), "make 4 holes 2 on each side with the help of a driller.mp3");
}

TEST_F(Experiment01, ABottleTappedWhileSlidingInSettlesInItsPlace) {
    enter();
    h.advance(0.7);
    // Taken 0.7 s into a 1 s slide, and used as the touch point because the bottle is not yet at
    // (512, 300). The tap must not leave the bottle or its top stranded here.
    const Vec2 sliding = lab->bottle->position();
    ASSERT_NE(sliding, (Vec2{512, 300}));
    h.tap(sliding);
    ASSERT_EQ(lab->stepCounter, 1);
    h.advance(1.0);
    EXPECT_EQ(lab->bottle->position(), (Vec2{512, 300}));
    EXPECT_EQ(lab->bottleTop->position(), (Vec2{512, 300}));
}

// Each step's animation holds touches back for its own time: a touch just before it is over
// does nothing, one just after works.
TEST_F(Experiment01, TouchesComeBackOnlyWhenEachStepsAnimationIsOver) {
    enter();
    // The bottle's tap: 1.5 s, while the close-up slides in.
    h.advance(1.2);
    h.tap({512, 300});
    // Two frames short of the limit, about 1.467 s after the tap; the two frames added below carry
    // play across it.
    h.advance(1.5 - 2 * kFrame);
    h.tap({800, 150});
    EXPECT_EQ(lab->stepCounter, 1) << "too early for the driller";
    h.advance(2 * kFrame);
    // Held down rather than tapped, so step 2 can be read before a release drops it back to 1.
    h.down({800, 150});
    EXPECT_EQ(lab->stepCounter, 2);
    h.move({655, 410});
    h.move({655, 410});
    h.up({655, 410});
    // A hole: 1.0 s.
    ASSERT_TRUE(lab->closeUpHoles[1]->isVisible());
    h.advance(1.0 - 2 * kFrame);
    h.tap({655, 410});
    EXPECT_EQ(lab->stepCounter, 1);
    h.advance(2 * kFrame);
    h.down({655, 410});
    EXPECT_EQ(lab->stepCounter, 2);
    h.up({655, 410});

    playTo(15);
    // A tyre's hole: 3.0 s, while the close-up slides away.
    h.tap(kSlot3);
    h.advance(1.1);
    stroke(kOnDriller, {kDrillTyre});
    // The step counts as done as soon as the hub is drilled, well before touches return.
    ASSERT_EQ(lab->stepCounter, 17);
    h.advance(3.0 - 2 * kFrame);
    h.down(kSlot3);
    EXPECT_EQ(lab->stepCounter, 17);
    h.up(kSlot3);
    h.advance(2 * kFrame);
    h.down(kSlot3);
    EXPECT_EQ(lab->stepCounter, 18);
    h.up(kSlot3);
    EXPECT_EQ(lab->closeUpLayer->position(), (Vec2{1524, 0}));
}

TEST_F(Experiment01, VoiceOversFollowTheSteps) {
    enter();
    playTo(11);
    // The fourth axle's voice-over waits 4 s, until the panel has its new load.
    const double dropped = lastTimeOf("effect", "stick drag in straw.mp3");
    EXPECT_NEAR(*timeOf("effect", "cut the straw with the help of the paper cutter.mp3") - dropped, 4.0,
                0.02);
    // The icon was at scale 0 when the scene was created, so a scale near 1 shows that the second
    // load has replaced the first.
    EXPECT_GT(lab->cutterIcon->scaleX(), 0.9) << "in the panel, pulsing";
    EXPECT_EQ(lab->playArea->panelSlots[1]->position().x, 105);
    playTo(31);
    // The second and fourth tyres' holes ask for a voice-over with nothing to say: all stop.
    EXPECT_EQ(countOf("effect", "make holes with the driller.mp3"), 3);
    const double lastTyre = lastTimeOf("effect", "wheel joint tap.mp3");
    EXPECT_NEAR(*timeOf("effect", "apply glue on the centre of the bottle.mp3") - lastTyre, 4.0, 0.02);
    playTo(39);
    // The propeller on the motor is the cue: no voice-over, it pulses.
    const double onMotor = lastTimeOf("effect", "glue.mp3");
    // A window of 3 s in which a voice-over would show up in the trace. The loop below lets
    // through just the sparkle and bubble sounds after the propeller's drop.
    h.advance(3.0);
    EXPECT_GT(lab->propeller->numberOfRunningActions(), 0);
    for (const engine::TraceEvent& e : h.trace().events()) {
        if (e.event == "effect" && e.time > onMotor) {
            EXPECT_TRUE(e.words == "Sparkling.m4a" || e.words == "bubble small.mp3") << e.words;
        }
    }
}

namespace {
// One finger position and whether the hole it aims at should open there.
struct FacingCase {
    const char* name;
    Vec2 finger; // held there for two moves
    int hole;
    bool drilled;
};
class DrillFacing : public Experiment01, public ::testing::WithParamInterface<FacingCase> {};
} // namespace

TEST_P(DrillFacing, TheDrillerMustFaceTheHole) {
    enter();
    tapTheBottle();
    h.down({800, 150});
    h.move(GetParam().finger);
    // The repeated move lets the trailing bit catch up, so a closed hole is down to the facing and
    // not to a bit still on its way.
    h.move(GetParam().finger);
    EXPECT_EQ(lab->closeUpHoles[GetParam().hole]->isVisible(), GetParam().drilled);
    // The finger is still down here: drilling ends the holding state by itself, giving 1, while a
    // miss leaves the driller in hand at 2.
    EXPECT_EQ(lab->stepCounter, GetParam().drilled ? 1 : 2);
    EXPECT_EQ(h.played("drill.mp3"), GetParam().drilled);
    EXPECT_EQ(flip, GetParam().finger.x > 570);
}

// Facing changes at x 570. 655 gives left and opens the right top hole, while 485 gives right and
// the same hole stays shut. 571 is one past the limit, so the driller already faces left and the
// left top hole stays shut.
INSTANTIATE_TEST_SUITE_P(Experiment01, DrillFacing,
                         ::testing::Values(FacingCase{"RightTopFacingLeft", {655, 410}, 1, true},
                                           FacingCase{"RightTopFacingRight", {485, 410}, 1, false},
                                           FacingCase{"RightBottomFacingLeft", {665, 335}, 3, true},
                                           FacingCase{"LeftTopFacingRight", {375, 410}, 0, true},
                                           FacingCase{"LeftTopFacingLeft", {571, 410}, 0, false},
                                           FacingCase{"LeftBottomFacingRight", {365, 335}, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Experiment01, NearTheBottomEdgeTheDrillerStaysButItsBitStillTurns) {
    enter();
    tapTheBottle();
    h.down({800, 150});
    // At y 90 the driller ignores the finger's position but still takes its facing from x: 700 is
    // beyond 570, so `flip` is true, and 400 makes it false.
    h.move({700, 90});
    EXPECT_EQ(lab->driller->position(), (Vec2{800, 150}));
    EXPECT_TRUE(flip);
    h.move({400, 90});
    EXPECT_EQ(lab->driller->position(), (Vec2{800, 150}));
    EXPECT_FALSE(flip);
    EXPECT_EQ(lab->drillTip->position(), (Vec2{865, 200})) << "the bit 65 right of the driller";
    // At y 101 the driller follows again, so the limit lies between 90 and 101.
    h.move({400, 101});
    EXPECT_EQ(lab->driller->position(), (Vec2{400, 101}));
}

namespace {
// A release before the drop sends the item to x 130 on its slot's line and brings its icon
// back; taking it again at once keeps it in the finger.
struct ReleaseCase {
    const char* name;
    int waiting;
    Vec2 slot;
    // The y an item flies home to. Kept apart from `slot` because the two differ by 5 in the
    // second and third slots.
    float returnLine;
    // Pointers to members, since the table of cases is built before any scene exists; the test
    // applies them to `lab` to get the actual sprites.
    engine::Sprite* electric_bottle_car::*item;
    engine::Sprite* electric_bottle_car::*icon;
};
class Release : public Experiment01, public ::testing::WithParamInterface<ReleaseCase> {};
} // namespace

TEST_P(Release, SendsTheItemBackAndTakingItAgainWorksAtOnce) {
    const ReleaseCase& c = GetParam();
    enter();
    playTo(c.waiting);
    ASSERT_EQ(lab->stepCounter, c.waiting);
    engine::Sprite* item = lab->*c.item;
    engine::Sprite* icon = lab->*c.icon;
    h.drag(c.slot, {300, 600}, 0.3);
    EXPECT_EQ(lab->stepCounter, c.waiting);
    // The flight home takes 0.5 s; the extra frame makes sure its last update has run.
    h.advance(0.5 + kFrame);
    EXPECT_EQ(item->position(), (Vec2{130, c.returnLine}));
    EXPECT_EQ(item->scaleX(), 0);
    EXPECT_NEAR(icon->scaleX(), 1, 0.02);
    EXPECT_GT(icon->numberOfRunningActions(), 0) << "the icon pulses again";

    h.drag(c.slot, {300, 600}, 0.3);
    // Only a fifth of the way into the flight home, so the item is taken while its return is still
    // running.
    h.advance(0.1);
    h.down(c.slot);
    EXPECT_EQ(lab->stepCounter, c.waiting + 1);
    h.move({300, 550});
    // Longer than the 0.5 s return. If that were still alive, the item would now be at x 130 with
    // scale 0 and its icon back at full size.
    h.advance(0.6);
    // The item hangs 50 above the finger: 550 + 50 = 600.
    EXPECT_EQ(item->position(), (Vec2{300, 600}));
    EXPECT_EQ(item->scaleX(), 1);
    EXPECT_EQ(icon->scaleX(), 0) << "the icon's return was cancelled";
    h.up({300, 550});
}

INSTANTIATE_TEST_SUITE_P(
    Experiment01, Release,
    ::testing::Values(ReleaseCase{"FirstStraw", 3, kSlot1, 665, &electric_bottle_car::straw1,
                                  &electric_bottle_car::strawIcon1},
                      ReleaseCase{"SecondStick", 9, kSlot4, 170, &electric_bottle_car::stick2,
                                  &electric_bottle_car::stickIcon2},
                      ReleaseCase{"Cutter", 11, kSlot1, 665, &electric_bottle_car::cutter,
                                  &electric_bottle_car::cutterIcon},
                      ReleaseCase{"GlueOnTheSticks", 13, kSlot2, 505, &electric_bottle_car::glueBottle,
                                  &electric_bottle_car::glueIcon1},
                      ReleaseCase{"Motor", 33, kSlot2, 505, &electric_bottle_car::motor,
                                  &electric_bottle_car::motorIcon},
                      ReleaseCase{"Battery", 35, kSlot3, 340, &electric_bottle_car::battery,
                                  &electric_bottle_car::batteryIcon},
                      ReleaseCase{"SecondWire", 43, kSlot1, 665, &electric_bottle_car::wire1,
                                  &electric_bottle_car::wireIcon1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Experiment01, ATyreReleasedGoesBackToItsSlotAndFitsWhenCarriedAgain) {
    enter();
    playTo(17);
    h.drag(kSlot3, {300, 600}, 0.3);
    EXPECT_EQ(lab->stepCounter, 17);
    h.advance(0.6);
    EXPECT_EQ(lab->wheels[0]->position(), (Vec2{130, 340}));
    carry(kSlot3, {445, 310}, 2.1);
    EXPECT_EQ(lab->stepCounter, 19);
    // The drop at (445, 310) need not be exact: the tyre settles on its own fixed place.
    EXPECT_EQ(lab->wheels[0]->position(), (Vec2{430, 360}));
    EXPECT_FALSE(lab->glueSpots[0]->isVisible()) << "the tyre covers the glue";
}

TEST_F(Experiment01, CuttingAnEndTwiceDoesNothingAndEitherEndCanBeFirst) {
    enter();
    playTo(11);
    // Taking the cutter rings the end to cut next: the first straw's left end, then its right.
    auto ringWhenTaken = [this] {
        // Holds the cutter just long enough for the ring to move, reads it, then lets go and waits
        // out the return so that the next call finds the cutter in its slot. Nothing is cut on the
        // way.
        h.down(kSlot1);
        h.advance(0.15);
        const Vec2 ring = lab->hintOverlay->ringSprite->position();
        h.up(kSlot1);
        h.advance(0.6);
        return ring;
    };
    // The glue spots lie on the straw ends, so their positions tell where the ring should be even
    // though the glue itself comes later.
    EXPECT_EQ(ringWhenTaken(), lab->glueSpots[0]->position());
    cut({445, 285}); // the first straw's left end
    EXPECT_EQ(stare_l, 1);
    EXPECT_EQ(ringWhenTaken(), lab->glueSpots[1]->position());
    EXPECT_EQ(lab->straw1->pictureName(), "stare_cut_left_p1.png");
    cut({445, 285});
    EXPECT_EQ(stare_l, 1);
    EXPECT_EQ(countOf("effect", "Straw cutter.mp3"), 1);
    EXPECT_EQ(lab->stepCounter, 11) << "let go, the cutter went home";
    h.advance(0.6);

    cut({565, 225}); // the second straw's right end first
    // A straw's record adds 1 for the left end and 2 for the right, so 3 means both, whichever
    // came first. `stare_l` keeps the first straw and `stare_R` the second: here 2, then 2 + 1 =
    // 3.
    EXPECT_EQ(stare_R, 2);
    EXPECT_EQ(lab->straw2->pictureName(), "stare_cut_right_p1.png");
    cut({445, 225});
    EXPECT_EQ(stare_R, 3);
    EXPECT_EQ(lab->straw2->pictureName(), "stare-cut_p1.png");

    // Letting the cutter go mid-stroke sends it home; the cut ends stay cut.
    h.drag(kSlot1, {300, 500}, 0.2);
    EXPECT_EQ(lab->stepCounter, 11);
    EXPECT_EQ(stare_l, 1);
    EXPECT_EQ(stare_R, 3);
    // The last missing end: the first straw goes from 1 to 3, and with both straws at 3 the
    // experiment moves on to step 13.
    cut({565, 285});
    EXPECT_EQ(stare_l, 3);
    EXPECT_EQ(lab->straw1->pictureName(), "stare-cut_p1.png");
    EXPECT_EQ(lab->stepCounter, 13);
}

TEST_F(Experiment01, AGluedSpotIsNotGluedTwice) {
    enter();
    playTo(13);
    glue(kSlot2, {480, 335}, 0.6);
    EXPECT_TRUE(lab->glueSpots[0]->isVisible());
    glue(kSlot2, {480, 335}, 0.6);
    // Counting the sound shows that the second visit did nothing, as the spot's visibility is the
    // same either way.
    EXPECT_EQ(countOf("effect", "glue.mp3"), 1);
    EXPECT_EQ(lab->stepCounter, 13) << "let go, the glue went home";
}

TEST_F(Experiment01, AtATyreTheDrillerCanBeTakenWithoutTheCloseUp) {
    enter();
    playTo(15);
    // The driller is still where it drilled the bottle's last hole, in the close-up's space.
    const Vec2 driller = lab->driller->position();
    // No tyre has been tapped, so the close-up is still parked to the right; the touch reaches the
    // driller at its own position all the same.
    h.down(driller);
    EXPECT_EQ(lab->stepCounter, 16);
    EXPECT_EQ(lab->closeUpLayer->position(), (Vec2{1524, 0})) << "not slid in";
    h.up(driller);
    EXPECT_EQ(lab->stepCounter, 15) << "a tool let go only steps back";
}

TEST_F(Experiment01, TheFourthTyresPictureGoesFiveSecondsAfterItsHole) {
    enter();
    playTo(29);
    const double drilled = lastTimeOf("effect", "drill.mp3");
    // Measured from the drill's sound, not from now: the stage that led here has already used
    // about 3.1 of the 5 s, so this waits for the remainder.
    h.advance(drilled + 5.0 - now());
    EXPECT_NEAR(lab->closeUpTyre->scaleX(), 1, 0.01);
    // The picture shrinks over 0.2 s once the five seconds are up.
    h.advance(0.2 + kFrame);
    EXPECT_EQ(lab->closeUpTyre->scaleX(), 0);
}

TEST_F(Experiment01, TheGlueTubeLetGoIsTakenAgainInTheCloseUp) {
    enter();
    playTo(39);
    h.tap({512, 415});
    EXPECT_EQ(lab->stepCounter, 40);
    h.advance(1.1);
    // Lets the tube go short of the propeller. The step falls back to 39, but without closing the
    // close-up, so no second tap on the propeller is needed.
    stroke({660, 240}, {{700, 300}});
    EXPECT_EQ(lab->stepCounter, 39);
    EXPECT_EQ(lab->closeUpLayer->position(), (Vec2{0, 0})) << "the close-up stays";
    const Vec2 tube = lab->glueTube->position();
    h.down({tube.x, tube.y});
    EXPECT_EQ(lab->stepCounter, 40);
    h.advance(0.05);
    EXPECT_EQ(lab->hintOverlay->ringSprite->position(), (Vec2{500, 400}))
        << "the ring on the close-up propeller";
    // The glue takes hold on the move itself; step 41 is reached with the finger still down.
    h.move({540, 430});
    EXPECT_EQ(lab->stepCounter, 41);
    EXPECT_TRUE(lab->propellerGlue->isVisible());
}

TEST_F(Experiment01, ACarTappedBeforeItsVoiceOverDrivesOffInSilence) {
    enter();
    playTo(43);
    // Waits long enough for touches to return but not for the voice-over, so the tap on the car
    // gets in first.
    carry(kSlot1, {530, 300}, 1.1);
    ASSERT_EQ(lab->stepCounter, 45);
    h.tap({270, 330});
    EXPECT_EQ(lab->stepCounter, 46);
    const double tapped = now();
    h.advance(1.0);
    EXPECT_FALSE(h.played("place your car on the road.mp3"));
    EXPECT_GT(lastTimeOf("effects-stop"), tapped) << "the late voice-over call only stops the car's sound";
    // 1.0 + 4.6 = 5.6 s after the tap: the silenced car still finishes and stores its progress at
    // 5.5 s.
    h.advance(4.6);
    EXPECT_TRUE(timeOf("store", "levelNoSeq 2").has_value());
}

namespace {
// A way out of the scene as a function on the harness, so that both exits share one test.
struct LeaveCase {
    const char* name;
    std::function<void(engine::Harness&)> leave;
};
class Leaving : public Experiment01, public ::testing::WithParamInterface<LeaveCase> {};
} // namespace

TEST_P(Leaving, MidAnimationGoesStraightToTheListWithoutProgress) {
    enter();
    tapTheBottle();
    drill({800, 150}, {655, 410});
    h.down({655, 410});
    h.move({665, 335});
    h.move({665, 335}); // the second hole: the driller shakes
    GetParam().leave(h);
    h.step();
    EXPECT_EQ(runningSceneClass(), "LevelScreen");
    const std::vector<engine::TraceEvent>& events = h.trace().events();
    const auto stop =
        std::find_if(events.rbegin(), events.rend(), [](const auto& e) { return e.event == "effects-stop"; });
    const auto drilling =
        std::find_if(events.rbegin(), events.rend(), [](const auto& e) { return e.words == "drill.mp3"; });
    // Both searches run from the end of the trace, so a smaller distance means a later event. With
    // no stop at all the distance would be the greatest possible and the check would fail.
    EXPECT_LT(stop - events.rbegin(), drilling - events.rbegin()) << "the drill's sound is stopped";
    for (const std::string& w : h.events("store"))
        EXPECT_EQ(w.rfind("levelNoSeq", 0), std::string::npos) << w;
}

INSTANTIATE_TEST_SUITE_P(
    Experiment01, Leaving,
    ::testing::Values(LeaveCase{"BackKey", [](engine::Harness& h) { h.back(); }},
                      // the settings panel's menu button, at 875 in a layer at x-scale 0.9
                      LeaveCase{"MenuButton",
                                [](engine::Harness& h) {
                                    // The layer shrinks about its middle at x 512: 512 + (875 -
                                    // 512) * 0.9 = 838.7. The y is not scaled.
                                    h.tap({838.7f, 700});
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Experiment01, BackgroundMidSlideHoldsTheCloseUpAndThePlayGoesOn) {
    GameApplication app;
    // The director gets a pointer to this local object so that background and foreground reach it.
    // It is taken away again on the last line, before the object goes.
    engine::Director::instance().setApplication(&app);
    enter();
    h.advance(1.2);
    h.tap({512, 300});
    h.advance(0.1);
    const Vec2 midway = lab->closeUpLayer->position();
    ASSERT_GT(midway.x, 0);
    h.background();
    // Five seconds in the background must not move the slide or count towards the 1.5 s for which
    // touches are held back.
    h.advance(5.0);
    EXPECT_EQ(lab->closeUpLayer->position(), midway);
    h.foreground();
    h.advance(1.5); // the timers held too: touches come back 1.5 s of play after the tap
    EXPECT_EQ(lab->closeUpLayer->position(), (Vec2{0, 0}));
    EXPECT_EQ(countOf("effects-resume", ""), 1);
    drillTheBottle();
    EXPECT_EQ(lab->stepCounter, 3);
    engine::Director::instance().setApplication(nullptr);
}

TEST_F(Experiment01, WithSoundOffTheMusicIsMutedAndTheNarrationStillHeard) {
    // Set before the scene is entered, so that the music starts out muted.
    Music = 0;
    enter();
    playTo(46);
    h.advance(5.5 + 1.8 + 0.1);
    EXPECT_TRUE(h.played("bottle cart sound.mp3"));
    EXPECT_TRUE(timeOf("music", "ConclusionSound_1.mp3 once").has_value());
    EXPECT_EQ(h.events("music-volume").front(), "0");
    // The narration plays through the music channel, so the volume has to go up to 1 by the end
    // for it to be heard.
    EXPECT_EQ(h.events("music-volume").back(), "1");
}
