// Experiment 9, smoke rings. A bottle is laid on the table and its end cut off, a balloon is cut
// and its upper part fitted over the cut end, the smoke gun fills the bottle, and each of five
// taps on the balloon pushes one ring of smoke out of the bottle's mouth.
#include "Smoke_rings_09.h"

#include "ExperimentRegistry.h"
#include "HintAnimation.h"
#include "ParticleSetup.h"
#include "PlayAreaBG.h"
#include "SettingPanal.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Composite.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"

#include <string>

using namespace engine;

// Runs the experiment as a sequence of numbered steps held in stepCounter. Phase_call builds the
// sprites up front, hidden or parked until needed. buildTables then gives the waiting steps their
// hints and the panel items their carries, and the touch handlers switch on stepCounter to decide
// what a tap or drag on the bench does. Most bench handlers start their animations, move the step
// on and set a delay that matches the animation lengths, so the two have to be changed together.
// The fifth ring ends the run through call_con.
static const ExperimentRegistration registration{9, &Smoke_rings_09::scene};

namespace {
// Where each item leaves the panel (and goes back to when let go).
constexpr Vec2 kBottleSlotPlace{140, 650};
// Shared by both cutter carries, steps 3 and 8, so a change here affects the bottle cut and the
// balloon cut alike.
constexpr Vec2 kCutterSlotPlace{140, 480};
constexpr Vec2 kBalloonSlotPlace{140, 302};
constexpr Vec2 kGunSlotPlace{140, 145};
// Where the balloon hangs beside the bottle, and where the ballooned bottle and its smoke lie.
constexpr Vec2 kBalloonHangs{795, 395};
// The smoke lies 55 to the left of the bottle and 5 above it: 545 - 55 = 490 and 255 + 5 = 260.
// onStepTouchMoved uses the same offset during the drag, so these two places and that offset have
// to change together.
constexpr Vec2 kBottleLies{545, 255};
constexpr Vec2 kSmokeLies{490, 260};
// The cutter is held by its top corner; its blade cuts 240 to the side of and 100 below the
// finger: to the left as it comes from the panel, to the right once it is mirrored.
constexpr Vec2 kBladeLeft{-240, -100};
// To put the blade on the balloon's mark at {810, 342} the finger is at {570, 442}; with
// kBladeLeft, the bottle's mark at {575, 355} needs the finger at {815, 455}.
constexpr Vec2 kBladeRight{240, -100};
// The pool is far larger than the five rings a child can launch.
constexpr int kRingPoolSize = 1000;
// Counted from 1, like ringCounter. It must not exceed kRingPoolSize, or launchRing would return
// at its pool check before ever reaching the conclusion.
constexpr int kLastRing = 5;
// The time a cut takes, after which the cut pieces show.
constexpr float kCutSeconds = 3.8f;

SoundPlayer& sound() {
    return Director::instance().sound();
}
} // namespace

Smoke_rings_09* Smoke_rings_09::create() {
    return createAndInit<Smoke_rings_09>();
}

Scene* Smoke_rings_09::scene() {
    Scene* s = Scene::create();
    s->addChild(create());
    return s;
}

// The order matters: Phase_call reads the slots of playArea, so addPlayArea comes first, and the
// first row that check_Phases can show names icons that Phase_call builds.
bool Smoke_rings_09::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    addSettingPanel(100000);
    sendScreenName(9);
    setTouchEnabled(true);
    touchAllowed = 1;
    stepCounter = 0;
    ringCounter = 1;
    addHintOverlay(800);
    addPlayArea();
    Phase_call();
    check_Phases();
    addParticleOverlay(1000);
    // This is the same point as the ring of the step 0 carry, whose row sets no marker; the later
    // steps that test the marker bring their own position.
    targetMarker = addMarker("targetMarker", {530, 250}, 1.0f, 300);
    // Stays parked until the whileHeld of a cutter carry moves it to the finger plus the blade
    // offset.
    bladeMarker = addMarker("bladeMarker", kParked, 1.0f, 300);
    // The idle timer starts only with the first lift of the finger.
    playArea->idealSound_stop();
    return true;
}

