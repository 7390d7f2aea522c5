// The electrostatic pendulum played through touches at design coordinates: the switch, the
// cans, pan and pendulum, the wires and the foil, the clock, the earthing and the final tap.
#include "experiment_test_support.h"

#include "ConclusionPopup.h"
#include "GameApplication.h"
#include "HintAnimation.h"
#include "ParticleSetup.h"
#include "Phase2_Electro.h"
#include "PlayAreaBG.h"
#include "SettingPanal.h"

#include "engine/MenuItem.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"
#include "engine/Store.h"

using engine::Vec2;

namespace {
// The same point serves twice in a full run: the first tap turns the television on, and the tap
// after the green plug turns it off.
constexpr Vec2 kSwitch{545, 225};
// The pick areas over the panel slots, and where the Part puts each target.
constexpr Vec2 kSlot1{125, 672}, kSlot2{127, 509}, kSlot3{126, 346}, kSlot4{126, 181};
// Drop points, not resting places: the first can is dropped at (492, 542) and settles at (502,
// 534). They are also reused: the pendulum goes to the pan's target, the green wire to the second
// can's and the blue wire to the first can's.
constexpr Vec2 kCan1Target{492, 542}, kCan2Target{597, 542}, kPanTarget{540, 575}, kFoilTarget{556, 370},
    kEarthingTarget{319, 300};
// Places that are tapped, not dragged from. kCan1 is where the first can rests once it has
// settled, so it means nothing before that stage.
constexpr Vec2 kGreenPlug{686, 468}, kBluePlug{420, 469}, kCan1{502, 534};
// Far from every target, and no path from a pick area to it crosses one.
constexpr Vec2 kAwayFromEverything{200, 100};

// Used as a filter on the played sounds, so the spelling must match the sound names exactly, odd
// words included. "Joint sound.mp3" stands here once although a full run plays it twice.
const std::vector<std::string> kVoiceOvers = {
    "StartInstructionSound_2.mp3",
    "switch it on and leave it for some time.mp3",
    "place a soda cane on the television.mp3",
    "place another soda kane on the television.mp3",
    "place a plastic pan on the soda kane.mp3",
    "take a pendulum and place it on the pan.mp3",
    "take a wire and attach to the soda kane.mp3",
    "take another wire and attach to the second soda kane.mp3",
    "take an alluminium foil and place it on screen of the television.mp3",
    "take a green wire.mp3",
    "Joint sound.mp3",
    "take a wire.mp3",
    "let's do a new experiment .mp3"};

// How far the child has got: each stage leaves the experiment waiting for the next.
enum Stage {
    // The order of the enumerators is the order of play: playTo compares them with <, so a new
    // stage must be put in at its place in the run, together with its step there.
    Start,
    SwitchedOn,
    Can1,
    Can2,
    Pan,
    Pendulum,
    GreenWire,
    BlueWire,
    Foil,
    GreenPlug,
    SwitchedOff,
    Earthing,
    BluePlug,
    Finished
};

class Experiment02 : public ExperimentTest<Phase2_Electro> {
protected:
    // Hides the base's enter(int), so the experiment's number is given in one place for the tests
    // below.
    void enter() { ExperimentTest::enter(2); }
    // Carries an item from its pick area towards where the Part puts its target; returns when
    // the drop fired (-1 when it did not).
    double carry(Vec2 from, Vec2 to, const int& placed) {
        // The field is taken and captured by reference, so the condition sees the change the scene
        // makes during the drag. A copy would stay at its first value and the drop would never be
        // noticed.
        return dragUntil(from, to, [&placed] { return placed == 1; });
    }
    // Needed beside the int version: a bool passed as const int& would bind to a temporary copy,
    // and pendulumDropped would then look unchanged for the whole drag.
    double carry(Vec2 from, Vec2 to, const bool& dropped) {
        return dragUntil(from, to, [&dropped] { return dropped; });
    }
    // Plays from creation to `stage`, waiting after each step until its voice has played (a
    // voice still pending when the next stage asks for one plays the later voice instead).
    void playTo(Stage stage) {
        // Runs a step when it lies at or before the wanted stage: playTo(Can1) does SwitchedOn and
        // Can1 and skips the rest. An ASSERT inside act leaves just that lambda, so after a failed
        // drop the wait and the later steps still run. Since it starts from SwitchedOn whatever
        // has happened before, playTo is meant for a freshly entered scene.
        const auto step = [&](Stage s, auto&& act, double wait) {
            if (stage < s) return;
            act();
            h.advance(wait);
        };
        step(
            SwitchedOn,
            [&] {
                h.advance(1.0);
                // The can's voice comes 1.5 s after this tap, so the 1.6 s wait ends just after
                // it.
                h.tap(kSwitch);
            },
            1.6);
        step(
            Can1, [&] { ASSERT_GT(carry(kSlot1, kCan1Target, lab->can1Placed), 0); }, 1.6);
        step(
            Can2, [&] { ASSERT_GT(carry(kSlot2, kCan2Target, lab->can2Placed), 0); }, 1.6);
        step(
            Pan, [&] { ASSERT_GT(carry(kSlot3, kPanTarget, lab->panPlaced), 0); }, 1.6);
        // The longer wait covers two things: the wires come 2.5 s after the drop, and slot 1 then
        // needs about another second before the green wire can be taken from it.
        step(
            Pendulum, [&] { ASSERT_GT(carry(kSlot4, kPanTarget, lab->pendulumDropped), 0); }, 3.6);
        // From here slots 1 to 3 are used a second time, with the wires and the foil in them. The
        // wires cross over: the green one goes to the second can, the blue one to the first.
        step(
            GreenWire, [&] { ASSERT_GT(carry(kSlot1, kCan2Target, lab->greenWirePlaced), 0); }, 1.6);
        step(
            BlueWire, [&] { ASSERT_GT(carry(kSlot2, kCan1Target, lab->blueWirePlaced), 0); }, 1.6);
        step(
            Foil, [&] { ASSERT_GT(carry(kSlot3, kFoilTarget, lab->foilPlaced), 0); }, 1.6);
        // The plug brings up the clock, which swallows touches. It is gone by 1.85 s after the
        // tap, so with a shorter wait the next tap on the switch could be lost.
        step(
            GreenPlug, [&] { h.tap(kGreenPlug); }, 1.9);
        // The earthing object is created about 0.5 s after this tap; the rest of the wait gives it
        // time before the next step drags it.
        step(
            SwitchedOff, [&] { h.tap(kSwitch); }, 1.05);
        step(
            Earthing, [&] { ASSERT_GT(carry(kSlot1, kEarthingTarget, lab->earthingPlaced), 0); }, 1.6);
        // The plug is still moving 1.0 s after the tap and the first can ignores touches until it
        // rests, hence 1.35 s.
        step(
            BluePlug, [&] { h.tap(kBluePlug); }, 1.35);
        // No wait here, so a caller that reads now() right after playTo(Finished) gets the moment
        // of the final tap.
        step(
            Finished, [&] { h.tap(kCan1); }, 0);
    }
    // The menu button is hidden while an item is held and comes back after a drop or a release, so
    // the tests read it as a sign of whether something is in the finger.
    [[nodiscard]] bool menuShown() const { return lab->settingPanel->menuButton->isVisible(); }
};
} // namespace

