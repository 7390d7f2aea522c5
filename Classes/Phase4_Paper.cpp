// Experiment 4, the pencil-line circuit. Items are taken from the panel by the pick rules and
// held 40 above the finger; an item is placed when that raised point lies on its picture. The
// pencil line darkens with each stroke of the rubbing pencil. Every touch-end blocks touches
// for a moment. The experiment ends when the light goes out after the voice asked for it.
#include "Phase4_Paper.h"

#include "ExperimentRegistry.h"
#include "Globals.h"
#include "HintAnimation.h"
#include "ParticleSetup.h"
#include "PlayAreaBG.h"
#include "SettingPanal.h"

#include "engine/Actions.h"
#include "engine/Composite.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
// Whatever is in hand is held 40 above the finger, where the child can see it.
constexpr Vec2 kRaise{0, 40};

// This experiment's pop: two short swells and back.
std::unique_ptr<IntervalAction> popOf() {
    // Scales are absolute and the second step aims at the size already reached, so the picture
    // grows to 1.1, holds there for 0.1 s and returns to 1.0, 0.3 s in all. It ends at scale 1
    // whatever size it started from.
    return Sequence::create(ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 1.1f),
                            ScaleTo::create(0.1f, 1.0f));
}

// Hides the item and moves it off the bench. The opacity stays 0 until pickedUp sets it back to
// 255.
void parkAway(Sprite* inHand) {
    inHand->setOpacity(0);
    inHand->setPosition(ExperimentLayer::kParked);
}
} // namespace

// Constructed during static initialisation, which ties number 4 to the scene function without a
// call from this code.
static const ExperimentRegistration registration{4, &Phase4_Paper::scene};

Phase4_Paper* Phase4_Paper::create() {
    return createAndInit<Phase4_Paper>();
}

Scene* Phase4_Paper::scene() {
    Scene* s = Scene::create();
    s->addChild(create());
    return s;
}

// The order matters: addPanelPicture reads playArea->panelSlots and the hint is hidden through
// hintOverlay, so both have to be created before they are used below.
bool Phase4_Paper::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    var_which_class = 10;
    sendScreenName(4);
    addSettingPanel(100000);
    touchAllowed = 1;
    pencilSoundReady = 1;
    // Phase 1 is the first load of four items, phase 2 the LED load, and 0 means the panel has
    // nothing left to take. The pick rules and the length of the touch block both depend on it.
    panelPhase = 1;
    addPlayArea();
    playArea->panel_selection_in(4);
    addHintOverlay(10000);
    hintOverlay->HideHint();
    addParticleOverlay(1000000);

    paper = addSprite("paper", "P4_paper.png", {.position = {545, 280}, .z = 1});
    pencilLine = addSprite("pencilLine", "P4_brush.png", {.position = {622, 280}, .z = 2, .opacity = 0});
    // The bench pictures stand at their final places from the start with opacity 0. They double as
    // drop targets, because raisedIn looks at the bounding box and not at the opacity.
    battery = addSprite("battery", "P4_btry.png", {.position = {765, 300}, .z = 2, .opacity = 0});
    greenLead = addSprite("greenLead", "P4_green2.png", {.position = {726, 355}, .z = 3, .opacity = 0});
    redLead = addSprite("redLead", "P4_red2.png", {.position = {725, 347}, .z = 3, .opacity = 0});
    redBatteryPlug =
        addSprite("redBatteryPlug", "P4_plug-2.png", {.position = {753, 370}, .z = 4, .opacity = 0});
    greenBatteryPlug =
        addSprite("greenBatteryPlug", "P4_plug.png", {.position = {775, 370}, .z = 4, .opacity = 0});
    // Starts 15 to the right of its connected place: a tap moves it from x 698 to 683, the next
    // one back to 698.
    redLedPlug = addSprite("redLedPlug", "P4_plug.png",
                           {.position = {698, 277}, .z = 4, .opacity = 0, .rotation = 90});
    greenLedPlug = addSprite("greenLedPlug", "P4_plug.png",
                             {.position = {681, 307}, .z = 4, .opacity = 0, .rotation = 105});
    led = addSprite("led", "P4_light_off.png",
                    {.position = {550, 258}, .z = 4, .opacity = 0, .rotation = -110});
    batteryInHand = addSprite("batteryInHand", "P4_btry.png", {.position = kParked, .z = 50});
    pencilInHand =
        addSprite("pencilInHand", "P4_panciol.png", {.position = kParked, .z = 50, .rotation = 45});
    redWireInHand = addSprite("redWireInHand", "P4_red.png", {.position = kParked, .z = 50});
    greenWireInHand = addSprite("greenWireInHand", "P4_green].png", {.position = kParked, .z = 50});
    ledInHand = addSprite("ledInHand", "P4_light_off.png", {.position = kParked, .z = 50, .rotation = -90});

    panelBattery = addPanelPicture("panelBattery", "P4_bttry.png", 1, 0, 255);
    pulse(panelBattery, 0.9f);
    // The later items wait at opacity 150 until wanted() makes them opaque and sets them pulsing.
    panelPencil = addPanelPicture("panelPencil", "P4_pancie.png", 2, 45, 150);
    panelRedWire = addPanelPicture("panelRedWire", "P4_wier.png", 3, 0, 150);
    panelGreenWire = addPanelPicture("panelGreenWire", "P4_wier.png", 4, 0, 150);

    voiceAfter(1, 5.05f);
    return true;
}