// Must run only once, since a second call would append another 1000 rings to ringPool. Later steps
// only fade, move or change the picture of what is built here, except for the smoke stream, which
// startTheSmoke creates.
void Smoke_rings_09::Phase_call(float) {
    playArea->panel_selection_in(4);

    // Each icon sits where its slot is at this moment, before the panel slides in.
    const auto inSlot = [this](int slot, float yDivisor, float yOffset) {
        const Vec2 at = playArea->panelSlots[slot]->position();
        // A slot at {60, 600} with divisor 6 and offset -20 gives {160, 80}. A smaller divisor
        // follows the slot's height more closely: y = 180 gives 30 with 6, about 51 with 3.5 and
        // 100 with 1.8.
        return Vec2{at.x / 6 + 150, at.y / yDivisor + yOffset};
    };
    bottleIcon = addPanelIcon("bottleIcon", "plastic-bottle-on-panel.png", 1, inSlot(1, 6, -20));
    cutterIcon = addPanelIcon("cutterIcon", "cutter-on-panel.png", 2, inSlot(2, 6, 0));
    balloonIcon = addPanelIcon("balloonIcon", "balloon-on-panel.png", 3, inSlot(3, 3.5f, 0));
    smokeGunIcon = addPanelIcon("smokeGunIcon", "smoke-gun-on-panel.png", 4, inSlot(4, 1.8f, 0));

    // Anchors are fractions of the picture from its lower left, so a position names the middle of
    // the bottom edge and the bottle pictures keep their footing when one replaces another.
    const Vec2 onItsBase{0.5f, 0};
    // The whole balloon and its two cut pieces share this anchor, so they line up at kBalloonHangs
    // when the cut swaps them.
    const Vec2 hangingFromTop{0.8f, 1};
    standingBottle = addSprite("standingBottle", "00 vertical-bottle-on-table.png",
                               {.position = kParked, .z = 10, .anchor = onItsBase});
    lyingBottle = addSprite("lyingBottle", "01 horizontal-bottle-on-table.png",
                            {.position = {555, 255}, .z = 10, .anchor = onItsBase, .opacity = 0});
    // The cut bottle is centred 10 to the left of the whole one at 555, and bottleEnd 10 to the
    // right at 565.
    cutBottle = addSprite("cutBottle", "03 horizontal-bottle-on-table-after-cut.png",
                          {.position = {545, 255}, .z = 10, .anchor = onItsBase, .opacity = 0});
    ringPool.reserve(kRingPoolSize);
    for (int i = 1; i <= kRingPoolSize; ++i) {
        // Names count from 1 as ringCounter does, so smokeRing1 is ringPool[0].
        const std::string name = "smokeRing" + std::to_string(i);
        ringPool.push_back(addSprite(name.c_str(), "smoke-ring.png",
                                     {.position = {635, 355}, .scale = {0.1f, 0.1f}, .z = 10, .opacity = 0}));
    }
    balloonBottle = addSprite("balloonBottle", "04 horizontal-bottle-on-table-after-attaching-balloon.png",
                              {.position = kBottleLies, .z = 10, .anchor = onItsBase, .opacity = 0});
    // At z 9 the smoke is drawn behind the bottle pictures, which are at 10.
    smokeInBottle =
        addSprite("smokeInBottle", "on_bottle_step-1.png",
                  {.position = kSmokeLies, .scale = {0.9f, 0.9f}, .z = 9, .anchor = onItsBase, .opacity = 0});
    bottleEnd = addSprite("bottleEnd", "02 horizontal-bottle-on-table-lower-cut-portion.png",
                          {.position = {565, 255}, .z = 10, .anchor = onItsBase, .opacity = 0});
    balloon = addSprite("balloon", "01 uncut-balloon.png",
                        {.position = kParked, .z = 10, .anchor = hangingFromTop});
    cutBalloon = addSprite("cutBalloon", "03 cut-balloon.png",
                           {.position = kBalloonHangs, .z = 10, .anchor = hangingFromTop, .opacity = 0});
    balloonEnd = addSprite("balloonEnd", "02 cut-balloon-lower-portion.png",
                           {.position = kBalloonHangs, .z = 10, .anchor = hangingFromTop, .opacity = 0});
    cutter = addSprite("cutter", "_0000_cutter-on-use.png", {.position = kParked, .z = 10, .anchor = {1, 1}});
    smokeGun = addSprite("smokeGun", "_0000_smoke-gun-on-table.png",
                         {.position = kParked, .z = 10, .anchor = {0.2f, 0.3f}});
}