TEST_F(Experiment02, FromTheInstructionToTheListTheVoicesFollowTheStages) {
    runningView = 2;
    engine::Director::instance().runWithScene(ConclusionPopup::scene());
    // The popup gives way to the experiment after 10 s; the extra 0.05 s steps past the change.
    h.advance(10.05);
    ASSERT_EQ(runningSceneClass(), "Phase2_Electro");
    // Takes the place of enter() in this test. It has to come after the scene has changed and
    // before playTo, which works through lab.
    adopt();
    EXPECT_EQ(h.events("analytics").back(), "Quorvex_Phase2_Electro");
    playTo(Finished);
    const double tapped = now();

    h.advance(0.5); // the last voice comes after the final tap
    EXPECT_EQ(
        played(kVoiceOvers),
        (std::vector<std::string>{
            "StartInstructionSound_2.mp3", "switch it on and leave it for some time.mp3",
            "place a soda cane on the television.mp3", "place another soda kane on the television.mp3",
            "place a plastic pan on the soda kane.mp3", "take a pendulum and place it on the pan.mp3",
            "take a wire and attach to the soda kane.mp3",
            "take another wire and attach to the second soda kane.mp3",
            "take an alluminium foil and place it on screen of the television.mp3", "take a green wire.mp3",
            "Joint sound.mp3", "take a wire.mp3", "Joint sound.mp3", "let's do a new experiment .mp3"}));
    EXPECT_TRUE(h.played("switch on.mp3"));
    EXPECT_TRUE(h.played("foil put tap.mp3"));
    // Counting loops, not just asking whether they were heard, also catches a clock or a pendulum
    // sound that is started twice.
    EXPECT_EQ(countOf("effect-loop", "Time clock.mp3"), 1);
    EXPECT_EQ(countOf("effect-loop", "PENDULUM.mp3"), 1);

    // The cap swings from its top between the cans while the popup waits to come.
    EXPECT_EQ(lab->pendulum->anchorPoint(), (Vec2{0.5f, 1}));
    EXPECT_EQ(lab->pendulum->numberOfRunningActions(), 1);
    EXPECT_NE(lab->pendulum->rotation(), 0);

    // Waits up to a fixed moment, 2.05 s after the tap, whatever has been spent already: 0.5 s has
    // gone above, so about 1.55 s is left.
    h.advance(tapped + 2.05 - now());
    EXPECT_NEAR(expectConclusion(2, 705032704, 10) - tapped, 2.0, 0.03);
    EXPECT_EQ(engine::Director::instance().store().getInt("levelNoSeq"), 3);
}

