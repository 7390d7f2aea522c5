// Experiment 11, the homopolar motor. The step lives in the global `var_setp` as well as in
// the member, as the rest of the game reads it there; after each drop touches stay off for
// 0.5 s and the next voice-over comes 1 s later. The tap on the lying battery stands it up on
// the magnet with no drag.
#include "homopolar_motor.h"

#include "ExperimentRegistry.h"
#include "Globals.h"
#include "HintAnimation.h"
#include "ParticleSetup.h"
#include "PlayAreaBG.h"
#include "SettingPanal.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Composite.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
// Where each item goes back to when let go.
constexpr Vec2 kBatteryHome{130, 665};
constexpr Vec2 kMagnetHome{130, 505};
constexpr Vec2 kWireHome{130, 340};
// Every item is dragged 50 above the finger.
constexpr Vec2 kAboveFinger{0, 50};
// The icons sit at the same place in each panel slot.
constexpr Vec2 kInSlot{135, 95};

// The name pattern is filled with 1 to 8, giving 01_p11.png to 08_p11.png, so one pass lasts eight
// times `delay`. At 0.32 s a frame that is 2.56 s.
Animation spinFrames(float delay) {
    return Animation::numbered("0%d_p11.png", 1, 8, delay);
}

// BackInOut eases past both ends of the move, so the item draws back slightly, overshoots and then
// settles exactly on `place`.
std::unique_ptr<IntervalAction> settleAt(Vec2 place, float seconds) {
    return Ease::create(Easing::BackInOut, MoveTo::create(seconds, place));
}
} // namespace

// Built during static initialisation, which enters the scene factory under number 11 with no
// explicit call anywhere in this file.
static const ExperimentRegistration registration{11, &homopolar_motor::scene};

homopolar_motor* homopolar_motor::create() {
    return createAndInit<homopolar_motor>();
}

Scene* homopolar_motor::scene() {
    Scene* s = Scene::create();
    s->addChild(create());
    return s;
}

bool homopolar_motor::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    var_which_class = 10;
    addSettingPanel(100000);
    // Both step counters start at 0 before sound_call is scheduled, because that call looks up its
    // voice by `var_setp` when it fires.
    var_setp = 0;
    stepCounter = 0;
    setTouchEnabled(true);
    addPlayArea();
    addParticleOverlay(1001);
    addHintOverlay(600);
    playArea->panel_selection_in(3);

    batteryIcon = addPanelIcon("batteryIcon", "1.5-volt Cell_p11.png", 1, kInSlot);
    magnetIcon = addPanelIcon("magnetIcon", "Vector-Smart-Object-copy-11_p11.png", 2, kInSlot);
    wireIcon = addPanelIcon("wireIcon", "wire_0001-copy_p11.png", 3, kInSlot);
    // The bench sprites start at scale 0, which keeps them out of sight while they already hold a
    // position and a place in the drawing order. The later steps read some of those positions, and
    // showing a sprite is then just a matter of scale.
    battery =
        addSprite("battery", "cell-horizontal_p11.png", {.position = {128, 340}, .scale = {0, 0}, .z = 4});
    copperWire = addSprite("copperWire", "copper-wire-on-use_p11.png",
                           {.position = {128, 665}, .scale = {0, 0}, .z = 4});
    magnet =
        addSprite("magnet", "Magnet-horizontal_p11.png", {.position = {128, 500}, .scale = {0, 0}, .z = 3});
    standingCell = addSprite("standingCell", "cell-and-magnet-on-use_p11.png",
                             {.position = {520, 450}, .scale = {0, 0}, .z = 3});
    spinningWire = addSprite("spinningWire", "01_p11.png", {.position = {520, 450}, .scale = {0, 0}, .z = 3});
    dropMarker = addSprite("dropMarker", "Intersect.png", {.position = {750, 350}, .z = 5});
    dropMarker->setVisible(false);
    // Both pointers name the same sprite, so each setPosition on `dropMarker` in the carry hooks
    // moves the target as well. The marker itself stays invisible.
    targetMarker = dropMarker;

    scheduleOnce(&homopolar_motor::sound_call, 1.0f);
    // The icons whose turn has not come are dimmed. The magnet icon goes to 255 when the battery
    // is dropped, the wire icon when the battery is stood up.
    wireIcon->setOpacity(200);
    magnetIcon->setOpacity(150);
    pulse(batteryIcon, 1.1f);
    return true;
}

