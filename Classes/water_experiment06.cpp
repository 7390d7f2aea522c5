// Experiment 6, floating wood. In a half-full glass the wooden piece always drifts back to
// the side, however often the child pushes it to the middle; once the glass is brim-full it
// rises and floats to the centre by itself.
#include "water_experiment06.h"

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
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"

#include <cmath>

using namespace engine;

namespace {
// Where the jug is set down after pouring, and where the piece rests at the side of the glass.
constexpr Vec2 kJugRest{850, 452};
constexpr Vec2 kWoodRest{550, 400};
// Both pourings aim here: the ring and marker of step 2, and the marker and round hint of step 8,
// all read this one point.
constexpr Vec2 kJugDropZone{650, 500};

Animation tiltingJug() {
    return Animation::numbered("jug-crossed%d.png", 1, 5, 0.2f);
}
Animation waterStream() {
    return Animation::numbered("fall-%d.png", 1, 3, 0.5f);
}
Animation uprightJug() {
    return Animation{{"on-table2.png"}, 0.2f};
}

// The jug (or its stream) lands on the glass's rim, bouncing a little.
std::unique_ptr<IntervalAction> ontoTheRim() {
    // Moves and grows over the same 0.4 s, so the jug reaches full scale as it lands. Each call
    // builds a new action, because a unique_ptr can hand it to one sprite only and pour needs it
    // for two.
    return Spawn::create(Ease::create(Easing::BounceOut, MoveTo::create(0.4f, {770, 500})),
                         ScaleTo::create(0.4f, 1.0f));
}

ProgressTimer* fillOf(const char* picture, float percentage) {
    auto* fill = ProgressTimer::create(Sprite::create(picture));
    // A bar that grows upward from the bottom: the glass fills like water does.
    fill->setBarChangeRate({0, 1});
    fill->setMidpoint({1, 0});
    fill->setPercentage(percentage);
    return fill;
}

int percentOf(const ProgressTimer* fill) {
    return int(std::lround(fill->percentage()));
}
} // namespace

static const ExperimentRegistration registration{6, &water_experiment06::scene};

water_experiment06* water_experiment06::create() {
    return createAndInit<water_experiment06>();
}

Scene* water_experiment06::scene() {
    return sceneWith(create());
}

// The order matters. touchAllowed must be 1 and the play area must exist before Phase_call, which
// otherwise builds nothing or has no panel slots to read. The sprites must exist before the step
// tables are filled, because buildTables copies their pointers, and those would still be null.
bool water_experiment06::init() {
    if (!Layer::init()) return false;
    backKeyStopsEffects = false;
    setKeypadEnabled(true);
    addSettingPanel(100000);
    addParticleOverlay(1000);
    stepCounter = 0;
    touchAllowed = 1;
    setTouchEnabled(true);
    addHintOverlay(800);
    addPlayArea();
    Phase_call();
    check_Phases();
    targetMarker = addMarker("targetMarker", {524, 320}, 0.5f, 300);
    playArea->idealSound(5);
    return true;
}

