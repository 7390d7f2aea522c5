// Experiment 12, the candle and vinegar. First the table is set: a glass, a dish and a candle on
// it. Then the panel fills again: vinegar poured into the glass, baking soda that makes it fizz
// and give off a gas, a lighter for the candle, and the burning candle tipped over the glass's
// mouth, where the gas puts the flame out. The child lights it again and puts it out once more,
// which ends the last experiment of the game.
#include "Candle_experiment_12.h"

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
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

using namespace engine;

// Built during static initialisation, this ties number 12 to scene(), so nothing in this file has
// to be called for the experiment to be entered.
static const ExperimentRegistration registration{12, &Candle_experiment_12::scene};

namespace {
// These three places are given to the carries as slotPlace, one for each panel slot, and the
// candle's onReturn hands the third to returnToPanel as well.
constexpr Vec2 kSlot1Place{140, 650};
constexpr Vec2 kSlot2Place{140, 480};
constexpr Vec2 kSlot3Place{140, 302};
// Where the candle stands on the dish, and its flame on its wick.
constexpr Vec2 kCandleOnDish{730, 280};
// The flame's anchor lies 1.9 of its own heights below its picture, so this point is near the
// candle's foot and the flame is drawn well above it. Move it together with kCandleOnDish.
constexpr Vec2 kFlameOnWick{730, 270};
// Tipped over the glass, the flame reaches its mouth.
constexpr Vec2 kCandleOverGlass{605, 425};
// Anchoring at the middle of the bottom edge makes a position mean where the object stands, and
// makes a rotation turn it about its foot.
constexpr Vec2 kOnItsFoot{0.5f, 0};

// Asked of the Director on each call and not kept, because CaptionOverlay::install replaces the
// Director's sound player with one that wraps it.
SoundPlayer& sound() {
    return Director::instance().sound();
}

std::unique_ptr<Animate> frames(const char* pattern, int last, float delay) {
    return Animate::create(Animation::numbered(pattern, 1, last, delay));
}
} // namespace

Candle_experiment_12* Candle_experiment_12::create() {
    return createAndInit<Candle_experiment_12>();
}

Scene* Candle_experiment_12::scene() {
    return sceneWith(create());
}

bool Candle_experiment_12::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    addSettingPanel(100000);
    igniteVoiceOnce = 1;
    setTouchEnabled(true);
    phase = 1;
    stepCounter = 0;
    blowOutCount = 1;
    addHintOverlay(800);
    addPlayArea();
    // Phase_call uses playArea and reads phase and stepCounter, so it comes after all three are
    // set. The step is checked after it because the tables refer to the sprites it builds.
    Phase_call();
    check_Phases();
    addParticleOverlay(1000);
    sendScreenName(12);
    targetMarker = addMarker("targetMarker", {450, 260}, 1.0f, 300);
    // buildTables copies this pointer into the lighter's carry, so the marker has to exist before
    // the tables are built for the second phase.
    ignitionMarker = addMarker("ignitionMarker", {450, 260}, 1.0f, 300);
    playArea->idealSound_stop();
    return true;
}

// init calls this directly for phase 1, and candleSetDown schedules it for phase 2. Enabling
// touches here ends the pause that candleSetDown began.
void Candle_experiment_12::Phase_call(float) {
    setTouchEnabled(true);
    playArea->panel_selection_in(3);
    if (phase == 1) {
        buildPhase1();
        return;
    }
    buildPhase2();
    // Step 6 has no row in stepTable. The check that candleSetDown schedules comes at 1.0 second,
    // before the vinegar sprites exist, so the step is shown from here, right after buildPhase2
    // has made them at 1.5 seconds.
    if (stepCounter == 6) {
        showStep({.step = 6,
                  .opacities = {{vinegarBottle, 0},
                                {bakingSoda, 0},
                                {lighter, 0},
                                {bakingSodaIcon, 150},
                                {lighterIcon, 150}},
                  .pulses = {{vinegarIcon, 1.05f}},
                  .marker = Vec2{550, 440},
                  .voice = "take some vineger and pore it in the glass.mp3"});
    }
}