Sprite* Phase4_Paper::addPanelPicture(const char* name, const std::string& picture, int slot, float rotation,
                                      std::uint8_t opacity) {
    // The picture is a child of the slot, so its position is in the slot's own coordinates and it
    // moves along with the slot. In a slot of 200 by 100 it would sit at (120, 55).
    Sprite* box = playArea->panelSlots[slot];
    const Size size = box->contentSize();
    return addSprite(name, picture,
                     {.position = {0.6f * size.width, 0.55f * size.height},
                      .z = 4,
                      .opacity = opacity,
                      .rotation = rotation},
                     box);
}

void Phase4_Paper::buildTables() {
    voices = {
        {1, {"take a bettery.mp3"}},
        {2, {"take a pencil.mp3"}},
        {3, {"take a wire.mp3"}},
        {4, {"take another wire and connect to the bettery and another pencil mark.mp3"}},
        {5, {"take an LED bulb.mp3"}},
        {6,
         {"connect both ends to the tube pencil marks.mp3"},
         [this] {
             // The ring goes to the red LED plug first; tapping that plug on moves it to the green
             // one.
             hintOverlay->RoundHint({670, 275}, 0.01f);
         }},
    };

    // The slots are read while the table is built, so the play area must already exist. The
    // lambdas go through this when they run, which lets the last rule use panelLed although
    // show2NDpanel creates it much later.
    const auto& slots = playArea->panelSlots;
    // The gates form a chain: each needs its own flag still 0 and, after the first, the previous
    // item's flag at 1, so no two are open together. The battery and LED rules share slot 1 and
    // are kept apart by panelPhase as well. A new item has to join this chain on both sides.
    pickRules = {
        {.box = slots[1],
         .gate = [this] { return panelPhase == 1 && batteryPlaced == 0; },
         .held = {batteryInHand},
         .moveOffset = kRaise,
         .ring = Vec2{765, 295},
         .log = "touch1",
         .cutsVoice = true,
         .dropTest = [this] { return raisedIn(battery); },
         .onPick = [this] { pickedUp(1, batteryInHand, panelBattery); },
         .onDrop = [this] { batteryPlacedOnBench(); },
         .onReturn = [this] { letGo(batteryInHand, panelBattery, 1); }},
        // No ring for the pencil: a hand rubs to and fro over the paper instead.
        {.box = slots[2],
         .gate = [this] { return panelPhase == 1 && pencilDone == 0 && batteryPlaced == 1; },
         .held = {pencilInHand},
         .moveOffset = kRaise,
         .log = "touch2",
         .cutsVoice = true,
         .dropTest = [this] { return pencilDone == 1; },
         .onPick =
             [this] {
                 // This rule has no onDrop, because the pencil's work ends during the drag:
                 // drawWithPencil sets pencilDone, and dropTest merely reads it.
                 pickedUp(2, pencilInHand, panelPencil);
                 // With the anchor at the middle of the lower edge, that end of the pencil lies on
                 // the raised point that raisedIn tests. letGo puts the anchor back to the centre.
                 pencilInHand->setAnchorPoint({0.5f, 0});
                 hintOverlay->TwoWayHintAnimation(0.01f, 630, 220, 700, 250, 20000, 1);
             },
         .whileHeld = [this] { drawWithPencil(); },
         .onReturn = [this] { letGo(pencilInHand, panelPencil, 2); }},
        {.box = slots[3],
         .gate = [this] { return panelPhase == 1 && redWirePlaced == 0 && pencilDone == 1; },
         .held = {redWireInHand},
         .moveOffset = kRaise,
         .ring = Vec2{750, 345},
         .log = "touch3",
         .cutsVoice = true,
         .dropTest = [this] { return raisedIn(redLead); },
         .onPick = [this] { pickedUp(3, redWireInHand, panelRedWire); },
         .onDrop = [this] { redWireLaid(); },
         .onReturn = [this] { letGo(redWireInHand, panelRedWire, 3); }},
        {.box = slots[4],
         .gate = [this] { return panelPhase == 1 && greenWirePlaced == 0 && redWirePlaced == 1; },
         .held = {greenWireInHand},
         .moveOffset = kRaise,
         .ring = Vec2{778, 345},
         .log = "touch4",
         .cutsVoice = true,
         .dropTest = [this] { return raisedIn(greenLead); },
         .onPick = [this] { pickedUp(4, greenWireInHand, panelGreenWire); },
         .onDrop = [this] { greenWireLaid(); },
         .onReturn = [this] { letGo(greenWireInHand, panelGreenWire, 4); }},
        {.box = slots[1],
         .gate = [this] { return panelPhase == 2 && ledPlaced == 0 && greenWirePlaced == 1; },
         .held = {ledInHand},
         .moveOffset = kRaise,
         .ring = Vec2{560, 260},
         .log = "touch5",
         .cutsVoice = true,
         .dropTest = [this] { return raisedIn(led); },
         .onPick = [this] { pickedUp(5, ledInHand, panelLed); },
         .onDrop = [this] { ledPlacedOnPaper(); },
         .onReturn = [this] { letGo(ledInHand, panelLed, 1); }},
    };
}