// The rows name sprites that Phase_call builds, so that has to run first. Numbers without a row,
// such as 12 and 19, come right after a step where something is picked up; those two last only
// while the object is in the hand.
void Smoke_rings_09::buildTables() {
    // The point is captured by value because the outer call has long returned when the hint runs;
    // hintOverlay is read through this at that later time.
    const auto ringAt = [this](Vec2 at) { return [this, at] { hintOverlay->RoundHint(at, 0.1f); }; };
    stepTable = {
        {.step = 0,
         .opacities = {{cutterIcon, 150}, {balloonIcon, 150}, {smokeGunIcon, 150}},
         .pulses = {{bottleIcon, 1.05f}},
         .voice = "take an empty plastic bottle.mp3"},
        {.step = 2, .hint = ringAt({535, 315}), .voice = "now take a bottle aside .mp3"},
        {.step = 3,
         .opacities = {{cutterIcon, 255}, {balloonIcon, 150}, {smokeGunIcon, 150}},
         .pulses = {{cutterIcon, 1.05f}},
         .marker = Vec2{575, 355},
         .voice = "cut it with the help of a cutter.mp3"},
        {.step = 5,
         .opacities = {{cutterIcon, 150}},
         .hint = ringAt({640, 285}),
         .stopEffects = true,
         .voice = "remove the end of the bottle.mp3",
         .stopped = {cutterIcon}},
        {.step = 6,
         .opacities = {{cutterIcon, 150}, {balloonIcon, 255}, {smokeGunIcon, 150}},
         .pulses = {{balloonIcon, 1.05f}},
         .marker = Vec2{770, 320},
         .voice = "take a balloon.mp3",
         .stopped = {cutterIcon}},
        {.step = 8,
         .opacities = {{cutterIcon, 255}, {smokeGunIcon, 150}},
         .pulses = {{cutterIcon, 1.05f}},
         .marker = Vec2{810, 342},
         .voice = "cut the balloon from  the center with the help of a cutter.mp3",
         // The balloon is cut from the other side: the cutter turns round, held by its other corner.
         .also =
             [this] {
                 // This has to be done before the cutter is carried in step 8, because that carry
                 // places the marker with kBladeRight, on the side where the blade is only after
                 // mirroring.
                 cutter->setFlipX(true);
                 cutter->setAnchorPoint({0, 1});
             }},
        {.step = 10,
         .hint = ringAt({780, 270}),
         .stopEffects = true,
         .voice = "leave the upper part of the balloon.mp3"},
        {.step = 11,
         .pulses = {{cutBalloon, 1.05f, 1.0f, 0.2f}},
         .marker = Vec2{575, 310},
         .voice = "place the other part of the balloon on the end of the bottle.mp3"},
        {.step = 13,
         .opacities = {{smokeGunIcon, 255}},
         .pulses = {{smokeGunIcon, 1.05f}},
         .marker = Vec2{295, 345},
         .voice = "take a smoke machine.mp3",
         .stopped = {cutBalloon}},
        {.step = 15,
         .marker = Vec2{270, 330},
         .hint = ringAt({270, 330}),
         .voice = "now with the help of the smoke gun filled smoke in the bottle.mp3"},
        {.step = 16, .hint = ringAt({250, 330})},
        {.step = 17, .hint = ringAt({270, 300}), .voice = "take a smoke machine.mp3"},
        {.step = 18,
         .pulses = {{balloonBottle, 1.05f, 1.0f, 0.2f}},
         .marker = Vec2{784, 233},
         .voice = "now take a bottle aside .mp3"},
        {.step = 20,
         .marker = Vec2{794, 285},
         .hint = ringAt({794, 285}),
         .voice = "prees the side of the balloon.mp3",
         .stopped = {balloonBottle}},
    };

    // Shared by all the carries. Inside this function the name hides the pop() that
    // takeTheCutBalloon calls.
    const Pop pop{0.8f, 1.0f};
    // The two cutter carries test bladeMarker instead of the held sprite, and use Landing::None
    // because their onDrop animates the cutter itself. Their thenDelay of 4.0 s leaves 0.2 s after
    // kCutSeconds, enough for the 0.1 s change of pictures.
    carries = {
        {.step = 0,
         .slot = 1,
         .held = {standingBottle},
         .icon = bottleIcon,
         .slotPlace = kBottleSlotPlace,
         .pop = pop,
         .ring = {530, 250},
         .landing = Landing::Bounce,
         .placed = {{standingBottle, {555, 225}}},
         .burst = Vec2{540, 365}},
        {.step = 3,
         .slot = 2,
         .held = {cutter},
         .icon = cutterIcon,
         .slotPlace = kCutterSlotPlace,
         .pop = pop,
         .ring = {575, 355},
         .tested = {bladeMarker},
         .landing = Landing::None,
         .sound = "",
         .next = 5,
         .thenDelay = 4.0f,
         .whileHeld = [this] { bladeMarker->setPosition(touchPoint + kBladeLeft); },
         .onDrop = [this] { cutTheBottle(); }},
        {.step = 6,
         .slot = 3,
         .held = {balloon},
         .icon = balloonIcon,
         .slotPlace = kBalloonSlotPlace,
         .pop = pop,
         .ring = {770, 320},
         .landing = Landing::Bounce,
         .placed = {{balloon, kBalloonHangs}},
         .burst = Vec2{770, 325},
         .onDrop = [this] { hintOverlay->HideHint(); }},
        {.step = 8,
         .slot = 2,
         .held = {cutter},
         .icon = cutterIcon,
         .slotPlace = kCutterSlotPlace,
         .pop = pop,
         .ring = {810, 342},
         .tested = {bladeMarker},
         .landing = Landing::None,
         .sound = "",
         .burst = Vec2{770, 325},
         .burstDelay = kCutSeconds,
         .thenDelay = 4.0f,
         .whileHeld = [this] { bladeMarker->setPosition(touchPoint + kBladeRight); },
         .onDrop = [this] { cutTheBalloon(); }},
        {.step = 13,
         .slot = 4,
         .held = {smokeGun},
         .icon = smokeGunIcon,
         .slotPlace = kGunSlotPlace,
         .pop = pop,
         .returnSeconds = 0.4f,
         .ring = {295, 345},
         .landing = Landing::Bounce,
         .placed = {{smokeGun, {235, 300}}},
         .burst = Vec2{255, 350},
         .onDrop = [this] { playArea->panel_selection_out(4); }},
    };
}