// The carries copy the sprite pointers and read the positions of `standingCell` and `spinningWire`
// while the table is being built. This must therefore run after init has created the sprites, or
// the entries would hold null pointers.
void homopolar_motor::buildTables() {
    voices = {
        {0, {"take a battery.mp3"}},
        {2, {"take a magnet.mp3"}},
        {4, {"now attach it to the battery.mp3"}},
        {6, {"keep it in a standing position.mp3"}},
        {7, {"take a copper wire and place it on the battery.mp3"}},
        {9,
         {},
         [] {
             // Step 9 needs two sounds at once, so its entry has an empty file list and a function
             // that starts both.
             SoundPlayer& sound = Director::instance().sound();
             sound.playEffect("metal rode fly-by.mp3", true);
             sound.playEffect("leave it untouched.mp3");
         }},
    };
    // Carries begin at steps 0, 2, 4 and 7. Step 6 has no entry because it is a tap, handled in
    // onStepTouchBegan. Each entry uses Then::Own, so its onDrop must call dropped() itself;
    // without that the voice and the touch pause would not follow.
    carries = {
        {.step = 0,
         .from = batteryIcon,
         .taking = Taking::ToFinger,
         .held = {battery},
         .icon = batteryIcon,
         .slotPlace = kBatteryHome,
         .ring = {750, 350},
         .followOffset = kAboveFinger,
         .landing = Landing::None,
         .burst = Vec2{750, 350},
         .burstDelay = 1,
         .then = Then::Own,
         .onPick =
             [this] {
                 dropMarker->setPosition({750, 350});
             },
         .whileHeld = [this] { battery->stopAllActions(); },
         .onDrop =
             [this] {
                 battery->setZOrder(4);
                 battery->runAction(settleAt({750, 350}, 0.5f));
                 // The marker already moves to the magnet's place, {480, 350}, ready for the next
                 // carry. The magnet's onPick sets the same point again.
                 dropMarker->setPosition({480, 350});
                 magnetIcon->setOpacity(255);
                 pulse(magnetIcon, 1.1f);
                 dropped();
             }},
        {.step = 2,
         .from = magnetIcon,
         .taking = Taking::ToFinger,
         .held = {magnet},
         .icon = magnetIcon,
         .slotPlace = kMagnetHome,
         .ring = {480, 350},
         .followOffset = kAboveFinger,
         .landing = Landing::None,
         .burst = Vec2{480, 350},
         .burstDelay = 0.5f,
         .then = Then::Own,
         .onPick =
             [this] {
                 dropMarker->setPosition({480, 350});
             },
         .onDrop =
             [this] {
                 // Old actions are cleared before the new move and pulse start. Stopping them
                 // afterwards would cancel the settling as well.
                 magnet->stopAllActions();
                 magnet->setZOrder(3);
                 magnet->runAction(settleAt({480, 350}, 0.5f));
                 dropMarker->setPosition({600, 350});
                 pulse(magnet, 1.1f);
                 dropped();
             }},
        // The magnet taken again from the bench; let go, it stays where it is.
        {.step = 4,
         .from = magnet,
         .taking = Taking::ToFinger,
         .held = {magnet},
         .ring = {600, 350},
         .followOffset = kAboveFinger,
         .landing = Landing::None,
         .sound = "shell & magnet joint sound.mp3",
         .burst = Vec2{620, 350},
         .burstDelay = 0.5f,
         .then = Then::Own,
         .onPick =
             [this] {
                 magnet->stopAllActions();
                 // The pulse begun at the previous drop may have been stopped halfway through a
                 // beat, so the scale is put back to 1 before the drag.
                 magnet->setScale(1);
                 magnet->setPosition(touchPoint);
                 dropMarker->setPosition({600, 350});
             },
         .onDrop =
             [this] {
                 magnet->setZOrder(3);
                 // The magnet comes to rest at x 620, 20 to the right of the ring's centre,
                 // against the battery lying at 750. The short 0.1 s makes it snap on.
                 magnet->runAction(settleAt({620, 350}, 0.1f));
                 // The next step is a tap on the battery, so the ring goes there and not on a drop
                 // place.
                 hintOverlay->RoundHint(battery->position(), 0.5f);
                 dropped();
             },
         .onReturn = [] {}},
        {.step = 7,
         .from = wireIcon,
         .taking = Taking::ToFinger,
         .held = {copperWire},
         .icon = wireIcon,
         .slotPlace = kWireHome,
         .heldZ = 4,
         .ring = standingCell->position() - Vec2{15, 0},
         .followOffset = kAboveFinger,
         .landing = Landing::None,
         .sound = "metal rode fly-by.mp3",
         .burst = spinningWire->position(),
         .burstDelay = 0.1f,
         .then = Then::Own,
         .onPick =
             [this] {
                 // The settings stay up while the wire is carried.
                 settingPanel->SettingPenalShow();
                 dropMarker->setPosition({490, 460});
             },
         .onDrop =
             [this] {
                 // The carried wire and the standing cell both vanish as spin() shows
                 // `spinningWire`, which sits at the same {520, 450} as the cell and takes their
                 // place.
                 copperWire->setScale(0);
                 standingCell->setScale(0);
                 spin();
                 playArea->panel_selection_out(3);
                 dropped();
             }},
    };
}