// --- touches --------------------------------------------------------------------------------------

Vec2 Phase4_Paper::raised() const {
    return touchPoint + kRaise;
}

bool Phase4_Paper::raisedIn(const Node* placed) const {
    // Tests the single raised point, not an overlap of pictures. For the battery at (765, 300), a
    // finger at (765, 260) hits its centre.
    return placed->boundingBox().contains(raised());
}

void Phase4_Paper::onTouchesBegan(const std::vector<Touch*>& touches) {
    ExperimentLayer::onTouchesBegan(touches);
    // Strokes are measured from where the finger went down, so a distance left from an earlier
    // touch does not count.
    strokeAnchor = touchPoint;
}

void Phase4_Paper::onTouchesEnded(const std::vector<Touch*>& touches) {
    // Read before the base handler runs, so the decision below rests on the state in which this
    // touch-end arrived.
    const bool allowed = touchAllowed == 1;
    ExperimentLayer::onTouchesEnded(touches); // the return of an item still in hand
    engine::log("============================================");
    engine::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
    engine::log("============================================");
    unschedule(&Phase4_Paper::idealSound);
    schedule(&Phase4_Paper::idealSound, 10);
    // A moment in which new touches are ignored: longer while the panel still has items.
    if (allowed) {
        // A touch-end during a block does not come here, so repeated tapping cannot prolong the
        // block.
        touchAllowed = 0;
        unschedule(&Phase4_Paper::setTouchON);
        // The 0.55 s outlast the 0.5 s flight home in letGo, so the item has arrived and its panel
        // picture is back before touches count again.
        scheduleOnce(&Phase4_Paper::setTouchON, panelPhase == 0 ? 0.25f : 0.55f);
    }
}