void Candle_experiment_12::buildPhase1() {
    // The icons sit where the slots are now: all three still off screen at x -100.
    const Vec2 s1 = playArea->panelSlots[1]->position(), s2 = playArea->panelSlots[2]->position(),
               s3 = playArea->panelSlots[3]->position();
    // A slot at x -100 gives -100 / 6 + 150, about 133. Were the slots at heights 650, 480 and
    // 302, the three y values would be about 88, 80 and 86, so the different divisors and the -20
    // bring the icons to nearly the same height.
    glassIcon = addPanelIcon("glassIcon", "glass.png", 1, {s1.x / 6 + 150, s1.y / 6 - 20});
    plateIcon = addPanelIcon("plateIcon", "plate.png", 2, {s2.x / 6 + 150, s2.y / 6});
    candleIcon = addPanelIcon("candleIcon", "candle.png", 3, {s3.x / 6 + 150, s3.y / 3.5f});

    // The glass is two pictures so that things can appear inside it: shadow at 6, back at 7, both
    // liquids at 8, the gas of addBakingSoda at 9 and the front at 10. A liquid at 10 or more
    // would no longer be behind the front glass.
    glassShadow = addSprite("glassShadow", "Glass-shadow.png",
                            {.position = {480, 255}, .z = 6, .anchor = kOnItsFoot, .opacity = 0});
    glassBack = addSprite("glassBack", "Empty-glass-Back-portion.png",
                          {.position = kParked, .z = 7, .anchor = kOnItsFoot});
    auto* fill = ProgressTimer::create(Sprite::create("vinegar-fill.png"));
    // A bar that fills from the bottom up, as a liquid does.
    fill->setMidpoint({1, 0});
    fill->setBarChangeRate({0, 1});
    fill->setPercentage(0);
    // Both fills and the shadow are placed at once where the glass will land, {480, 255}, and stay
    // transparent until needed. The glass's carry repeats that point, so a change to one must be
    // made to all.
    vinegarFill =
        addMember("vinegarFill", fill, {.position = {480, 255}, .z = 8, .anchor = kOnItsFoot, .opacity = 0});
    fizzFill = addSprite("fizzFill", "vinegar-fill-after-adding-baking-soda.png",
                         {.position = {480, 255}, .z = 8, .anchor = kOnItsFoot, .opacity = 0});
    // Held by its top right corner, so the stream hangs down from a fixed point. pourVinegar uses
    // it first, and addBakingSoda then gives it another picture.
    pourStream =
        addSprite("pourStream", "vinegar-fall-step-1.png",
                  {.position = {485, 500}, .scale = {1.0f, 1.5f}, .z = 7, .anchor = {1, 1}, .opacity = 0});
    // The liquid's surface starts low and at half width; progressAction lifts it to y 340 and
    // widens it to full scale.
    vinegarTop = addSprite("vinegarTop", "vinegar-fill-top-part.png",
                           {.position = {480, 280}, .scale = {0.5f, 1.0f}, .z = 8, .opacity = 0});
    glassFront = addSprite("glassFront", "Empty-glass-front-portion.png",
                           {.position = kParked, .z = 10, .anchor = kOnItsFoot});
    plate = addSprite("plate", "plate on table.png", {.position = kParked, .z = 10, .anchor = kOnItsFoot});
    candleShadow = addSprite("candleShadow", "candle-shadow.png",
                             {.position = kCandleOnDish, .z = 10, .anchor = kOnItsFoot, .opacity = 0});
    candle = addSprite("candle", "off-candle.png", {.position = kParked, .z = 10, .anchor = kOnItsFoot});
    candleFlame = addSprite("candleFlame", "candle-flame-animation-1.png",
                            {.position = kFlameOnWick, .z = 10, .anchor = {0.85f, -1.9f}, .opacity = 0});
    // The picture loop runs from the start while the flame is transparent, so lighting and putting
    // out the candle need only change its opacity.
    candleFlame->runAction(RepeatForever::create(frames("candle-flame-animation-%d.png", 3, 0.5f)));
}