// With touchAllowed at anything but 1 this only switches touches on; init sets it to 1 just before
// the call. Otherwise it fills the scene object pointers, which the tables and touch handlers then
// use without a null check.
void water_experiment06::Phase_call(float) {
    setTouchEnabled(true);
    if (touchAllowed != 1) return;
    playArea->panel_selection_in(3);

    const Vec2 slot1 = playArea->panelSlots[1]->position();
    const Vec2 slot2 = playArea->panelSlots[2]->position();
    const Vec2 slot3 = playArea->panelSlots[3]->position();
    glassIcon = addPanelIcon("glassIcon", "glass_on_panel.png", 1, {slot1.x / 6 + 150, slot1.y / 6 - 20});
    jugIcon = addPanelIcon("jugIcon", "jug.png", 2, {slot2.x / 6 + 150, slot2.y / 6});
    woodIcon = addPanelIcon("woodIcon", "wooden-piece.png", 3, {slot3.x / 6 + 150, slot3.y / 3.5f});

    // Depth makes the glass hollow: back at z 7, water and stream at 8, the floating piece later
    // at 9, front at 10. The anchor {0.5, 0} places the glass, the fills and the piece by the
    // middle of their base.
    glassBack = addSprite("glassBack", "glass-back.png",
                          {.position = kParked, .scale = {0.5f, 0.5f}, .z = 7, .anchor = {0.5f, 0}});
    // Same picture, place, scale and anchor as jugSprite, but at z 8: the pair looks like one jug
    // while carried, and the falling water this sprite shows in pour stays behind the glass front.
    pourStream = addSprite("pourStream", "on-table.png",
                           {.position = {620, 500}, .scale = {0.5f, 0.5f}, .z = 8, .anchor = {0.8f, 0.5f}});
    firstFill = addMember("firstFill", fillOf("water-fill-1.png", 0),
                          {.position = {555, 220}, .z = 8, .anchor = {0.5f, 0}, .opacity = 0});
    secondFill = addMember("secondFill", fillOf("water-fill-2.png", 75),
                           {.position = {555, 220}, .z = 8, .anchor = {0.5f, 0}, .opacity = 0});
    waterSurface = addSprite("waterSurface", "water-fill-top-1.png",
                             {.position = {540, 220}, .scale = {0.5f, 1.0f}, .z = 8, .opacity = 0});
    waterTop = addSprite("waterTop", "top-water-fill-3.png", {.position = {520, 465}, .z = 8, .opacity = 0});
    glassFront = addSprite("glassFront", "glass-front.png",
                           {.position = kParked, .scale = {0.5f, 0.5f}, .z = 10, .anchor = {0.5f, 0}});
    jugSprite = addSprite("jugSprite", "on-table.png",
                          {.position = {620, 500}, .scale = {0.5f, 0.5f}, .z = 10, .anchor = {0.8f, 0.5f}});
    woodPiece =
        addSprite("woodPiece", "wooden-piece.png", {.position = kParked, .z = 10, .anchor = {0.5f, 0}});
}

// Copies the pointers made in Phase_call. Even steps wait for the child; the touch handlers use 7
// and 9 while a finger holds the piece or the jug, so those have no row here.
void water_experiment06::buildTables() {
    stepTable = {
        {.step = 0,
         .opacities = {{glassFront, 0},
                       {glassBack, 0},
                       {jugSprite, 0},
                       {pourStream, 0},
                       {jugIcon, 150},
                       {woodIcon, 150}},
         .pulses = {{glassIcon, 1.05f}},
         .voice = "take a glass.mp3"},
        {.step = 2,
         .opacities = {{jugSprite, 0}, {pourStream, 0}, {jugIcon, 255}, {woodIcon, 150}},
         .pulses = {{jugIcon, 1.05f}},
         .marker = kJugDropZone,
         .voice = "pore water in it.mp3"},
        {.step = 4,
         .opacities = {{woodIcon, 255}},
         .pulses = {{woodIcon, 1.05f}},
         .marker = Vec2{520, 480},
         .voice = "place a wooden piece in the glass of water.mp3"},
        {.step = 6,
         .pulses = {{woodPiece, 0.9f}},
         .hint = [this] { hintOverlay->OneWayHintAnimation(1, 565, 370, 490, 360, 10000, 2); },
         .voice = "with your hand bring it to the center.mp3"},
        {.step = 8,
         .pulses = {{jugSprite, 0.7f, 0.8f}, {pourStream, 1.05f}},
         .marker = kJugDropZone,
         .voice = "pore water in it.mp3"},
    };
    // Only the drags out of the panel are listed. Steps 6 and 8 start from things already in the
    // scene, and onStepTouchBegan, onStepTouchMoved and onStepTouchEnded handle them.
    carries = {
        {.step = 0,
         .slot = 1,
         .held = {glassFront, glassBack},
         .icon = glassIcon,
         .slotPlace = {140, 650},
         .pop = {0.3f, 0.5f},
         .ring = {524, 320},
         .placed = {{glassFront, {555, 225}}, {glassBack, {555, 225}}},
         .burst = Vec2{520, 370}},
        {.step = 2,
         .slot = 2,
         .held = {jugSprite, pourStream},
         .icon = jugIcon,
         .slotPlace = {140, 480},
         .pop = {0.3f, 0.5f},
         .ring = kJugDropZone,
         .tested = {jugSprite},
         .landing = Landing::None,
         .sound = "",
         .then = Then::Own,
         .onDrop =
             [this] {
                 // The fill counts from 0 to 100, one percent a call, and progressAction itself
                 // schedules check_Phases at the end, so the lesson waits for the water.
                 pour(firstFill);
                 schedule(&water_experiment06::progressAction, 0.01f);
             }},
        {.step = 4,
         .slot = 3,
         .held = {woodPiece},
         .icon = woodIcon,
         .slotPlace = {140, 302},
         .pop = {0.9f, 1.0f},
         .ring = {520, 480},
         .landing = Landing::None,
         .sound = "wood piece put in glass.mp3",
         .burst = kWoodRest,
         .burstDelay = 0.8f,
         .onDrop = [this] { dropWoodPiece(); }},
    };
}

