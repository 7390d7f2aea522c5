// Experiment 3, the potato battery. Phase 1 pushes the nails and coins in; after a 2 s pause in
// which the panel slides out and back, phase 2 lays the wires and the calculator. Then each tap
// moves a free clip on or off the calculator; with both on, the third such tap completes it.
#include "Electricity_from_potato.h"

#include "ExperimentRegistry.h"
#include "Globals.h"
#include "HintAnimation.h"
#include "ParticleSetup.h"
#include "PlayAreaBG.h"
#include "SettingPanal.h"

#include "engine/Actions.h"
#include "engine/Composite.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Scene.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
// Nails, coins and the wires in the finger are anchored at the middle of their lower edge, so the
// places given for them say where the bottom of the picture goes, not its centre.
constexpr Vec2 kBottomUp{0.5f, 0};
// Where a wire's free clip is asked for: the green one first.
constexpr Vec2 kGreenClipRing{395, 295};

// A clip goes on (or off) the calculator's terminal and its wire bends after it.
void moveClip(Sprite* clip, Vec2 to, Sprite* wire, Vec2 wireScale, Vec2 wirePlace, float wireRotation) {
    // Clip and wire take the same 0.5 s, so they arrive together. This must stay shorter than the
    // 0.6 s for which tapAtTheCalculator refuses a new tap, or a second move would start on top of
    // a running one.
    clip->runAction(MoveTo::create(0.5f, to));
    wire->runAction(Spawn::create(ScaleTo::create(0.5f, wireScale.x, wireScale.y),
                                  MoveTo::create(0.5f, wirePlace), RotateTo::create(0.5f, wireRotation)));
}
} // namespace

// Constructed during static initialisation, this enters the scene function under number 3.
// ConclusionPopup::Navigation later asks the registry for that number, so no other file has to
// name this class to open it.
static const ExperimentRegistration registration{3, &Electricity_from_potato::scene};

Electricity_from_potato* Electricity_from_potato::create() {
    return createAndInit<Electricity_from_potato>();
}

Scene* Electricity_from_potato::scene() {
    Scene* s = Scene::create();
    s->addChild(create());
    return s;
}

bool Electricity_from_potato::init() {
    if (!Layer::init()) return false;
    var_which_class = 10;
    setKeypadEnabled(true);
    addSettingPanel(100000);
    sendScreenName(3);
    Director::instance().sound().playEffect("take 2 potatos.mp3");
    // Both must be set before the two calls below: Phase_call chooses what to build by phase, and
    // check_Phases looks up its row by stepCounter.
    phase = 1;
    stepCounter = 0;
    addParticleOverlay(1000);
    setTouchEnabled(true);
    addHintOverlay(800);
    // Has to come before Phase_call, which slides the panel and hangs the icons in the slots of
    // playArea.
    addPlayArea();
    Phase_call();
    // Shows nothing at this point, because stepTable has no row for step 0; the scene's own build
    // and call_sound introduce the first nail. The potatoes and markers are added only after this
    // call. Tables built here from missing pointers do no harm, since adding nodes marks them for
    // rebuilding before the next touch is handled.
    check_Phases();

    // Both potatoes start transparent and are faded in by the loop below. The two markers stay
    // invisible for good: only their bounding boxes matter, as the drop zones that carryMoved
    // tests. Their first places serve steps 0 and 8, which have no waiting row to move them.
    potato1 = addSprite("potato1", "potatto.png", {.position = {447, 330}, .opacity = 0});
    potato2 = addSprite("potato2", "potatto.png", {.position = {647, 330}, .opacity = 0});
    targetMarker =
        addSprite("targetMarker", "Intersect.png", {.position = {410, 350}, .z = 300, .visible = false});
    targetMarker2 =
        addSprite("targetMarker2", "Icon-Small-50.png", {.position = {542, 379}, .z = 300, .visible = false});
    // The fade lasts 1.5 s and the swelling 0.75 + 0.75 s, so both end together with the potato at
    // its normal size.
    for (Sprite* potato : {potato1, potato2})
        potato->runAction(
            Spawn::create(Ease::create(Easing::Elastic, FadeTo::create(1.5f, 255), 1.8f),
                          Sequence::create(ScaleTo::create(0.75f, 1.1f), ScaleTo::create(0.75f, 1.0f))));
    playArea->idealSound_stop();
    return true;
}