void Phase4_Paper::pickedUp(int mode, Sprite* inHand, Sprite* icon) {
    dragMode = mode;
    inHand->setZOrder(50);
    inHand->setOpacity(255);
    // Ends a return flight from letGo that may still be running; its closing fade would otherwise
    // hide the item in the child's hand.
    inHand->stopAllActions();
    inHand->runAction(popOf());
    icon->setOpacity(0);
}

// The slot is the place on the panel, not the drag mode: the LED is picked with mode 5 but goes
// home to slot 1.
void Phase4_Paper::letGo(Sprite* inHand, Sprite* icon, int slot) {
    hintOverlay->HideRoundHint();
    inHand->runAction(Sequence::create(MoveTo::create(0.5f, playArea->panelSlots[slot]->position()),
                                       FadeTo::create(0.01f, 0)));
    // Waits as long as the flight takes, so the panel picture reappears just as the flying item
    // vanishes.
    icon->runAction(Sequence::create(DelayTime::create(0.5f), FadeTo::create(0.01f, 255)));
    // Matters after a pencil drag, which moved the anchor; for the other items it changes nothing.
    pencilInHand->setAnchorPoint({0.5f, 0.5f});
    dragMode = 0;
}

// Swaps the item in hand for its bench pictures, one or several. Each picture gets its own action
// sequence, and the item's running actions are stopped before it is parked so that none goes on
// working on it.
void Phase4_Paper::placed(Sprite* inHand, std::initializer_list<Sprite*> shown) {
    dragMode = 0;
    for (Sprite* s : shown)
        s->runAction(Sequence::create(FadeTo::create(0.01f, 255), popOf()));
    inHand->stopAllActions();
    parkAway(inHand);
}

void Phase4_Paper::wanted(Sprite* icon) {
    pulse(icon, 0.9f);
    icon->setOpacity(255);
}

// --- stages ---------------------------------------------------------------------------------------

void Phase4_Paper::batteryPlacedOnBench() {
    hintOverlay->HideRoundHint();
    SoundPlayer& sound = Director::instance().sound();
    sound.stopAllEffects();
    sound.playEffect("put tap.mp3");
    particleOverlay->ResetParticle(false, {765, 300}, 0.01f);
    // Opens the pencil's gate and closes the battery's own.
    batteryPlaced = 1;
    placed(batteryInHand, {battery});
    wanted(panelPencil);
    voiceAfter(2, 0.55f);
}

// Rubbing: every stroke of 10 or more across darkens the line a little; 48 strokes take it to
// opacity 240 and the next one finishes it.
void Phase4_Paper::drawWithPencil() {
    if (pencilDone != 0 || !raisedIn(pencilLine)) return;
    hintOverlay->HideHint();
    hintOverlay->HideRoundHint();
    // Only the sideways distance counts. The anchor stays put until a stroke is counted, so small
    // moves add up: from 630, a finger at 624 gives 6 and does nothing, while at 619 it gives 11
    // and darkens the line.
    const float d = strokeAnchor.x - touchPoint.x;
    if (d > -10 && d < 10) return;
    if (pencilLine->opacity() > 239) {
        // The drag ends here with the finger still down, and the pencil is parked at once.
        dragMode = 0;
        pencilDone = 1;
        pencilLine->setOpacity(255);
        particleOverlay->ResetParticle(false, {620, 275}, 0.01f);
        pencilInHand->stopAllActions();
        parkAway(pencilInHand);
        voiceAfter(3, 0.55f);
        wanted(panelRedWire);
    } else {
        // This branch sees an opacity of 239 at most, so adding 5 cannot overflow the 8-bit value.
        pencilLine->setOpacity(std::uint8_t(pencilLine->opacity() + 5));
        if (pencilSoundReady == 1) {
            SoundPlayer& sound = Director::instance().sound();
            sound.stopAllEffects();
            sound.playEffect("pencil drag.mp3");
            // Holds the sound back for 0.5 s. Faster strokes still darken the line but do not
            // restart the effect.
            pencilSoundReady = 0;
            scheduleOnce(&Phase4_Paper::setSoundON, 0.5f);
        }
    }
    // The raise has no x part, so mixing raised() here with the plain touchPoint in onTouchesBegan
    // makes no difference to the sideways distance.
    strokeAnchor = raised();
}