void Candle_experiment_12::buildPhase2() {
    // Slot 1 has not left yet when this runs; slots 2 and 3 are already out at x -100.
    const Vec2 s1 = playArea->panelSlots[1]->position(), s2 = playArea->panelSlots[2]->position(),
               s3 = playArea->panelSlots[3]->position();
    // Slot 1 is read at another place than in buildPhase1, hence 120 in place of 150: at x 140 the
    // sum is about 143, while at x -100 it would be about 103.
    vinegarIcon = addPanelIcon("vinegarIcon", "vinegar-bottle.png", 1, {s1.x / 6 + 120, s1.y / 6 - 20});
    bakingSodaIcon = addPanelIcon("bakingSodaIcon", "baking-soda.png", 2, {s2.x / 6 + 150, s2.y / 6});
    lighterIcon = addPanelIcon("lighterIcon", "lighter.png", 3, {s3.x / 6 + 150, s3.y / 3.5f});
    vinegarBottle = addSprite("vinegarBottle", "vinegar-bottle-straight.png",
                              {.position = kParked, .z = 10, .anchor = kOnItsFoot});
    bakingSoda =
        addSprite("bakingSoda", "baking-soda_012.png", {.position = kParked, .z = 10, .anchor = kOnItsFoot});
    lighter = addSprite("lighter", "lighter_move.png", {.position = kParked, .z = 10, .anchor = kOnItsFoot});
    lighterFlame = addSprite("lighterFlame", "lighter flame animation_1.png",
                             {.position = kParked, .z = 10, .anchor = {0.9f, -0.3f}});
    lighterFlame->runAction(RepeatForever::create(frames("lighter flame animation_%d.png", 3, 0.5f)));
}

// The rows hold the sprite pointers as they are at this moment, so the tables have to be built
// again after buildPhase2 for the vinegar, baking soda and lighter to be carried at all.
void Candle_experiment_12::buildTables() {
    stepTable = {
        {.step = 0,
         .opacities =
             {{glassBack, 0}, {glassFront, 0}, {plate, 0}, {candle, 0}, {plateIcon, 150}, {candleIcon, 150}},
         .pulses = {{glassIcon, 1.05f}},
         .voice = "take an empty glass.mp3"},
        {.step = 2,
         .opacities = {{plate, 0}, {candle, 0}, {plateIcon, 255}, {candleIcon, 150}},
         .pulses = {{plateIcon, 1.05f}},
         .marker = Vec2{720, 275},
         .voice = "take a small dish.mp3"},
        {.step = 4,
         .opacities = {{candle, 0}, {candleIcon, 255}},
         .pulses = {{candleIcon, 1.05f}},
         .marker = Vec2{720, 300},
         .voice = "now take a candle and place it on the dish.mp3"},
        {.step = 8,
         .opacities = {{bakingSoda, 0}, {lighter, 0}, {bakingSodaIcon, 255}, {lighterIcon, 150}},
         .pulses = {{bakingSodaIcon, 1.05f}},
         .marker = Vec2{550, 440},
         .stopEffects = true,
         .voice = "now add some baking powder to it.mp3"},
        {.step = 10,
         .opacities = {{lighter, 0}, {lighterIcon, 255}},
         .pulses = {{lighterIcon, 1.05f}},
         .marker = Vec2{718, 425},
         .voice = "ignite the candle.mp3",
         .also = [] { sound().playEffect("bubble in glass.mp3", true); }},
        {.step = 12,
         .opacities = {{lighterIcon, 150}},
         .marker = Vec2{510, 441},
         .voice = "take the candle near to the glass.mp3",
         .stopped = {lighterIcon}},
        // Back for the lighter: the candle must be lit again.
        {.step = 14,
         .opacities = {{lighterIcon, 255}, {lighter, 0}},
         .pulses = {{lighterIcon, 1.05f}},
         .marker = Vec2{718, 425},
         .also =
             [this] {
                 // Spoken only on the first arrival at step 14, since the flag drops to 0 here.
                 if (igniteVoiceOnce == 1) {
                     igniteVoiceOnce = 0;
                     sound().playEffect("ignite the candle.mp3");
                 }
                 // The lighter's carry is keyed to step 10, so going back to 10 lets that same
                 // entry serve the second lighting. The bubbling loop started by the row for step
                 // 10 is not started from this one.
                 stepCounter = 10;
             }},
    };

    const Pop pop{0.8f, 1.0f};
    // Where an entry has Then::Own, its onDrop takes care of what follows: candleSetDown,
    // pourVinegar and addBakingSoda each schedule check_Phases themselves. The two halves of the
    // glass are held and placed as a pair, at one point, or the glass would come apart.
    carries = {
        {.step = 0,
         .slot = 1,
         .held = {glassFront, glassBack},
         .icon = glassIcon,
         .slotPlace = kSlot1Place,
         .pop = pop,
         .ring = {450, 250},
         .placed = {{glassFront, {480, 255}}, {glassBack, {480, 255}}},
         .burst = Vec2{445, 400},
         .onDrop = [this] { glassShadow->runAction(after(0.3f, FadeTo::create(0.2f, 255))); }},
        {.step = 2,
         .slot = 2,
         .held = {plate},
         .icon = plateIcon,
         .slotPlace = kSlot2Place,
         .pop = pop,
         .ring = {720, 275},
         .placed = {{plate, {720, 255}}},
         .burst = Vec2{720, 285}},
        {.step = 4,
         .slot = 3,
         .held = {candle},
         .icon = candleIcon,
         .slotPlace = kSlot3Place,
         .pop = pop,
         .ring = {720, 300},
         .placed = {{candle, kCandleOnDish}},
         .burst = Vec2{713, 360},
         .then = Then::Own,
         .onDrop = [this] { candleSetDown(); },
         // The candle let go starts the flicker of a lit one, which lasts until it is tapped.
         .onReturn =
             [this] {
                 returnToPanel({candle}, candleIcon, kSlot3Place);
                 litCandlePulses();
             }},
    };
    // The reaction's items exist only once the second phase is built.
    if (!vinegarBottle) return;
    // Nothing is placed on the drop, because pourVinegar moves the bottle to its pouring position
    // itself.
    carries.push_back({.step = 6,
                       .slot = 1,
                       .held = {vinegarBottle},
                       .icon = vinegarIcon,
                       .slotPlace = kSlot1Place,
                       .pop = pop,
                       .ring = {550, 440},
                       .landing = Landing::None,
                       .then = Then::Own,
                       .onDrop = [this] { pourVinegar(); }});
    // Same ring as the vinegar's, over the glass, and again no landing, because addBakingSoda
    // moves and tips the packet.
    carries.push_back({.step = 8,
                       .slot = 2,
                       .held = {bakingSoda},
                       .icon = bakingSodaIcon,
                       .slotPlace = kSlot2Place,
                       .pop = pop,
                       .ring = {550, 440},
                       .landing = Landing::None,
                       .then = Then::Own,
                       .onDrop = [this] { addBakingSoda(); }});
    // The lighter lights the wick with its flame's tip, 40 left of and 100 above the finger.
    carries.push_back({.step = 10,
                       .slot = 3,
                       .held = {lighter, lighterFlame},
                       .icon = lighterIcon,
                       .slotPlace = kSlot3Place,
                       .pop = pop,
                       .ring = {718, 425},
                       .tested = {ignitionMarker},
                       .landing = Landing::None,
                       .sound = "flame flicker.mp3",
                       .burst = Vec2{714, 435},
                       .burstDelay = 0.8f,
                       .thenDelay = 0.7f,
                       .whileHeld =
                           [this] {
                               // The marker is what gets tested, not the lighter's own box. With
                               // the finger at {758, 325} it sits at {718, 425}, exactly the
                               // centre of the ring.
                               ignitionMarker->setPosition(touchPoint + Vec2{-40, 100});
                           },
                       .onDrop = [this] { lightTheCandle(); }});
}