// Runs twice: from init for phase 1, and 2 s after the last coin lands for phase 2. The landing
// switched touches off for the pause, so they are switched on again here. The panel is told to
// come in before the icons are built, because their places are worked out from the slot positions.
void Electricity_from_potato::Phase_call(float) {
    setTouchEnabled(true);
    playArea->panel_selection_in(4);
    if (phase == 1)
        buildPhase1();
    else
        buildPhase2();
}

// An icon's place in its slot follows where the slot is when the icon is made.
void Electricity_from_potato::buildPhase1() {
    // Only a fraction of the slot's position enters the icon's place, and the fraction differs
    // from slot to slot. A slot 60 higher puts the nail icon 10 higher inside it (60 / 6), but the
    // icon of slot 4 about 33 higher (60 / 1.8). Check all four icons after moving the panel.
    const auto at = [this](int slot) { return playArea->panelSlots[slot]->position(); };
    panelNail1 = addPanelIcon("panelNail1", "bolt_panel.png", 1, {at(1).x / 6 + 150, at(1).y / 6 - 20});
    panelNail2 = addPanelIcon("panelNail2", "bolt_panel.png", 2, {at(2).x / 6 + 150, at(2).y / 6});
    panelCoin1 = addPanelIcon("panelCoin1", "coin_panel.png", 3, {at(3).x / 6 + 150, at(3).y / 3.5f});
    panelCoin2 = addPanelIcon("panelCoin2", "coin_panel.png", 4, {at(4).x / 6 + 150, at(4).y / 1.8f});
    // One nail and one coin in the hand serve both potatoes, while each potato has its own placed
    // picture. The first nail's landing must therefore leave nailInHand hidden and ready to be
    // taken again at step 2.
    nailInHand = addSprite("nailInHand", "bolt2.png",
                           {.position = kParked, .z = 10, .anchor = kBottomUp, .rotation = -25});
    nail1 = addSprite("nail1", "bolt.png", {.position = kParked, .z = 10, .anchor = kBottomUp});
    nail2 = addSprite("nail2", "bolt.png", {.position = kParked, .z = 10, .anchor = kBottomUp});
    coinInHand =
        addSprite("coinInHand", "coin_move.png", {.position = kParked, .z = 10, .anchor = kBottomUp});
    coin1 = addSprite("coin1", "coin_in_pottato.png", {.position = kParked, .z = 10, .anchor = kBottomUp});
    coin2 = addSprite("coin2", "coin_in_pottato.png", {.position = kParked, .z = 10, .anchor = kBottomUp});

    // Everything starts parked and transparent. Picking up sets the held picture to 255, while the
    // placed one travels along unseen at 0 until the landing fades it in.
    for (Sprite* s : {nailInHand, nail1, nail2, coinInHand, coin1, coin2})
        s->setOpacity(0);
    // The dimming only tells the child whose turn it is. What really keeps these icons from being
    // taken is the carry table, which accepts just the slot of the current step.
    for (Sprite* icon : {panelNail2, panelCoin1, panelCoin2})
        icon->setOpacity(150);
    pulse(panelNail1, 1.05f);
    // The delay lets the "take 2 potatos" voice from init be heard first.
    scheduleOnce(&Electricity_from_potato::call_sound, 2.0f);
}