void Phase4_Paper::redWireLaid() {
    hintOverlay->HideRoundHint();
    redWirePlaced = 1;
    Director::instance().sound().playEffect("cable joint tap.mp3");
    particleOverlay->ResetParticle(false, {730, 335}, 0.01f);
    // One drop shows the whole connection: the lead, its battery plug and the LED plug that is
    // tapped later.
    placed(redWireInHand, {redLead, redBatteryPlug, redLedPlug});
    wanted(panelGreenWire);
    voiceAfter(4, 0.55f);
}

void Phase4_Paper::greenWireLaid() {
    hintOverlay->HideRoundHint();
    greenWirePlaced = 1;
    Director::instance().sound().playEffect("cable joint tap.mp3");
    particleOverlay->ResetParticle(false, {730, 335}, 0.01f);
    placed(greenWireInHand, {greenLead, greenBatteryPlug, greenLedPlug});
    playArea->panel_selection_out(4);
    // panelPhase stays 1 during these 2 s, but nothing can be picked: the four flags of the first
    // load are set, so its gates are closed, and the LED's gate waits for phase 2.
    scheduleOnce(&Phase4_Paper::show2NDpanel, 2.0f);
}

void Phase4_Paper::show2NDpanel(float) {
    // Opens the LED's gate, whose handlers use the picture created on the next line.
    panelPhase = 2;
    panelLed = addPanelPicture("panelLed", "P4_light.png", 1, 0, 255);
    pulse(panelLed, 0.9f);
    playArea->panel_selection_in(1);
    voiceAfter(5, 1.05f);
}

void Phase4_Paper::ledPlacedOnPaper() {
    Director::instance().sound().playEffect("cable joint tap.mp3");
    hintOverlay->HideRoundHint();
    // From here on onStepTouchBegan reacts to taps on the two LED plugs.
    ledPlaced = 1;
    particleOverlay->ResetParticle(false, {550, 260}, 0.01f);
    placed(ledInHand, {led});
    playArea->panel_selection_out(1);
    voiceAfter(6, 1.55f);
    // Closes the pick rules for good and shortens the touch block to 0.25 s, which suits the quick
    // tapping of plugs that follows.
    panelPhase = 0;
}

// Both plugs can be tapped by one touch; each tap toggles its leg on or off the pencil mark.
void Phase4_Paper::onStepTouchBegan() {
    if (ledPlaced != 1) return;
    if (hits(redLedPlug)) tapRedLedPlug();
    if (hits(greenLedPlug)) tapGreenLedPlug();
}

void Phase4_Paper::tapRedLedPlug() {
    settingPanel->SettingPenalHide();
    SoundPlayer& sound = Director::instance().sound();
    if (redLegConnected == 1) {
        hintOverlay->HideRoundHint();
        // A spoken prompt still waiting is dropped, since the child has already acted.
        unschedule(&ExperimentLayer::setAudioSound);
        sound.stopAllEffects();
        sound.playEffect("Tap.mp3");
        redLegConnected = 0;
        redLedPlug->setPosition(redLedPlug->position() + Vec2{15, 0});
    } else {
        hintOverlay->RoundHint({681, 306}, 0.01f); // now the other plug
        unschedule(&ExperimentLayer::setAudioSound);
        sound.stopAllEffects();
        sound.playEffect("Tap.mp3");
        redLegConnected = 1;
        redLedPlug->setPosition(redLedPlug->position() + Vec2{-15, 0});
    }
    checkLight();
}