// --- the cuts -------------------------------------------------------------------------------------

void Smoke_rings_09::cutTheBottle() {
    // The parts add up to kCutSeconds: 3.5 + 0.1 + 0.2 = 3.8 s, so the cutter vanishes just as the
    // whole bottle gives way to the cut pieces. A change to one duration needs the constant and
    // the carry's thenDelay adjusted too.
    cutter->runAction(Sequence::create(Ease::create(Easing::BounceIn, MoveBy::create(3.5f, {5, -100})),
                                       DelayTime::create(0.1f), MoveTo::create(0.2f, kBottleSlotPlace),
                                       FadeTo::create(0, 0)));
    // The icon comes back because the cutter is carried a second time in step 8.
    cutterIcon->runAction(after(kCutSeconds, FadeTo::create(0, 255)));
    lyingBottle->runAction(after(kCutSeconds, FadeTo::create(0.1f, 0)));
    cutBottle->runAction(after(kCutSeconds, FadeTo::create(0.1f, 255)));
    // The end turns to 10 degrees while it fades in, which sets it apart from the rest of the
    // bottle.
    bottleEnd->runAction(
        after(kCutSeconds, Spawn::create(FadeTo::create(0.1f, 255), RotateTo::create(0.1f, 10))));
    // Steps 5 and 10, which follow the two cuts, have stopEffects set in their rows, so the
    // cutting sounds do not run on into them.
    sound().playEffect("bottle cut.mp3", true);
    hintOverlay->HideHint();
    burst(lyingBottle->position() + Vec2{0, 50}, kCutSeconds);
}