// Entered with stepCounter at 8, the step after the second coin (6 + 2). Step 8 has no row in
// stepTable, so this function does by itself what a row does elsewhere: it dims the later icons,
// pulses the current one and plays the voice.
void Electricity_from_potato::buildPhase2() {
    const auto at = [this](int slot) { return playArea->panelSlots[slot]->position(); };
    panelRedWire = addPanelIcon("panelRedWire", "red-wire-.png", 1, {at(1).x / 6 + 130, at(1).y / 6 - 20});
    panelBlueWire = addPanelIcon("panelBlueWire", "blue_wier.png", 2, {at(2).x / 6 + 150, at(2).y / 6});
    panelGreenWire = addPanelIcon("panelGreenWire", "green_wier.png", 3, {at(3).x / 6 + 150, at(3).y / 3.5f});
    panelCalculator =
        addPanelIcon("panelCalculator", "caluctare.png", 4, {at(4).x / 6 + 150, at(4).y / 1.8f});
    const Placement inHand{.position = kParked, .z = 10, .anchor = kBottomUp, .rotation = -25};
    // The red wire, the blue free clip and the green parts are already at the places their carry
    // rows give, so landing merely fades them in. The blue wire and its coin clip come from the
    // parking place. Change a place here and the same place in buildTables, and in
    // tapAtTheCalculator for the parts that move there.
    redWire = addSprite("redWire", "redwier_on-pottato.png", {.position = {535, 430}, .z = 10});
    // Anchored at the top left corner, as the green wire is at its top right. moveClip stretches
    // and turns a wire about its anchor, so the upper end stays near the potato while the lower
    // end follows the clip.
    blueWire = addSprite("blueWire", "blue.png", {.position = kParked, .z = 10, .anchor = {0, 1}});
    blueCoinClip = addSprite("blueCoinClip", "plug.png", {.position = kParked, .z = 10, .rotation = 40});
    blueFreeClip = addSprite("blueFreeClip", "plug.png", {.position = {700, 270}, .z = 10, .rotation = 75});
    greenWire = addSprite("greenWire", "green.png", {.position = {395, 425}, .z = 10, .anchor = {1, 1}});
    greenNailClip =
        addSprite("greenNailClip", "plug.png", {.position = {385, 395}, .z = 10, .rotation = -40});
    greenFreeClip =
        addSprite("greenFreeClip", "plug.png", {.position = {405, 290}, .z = 10, .rotation = -75});
    redWireInHand = addSprite("redWireInHand", "red_on_hand.png", inHand);
    blueWireInHand = addSprite("blueWireInHand", "blue_on_hand.png", inHand);
    greenWireInHand = addSprite("greenWireInHand", "green_on-hand.png", inHand);
    calculator = addSprite("calculator", "calculater_new.png", {.position = {550, 250}, .z = 10});

    for (Sprite* s : {redWire, blueWire, blueCoinClip, blueFreeClip, greenWire, greenNailClip, greenFreeClip,
                      redWireInHand, blueWireInHand, greenWireInHand, calculator})
        s->setOpacity(0);
    Director::instance().sound().playEffect(
        "take a wire and join it from the coin of 1 potato to nail of the another potato.mp3");
    for (Sprite* icon : {panelBlueWire, panelGreenWire, panelCalculator})
        icon->setOpacity(150);
    pulse(panelRedWire, 1.05f);
}