// --- the drops ----------------------------------------------------------------------------------

void Candle_experiment_12::candleSetDown() {
    candleShadow->runAction(after(0.3f, FadeTo::create(0.2f, 255)));
    // Both values must be set before the scheduled Phase_call runs: phase 2 makes it build the
    // second set, and step 6 makes it ask for the vinegar.
    stepCounter = 6;
    phase = 2;
    playArea->panel_selection_out(3);
    // Nothing can be picked up while the panel changes; Phase_call turns touches on again.
    setTouchEnabled(false);
    scheduleOnce(&ExperimentLayer::check_Phases, 1.0f);
    // The second panel is built while its first slot is still leaving.
    scheduleOnce(&ExperimentLayer::Phase_call, 1.5f);
}

void Candle_experiment_12::pourVinegar() {
    // The bottle takes 0.4 seconds to arrive and then shows its tilted picture. The stream waits
    // those 0.4 seconds and is gone at 2.8 (0.4 + 0.3 + 1.5 + 0.5 + 0.1). The bottle fades from
    // 3.2 to 3.5, just when check_Phases is due, so a change to one of these times affects the
    // others.
    vinegarBottle->runAction(
        Sequence::create(Ease::create(Easing::BounceOut, MoveTo::create(0.4f, {610, 365})),
                         Animate::create(Animation{{"vinegar-bottle-crossed.png"}, 0.4f})));
    pourStream->runAction(Sequence::create(DelayTime::create(0.4f), FadeTo::create(0.3f, 255),
                                           frames("vinegar-fall-step-%d.png", 3, 0.5f),
                                           DelayTime::create(0.5f), FadeTo::create(0.1f, 0)));
    vinegarBottle->runAction(after(3.2f, FadeTo::create(0.3f, 0)));
    // Nothing shows yet although the fill is opaque, because its percentage is still 0;
    // progressAction raises it.
    vinegarFill->setOpacity(255);
    schedule(&Candle_experiment_12::progressAction, 0.01f);
    burst({445, 325}, 6.8f);
    setTouchEnabled(false);
    scheduleOnce(&ExperimentLayer::check_Phases, 3.5f);
}