// The jug lands on the glass's rim and tilts; its stream lands there too and falls in.
void water_experiment06::pour(ProgressTimer* fill) {
    jugSprite->runAction(Sequence::create(ontoTheRim(), Animate::create(tiltingJug())));
    // After the landing, two zero-length actions show the stream and shift it to where the water
    // falls, then its frames play. The fade is needed in the second pouring, because
    // progressAction left the stream at opacity 0.
    pourStream->runAction(Sequence::create(ontoTheRim(), FadeTo::create(0, 255),
                                           MoveTo::create(0, {750, 485}), Animate::create(waterStream())));
    fill->setOpacity(255);
    setTouchEnabled(false);
}

void water_experiment06::dropWoodPiece() {
    // It drops in, bobs, and drifts to the side of the glass.
    woodPiece->runAction(Sequence::create(Ease::create(Easing::SineIn, MoveTo::create(0.1f, {520, 450})),
                                          Ease::create(Easing::BounceOut, MoveTo::create(0.2f, {520, 400})),
                                          Ease::create(Easing::SineOut, MoveTo::create(2.0f, kWoodRest))));
    woodPiece->setPicture("wooden-piece-with-mask.png");
    woodPiece->setZOrder(9); // in the water, behind the glass front
    playArea->panel_selection_out(3);
}

// --- touches ----------------------------------------------------------------------------------

bool water_experiment06::pushPiece() {
    // The piece follows the finger only through the middle of the water surface.
    if (touchPoint.x < 480 || touchPoint.x > 562 || touchPoint.y < 397 || touchPoint.y > 415) return false;
    // Reached only with x in 480 to 562 and y in 397 to 415: {520, 405} moves the piece, {470,
    // 405} leaves it where it is. A drift still running would pull the piece away from the finger,
    // so it is stopped first.
    woodPiece->stopAllActions();
    woodPiece->setPosition(touchPoint);
    return true;
}

void water_experiment06::letGoOfPiece(const char* voice) {
    woodPiece->stopAllActions();
    SoundPlayer& sound = Director::instance().sound();
    // Cuts the dragging sound, and must come before the voice, which it would silence too.
    sound.stopAllEffects();
    if (voice) sound.playEffect(voice);
    slideBack(woodPiece, kWoodRest, 2.0f);
}