// Called by refreshTables whenever nodes were added since the last build. Both tables are assigned
// whole, so a rebuild leaves no old rows behind. The rows copy the sprite pointers as they are
// now: during phase 1 the phase 2 rows hold null, which is harmless because those steps are not
// reached before buildPhase2 has run.
void Electricity_from_potato::buildTables() {
    // Added to the rows of steps 10, 12 and 14, so that no wire picture stays visible in the hand
    // while the next item is awaited. A landed wire fades in 0.4 s, and the row is applied 0.5 s
    // after the drop.
    const std::vector<Opacity> inHandWiresOut = {
        {redWireInHand, 0}, {blueWireInHand, 0}, {greenWireInHand, 0}};
    const auto with = [&inHandWiresOut](std::vector<Opacity> rows) {
        rows.insert(rows.end(), inHandWiresOut.begin(), inHandWiresOut.end());
        return rows;
    };
    // Even steps wait for an item and odd ones mean it is in the finger. Taking the first nail
    // turns 0 into 1 and dropping it gives 2; half a second later the row for step 2 lights the
    // second nail's icon and moves the marker to the second potato at (610, 350). The marker of a
    // row and the ring of the carry with the same step must agree, or the hint points away from
    // the drop zone.
    stepTable = {
        {.step = 2,
         .opacities = {{nailInHand, 0},
                       {nail2, 0},
                       {coinInHand, 0},
                       {coin1, 0},
                       {coin2, 0},
                       {panelNail2, 255},
                       {panelCoin1, 150},
                       {panelCoin2, 150}},
         .pulses = {{panelNail2, 1.05f}},
         .marker = Vec2{610, 350},
         .stopEffects = true,
         .voice = "take another nail and insert in the second potato.mp3"},
        {.step = 4,
         .opacities = {{coinInHand, 0}, {coin1, 0}, {coin2, 0}, {panelCoin1, 255}, {panelCoin2, 150}},
         .pulses = {{panelCoin1, 1.05f}},
         .marker = Vec2{472, 337},
         .stopEffects = true,
         .voice = "take a coin and insert in the 1st potato.mp3"},
        {.step = 6,
         .opacities = {{coinInHand, 0}, {coin2, 0}, {panelCoin2, 255}},
         .pulses = {{panelCoin2, 1.05f}},
         .marker = Vec2{672, 337},
         .stopEffects = true,
         .voice = "take a coin and insert in the 2nd potato.mp3"},
        {.step = 10,
         .opacities = with({{blueWire, 0},
                            {greenWire, 0},
                            {blueCoinClip, 0},
                            {blueFreeClip, 0},
                            {greenNailClip, 0},
                            {greenFreeClip, 0},
                            {calculator, 0},
                            {panelBlueWire, 255},
                            {panelGreenWire, 150},
                            {panelCalculator, 150}}),
         .pulses = {{panelBlueWire, 1.05f}},
         .marker2 = Vec2{710, 300},
         .stopEffects = true,
         .voice = "take a wire and connect to the coin.mp3"},
        {.step = 12,
         .opacities = with({{greenWire, 0},
                            {greenNailClip, 0},
                            {greenFreeClip, 0},
                            {calculator, 0},
                            {panelGreenWire, 255},
                            {panelCalculator, 150}}),
         .pulses = {{panelGreenWire, 1.05f}},
         .marker2 = Vec2{410, 300},
         .stopEffects = true,
         .voice = "take another wire and connect to the nail.mp3"},
        {.step = 14,
         .opacities = with({{calculator, 0}, {panelCalculator, 255}}),
         .pulses = {{panelCalculator, 1.05f}},
         .marker2 = Vec2{550, 250},
         .stopEffects = true,
         .voice = "take a calculator and attch both the wires.mp3"},
        {.step = 16, .hint = [this] { hintOverlay->RoundHint(kGreenClipRing, 0.1f); }},
    };

    // Phase 1: the hidden placed picture follows the finger too, and fades in where it lands.
    carries = {
        {.step = 0,
         .slot = 1,
         .held = {nailInHand},
         .followers = {nail1},
         .icon = panelNail1,
         .slotPlace = {140, 650},
         .pop = {1.2f, 1.0f},
         .ring = {410, 350},
         .landing = Landing::BounceFade,
         .placed = {{nail1, {410, 350}}},
         .sound = "nail in candle sound.mp3",
         .burst = Vec2{410, 350}},
        {.step = 2,
         .slot = 2,
         .held = {nailInHand},
         .followers = {nail2},
         .icon = panelNail2,
         .slotPlace = {140, 480},
         .pop = {1.2f, 1.0f},
         .ring = {610, 350},
         .landing = Landing::BounceFade,
         .placed = {{nail2, {610, 350}}},
         .sound = "nail in candle sound.mp3",
         .burst = Vec2{610, 350}},
        // The first coin's marker lies 10 to the right of where the coin goes in.
        {.step = 4,
         .slot = 3,
         .held = {coinInHand},
         .followers = {coin1},
         .icon = panelCoin1,
         .slotPlace = {120, 302},
         .pop = {1.2f, 1.0f},
         .ring = {472, 337},
         .landing = Landing::BounceFade,
         .placed = {{coin1, {462, 337}}},
         .sound = "coin in poteto sound.mp3",
         .burst = Vec2{462, 337}},
        {.step = 6,
         .slot = 4,
         .held = {coinInHand},
         .followers = {coin2},
         .icon = panelCoin2,
         .slotPlace = {120, 145},
         .pop = {1.2f, 1.0f},
         .ring = {672, 337},
         .landing = Landing::BounceFade,
         .placed = {{coin2, {672, 337}}},
         .sound = "coin in poteto sound.mp3",
         .burst = Vec2{672, 337},
         .then = Then::PhaseCall,
         .onDrop =
             [this] {
                 // land has already scheduled Phase_call by now, but it runs only 2 s later, so
                 // phase is 2 in time for it to build the wires. The panel slides out during that
                 // wait.
                 phase = 2;
                 playArea->panel_selection_out(4);
             }},
        // Phase 2: the wire in the finger spins away as the laid wire fades in.
        {.step = 8,
         .slot = 1,
         .held = {redWireInHand},
         .icon = panelRedWire,
         .slotPlace = {140, 650},
         .pop = {0.8f, 1.0f},
         .ring = {542, 379},
         .marker = &targetMarker2,
         .landing = Landing::FadeSpin,
         .placed = {{redWire, {535, 430}}},
         .sound = "cable joint tap.mp3",
         .burst = Vec2{535, 430}},
        {.step = 10,
         .slot = 2,
         .held = {blueWireInHand},
         .icon = panelBlueWire,
         .slotPlace = {140, 480},
         .pop = {0.8f, 1.0f},
         .ring = {710, 300},
         .marker = &targetMarker2,
         .landing = Landing::FadeSpin,
         .placed = {{blueWire, {708, 400}}, {blueCoinClip, {700, 375}}, {blueFreeClip, {700, 270}}},
         .sound = "cable joint tap.mp3",
         .burst = Vec2{708, 350}},
        {.step = 12,
         .slot = 3,
         .held = {greenWireInHand},
         .icon = panelGreenWire,
         .slotPlace = {140, 302},
         .pop = {0.8f, 1.0f},
         .ring = {410, 300},
         .marker = &targetMarker2,
         .landing = Landing::FadeSpin,
         .placed = {{greenWire, {395, 425}}, {greenNailClip, {385, 395}}, {greenFreeClip, {405, 290}}},
         .sound = "cable joint tap.mp3",
         .burst = Vec2{395, 375}},
        // Carried 70 above the finger, so that the child sees it over the bench.
        {.step = 14,
         .slot = 4,
         .held = {calculator},
         .icon = panelCalculator,
         .slotPlace = {140, 145},
         .pop = {0.8f, 1.0f},
         .ring = {550, 250},
         .followOffset = {0, 70},
         .marker = &targetMarker2,
         .landing = Landing::BounceFade,
         .placed = {{calculator, {550, 250}}},
         .burst = Vec2{550, 250},
         .onDrop = [this] { playArea->panel_selection_out(4); }},
    };
}