// The cutter vanishes where it is after 3.5 + 0.1 = 3.6 s, 0.2 s before the pieces show. No burst
// is started here because the carry asks for one itself, with burstDelay.
void Smoke_rings_09::cutTheBalloon() {
    cutter->runAction(Sequence::create(Ease::create(Easing::BounceIn, MoveBy::create(3.5f, {-90, -10})),
                                       DelayTime::create(0.1f), FadeTo::create(0, 0)));
    // The cutter is not needed any more: its icon stays empty.
    cutterIcon->runAction(after(kCutSeconds, FadeTo::create(0, 0)));
    balloon->runAction(after(kCutSeconds, FadeTo::create(0.1f, 0)));
    cutBalloon->runAction(after(kCutSeconds, FadeTo::create(0.1f, 255)));
    // Both pieces start at the same place with the same anchor, so this move of 10 down is what
    // parts them.
    balloonEnd->runAction(
        after(kCutSeconds, Spawn::create(FadeTo::create(0.1f, 255), MoveBy::create(0.3f, {0, -10}))));
    sound().playEffect("balloon cut.mp3", true);
}

// --- touches --------------------------------------------------------------------------------------

void Smoke_rings_09::onStepTouchBegan() {
    // A tap counts only when it hits the object of the current step. Steps 0, 3, 6, 8 and 13 have
    // no case because their items come from the panel and are described in carries.
    switch (stepCounter) {
    case 2:
        if (hits(standingBottle)) layTheBottleDown();
        break;
    case 5:
        if (hits(bottleEnd)) removeTheBottleEnd();
        break;
    case 10:
        if (hits(balloonEnd)) dropTheBalloonEnd();
        break;
    case 11:
        if (hits(cutBalloon)) takeTheCutBalloon();
        break;
    case 15:
        // The marker serves as the tap area here and again in step 20; the rows of those steps put
        // it at {270, 330} and {794, 285}.
        if (hits(targetMarker)) startTheSmoke();
        break;
    case 16:
        if (hits(smokeGun)) fillTheBottle();
        break;
    case 17:
        if (hits(smokeGun)) putTheGunAway();
        break;
    case 18:
        if (hits(balloonBottle)) takeTheBottle();
        break;
    case 20:
        // launchRing leaves stepCounter at 20, so this case answers every ring tap and ringCounter
        // alone tells the rings apart.
        if (hits(targetMarker)) launchRing();
        break;
    default:
        break;
    }
}

void Smoke_rings_09::onStepTouchMoved() {
    switch (stepCounter) {
    case 12:
        // The pulse, or the bounce back from an earlier try, may still be running and would
        // compete with the finger.
        cutBalloon->stopAllActions();
        cutBalloon->setPosition(touchPoint);
        // Tested on each move, so the balloon is fitted as soon as it meets the mark, without
        // waiting for the finger to lift.
        if (meetsTarget({cutBalloon})) fitTheBalloon();
        break;
    case 19:
        balloonBottle->stopAllActions();
        balloonBottle->setPosition(touchPoint);
        // The smoke is a sprite of its own and has to be moved along. Stopping its actions as for
        // the bottle would also end the swirl.
        smokeInBottle->setPosition(touchPoint + Vec2{-55, 5});
        if (meetsTarget({balloonBottle})) tiltTheBottle();
        break;
    default:
        break;
    }
}