// Common to steps 6 and 8; the caller sets the odd step number afterwards. dragMode 1 marks the
// piece as the thing held, 2 the jug, and the move and release handlers choose by it.
void water_experiment06::holdWoodPiece() {
    hintOverlay->HideHint();
    settingPanel->SettingPenalHide();
    woodPiece->stopAllActions();
    SoundPlayer& sound = Director::instance().sound();
    sound.playEffect("Tap.mp3");
    sound.playEffect("wood piece drag in water.mp3");
    dragMode = 1;
}

// A touch that hits nothing leaves the step even, and the move and release handlers then ignore
// the finger, since they answer only to 7 and 9.
void water_experiment06::onStepTouchBegan() {
    switch (stepCounter) {
    case 6:
        if (hits(woodPiece)) {
            holdWoodPiece();
            stepCounter = 7;
        }
        break;
    case 8:
        // The piece can still be pushed about in step 8, but releasing it brings back step 8; only
        // the jug leads on to step 10.
        if (hits(woodPiece)) {
            holdWoodPiece();
            stepCounter = 9;
        }
        // Checked second, so a finger on both takes the jug.
        if (hits(jugSprite)) {
            settingPanel->SettingPenalHide();
            hintOverlay->RoundHint(kJugDropZone, 0.1f);
            Director::instance().sound().playEffect("Tap.mp3");
            dragMode = 2;
            stepCounter = 9;
        }
        break;
    default:
        break;
    }
}

void water_experiment06::onStepTouchMoved() {
    switch (stepCounter) {
    case 7:
        if (dragMode == 1 && pushPiece()) {
            // The lesson of the half-full glass: even pushed to the middle, the piece drifts
            // back to the side (touches are off until the next step, so no release comes).
            slideBack(woodPiece, kWoodRest, 2.0f);
            // Reaching the middle is enough; the child need not let go. A release before that goes
            // through onStepTouchEnded and back to step 6 for another try.
            advanceTo(8);
        }
        break;
    case 9:
        if (dragMode == 1) {
            pushPiece();
        } else if (dragMode == 2) {
            jugSprite->stopAllActions();
            pourStream->stopAllActions();
            follow({jugSprite, pourStream});
            if (meetsTarget({jugSprite})) {
                hintOverlay->HideRoundHint();
                // Ends any slide back to the side, so that it cannot clash with the rise
                // progressAction1 starts.
                woodPiece->stopAllActions();
                // Set before the finger lifts: with 9 still in place, the release would send the
                // jug back to the bench in mid-pour. No touch handler has a case for 10.
                stepCounter = 10;
                pour(secondFill);
                schedule(&water_experiment06::progressAction1, 0.1f);
                scheduleOnce(&water_experiment06::water_sound, 0.1f);
                settingPanel->SettingPenalShow();
            }
        }
        break;
    default:
        break;
    }
}

void water_experiment06::onStepTouchEnded() {
    switch (stepCounter) {
    case 7:
        if (dragMode == 1) letGoOfPiece("you'll see wooden piece going back to the sides.mp3");
        stepCounter = 6;
        break;
    case 9:
        if (dragMode == 1) {
            letGoOfPiece(nullptr);
        } else if (dragMode == 2) {
            hintOverlay->HideRoundHint();
            pulse(jugSprite, 0.7f, 0.8f);
            pulse(pourStream, 1.05f);
            jugSprite->runAction(MoveTo::create(0.2f, kJugRest));
            pourStream->runAction(MoveTo::create(0.2f, kJugRest));
            Director::instance().sound().playEffect("put tap.mp3");
        }
        stepCounter = 8;
        break;
    default:
        break;
    }
}

// --- pourings and the result ---------------------------------------------------------------------