TEST_F(Experiment02, CreationShowsTheTelevisionWithTheSwitchPulsingAndTheFirstVoiceAfterASecond) {
    enter();
    EXPECT_EQ(lab->tvSwitch->numberOfRunningActions(), 1);
    EXPECT_EQ(lab->tvSwitch->anchorPoint(), (Vec2{0.5f, 0}));
    EXPECT_EQ(lab->panelCan1->parent(), lab->playArea->panelSlots[1]);
    // Dimmed to 150 until its turn; turning the television on raises it to 255.
    EXPECT_EQ(lab->panelCan1->opacity(), 150);
    EXPECT_NEAR(lab->panelCan1->position().x, 133.2, 0.01);
    EXPECT_NEAR(lab->panelCan1->position().y, 90.75, 0.01);
    EXPECT_EQ(lab->panPickArea->rotation(), -20);
    EXPECT_FALSE(lab->can1PickArea->isVisible());
    EXPECT_FALSE(lab->plug4->isVisible());
    // Together with the next three checks this fixes the stacking: green wire set 101, plug 105,
    // hints 10000, particles 1000000. The plug must stay above its wire, and the hints above both.
    EXPECT_EQ(lab->plug4->zOrder(), 105);
    EXPECT_EQ(lab->greenWireSet->zOrder(), 101);
    EXPECT_EQ(lab->hintOverlay->zOrder(), 10000);
    EXPECT_EQ(lab->particleOverlay->zOrder(), 1000000);
    // Two looks, at 0.95 s and at 1.05 s, pin the voice to one second after creation without
    // depending on the exact frame.
    h.advance(0.95);
    EXPECT_FALSE(h.played("switch it on and leave it for some time.mp3"));
    h.advance(0.1);
    EXPECT_TRUE(h.played("switch it on and leave it for some time.mp3"));
    EXPECT_EQ(lab->hintOverlay->ringSprite->position(), (Vec2{544, 223}));
}

TEST_F(Experiment02, TheSwitchTurnsTheScreenOnAndWakesTheFirstCan) {
    enter();
    playTo(SwitchedOn);
    EXPECT_EQ(lab->tvOn, 1);
    EXPECT_TRUE(lab->tvWasOn);
    EXPECT_EQ(lab->tvSwitch->pictureName(), "TvSwitchon.png");
    EXPECT_EQ(lab->panelCan1->opacity(), 255);
    EXPECT_EQ(lab->panelCan1->numberOfRunningActions(), 1);
    EXPECT_EQ(lab->tvScreen->numberOfRunningActions(), 1) << "the screen flickers while it is on";
    const auto tapped = timeOf("effect", "switch on.mp3");
    ASSERT_TRUE(tapped.has_value());
    // playTo has already waited 1.6 s, so the voice due at 1.5 s is in the trace. The extra 0.6 s
    // puts the second tap more than two seconds after the first.
    h.advance(0.6);
    EXPECT_NEAR(*timeOf("effect", "place a soda cane on the television.mp3") - *tapped, 1.5, 0.03);
    h.tap(kSwitch); // a second tap while the TV is on does nothing
    EXPECT_EQ(countOf("effect", "switch on.mp3"), 1);
    EXPECT_EQ(lab->tvSwitch->pictureName(), "TvSwitchon.png");
}