// Letting go in step 12 or 19 sends the object home and goes one step back, so it can be picked up
// again. Once tiltTheBottle has set step 20, the lift that follows lands in the default case.
void Smoke_rings_09::onStepTouchEnded() {
    switch (stepCounter) {
    case 12:
        stepCounter = 11;
        pulse(cutBalloon, 1.05f, 1.0f, 0.2f);
        sound().playEffect("put tap.mp3");
        bounceTo(cutBalloon, kBalloonHangs);
        hintOverlay->HideRoundHint();
        break;
    case 19:
        sound().playEffect("put tap.mp3");
        bounceTo(balloonBottle, kBottleLies);
        bounceTo(smokeInBottle, kSmokeLies);
        pulse(balloonBottle, 1.05f, 1.0f, 0.2f);
        stepCounter = 18;
        hintOverlay->HideRoundHint();
        break;
    default:
        break;
    }
}

// --- taps on the bench ----------------------------------------------------------------------------

void Smoke_rings_09::layTheBottleDown() {
    settingPanel->SettingPenalHide();
    sound().playEffect("Tap.mp3");
    // Set at once, before any animation has run, so a second tap no longer matches case 2.
    stepCounter = 3;
    sound().playEffect("put tap.mp3");
    hintOverlay->HideRoundHint();
    // The standing bottle turns and fades out over the same 0.5 s in which the lying one fades in,
    // and check_Phases runs as that ends. The lying bottle's nudge of 10 to the right and back
    // takes another 0.2 s.
    standingBottle->runAction(Spawn::create(Ease::create(Easing::SineIn, RotateBy::create(0.5f, -90)),
                                            MoveTo::create(0.5f, {680, 340}),
                                            Ease::create(Easing::SineIn, FadeTo::create(0.5f, 0))));
    lyingBottle->runAction(Sequence::create(Ease::create(Easing::BounceOut, FadeTo::create(0.5f, 255)),
                                            Ease::create(Easing::BounceOut, MoveBy::create(0.1f, {10, 0})),
                                            Ease::create(Easing::BounceOut, MoveBy::create(0.1f, {-10, 0}))));
    scheduleOnce(&ExperimentLayer::check_Phases, 0.5f);
    burst(lyingBottle->position() + Vec2{0, 50}, 0.4f);
}

// The pieces of the animation last 0.2 + 0.5 + 1.0 = 1.7 s, the delay given to advanceTo, and the
// burst comes 0.1 s earlier. The end moves from {565, 255} to {595, 205} and then falls to {595,
// 55}.
void Smoke_rings_09::removeTheBottleEnd() {
    settingPanel->SettingPenalHide();
    sound().playEffect("Tap.mp3");
    bottleEnd->runAction(Sequence::create(
        DelayTime::create(0.2f), Ease::create(Easing::Elastic, MoveBy::create(0.5f, {30, -50})),
        Spawn::create(Ease::create(Easing::ElasticIn, MoveBy::create(1.0f, {0, -150})),
                      FadeTo::create(1.0f, 0))));
    hintOverlay->HideRoundHint();
    advanceTo(6, 1.7f);
    burst({680, 220}, 1.6f);
}

// The fall is over after 0.2 + 1.0 = 1.2 s, when advanceTo is due; the fade lasts 0.3 s longer and
// finishes during the next step.
void Smoke_rings_09::dropTheBalloonEnd() {
    settingPanel->SettingPenalHide();
    sound().playEffect("Tap.mp3");
    hintOverlay->HideRoundHint();
    balloonEnd->runAction(
        after(0.2f, Spawn::create(Ease::create(Easing::ElasticIn, MoveBy::create(1.0f, {0, -150})),
                                  FadeTo::create(1.3f, 0))));
    advanceTo(11, 1.2f);
    burst({800, 180}, 1.1f);
}