void homopolar_motor::dropped() {
    var_setp = stepCounter;
    scheduleOnce(&homopolar_motor::sound_call, 1.0f);
    setTouchEnabled(false);
    scheduleOnce(&homopolar_motor::touchEnable, 0.5f);
}

// The wire starts after 2 s and spins up over about 7.4 s, then keeps its top speed.
void homopolar_motor::spin() {
    // Eight passes of eight frames at falling delays add up to 8 × 0.925 = 7.4 s, after the 2 s
    // wait. Top speed is thus reached 9.4 s after the drop.
    spinningWire->setScale(1);
    std::vector<IntervalActionPtr> spinUp;
    spinUp.push_back(DelayTime::create(2));
    for (float delay : {0.32f, 0.22f, 0.12f, 0.08f, 0.065f, 0.05f, 0.04f, 0.03f})
        spinUp.push_back(Animate::create(spinFrames(delay)));
    // A pass now takes 0.16 s. The repeat is counted, not endless, so it still has a duration and
    // can be the last part of a Sequence; at this count it runs for years.
    spinUp.push_back(Repeat::create(Animate::create(spinFrames(0.02f)), 1569325056u));
    spinningWire->runAction(Sequence::create(std::move(spinUp)));
}

// --- touches ------------------------------------------------------------------------------------

void homopolar_motor::onTouchesBegan(const std::vector<Touch*>& touches) {
    ExperimentLayer::onTouchesBegan(touches);
    engine::log("X==%f ,%f", touchPoint.x, touchPoint.y);
    // Copied after the base handler, so that a step change made while handling the touch reaches
    // the global too.
    var_setp = stepCounter;
}

void homopolar_motor::onTouchesMoved(const std::vector<Touch*>& touches) {
    ExperimentLayer::onTouchesMoved(touches);
    engine::log("X==%f ,%f", touchPoint.x, touchPoint.y);
    var_setp = stepCounter;
}

void homopolar_motor::onTouchesEnded(const std::vector<Touch*>& touches) {
    // Hidden before the base handler runs, so a ring requested by a drop hook during that handler,
    // such as the one on the battery after step 4, is not taken down by the same touch.
    hintOverlay->HideRoundHint();
    ExperimentLayer::onTouchesEnded(touches);
    var_setp = stepCounter;
}

void homopolar_motor::onStepTouchBegan() {
    // The step check also guards against a second tap: standTheBatteryUp moves the step to 7 at
    // once, and touches are not switched off here.
    if (stepCounter == 6 && hits(battery)) standTheBatteryUp();
}

void homopolar_motor::standTheBatteryUp() {
    settingPanel->SettingPenalHide();
    battery->stopAllActions();
    Director::instance().sound().playEffect("Tap.mp3");
    stepCounter = 7;
    var_setp = 7;
    scheduleOnce(&homopolar_motor::sound_call, 1.0f);
    // One picture of cell and magnet together replaces the two separate sprites, which are scaled
    // to 0.
    standingCell->setScale(1);
    magnet->setScale(0);
    battery->setScale(0);
    // Three hops of height 8 with no net movement, so the cell ends where it began and the wire's
    // ring, worked out from its position, still fits.
    standingCell->runAction(JumpBy::create(0.6f, {0, 0}, 8, 3));
    wireIcon->setOpacity(255);
    pulse(wireIcon, 1.1f);
    burst(standingCell->position() - Vec2{15, 0}, 0.5f);
}

// --- voices and the end ----------------------------------------------------------------------------

void homopolar_motor::sound_call(float) {
    // The step is read when the timer fires, not when it was scheduled, so the voice matches the
    // step reached by then.
    playVoice(var_setp);
}

void homopolar_motor::touchEnable(float) {
    setTouchEnabled(true);
    // Step 9 is reached only by dropping the wire, so this is where the ending starts. Touches
    // return 0.5 s after the drop and the conclusion opens 10.5 s later, at 11 s, about 1.6 s
    // after the wire reaches top speed.
    if (var_setp == 9) {
        particleOverlay->ResetParticle(true, spinningWire->position(), 10);
        scheduleOnce(&homopolar_motor::call_con, 10.5f);
    }
}

void homopolar_motor::call_con(float) {
    openConclusion(11);
}