TEST_F(Experiment02, TheDropFiresWhileTheFingerMovesAndTheCanSettlesOnTheTelevision) {
    enter();
    playTo(SwitchedOn);
    // Down, move and up are sent one by one here because the checks lie between them; a whole drag
    // would hide the moment at which the drop fires.
    h.down(kSlot1);
    EXPECT_TRUE(lab->holdingCan1);
    EXPECT_FALSE(menuShown());
    EXPECT_FALSE(lab->panelCan1->isVisible());
    h.move(kCan1Target);
    EXPECT_EQ(lab->can1Placed, 1) << "before the finger is lifted";
    EXPECT_FALSE(lab->holdingCan1);
    // Lifting the finger after the drop must not count as a release: the can goes on to its
    // resting place, 10 to the right of the target and 8 lower in y.
    h.up(kCan1Target);
    h.advance(0.35);
    EXPECT_EQ(lab->can1->position(), (Vec2{502, 534}));
    EXPECT_EQ(lab->can1->pictureName(), "canShadowNW.png");
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(lab->panelCan2->opacity(), 255);
    EXPECT_TRUE(h.played("cable joint tap.mp3"));
}

namespace {
// Touches that come too early, each at the stage where its gate is still shut.
struct ShutGate {
    const char* what;
    // The stage already reached when the touch is tried, not the stage the touch belongs to.
    Stage stage;
    // Equal points make the drag a touch that does not travel, which is how the switch, the plug
    // and the can cases are written.
    Vec2 from, to;
};
class ShutGates02 : public Experiment02, public ::testing::WithParamInterface<ShutGate> {};
} // namespace

TEST_P(ShutGates02, ATouchBeforeItsStageTakesNothing) {
    enter();
    playTo(GetParam().stage);
    // The steps that led here have played these same sounds, so without clearing the trace the
    // checks below would fail on the earlier play.
    h.trace().clear();
    h.drag(GetParam().from, GetParam().to, 0.3);
    h.advance(0.6);
    EXPECT_FALSE(h.played("Tap.mp3")) << GetParam().what;
    EXPECT_FALSE(h.played("cable joint tap.mp3")) << GetParam().what;
    EXPECT_FALSE(h.played("switch on.mp3")) << GetParam().what;
}