// Only starts the drag: step 12 has no row, so check_Phases is not scheduled. The ring is shown at
// step 11's marker, which is the target that onStepTouchMoved tests.
void Smoke_rings_09::takeTheCutBalloon() {
    settingPanel->SettingPenalHide();
    pop(cutBalloon, 0.8f, 1.0f);
    sound().playEffect("balloon last pik drag.mp3");
    hintOverlay->RoundHint({575, 310}, 0.1f);
    stepCounter = 12;
}

void Smoke_rings_09::startTheSmoke() {
    settingPanel->SettingPenalHide();
    sound().playEffect("Tap.mp3");
    smokeGun->setPicture("_0001_smoke-gun-on-use.png");
    // Keeps sounding through step 16 until putTheGunAway stops all effects.
    sound().playEffect("smoke machine.mp3", true);
    hintOverlay->HideRoundHint();
    stepCounter = 16;
    scheduleOnce(&ExperimentLayer::check_Phases, 0.5f);
    burst({255, 350}, 0.4f);
    // If the particles cannot be created, smokeStream stays null and the step goes on without
    // them; fillTheBottle checks for that.
    if (ParticleSystem* smoke = ParticleSystem::create("diaperSmell.plist")) {
        smokeStream = addMember("smokeStream", smoke, {.position = {370, 350}, .z = 9});
    }
}

void Smoke_rings_09::fillTheBottle() {
    settingPanel->SettingPenalHide();
    sound().playEffect("Tap.mp3");
    smokeGun->runAction(Ease::create(Easing::BounceOut, MoveTo::create(0.5f, {255, 255})));
    // The stream is moved out of the way, not removed.
    if (smokeStream) smokeStream->setPosition(kParked);
    // Puts the gun behind both the smoke at 9 and the bottle at 10.
    smokeGun->setZOrder(5);
    hintOverlay->HideHint();
    stepCounter = 17;
    hintOverlay->HideRoundHint();
    smokeInBottle->runAction(FadeTo::create(0.5f, 255));
    // The swirl starts 0.2 s into the 0.5 s fade, as a separate action, so it goes on when the
    // fade is done.
    scheduleOnce(&Smoke_rings_09::smoke_in_bottle_ani, 0.2f);
    scheduleOnce(&ExperimentLayer::check_Phases, 0.5f);
    burst({380, 310}, 0.4f);
}

void Smoke_rings_09::putTheGunAway() {
    // Has to come before the tap sound, which it would otherwise cut off as well.
    sound().stopAllEffects(); // the smoke machine falls silent
    settingPanel->SettingPenalHide();
    sound().playEffect("Tap.mp3");
    smokeGun->runAction(Ease::create(Easing::BounceOut, MoveTo::create(0.5f, {150, 295})));
    smokeGun->setPicture("_0000_smoke-gun-on-table.png");
    smokeGun->setZOrder(5);
    hintOverlay->HideHint();
    stepCounter = 18;
    hintOverlay->HideRoundHint();
    scheduleOnce(&ExperimentLayer::check_Phases, 0.5f);
    burst({150, 325}, 0.4f);
}

// Starts the drag of step 19, in which onStepTouchMoved carries bottle and smoke together. The
// ring is drawn at the marker position of step 18, the target of the drag.
void Smoke_rings_09::takeTheBottle() {
    settingPanel->SettingPenalHide();
    sound().playEffect("Tap.mp3");
    stepCounter = 19;
    hintOverlay->RoundHint({784, 233}, 0.1f);
}