void water_experiment06::progressAction(float) {
    // Steps of exactly 1 make each == test below true once. Steps of 4 would go from 8 to 12 and
    // skip 10, and the pouring sound would never start.
    firstFill->setPercentage(firstFill->percentage() + 1);
    const int percent = percentOf(firstFill);
    SoundPlayer& sound = Director::instance().sound();
    if (percent == 10) {
        sound.stopAllEffects();
        sound.playEffect("water pour in glass.mp3", true);
    }
    if (percent == 30) {
        waterSurface->runAction(FadeTo::create(0.2f, 255));
        waterSurface->runAction(Spawn::create(MoveTo::create(0.8f, {555, 340}), ScaleTo::create(0.8f, 1.0f)));
    }
    if (percent == 90) pourStream->setOpacity(0);
    if (percent == 100) {
        sound.stopAllEffects();
        // The stream is already invisible but goes back with the jug, so that both can be dragged
        // as a pair in step 8. The moves take 0.1 + 0.2 = 0.3 s, the same as the delay before
        // check_Phases.
        pourStream->runAction(
            Sequence::create(MoveBy::create(0.1f, {40, 0}),
                             Spawn::create(Ease::create(Easing::SineIn, MoveTo::create(0.2f, kJugRest)),
                                           Animate::create(uprightJug()))));
        sound.playEffect("put tap.mp3");
        jugSprite->runAction(
            Sequence::create(MoveBy::create(0.1f, {40, 0}),
                             Spawn::create(ScaleTo::create(0.2f, 0.7f),
                                           Ease::create(Easing::SineIn, MoveTo::create(0.2f, kJugRest)),
                                           Animate::create(uprightJug()))));
        burst({520, 375}, 0.8f);
        unschedule(&water_experiment06::progressAction);
        scheduleOnce(&ExperimentLayer::check_Phases, 0.3f);
    }
}

void water_experiment06::progressAction1(float) {
    // The first call gives 76, so 80 comes on the fifth call and 100 on the twenty-fifth, about
    // 2.5 s after the drop at 0.1 s a call.
    secondFill->setPercentage(secondFill->percentage() + 1);
    const int percent = percentOf(secondFill);
    if (percent == 80) {
        // Up to the brim (its ellipse at 460), so the rising piece rides on it all the way.
        waterSurface->runAction(MoveTo::create(1.5f, {555, 400}));
        // 12 has no row in the tables and no case in the touch handlers, so no touch can restart a
        // step while the ending plays.
        stepCounter = 12;
        // The rise below lasts 1.5 + 3.5 = 5 s, so the celebration starts 0.2 s after the piece
        // reaches the middle. Change one and the other must follow.
        scheduleOnce(&water_experiment06::full_screen_partical, 5.2f);
        // The full glass lifts the piece, and it drifts to the middle of the surface.
        woodPiece->runAction(
            Sequence::create(Ease::create(Easing::SineOut, MoveBy::create(1.5f, {0, 50})),
                             Ease::create(Easing::SineOut, MoveTo::create(3.5f, {525, 470}))));
        setTouchEnabled(false);
    }
    if (percent == 90) pourStream->setOpacity(0);
    if (percent == 96) waterTop->setOpacity(255);
    if (percent == 100) {
        jugSprite->runAction(FadeTo::create(0.4f, 0));
        pourStream->runAction(FadeTo::create(0.4f, 0));
        SoundPlayer& sound = Director::instance().sound();
        sound.stopAllEffects();
        sound.playEffect("wood piece drag in water.mp3");
        sound.playEffect("you'll see wooden piece coming in the center.mp3");
        burst({520, 465}, 0.5f);
        unschedule(&water_experiment06::progressAction1);
        scheduleOnce(&ExperimentLayer::check_Phases, 0.3f);
    }
}

// Plays once, not in a loop as in the first pouring; progressAction1 stops all effects when the
// fill is complete, so any remainder is cut off.
void water_experiment06::water_sound(float) {
    SoundPlayer& sound = Director::instance().sound();
    sound.stopAllEffects();
    sound.playEffect("water pour in glass.mp3");
}

void water_experiment06::full_screen_partical(float) {
    particleOverlay->ResetParticle(true, {520, 375}, 0.1f);
    scheduleOnce(&water_experiment06::call_con, 0.6f);
}

void water_experiment06::call_con(float) {
    openConclusion(6);
}