void Candle_experiment_12::progressAction(float) {
    // The tick goes on after the glass is full, so the cap keeps the value at 100.
    vinegarFill->setPercentage(std::min(100.0f, vinegarFill->percentage() + 1));
    // The surface shows and rises with the pouring sound on the tenth tick.
    if (std::lround(vinegarFill->percentage()) == 10) {
        // The earlier sounds are stopped before the pouring one starts, or it would be cut off
        // too. The percentage goes up by one a tick, so it rounds to 10 on a single tick and this
        // block runs once in a pour.
        sound().stopAllEffects();
        vinegarTop->runAction(FadeTo::create(0.2f, 255));
        sound().playEffect("vinegar pour in glass.mp3");
        vinegarTop->runAction(Spawn::create(MoveTo::create(2.0f, {480, 340}), ScaleTo::create(1.0f, 1.0f)));
    }
}

void Candle_experiment_12::addBakingSoda() {
    // At 0.6 seconds the packet has arrived (0.4) and finished tipping (0.2), so the sound falls
    // in with the pouring.
    scheduleOnce(&Candle_experiment_12::bakingSodaSound, 0.6f);
    bakingSoda->runAction(Sequence::create(Ease::create(Easing::BounceOut, MoveTo::create(0.4f, {675, 400})),
                                           RotateTo::create(0.2f, -65)));
    // Set before the stream fades in, or the vinegar's picture would show from 0.4 to 0.5 seconds,
    // until the first powder frame.
    pourStream->setPicture("backing-fall-step-1.png");
    pourStream->runAction(Sequence::create(DelayTime::create(0.4f), FadeTo::create(0.1f, 255),
                                           frames("backing-fall-step-%d.png", 3, 0.3f),
                                           DelayTime::create(0.2f), FadeTo::create(0.1f, 0)));
    // The fizz has the same place and layer as the vinegar's fill and fades in over it from 0.5 to
    // 2.3 seconds.
    fizzFill->runAction(after(0.5f, Ease::create(Easing::ElasticIn, FadeTo::create(1.8f, 255), 1.5f)));
    bakingSoda->runAction(after(1.8f, FadeTo::create(0.2f, 0)));
    burst({445, 325}, 3.0f);
    setTouchEnabled(false);
    // By 3.1 seconds the stream (1.7), the packet (2.0) and the fizz (2.3) have all finished, so
    // the next step starts on a still scene.
    scheduleOnce(&ExperimentLayer::check_Phases, 3.1f);
    // The gas rises from the glass until the end.
    if (ParticleSystem* gas = ParticleSystem::create("chimney.plist"))
        addMember("gas", gas, {.position = {445, 345}, .z = 9});
}

void Candle_experiment_12::bakingSodaSound(float) {
    sound().playEffect("baking soda.mp3");
}

// Adds only the gentle swelling: the candle pulses to 1.05 and the flame grows to 1.02 and back in
// 1.2 seconds. The flame's change of pictures is a separate loop from buildPhase1.
void Candle_experiment_12::litCandlePulses() {
    pulse(candle, 1.05f, 1.0f, 1.0f);
    candleFlame->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(1.0f, 1.02f), ScaleTo::create(0.2f, 1.0f))));
}

void Candle_experiment_12::lightTheCandle() {
    // Serves both lightings: off_candle puts the unlit picture back and the tipping fades the
    // flame to 0, so both are set again here.
    candle->setPicture("on-candle.png");
    candleFlame->setOpacity(255);
    for (Sprite* s : {lighter, lighterFlame})
        s->runAction(after(0.5f, FadeTo::create(0.2f, 0)));
    // The lighter is gone and its icon is back after 0.5 + 0.2 = 0.7 seconds, which equals the
    // thenDelay of the lighter's carry; keep the two in step.
    lighterIcon->runAction(after(0.5f, FadeTo::create(0.2f, 255)));
    litCandlePulses();
}

// --- the candle on the bench ----------------------------------------------------------------------