// Works like the red plug but also turns: connecting moves it from x 681 to 673 and from 105 to 98
// degrees, and the next tap undoes both, so repeated taps do not make it drift.
void Phase4_Paper::tapGreenLedPlug() {
    settingPanel->SettingPenalHide();
    hintOverlay->HideRoundHint();
    unschedule(&ExperimentLayer::setAudioSound);
    SoundPlayer& sound = Director::instance().sound();
    sound.stopAllEffects();
    sound.playEffect("Tap.mp3");
    if (greenLegConnected == 1) {
        greenLegConnected = 0;
        greenLedPlug->setPosition(greenLedPlug->position() + Vec2{8, 0});
        greenLedPlug->setRotation(105);
    } else {
        greenLegConnected = 1;
        greenLedPlug->setPosition(greenLedPlug->position() + Vec2{-8, 0});
        greenLedPlug->setRotation(98);
    }
    checkLight();
}

// Runs after each toggle. The light needs both legs connected; any other combination shows the
// unlit LED, even if it was dark before.
void Phase4_Paper::checkLight() {
    SoundPlayer& sound = Director::instance().sound();
    if (redLegConnected == 1 && greenLegConnected == 1) {
        // The prompt comes 3 s after the circuit first closed; closing it again does not delay it.
        scheduleOnce(&Phase4_Paper::soundOther1, 3.0f);
        // The burst accompanies closings before the prompt; later ones just light the LED.
        if (releasePrompted == 0) particleOverlay->ResetParticle(false, {550, 260}, 0.01f);
        led->setPicture("P4_light_on.png");
        sound.playEffect("light on.mp3");
        return;
    }
    // Breaking the circuit ends the experiment only once the prompt has been given, and
    // completionScheduled keeps further taps from scheduling the end again. Closed at 0 s,
    // prompted at 3 s and opened at 5 s, it reaches LevelComplate at 7 s and the conclusion at 7.5
    // s.
    if (completionScheduled == 0 && releasePrompted != 0) {
        completionScheduled = 1;
        scheduleOnce(&Phase4_Paper::LevelComplate, 2.0f);
    }
    led->setPicture("P4_light_off.png");
    sound.playEffect("Tap.mp3");
}

void Phase4_Paper::soundOther1(float) {
    if (releasePrompted != 0) return;
    // The value returned by playEffect doubles as the flag: anything but 0 means the prompt was
    // given, which stops a second one and lets checkLight finish the experiment.
    releasePrompted =
        Director::instance().sound().playEffect("release the connection and see what happens.mp3");
    hintOverlay->RoundHint({670, 275}, 0.01f);
}

void Phase4_Paper::LevelComplate(float) {
    particleOverlay->ResetParticle(true, {512, 384}, 0.01f);
    // Leaves the final burst half a second on screen before the conclusion opens.
    scheduleOnce(&Phase4_Paper::call_con, 0.5f);
}

// --- voices, timers and completion ----------------------------------------------------------------

void Phase4_Paper::setAudioSound(float dt) {
    // Restarting the timer makes its 10 s count from this voice rather than from the last touch.
    unschedule(&Phase4_Paper::idealSound);
    schedule(&Phase4_Paper::idealSound, 10);
    ExperimentLayer::setAudioSound(dt);
}

void Phase4_Paper::idealSound(float) {}

void Phase4_Paper::setTouchON(float) {
    touchAllowed = 1;
}

void Phase4_Paper::setSoundON(float) {
    pencilSoundReady = 1;
}

void Phase4_Paper::call_con(float) {
    // The idle timer repeats until it is removed, so it is stopped before the conclusion opens.
    unschedule(&Phase4_Paper::idealSound);
    openConclusion(4);
}