// --- the clips -----------------------------------------------------------------------------------

void Electricity_from_potato::onStepTouchBegan() {
    // Step 16 has no carry row and this class fills no pick rules, so touches at the calculator
    // fall through to here.
    if (stepCounter == 16) tapAtTheCalculator();
}

void Electricity_from_potato::onStepTouchEnded() {
    // 17 means the finger of an accepted tap is still down. Lifting it goes back to 16, so one
    // touch counts once however long it lasts.
    if (stepCounter == 17) stepCounter = 16;
}

void Electricity_from_potato::tapAtTheCalculator() {
    // Two locks must be open: the step, which the lifted finger resets, and tapReady, which waits
    // for the clip to finish moving. Quick tapping passes the first but not the second.
    if (tapReady != 1) return;
    // Set for a tap beside the clips too. Such a tap moves nothing and leaves tapReady at 1, but
    // it still goes through the circuit check below.
    stepCounter = 17;
    hintOverlay->HideRoundHint();
    SoundPlayer& sound = Director::instance().sound();
    // Common to both clips. Order 15 lifts the clip above the calculator and wires, which are at
    // 10. The setting panel comes back when the finger is lifted.
    const auto tapped = [&](Sprite* clip) {
        settingPanel->SettingPenalHide();
        sound.playEffect("Tap.mp3");
        clip->setZOrder(15);
    };
    if (hits(greenFreeClip)) {
        tapped(greenFreeClip);
        if (greenClip == 1) {
            moveClip(greenFreeClip, {450, 260}, greenWire, {1.2f, 1.3f}, {395, 435}, -15);
            // The new state counts at once, while the clip is still on its way, because the
            // circuit check further down in this same tap reads it.
            greenClip = 2;
        } else {
            // These are the values the wire was laid with in the carry table. They have to match
            // it, or a clip taken off would not come back to where it first lay.
            moveClip(greenFreeClip, {405, 290}, greenWire, {1.0f, 1.0f}, {395, 425}, 0);
            greenClip = 1;
            hintOverlay->RoundHint(kGreenClipRing, 0.1f);
        }
        tapReady = 2;
    }
    if (hits(blueFreeClip)) {
        tapped(blueFreeClip);
        if (blueClip == 1) {
            moveClip(blueFreeClip, {650, 260}, blueWire, {1.2f, 1.1f}, {708, 404}, 15);
            blueClip = 2;
        } else {
            moveClip(blueFreeClip, {700, 270}, blueWire, {1.0f, 1.0f}, {708, 400}, 0);
            blueClip = 1;
            hintOverlay->RoundHint(kGreenClipRing, 0.1f);
        }
        tapReady = 2;
    }

    // Every accepted tap checks the circuit, whether it moved a clip or not.
    if (greenClip == 2 && blueClip == 1)
        hintOverlay->RoundHint({700, 270}, 0.1f);
    else if (blueClip == 1 || greenClip == 1)
        hintOverlay->RoundHint(kGreenClipRing, 0.1f);
    // Trace: green goes on, then blue, and the count is 0, so the first burst is shown and the
    // count becomes 1. Taking blue off fails this test and counts nothing; putting it back makes
    // the count 2. After one more off and on the count is found at 2, and the experiment is
    // completed. Taps beside the clips while both are on count as well.
    if (greenClip == 2 && blueClip == 2) {
        hintOverlay->RoundHint({642, 255}, 0.1f);
        // Waits for the 0.5 s move, so the display lights up when the clip arrives. In the other
        // case 0.1 s is enough, as the display should go dark as soon as a clip leaves.
        scheduleOnce(&Electricity_from_potato::cal_on_off, 0.5f);
        if (circuitCheckCount == 0) burst({585, 300}, 0.6f);
        if (circuitCheckCount == 2) {
            particleOverlay->ResetParticle(true, {585, 300}, 0.1f);
            scheduleOnce(&Electricity_from_potato::call_con, 0.5f);
            // Otherwise a further tap could take a clip off again in the half second before the
            // conclusion opens.
            setTouchEnabled(false);
        }
        circuitCheckCount += 1;
    } else {
        scheduleOnce(&Electricity_from_potato::cal_on_off, 0.1f);
    }
    // Scheduled after every accepted tap. The 0.6 s outlasts the 0.5 s of moveClip, which keeps
    // moves from overlapping.
    scheduleOnce(&Electricity_from_potato::touch_on_button_meth, 0.6f);
}

// Judges by the clips as they are when it runs, not as they were when it was scheduled.
void Electricity_from_potato::cal_on_off(float) {
    if (greenClip != 2 || blueClip != 2) {
        calculator->setPicture("calculater_new.png");
        return;
    }
    calculator->setPicture("calculator-on.png");
    SoundPlayer& sound = Director::instance().sound();
    sound.playEffect("calculator on.mp3");
    // The switch-on sound comes every time the circuit closes, the spoken explanation only the
    // first time.
    if (calculatorVoicePending == 1) {
        sound.playEffect("you'll see the calculator working properly.mp3");
        calculatorVoicePending = 2;
    }
}

void Electricity_from_potato::touch_on_button_meth(float) {
    tapReady = 1;
}

void Electricity_from_potato::call_sound(float) {
    Director::instance().sound().playEffect("take a nail and insert in the first potato.mp3");
}

void Electricity_from_potato::call_con(float) {
    openConclusion(3);
}