void Candle_experiment_12::onStepTouchBegan() {
    // The burning candle is dragged by these three handlers and not by a carry. Step 12 is the
    // candle waiting on the dish, 13 the candle in hand and 14 the candle tipped over the glass.
    // Checking for 12 keeps it from being picked up before it is lit.
    if (stepCounter == 12 && hits(candle)) {
        settingPanel->SettingPenalHide();
        hintOverlay->RoundHint({510, 441}, 0.1f);
        stepCounter = 13;
        // This also ends a slide home still running from an earlier release, which would otherwise
        // pull the candle away from the finger.
        candle->stopAllActions(); // its flicker ends
    }
}

void Candle_experiment_12::onStepTouchMoved() {
    if (stepCounter != 13) return;
    // Candle and flame get the same point; their different anchors keep the flame above the
    // candle.
    candle->setPosition(touchPoint);
    candleFlame->setPosition(touchPoint);
    candleShadow->setOpacity(0);
    if (meetsTarget({candle})) tipTheCandleOverTheGlass();
}

void Candle_experiment_12::onStepTouchEnded() {
    // After a successful tip the step is already 14, so lifting the finger does not send the
    // candle home in the middle of the tipping. A release short of the glass goes back to 12, and
    // the candle can be tried again.
    if (stepCounter != 13) return;
    candle->runAction(MoveTo::create(0.2f, kCandleOnDish));
    candleFlame->runAction(MoveTo::create(0.2f, kFlameOnWick));
    hintOverlay->HideRoundHint();
    candleShadow->setOpacity(255);
    stepCounter = 12;
}

void Candle_experiment_12::tipTheCandleOverTheGlass() {
    // A function and not one shared action, because the candle and the flame each need an action
    // of their own.
    const auto tipOver = [] {
        return Spawn::create(MoveTo::create(0.4f, kCandleOverGlass), RotateTo::create(0.4f, -65));
    };
    // The candle tips for 0.4 seconds, stays for 1.5 and swings back in 0.4, so it stands on the
    // dish again after 2.3 seconds.
    candle->runAction(
        Sequence::create(tipOver(), DelayTime::create(1.5f),
                         Spawn::create(Ease::create(Easing::BounceOut, MoveTo::create(0.4f, kCandleOnDish)),
                                       RotateTo::create(0.4f, 0))));
    // The flame tips with the candle, goes out between 0.7 and 0.9 seconds and only then returns,
    // unseen, to the wick, upright and ready for the next lighting.
    candleFlame->runAction(Sequence::create(
        tipOver(), DelayTime::create(0.3f), Ease::create(Easing::ElasticOut, FadeTo::create(0.2f, 0), 0.2f),
        Spawn::create(MoveTo::create(0.1f, kFlameOnWick), RotateTo::create(0.1f, 0))));
    burst({456, 478}, 0.5f);
    // Due just as the tipping ends, at 0.4 seconds.
    scheduleOnce(&Candle_experiment_12::off_candle, 0.4f);
    scheduleOnce(&ExperimentLayer::check_Phases, 3.5f);
    // Set at once: while the step was still 13, the next movement of the finger would start the
    // tipping again.
    stepCounter = 14;
    hintOverlay->HideRoundHint();
    // The first time the child lights it again; the second time ends the experiment.
    if (blowOutCount++ == 2) {
        // blowOutCount starts at 1. The first time 1 is compared and 2 is left; the second time 2
        // is compared and this block runs.
        playArea->panel_selection_out(3);
        particleOverlay->ResetParticle(true, {255, 350}, 0.4f);
        // The conclusion is due at 3.0 seconds, ahead of the check_Phases set above for 3.5, and
        // touches are off so that nothing is picked up in between.
        scheduleOnce(&Candle_experiment_12::call_con, 3.0f);
        setTouchEnabled(false);
    }
}

void Candle_experiment_12::off_candle(float) {
    if (ParticleSystem* smoke = ParticleSystem::create("candleoff.plist")) {
        addMember("candleSmoke", smoke, {.position = {456, 478}, .z = 200});
    }
    candle->setPicture("off-candle.png");
    // This ends the looping bubbling begun at step 10. It has to come before the two sounds below,
    // or they would be silenced as well.
    sound().stopAllEffects();
    sound().playEffect("blow off the candle.mp3");
    // One of two spoken lines, picked at random, starts together with the blowing sound.
    sound().playEffect(Director::instance().random().range(0, 1) == 0
                           ? "you'll see the flame of the candle is blown out.mp3"
                           : "you'll see the candle is blown out.mp3");
}

void Candle_experiment_12::call_con(float) {
    openConclusion(12);
}