void Smoke_rings_09::launchRing() {
    // ringCounter counts from 1 while the pool is indexed from 0, so ring 5 is ringPool[4]. Each
    // tap has a sprite of its own, so it need not wait for the 3.5 s flight of the ring before.
    if (ringCounter > int(ringPool.size())) return;
    settingPanel->SettingPenalHide();
    sound().playEffect("tap bottle back side for smoke ring.mp3");
    // The ring grows from a tenth of its size while it drifts up and out to the upper left.
    ringPool[std::size_t(ringCounter - 1)]->runAction(
        after(0.2f, Spawn::create(FadeTo::create(0.01f, 250),
                                  Ease::create(Easing::SineOut, MoveTo::create(3.5f, {-70, 820})),
                                  ScaleTo::create(3.5f, 1.0f))));
    hintOverlay->RoundHint({794, 285}, 0.1f);
    if (ringCounter == 1) {
        sound().playEffect("you'll see the smoke rings are generated.mp3");
        burst({627, 362}, 0.25f);
    }
    if (ringCounter == kLastRing) {
        particleOverlay->ResetParticle(true, {255, 350}, 0.4f);
        // The conclusion opens while the last ring is still in flight, 0.6 s after the tap.
        scheduleOnce(&Smoke_rings_09::call_con, 0.6f);
        hintOverlay->HideRoundHint();
        setTouchEnabled(false);
        // Five quick taps can come before the tilt's set-up has run; it must not turn
        // touches back on for a sixth.
        unschedule(&ExperimentLayer::check_Phases);
    }
    // Raised only after the comparisons above, which therefore see the number of the ring just
    // launched.
    ++ringCounter;
}

// --- the drops on the bench -----------------------------------------------------------------------

void Smoke_rings_09::fitTheBalloon() {
    landed();
    // The loose balloon is gone after 0.2 + 0.8 = 1.0 s and the two bottle pictures have changed
    // over after 0.3 + 0.5 = 0.8 s, both before advanceTo's 1.1 s.
    cutBalloon->runAction(after(0.2f, Spawn::create(RotateBy::create(0.5f, 45), FadeTo::create(0.8f, 0))));
    balloonBottle->runAction(after(0.3f, FadeTo::create(0.5f, 255)));
    cutBottle->runAction(after(0.3f, FadeTo::create(0.5f, 0)));
    sound().playEffect("balloon fit in bottle pop.mp3");
    advanceTo(13, 1.1f);
    burst({580, 315}, 1.0f);
}

void Smoke_rings_09::tiltTheBottle() {
    // The tilt leaves touches on: the balloon can be pressed at once.
    landed();
    sound().playEffect("put tap.mp3");
    // Each call builds a new action, so bottle and smoke turn to 25 degrees with the same timing:
    // 0.2 + 0.5 = 0.7 s, when check_Phases runs.
    const auto tiltTo = [](Vec2 place) {
        return after(0.2f, Spawn::create(Ease::create(Easing::BounceOut, MoveTo::create(0.5f, place)),
                                         RotateTo::create(0.5f, 25)));
    };
    balloonBottle->runAction(tiltTo({743, 245}));
    // The smoke keeps its 55 to the left of the bottle, but now lies 25 above it instead of 5.
    smokeInBottle->runAction(tiltTo({688, 270}));
    stepCounter = 20;
    scheduleOnce(&ExperimentLayer::check_Phases, 0.7f);
    burst({750, 310}, 0.6f);
}

// The eight frames of 0.3 s make a round of 2.4 s, half of it on the third picture. The list
// starts and ends with the same picture, so the repeat shows no jump.
void Smoke_rings_09::smoke_in_bottle_ani(float) {
    const Animation swirl{{"on_bottle_step-1.png", "on_bottle_step-2.png", "on_bottle_step-3.png",
                           "on_bottle_step-3.png", "on_bottle_step-3.png", "on_bottle_step-3.png",
                           "on_bottle_step-2.png", "on_bottle_step-1.png"},
                          0.3f};
    smokeInBottle->runAction(RepeatForever::create(Animate::create(swirl)));
}

// Scheduled by launchRing for the last ring. The 9 is the number also used for the registration
// and the screen name.
void Smoke_rings_09::call_con(float) {
    openConclusion(9);
}