// The cases are named by index because GoogleTest does not accept spaces in parameter names; the
// readable text in `what` goes into the failure messages instead.
INSTANTIATE_TEST_SUITE_P(
    Stages, ShutGates02,
    ::testing::Values(ShutGate{"a can before the TV is on", Start, kSlot1, kCan1Target},
                      ShutGate{"the second can before the first", SwitchedOn, kSlot2, kCan2Target},
                      ShutGate{"the pendulum before the pan", Can2, kSlot4, kPanTarget},
                      ShutGate{"the green wire before the panel reloads", Pan, kSlot1, kCan2Target},
                      ShutGate{"the switch before the green plug", Foil, kSwitch, kSwitch},
                      ShutGate{"the earthing object before the switch is off", GreenPlug, kSlot1,
                               kEarthingTarget},
                      ShutGate{"the blue plug before the earthing", SwitchedOff, kBluePlug, kBluePlug},
                      ShutGate{"the first can before the blue plug", Earthing, kCan1, kCan1}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(Experiment02, ThePendulumOnThePanCannotBeTakenBackBeforeTheWiresCome) {
    enter();
    playTo(Pan);
    // Dropped by hand rather than with playTo(Pendulum), whose 3.6 s wait would run past the 2.5 s
    // this test looks into.
    const double dropped = carry(kSlot4, kPanTarget, lab->pendulumDropped);
    ASSERT_GT(dropped, 0);
    EXPECT_EQ(lab->pendulumPlaced, 0) << "it counts as placed only when the wires come";
    h.advance(0.5);
    // The carry above picked the pendulum up, so its sounds must be dropped before asking that
    // nothing more is taken.
    h.trace().clear();
    h.drag(kSlot4, kAwayFromEverything, 0.3); // where its panel picture was
    h.tap(kSlot1);
    EXPECT_FALSE(h.played("Tap.mp3"));
    EXPECT_TRUE(lab->pendulum->isVisible());
    // Counted from the drop, so the time used by the drag above does not matter. The looks at 2.45
    // s and 2.55 s enclose the change at 2.5 s.
    h.advance(dropped + 2.45 - now());
    EXPECT_EQ(lab->pendulumPlaced, 0);
    h.advance(0.1);
    EXPECT_EQ(lab->pendulumPlaced, 1);
    EXPECT_EQ(lab->pendulum->position(), (Vec2{554, 593}));
    EXPECT_NE(lab->panelGreenWire, nullptr);
    EXPECT_NEAR(*timeOf("effect", "take a wire and attach to the soda kane.mp3") - dropped, 2.5, 0.03);
    h.advance(1.0); // slot 1 is back in
    EXPECT_GT(carry(kSlot1, kCan2Target, lab->greenWirePlaced), 0);
}

namespace {
// An item let go away from its target: where it is picked, where it drops, and how its drop shows.
struct Release {
    const char* what;
    Stage stage;
    Vec2 pick;
    Vec2 target;
    // The scene's own number for the item, counted from 1. It selects the sprites in held() and
    // panelPicture() and names the test case.
    int returnItem;
    // Takes the scene as an argument because the cases are built before any scene exists. Lambdas
    // without captures convert to this pointer, and they even out the int and bool fields.
    bool (*landed)(const Phase2_Electro&);
};
class Releases02 : public Experiment02, public ::testing::WithParamInterface<Release> {
protected:
    // The order must follow the scene's returnItem numbers: 3 gives items[2], the pan. The array
    // is filled anew at each call, so it holds the sprites as they are at that moment.
    [[nodiscard]] engine::Sprite* held() const {
        engine::Sprite* items[] = {lab->can1,      lab->can2,     lab->pan,  lab->pendulum,
                                   lab->greenWire, lab->blueWire, lab->foil, lab->earthing};
        return items[GetParam().returnItem - 1];
    }
    // Must keep the same order as held(). Some panel pictures are created in the middle of the run
    // and are null before that, so call this only once the item's stage has been reached.
    [[nodiscard]] engine::Sprite* panelPicture() const {
        engine::Sprite* pictures[] = {lab->panelCan1,     lab->panelCan2,      lab->panelPan,
                                      lab->panelPendulum, lab->panelGreenWire, lab->panelBlueWire,
                                      lab->panelFoil,     lab->panelEarthing};
        return pictures[GetParam().returnItem - 1];
    }
};
} // namespace

TEST_P(Releases02, ALetGoItemSlidesBackAndCanBeTakenAgainAtOnce) {
    const Release& c = GetParam();
    enter();
    playTo(c.stage);
    // The earthing object, number 8, comes to rest at (130, 671), a little off its pick point
    // (125, 672); the other items return to exactly where they were picked.
    const Vec2 home = c.returnItem == 8 ? Vec2{130, 671} : c.pick;
    h.drag(c.pick, kAwayFromEverything, 0.3);
    const double released = now();
    EXPECT_EQ(lab->returnItem, c.returnItem);
    EXPECT_TRUE(menuShown());
    // The return takes 0.2 s. At 0.15 s the panel picture must still be hidden and the sound not
    // yet played; 0.07 s later, at 0.22 s, both have changed.
    h.advance(0.15);
    EXPECT_FALSE(h.played("put tap.mp3")) << c.what;
    EXPECT_FALSE(panelPicture()->isVisible());
    h.advance(0.07);
    EXPECT_NEAR(*timeOf("effect", "put tap.mp3") - released, 0.2, 0.03) << c.what;
    EXPECT_TRUE(panelPicture()->isVisible());
    EXPECT_FALSE(held()->isVisible());
    h.advance(0.3);
    EXPECT_EQ(held()->position(), home) << c.what;

    // Let go again and taken back within the return's 0.2 s: it stays in the finger.
    h.drag(c.pick, kAwayFromEverything, 0.2);
    // Half of the 0.2 s return, so the item is taken again while it is still on its way.
    h.advance(0.1);
    // The earthing object is its own pick area: it is taken where it is on its way back.
    const Vec2 retake = c.returnItem == 8 ? held()->position() : c.pick;
    h.down(retake);
    // Now 0.3 s after the release, past the moment when the first return would have ended. Had it
    // still been pending, it would have hidden the item in the finger.
    h.advance(0.2);
    EXPECT_TRUE(held()->isVisible()) << "the pending return was cancelled: " << c.what;
    EXPECT_FALSE(panelPicture()->isVisible());
    h.up(retake);
    // The second release starts a return of its own; 0.6 s lets it finish, so the last carry picks
    // the item up from its place.
    h.advance(0.6);
    const Phase2_Electro& l = *lab;
    EXPECT_GT(dragUntil(c.pick, c.target, [&] { return c.landed(l); }), 0) << c.what;
}

// Each stage is the one just before the item's own, when its turn has come: the pan is tried at
// Can2, the foil at BlueWire. The returnItem numbers must differ, as they make the test names.
INSTANTIATE_TEST_SUITE_P(
    Items, Releases02,
    ::testing::Values(Release{"can 1", SwitchedOn, kSlot1, kCan1Target, 1,
                              [](const Phase2_Electro& l) { return l.can1Placed == 1; }},
                      Release{"the pan", Can2, kSlot3, kPanTarget, 3,
                              [](const Phase2_Electro& l) { return l.panPlaced == 1; }},
                      Release{"the pendulum", Pan, kSlot4, kPanTarget, 4,
                              [](const Phase2_Electro& l) { return l.pendulumDropped; }},
                      Release{"the green wire", Pendulum, kSlot1, kCan2Target, 5,
                              [](const Phase2_Electro& l) { return l.greenWirePlaced == 1; }},
                      Release{"the foil", BlueWire, kSlot3, kFoilTarget, 7,
                              [](const Phase2_Electro& l) { return l.foilPlaced == 1; }},
                      Release{"the earthing object", SwitchedOff, kSlot1, kEarthingTarget, 8,
                              [](const Phase2_Electro& l) { return l.earthingPlaced == 1; }}),
    [](const auto& info) { return "Item" + std::to_string(info.param.returnItem); });

TEST_F(Experiment02, TheClockSwallowsEveryTouchUntilItHasGone) {
    enter();
    playTo(Foil);
    // Tapped here and not through playTo(GreenPlug), which would wait until the clock had gone.
    h.tap(kGreenPlug);
    const double plugged = now();
    EXPECT_EQ(lab->greenPlugged, 1);
    // The plug alone sets tvOn back to 0; tvSwitchedOff becomes 1 only with the later tap on the
    // switch.
    EXPECT_EQ(lab->tvOn, 0);
    EXPECT_NE(h.find("clock"), nullptr);
    h.advance(1.0);
    h.tap(kSwitch);
    EXPECT_EQ(lab->tvSwitchedOff, 0) << "the clock is still up";
    EXPECT_TRUE(h.played("Time clock.mp3"));
    // Past the joint sound at 1.6 s and the end of the clock, so the same tap that was swallowed
    // at 1.0 s is now accepted.
    h.advance(plugged + 1.85 - now());
    ASSERT_TRUE(timeOf("effect", "Joint sound.mp3").has_value());
    EXPECT_NEAR(*timeOf("effect", "Joint sound.mp3") - plugged, 1.6, 0.03)
        << "and it stops the clock's ticking";
    EXPECT_EQ(h.find("clock"), nullptr);
    h.tap(kSwitch);
    const double off = now();
    EXPECT_EQ(lab->tvSwitchedOff, 1);
    EXPECT_EQ(lab->tvScreen->pictureName(), "TVscreen_off.png");
    EXPECT_EQ(lab->tvScreen->numberOfRunningActions(), 0);
    EXPECT_EQ(lab->tvSwitch->pictureName(), "TvSwitchoff.png");
    h.advance(0.45);
    EXPECT_EQ(lab->panelEarthing, nullptr);
    h.advance(0.1);
    // An ASSERT, since the parent check below would follow a null pointer if the earthing object
    // had not been created.
    ASSERT_NE(lab->panelEarthing, nullptr);
    EXPECT_NEAR(now() - off, 0.55, 0.02);
    EXPECT_EQ(lab->panelEarthing->parent(), lab->playArea->panelSlots[1]);
}

TEST_F(Experiment02, TheLastCanWaitsForTheBluePlugToSettle) {
    enter();
    playTo(Earthing);
    h.tap(kBluePlug);
    const double plugged = now();
    EXPECT_EQ(lab->bluePlugged, 1);
    h.advance(1.0);
    h.tap(kCan1);
    EXPECT_EQ(lab->finished, 0) << "the plug is still moving";
    h.advance(plugged + 1.35 - now());
    EXPECT_EQ(lab->plug4->position(), (Vec2{300, 341}));
    EXPECT_EQ(lab->plug4->numberOfRunningActions(), 0);
    EXPECT_EQ(lab->blueWireSet->scaleY(), 2.13f);
    // Clears the pick-up sounds of the earlier carries, so the checks on "Tap.mp3" and on the
    // pendulum loop concern the final tap alone.
    h.trace().clear();
    h.tap(kCan1);
    EXPECT_EQ(lab->finished, 1);
    EXPECT_FALSE(h.played("Tap.mp3"));
    EXPECT_EQ(countOf("effect-loop", "PENDULUM.mp3"), 1);
    EXPECT_EQ(lab->can1->scaleX(), 1.0f);
    h.tap(kCan1); // nothing accepts a touch any more
    EXPECT_EQ(countOf("effect-loop", "PENDULUM.mp3"), 1);
}

TEST_F(Experiment02, TheBackKeyDuringAnAnimationLeavesWithoutProgress) {
    enter();
    playTo(Pan);
    carry(kSlot4, kPanTarget, lab->pendulumDropped);
    h.advance(0.2); // the pendulum is still bouncing onto the pan
    pressBackKey();
    EXPECT_FALSE(h.events("effects-stop").empty());
    // The first event in the trace can be the stop only because the trace starts afresh with the
    // key press; playTo alone has filled it with many sounds.
    EXPECT_EQ(h.trace().events().front().event, "effects-stop") << "the experiment stops its effects first";
}

TEST_F(Experiment02, BackgroundInTheMiddleOfTheWaitKeepsTheStagesInTime) {
    GameApplication app;
    engine::Director::instance().setApplication(&app);
    enter();
    playTo(Pan);
    const double dropped = carry(kSlot4, kPanTarget, lab->pendulumDropped);
    h.advance(1.0);
    h.background();
    h.advance(5.0);
    EXPECT_EQ(lab->pendulumPlaced, 0) << "nothing runs in the background";
    h.foreground();
    // now() keeps counting in the background while the experiment's waits stand still, so the 5 s
    // spent there are added to the 2.55 s after the drop.
    h.advance(dropped + 5.0 + 2.55 - now());
    EXPECT_EQ(lab->pendulumPlaced, 1);
    h.advance(1.0);
    EXPECT_GT(carry(kSlot1, kCan2Target, lab->greenWirePlaced), 0);
    // The application is a local object, so the director must let go of its pointer before the
    // test returns.
    engine::Director::instance().setApplication(nullptr);
}

TEST_F(Experiment02, SoundOffMutesTheMusicButNotTheVoices) {
    enter();
    lab->settingPanel->Sound(); // as if the child had opened the panel and touched it
    EXPECT_EQ(Music, 0);
    // The volume of the music is what falls to 0; the effects, which include the voices, are still
    // played below.
    EXPECT_EQ(engine::Director::instance().sound().musicVolume(), 0);
    playTo(SwitchedOn);
    h.advance(0.6);
    EXPECT_TRUE(h.played("place a soda cane on the television.mp3"));
    EXPECT_TRUE(h.played("switch on.mp3"));
}

namespace {
struct ProgressCase {
    // Stored before the scene is entered, so that finishing meets an existing value.
    int before;
    int after;
};
class Progress02 : public Experiment02, public ::testing::WithParamInterface<ProgressCase> {};
} // namespace

TEST_P(Progress02, FinishingUnlocksExperimentThreeButNeverLowersProgress) {
    engine::Director::instance().store().setInt("levelNoSeq", GetParam().before);
    enter();
    playTo(Finished);
    // Just past the 2.0 s between the final tap and the conclusion, by which time the progress has
    // been written.
    h.advance(2.1);
    EXPECT_EQ(engine::Director::instance().store().getInt("levelNoSeq"), GetParam().after);
}

// Lower values go straight to 3, even from 1; the cases 3 and 8 show that an equal or higher value
// is kept.
INSTANTIATE_TEST_SUITE_P(Stored, Progress02,
                         ::testing::Values(ProgressCase{1, 3}, ProgressCase{2, 3}, ProgressCase{3, 3},
                                           ProgressCase{8, 8}));
