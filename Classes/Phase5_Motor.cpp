// Experiment 5, the DVD generator. There is no step counter: each stage is opened by the done
// flags of the stages before it, and the pick rules below decide what a touch takes. Turning
// the stack by its handle lights the LED for as long as the finger keeps moving; the first
// lift after a turn completes the experiment.
#include "Phase5_Motor.h"

#include "ExperimentRegistry.h"
#include "Globals.h"
#include "HintAnimation.h"
#include "Layout.h"
#include "ParticleSetup.h"
#include "PlayAreaBG.h"
#include "SettingPanal.h"
#include "TouchPointLayer.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Composite.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
// Where the stack stands before it goes on the stand, and the axle it turns on.
constexpr Vec2 kStackOnTable{669, 398};

void effect(const char* name) {
    Director::instance().sound().playEffect(name);
}

// A repeating pulse counts as movement too. That is why the rules that lift the pulsing ring or
// first DVD off the bench wait for the glue bottle to be still and not for the item itself, which
// would hold their gates shut.
bool moving(const Node* node) {
    return node->numberOfRunningActions() > 0;
}

// A move, then a second one with an easing: things are set down with a little bounce.
std::unique_ptr<IntervalAction> twoStep(Vec2 first, float firstSeconds, Vec2 second, float secondSeconds,
                                        Easing easing) {
    // The times add up, so 0.4 s and 0.6 s give a landing of 1.0 s. Callers time their burst and
    // sound against that sum. The easing shapes only the second move.
    return Sequence::create(MoveTo::create(firstSeconds, first),
                            Ease::create(easing, MoveTo::create(secondSeconds, second)));
}

std::unique_ptr<IntervalAction> eased(Easing easing, float seconds, Vec2 to) {
    return Ease::create(easing, MoveTo::create(seconds, to));
}

// A glue ring revealed from one end, as the bottle draws it.
void revealBar(ProgressTimer* timer, Vec2 midpoint, Vec2 at) {
    // Both ring timers are used twice, once for each stroke on the stack, so leftover actions are
    // stopped and the fill goes back to 0 before the caller starts a new ProgressTo. The change
    // rate of {0, 1} lets the bar grow along y only, and the midpoint picks the end it grows from.
    timer->stopAllActions();
    timer->setMidpoint(midpoint);
    timer->setBarChangeRate({0, 1});
    timer->setPercentage(0);
    timer->setPosition(at);
    timer->setScale(POSX(), POSY());
}
} // namespace

// This object is built during static initialisation, so the scene function is handed over without
// any call from this class. The 5 is the same experiment number that init() and call_con() pass
// on.
static const ExperimentRegistration registration{5, &Phase5_Motor::scene};

Phase5_Motor* Phase5_Motor::create() {
    return createAndInit<Phase5_Motor>();
}

Scene* Phase5_Motor::scene() {
    Scene* s = Scene::create();
    s->addChild(create());
    return s;
}

// The position is given as fractions of the slot's own size, so a slot of 200 by 100 with 0.6 and
// 0.55 puts the icon at (120, 55). The slot index is used as given and must exist. Opacity 150 is
// the look of an item that is not wanted yet; offer() raises it to 255 when its turn comes.
Sprite* Phase5_Motor::addPanelLoad(const char* name, const char* picture, int slot, float fx, float fy) {
    const Size size = playArea->panelSlots[slot]->contentSize();
    Sprite* icon = addPanelIcon(name, picture, slot, {fx * size.width, fy * size.height});
    icon->setOpacity(150);
    return icon;
}

bool Phase5_Motor::init() {
    if (!Layer::init()) return false;
    var_which_class = 10;
    setKeypadEnabled(true);
    addSettingPanel(100000);
    sendScreenName(5);
    notFinished = 1;
    setTouchEnabled(true);
    zCounter = 100;
    // The first idle period is 10 s. From the first voice on, rearmIdle() replaces it with one of
    // 5 s.
    schedule(&Phase5_Motor::idealSound, 10);
    Director::instance().sound().stopAllEffects();
    addPlayArea();
    playArea->panel_selection_in(4);
    addHintOverlay(10000);
    hintOverlay->HideHint();
    addParticleOverlay(1000000);

    stand = addSprite("stand", "Phase5_stand.png", {.position = {512, -500}, .scale = {POSX(), POSY()}});
    stand->runAction(eased(Easing::BackOut, 1, {512, 385}));

    // Hidden copies of the panel pictures over their slots are the pick areas; hidden
    // "Icon.png" sprites are the targets.
    auto hidden = [this](const char* name, const char* picture, Vec2 at, float scale = 1, int z = 0) {
        Sprite* s = addSprite(name, picture, {.position = at, .scale = {scale, scale}, .z = z});
        s->setVisible(false);
        return s;
    };
    panelDvd1 = addPanelLoad("panelDvd1", "Phase5_c-d.png", 1, 0.65f, 0.5f);
    panelDvd1->setOpacity(255);
    pulse(panelDvd1, 1.05f);
    panelDvd2 = addPanelLoad("panelDvd2", "Phase5_c-d.png", 1, 0.55f, 0.65f);
    // This opacity is also state: while it is below 255, firstDvdInPanel() reports that the first
    // DVD has yet to be laid. Raising it here would open the second DVD's rule at the start and
    // shut the first one's.
    panelDvd2->setOpacity(100);
    dvdPickArea = hidden("dvdPickArea", "Phase5_c-d.png", {125, 672});
    dvd1 = hidden("dvd1", "Phase3_cd on table.png", {125, 672});
    dvd2 = hidden("dvd2", "Phase3_cd on table.png", {125, 672});
    dvd1Target = hidden("dvd1Target", "Icon.png", {537, 347});
    stackTarget = hidden("stackTarget", "Icon.png", {659, 346});
    panelRing = addPanelLoad("panelRing", "Phase5_ring-on-panel.png", 2, 0.6f, 0.55f);
    ringPickArea = hidden("ringPickArea", "Phase5_ring-on-panel.png", {127, 509});
    ring = hidden("ring", "Phase5_ring-on-table.png", {127, 509});
    ringTarget = hidden("ringTarget", "Icon.png", {804, 346});
    panelGlue = addPanelLoad("panelGlue", "Phase5_glue-bottle.png", 3, 0.6f, 0.55f);
    gluePickArea = hidden("gluePickArea", "Phase5_glue-bottle.png", {126, 346});
    glueBottle = hidden("glueBottle", "Phase3_glue-bottle.png", {126, 346});
    glueBottle->setRotation(80);
    glueOnStand = hidden("glueOnStand", "Phase3_glue-on-stand.png", {675, 279});
    glueRing1 = hidden("glueRing1", "glueRing1.png", {672, 356});
    glueRing2 = hidden("glueRing2", "glueRing2.png", {672, 356});
    panelBolt = addPanelLoad("panelBolt", "Phase5_bolt.png", 4, 0.6f, 0.55f);
    // At z 1000 the bolt draws above the glue timers, which get 101 to 103 below, and above the
    // other hidden items, which start at 0.
    bolt = hidden("bolt", "Phase3_bolt-changed.png", {124, 185}, 1, 1000);
    boltPickArea = hidden("boltPickArea", "Phase5_bolt.png", {126, 181});
    standTarget = hidden("standTarget", "Icon.png", {356, 451}, 0.5f);
    motorPickArea = hidden("motorPickArea", "Phase5_motor.png", {125, 672});
    motor = hidden("motor", "Phase3_motor-on-stand.png", {125, 672});
    motorTarget = hidden("motorTarget", "Icon.png", {667, 263});
    rubberPickArea = hidden("rubberPickArea", "Phase5_ruber.png", {127, 509});
    rubberBand = hidden("rubberBand", "Phase3_rubber 1.png", {127, 509});
    handlePickArea = hidden("handlePickArea", "Phase5_machine_handle1.png", {126, 181});
    handleTarget = hidden("handleTarget", "Icon.png", {441, 462}, 0.2f);
    // The glue rings show only through their timers, from 0 % until a stroke fills them.
    glueRing2Timer = addMember("glueRing2Timer", ProgressTimer::create(glueRing2),
                               {.position = {672, 356}, .z = ++zCounter});
    glueRing1Timer = addMember("glueRing1Timer", ProgressTimer::create(glueRing1),
                               {.position = {672, 356}, .z = ++zCounter});
    standGlueTimer = addMember("standGlueTimer", ProgressTimer::create(glueOnStand),
                               {.position = {675, 279}, .z = ++zCounter});
    standDisc = hidden("standDisc", "Phase3_standCD.png", kStackOnTable);

    // The button is invisible through its opacity, not hidden, and sits on the same centre as
    // turnArea. Both use Icon.png, at scale 3.5 here and 6 there, so the button covers about the
    // inner 58 % of the turning area's width and leaves the outer band for starting a turn.
    auto* blockerButton = MenuItemImage::create("Icon.png", "Icon..png");
    blockerButton->setScale(3.5f);
    blockerButton->setOpacity(0);
    handleBlocker = addMember("handleBlocker", Menu::create({blockerButton}),
                              {.position = {354, 454}, .z = 12, .opacity = 0});

    // This handle is a child of standDisc, so its position is in the disc's own coordinates and it
    // rotates with the disc in turn(). The separate `handle` sprite below belongs to the layer and
    // is the one carried by the finger.
    mountedHandle =
        addSprite("mountedHandle", "Phase5_machine_handleNW.png", {.position = {226, 124}}, standDisc);
    mountedHandle->setVisible(false);
    handle = hidden("handle", "Phase5_machine_handleNW.png", {126, 181});
    turnArea = addSprite("turnArea", "Icon.png", {.position = {354, 454}, .scale = {6, 6}, .opacity = 0});
    wirePickArea = hidden("wirePickArea", "Phase5_wire.png", {125, 672});
    ledPickArea = hidden("ledPickArea", "Phase3_led-off.png", {127, 509});
    leftWire = hidden("leftWire", "Phase3_left-wire.png", {125, 672});
    rightWire = hidden("rightWire", "Phase3_right-wire.png", {125, 672});
    wireTarget = hidden("wireTarget", "Icon.png", {675, 302}, 0.7f);
    led = hidden("led", "Phase3_led-off.png", {125, 672});
    ledTarget = hidden("ledTarget", "Icon.png", {672, 497}, 0.3f);
    ledLit = hidden("ledLit", "Phase3_led-on.png", {674, 448});
    // The arrow starts both at scale 0 and faded out. ledOn() sets the scale to 1 at once and then
    // fades it in after a delay, so both steps are needed to show it.
    turnArrow = addSprite("turnArrow", "Phase3_arow-1.png", {.position = {338, 438}, .scale = {0, 0}});
    turnArrow->runAction(FadeOut::create(0));

    returnHidesRing = false;
    // Entry 16 in the voice table sets voiceIndex to 15 in its callback, which is how the second
    // firing of the schedule below speaks a different line. setAudioSound is virtual, so the
    // scheduled base pointer still reaches this class's override, which also restarts the idle
    // timer.
    voiceIndex = 16;
    // "place a wooden stand" at 0.5 s, then "take 2 DVDs" at 2.5 s.
    schedule(&ExperimentLayer::setAudioSound, 2, 1, 0.5f);
    return true;
}

// Voices are keyed by the number passed to voiceAfter() or put in voiceIndex. The pick rules pair
// a gate, built from the done flags, with a drop handler that sets the next flag. Changing a flag
// in a handler therefore means checking each gate that reads it.
void Phase5_Motor::buildTables() {
    voices = {
        {1, {"apply glue on 1 of the DVD.mp3"}},
        {2, {"place the second DVD on the glue.mp3"}},
        {3, {"place the DVD on the stand.mp3"}},
        {4, {"take a bolt and fix it.mp3"}},
        {5, {"apply glue on 1 of the end of the stand.mp3"}},
        {6, {"place a motor on it.mp3"}},
        {7, {"join the DVDs and toy motor with the rubber band.mp3"}},
        {8, {"fix a handle on the DVD.mp3"}},
        {9, {"take 2 wires and place them on the toy motor.mp3"}},
        {10, {"take a LED bulb and connect it to the wires.mp3"}},
        {11, {"rotate the handle of the DVD faster.mp3"}},
        {12, {"you'll see the LED bulb is glowing now.mp3"}},
        {13, {"Joint sound.mp3", "let's do a new experiment .mp3"}},
        {14, {"Joint sound.mp3"}},
        {15, {"take 2 DVDs.mp3"}},
        {16, {"place a wooden stand.mp3"}, [this] { voiceIndex = 15; }},
        {17, {".mp3"}},
    };

    // After a stroke the bottle draws and then travels back to its slot. Gates using this keep the
    // next item from being taken while that is going on.
    auto glueStill = [this] { return !moving(glueBottle); };
    // This opens the glue for three strokes. With ringPlaced at 1 the first is allowed; firstGlued
    // then closes it until ringStacked is 1. The second stroke sets secondGlued, which closes it
    // until boltFixed is 1. The third sets standGlued, which closes it for good. The two glue
    // rules then split on boltFixed to choose between the stack and the foot of the stand.
    auto glueOpen = [this] {
        return ringPlaced == 1 && !(firstGlued == 1 && ringStacked == 0) &&
               !(secondGlued == 1 && boltFixed == 0) && standGlued == 0;
    };
    // In the order touch-began tests them; a hit whose gate is closed falls through.
    pickRules = {
        {.box = dvdPickArea,
         .gate = [this] { return dvdsPlaced == 0 && firstDvdInPanel(); },
         .held = {dvd1},
         .panelPicture = panelDvd1,
         .pickOffset = {0, 50},
         .ringNode = dvd1Target,
         .ringDelay = 0.01f,
         .log = "White CD Select.",
         .holding = &holdingDvd,
         .returnItem = 1,
         .target = dvd1Target,
         .onDrop = [this] { firstDvdPlaced(); }},
        {.box = dvdPickArea,
         .gate = [this] { return dvdsPlaced == 0 && !firstDvdInPanel() && !moving(dvd1); },
         .held = {dvd2},
         .panelPicture = panelDvd2,
         .pickOffset = {0, 50},
         .ringNode = stackTarget,
         .ringDelay = 0.01f,
         .log = "White CD Select.",
         .holding = &holdingDvd,
         .returnItem = 1,
         .target = stackTarget,
         .onDrop = [this] { secondDvdPlaced(); }},
        {.box = ringPickArea,
         .gate = [this] { return dvdsPlaced == 1 && ringPlaced == 0; },
         .held = {ring},
         .panelPicture = panelRing,
         .pickOffset = {0, 50},
         .ringNode = ringTarget,
         .ringDelay = 0.01f,
         .log = "Green CD select",
         .holding = &holdingRing,
         .returnItem = 2,
         .target = ringTarget,
         .onDrop = [this] { ringLaid(); }},
        {.box = gluePickArea,
         .gate = [this, glueOpen] { return glueOpen() && boltFixed == 0; },
         .held = {glueBottle},
         .panelPicture = panelGlue,
         .pickOffset = {-30, 70},
         .ringNode = stackTarget,
         .ringDelay = 0.01f,
         .log = "Glue is select",
         .holding = &holdingGlue,
         .returnItem = 3,
         .target = stackTarget,
         .onDrop = [this] { discsGlued(); }},
        // The third stroke goes on the foot of the stand, once the bolt holds the stack.
        {.box = gluePickArea,
         .gate = [this, glueOpen] { return glueOpen() && boltFixed == 1; },
         .held = {glueBottle},
         .panelPicture = panelGlue,
         .pickOffset = {-30, 70},
         .ringNode = motorTarget,
         .ringDelay = 0.01f,
         .log = "Glue is select",
         .holding = &holdingGlue,
         .returnItem = 3,
         .target = motorTarget,
         .onDrop = [this] { standFootGlued(); }},
        {.box = ring,
         .gate = [this, glueStill] { return firstGlued == 1 && ringStacked == 0 && glueStill(); },
         .held = {ring},
         .pickOffset = {0, 50},
         .ringNode = stackTarget,
         .ringDelay = 0.01f,
         .log = "Green CD Move is select",
         .holding = &holdingRing,
         .target = stackTarget,
         .onDrop = [this] { ringOnStack(); },
         .onReturn =
             [this] {
                 // At this stage the ring belongs on the bench, not in a panel slot, so it goes
                 // back to (803, 349), where ringLaid() first set it down. The pulse and the move
                 // are separate actions running side by side, one on scale and one on position.
                 ring->runAction(RepeatForever::create(
                     Sequence::create(ScaleTo::create(0.5f, POSX() * 1.05f, POSY() * 1.05f),
                                      ScaleTo::create(0.5f, POSX(), POSY()))));
                 effect("put tap.mp3");
                 ring->runAction(eased(Easing::BounceOut, 0.4f, {803, 349}));
             }},
        {.box = dvd1,
         .gate = [this, glueStill] { return secondGlued == 1 && stackDone == 0 && glueStill(); },
         .held = {dvd1},
         .pickOffset = {0, 50},
         .ringNode = stackTarget,
         .ringDelay = 0.01f,
         .log = "White CD 2 Move select.",
         .holding = &holdingDvd,
         .target = stackTarget,
         .onDrop = [this] { dvdOnStack(); },
         .onReturn =
             [this] {
                 effect("put tap.mp3");
                 // It waits on the bench to be taken again, pulsing as it did.
                 pulse(dvd1, 1.05f);
                 // This is the spot firstDvdPlaced() uses. The two have to stay equal, or the disc
                 // would come to rest somewhere else after a missed drop.
                 dvd1->runAction(eased(Easing::BounceOut, 0.4f, {541, 347}));
             }},
        // The glued stack is taken by its top disc and carried whole.
        {.box = dvd1,
         .gate =
             [this, glueStill] {
                 // The rule before this one uses the same box but asks for stackDone to be 0, so
                 // at most one of the two can be open. dvdOnStack() switches from lifting the
                 // single disc to lifting the whole stack.
                 return secondGlued == 1 && stackDone == 1 && stackOnStand == 0 && glueStill();
             },
         .held = {standDisc},
         .pickOffset = {-10, 90},
         .pop = 0.8f,
         .ringNode = standTarget,
         .ringDelay = 0.01f,
         .log = "White CD 2 Move select.",
         .holding = &holdingDvd,
         .returnItem = 1,
         .target = standTarget,
         .returnTo = kStackOnTable,
         .returnSeconds = 0.4f,
         .returnEasing = Easing::BounceOut,
         .onPick =
             [this] {
                 // The single standDisc picture stands in for these five nodes while the stack is
                 // carried, and they stay hidden once it is dropped on the stand. The casts give
                 // the braced list one element type, since sprites and progress timers are mixed
                 // in it.
                 for (Node* n : {static_cast<Node*>(dvd1), static_cast<Node*>(dvd2), static_cast<Node*>(ring),
                                 static_cast<Node*>(glueRing1Timer), static_cast<Node*>(glueRing2Timer)})
                     n->setVisible(false);
             },
         .onDrop = [this] { stackOnTheStand(); },
         .putBack =
             [this] {
                 // This undoes onPick after a missed drop, so the list must name the same nodes.
                 // standDisc is hidden last, as the separate pieces show the stack on the table
                 // again.
                 for (Node* n : {static_cast<Node*>(dvd1), static_cast<Node*>(dvd2), static_cast<Node*>(ring),
                                 static_cast<Node*>(glueRing1Timer), static_cast<Node*>(glueRing2Timer)})
                     n->setVisible(true);
                 standDisc->setVisible(false);
             }},
        {.box = boltPickArea,
         .gate = [this] { return stackOnStand == 1 && boltFixed == 0 && !moving(standDisc); },
         .held = {bolt},
         .panelPicture = panelBolt,
         .pickOffset = {0, 40},
         .ringNode = standTarget,
         .ringDelay = 0.01f,
         .log = "Bolt is select.",
         .holding = &holdingBolt,
         .returnItem = 4,
         .target = standTarget,
         .onDrop = [this] { boltOnStand(); }},
        {.box = motorPickArea,
         .gate = [this, glueStill] { return standGlued == 1 && motorPlaced == 0 && glueStill(); },
         .held = {motor},
         .panelPicture = panelMotor,
         .pickOffset = {0, 40},
         .ringNode = motorTarget,
         .ringDelay = 0.01f,
         .log = "Motor is select",
         .holding = &holdingMotor,
         .returnItem = 5,
         .target = motorTarget,
         .onDrop = [this] { motorOnStand(); }},
        {.box = rubberPickArea,
         .gate = [this, glueStill] { return motorPlaced == 1 && rubberPlaced == 0 && glueStill(); },
         .held = {rubberBand},
         .panelPicture = panelRubber,
         .pickOffset = {-200, 110},
         .pop = 0.8f,
         .ringNode = motor,
         .ringDelay = 0.01f,
         .log = "Ruber is select",
         .holding = &holdingRubber,
         .returnItem = 6,
         .target = motor,
         .onDrop = [this] { rubberOnMotor(); }},
        {.box = handlePickArea,
         .gate = [this] { return rubberPlaced == 1 && handleFixed == 0 && !moving(rubberBand); },
         .held = {handle},
         .panelPicture = panelHandle,
         .pickOffset = {-45, 0},
         .ringNode = handleTarget,
         .ringDelay = 0.01f,
         .log = "Handle is select",
         .holding = &holdingHandle,
         .returnItem = 7,
         .target = handleTarget,
         .onPick =
             [this] {
                 // The mounted handle lives in disc coordinates, so the layer's touch point is
                 // shifted before use: a pick at (126, 181) gives (-174, -169). It stays invisible
                 // for now; handleOnDisc() shows it and eases it from there to (226, 124).
                 mountedHandle->setPosition(touchPoint - Vec2{300, 350});
             },
         .onDrop = [this] { handleOnDisc(); }},
        // The right wire first, while both wires lie in the panel.
        {.box = wirePickArea,
         .gate = [this] { return handleFixed == 1 && wiresPlaced == 0 && rightWireInPanel(); },
         .held = {rightWire},
         .panelPicture = panelWire2,
         .pickOffset = {10, 100},
         .ringNode = wireTarget,
         .ringDelay = 0.01f,
         .log = "Wire Select.",
         .holding = &holdingWire,
         .returnItem = 8,
         .target = wireTarget,
         .returnSeconds = 0.4f,
         .onDrop = [this] { rightWireOn(); }},
        {.box = wirePickArea,
         .gate =
             [this] {
                 // The left wire waits until the right one has been laid and has finished its 0.6
                 // s drop. wiresPlaced is still 0 between the two, so the panel picture's opacity
                 // is what tells them apart.
                 return handleFixed == 1 && wiresPlaced == 0 && !rightWireInPanel() && !moving(rightWire);
             },
         .held = {leftWire},
         .panelPicture = panelWire1,
         .pickOffset = {-10, 100},
         .ringNode = wireTarget,
         .ringDelay = 0.01f,
         .log = "Wire Select.",
         .holding = &holdingWire,
         .returnItem = 8,
         .target = wireTarget,
         .returnSeconds = 0.4f,
         .onDrop = [this] { leftWireOn(); }},
        {.box = ledPickArea,
         .gate = [this] { return wiresPlaced == 1 && ledPlaced == 0 && !moving(leftWire); },
         .held = {led},
         .panelPicture = panelLed,
         .pickOffset = {0, 40},
         .moveOffset = Vec2{0, 45},
         .ringNode = ledTarget,
         .ringDelay = 0.01f,
         .log = "Handle is select",
         .holding = &holdingLed,
         .returnItem = 9,
         .target = ledTarget,
         .onDrop = [this] { ledOn(); }},
        // The turn starts in the ring round the disc: its middle is under `handleBlocker`.
        {.box = turnArea,
         .gate = [this] { return ledPlaced == 1 && !moving(led); },
         .onPick =
             [this] {
                 // This runs once per touch, while the rotation itself happens in turn() on each
                 // move event. The disc has been pulsing since ledOn(), and stopping that can
                 // leave it part way through a beat, so the scale is put back to 1 before it
                 // turns.
                 settingPanel->SettingPenalHide();
                 effect("Tap.mp3");
                 turning = true;
                 standDisc->stopAllActions();
                 standDisc->setScale(1);
             }},
    };
}

// Both DVDs (both wires) count as in the panel until the first one is laid down, which lights
// up the second's picture: one let go is on its way back to the panel, and can be taken again
// at once.
bool Phase5_Motor::firstDvdInPanel() const {
    return panelDvd2->opacity() < 255;
}

// panelWire1 is created in setToolLeftSideLight(), so this must not be called earlier. The wire
// gates test handleFixed first, and the short circuit of && keeps them from getting here before
// the picture exists.
bool Phase5_Motor::rightWireInPanel() const {
    return panelWire1->opacity() < 255;
}

// --- the stages, in the order the done flags open them ---------------------------------------------

void Phase5_Motor::settle(Node* item, std::unique_ptr<IntervalAction> move, Vec2 burstAt, float burstDelay) {
    // This is the common ending of a drop: the target ring goes, the item moves to its place and
    // the burst follows after its delay. Actions already on the item are left running, so a caller
    // whose item is pulsing has to stop it and reset its scale first.
    hintOverlay->HideRoundHint();
    item->runAction(std::move(move));
    burst(burstAt, burstDelay);
}

// `taken` may be null when there is no earlier picture to calm down; `next` must exist. The old
// picture only loses its pulse and keeps its opacity, so the glue handlers dim theirs themselves.
// Raising `next` to 255 is also what tells the DVD and wire rules that the first of the pair is
// down.
void Phase5_Motor::offer(Sprite* taken, Sprite* next) {
    if (taken) taken->stopAllActions();
    next->setOpacity(255);
    pulse(next, 1.05f);
}

// dvdsPlaced stays 0 here, because it means both discs are down. The step forward is made by
// offer(), which brings panelDvd2 to 255 and so moves dvdPickArea from the first DVD's rule to the
// second's.
void Phase5_Motor::firstDvdPlaced() {
    effect("Tap.mp3");
    offer(panelDvd1, panelDvd2);
    settle(dvd1, eased(Easing::BounceOut, 0.4f, {541, 347}), {544, 347}, 0.2f);
}

// Setting dvdsPlaced shuts both DVD rules and opens the ring's.
void Phase5_Motor::secondDvdPlaced() {
    effect("Tap.mp3");
    offer(panelDvd2, panelRing);
    dvdsPlaced = 1;
    settle(dvd2, eased(Easing::BounceOut, 0.4f, {671, 350}), {671, 351}, 0.2f);
}

void Phase5_Motor::ringLaid() {
    effect("Tap.mp3");
    offer(panelRing, panelGlue);
    ringPlaced = 1;
    settle(ring, eased(Easing::BounceOut, 0.4f, {803, 349}), {803, 351}, 0.2f);
    voiceAfter(1, 1.0f);
}

// Both strokes on the stack come through here. Counting from the drop, the bottle reaches the disc
// at 0.4 s, setGlue() starts at 0.6 s and its sound is cut at 2.5 s. The next voice waits until
// 2.6 s because stopSound() ends all effects and would cut it off if it came earlier.
void Phase5_Motor::discsGlued() {
    scheduleOnce(&Phase5_Motor::stopSound, 2.5f);
    hintOverlay->HideRoundHint();
    panelGlue->stopAllActions();
    // The second stroke glues the green disc to the first DVD, which is the next to take.
    if (ring->boundingBox().intersects(stackTarget->boundingBox()))
        pulse(dvd1, 1.05f);
    else
        ring->runAction(RepeatForever::create(Sequence::create(
            ScaleTo::create(0.5f, POSX() * 1.05f, POSY() * 1.05f), ScaleTo::create(0.5f, POSX(), POSY()))));
    panelGlue->setOpacity(150);
    firstGlued = 1;
    glueBottle->runAction(eased(Easing::BackOut, 0.4f, {728, 309}));
    scheduleOnce(&Phase5_Motor::setGlue, 0.6f);
    burst({674, 354}, 2.8f);
    // firstGlued is set on each stroke, but ringStacked becomes 1 only when the ring is dropped
    // between the two. The first stroke therefore leaves secondGlued at 0, and the second sets it,
    // which opens the rule for lifting the first DVD.
    if (ringStacked == 1) secondGlued = 1;
    voiceAfter(2, 2.6f);
}

void Phase5_Motor::setGlue(float) {
    rearmIdle();
    Director::instance().sound().playEffect("glue.mp3", true);
    revealBar(glueRing2Timer, {1, 1}, {686, 355});
    glueRing2Timer->runAction(ProgressTo::create(1, 100));
    bringToFront(glueRing2Timer);
    revealBar(glueRing1Timer, {1, 0}, {659, 355});
    bringToFront(glueRing1Timer);
    glueRing1Timer->runAction(Sequence::create(DelayTime::create(1), ProgressTo::create(1, 100)));
    // The bottle is raised after both timers, so it stays in front of the glue it lays down.
    bringToFront(glueBottle);
    // The nozzle goes once round the ring.
    std::vector<IntervalActionPtr> round;
    for (Vec2 p : {Vec2{745, 305}, Vec2{753, 297}, Vec2{754, 284}, Vec2{746, 277}, Vec2{732, 273},
                   Vec2{721, 275}, Vec2{713, 279}, Vec2{705, 293}, Vec2{715, 306}, Vec2{732, 310}})
        round.push_back(MoveTo::create(0.2f, p));
    glueBottle->runAction(Sequence::create(std::move(round)));
    // This is a second action on the same bottle, running alongside the round. Its delay of 2.2 s
    // lets the 2.0 s round finish first; a shorter delay would have two moves setting the position
    // at once.
    glueBottle->runAction(
        Sequence::create(DelayTime::create(2.2f), eased(Easing::BackOut, 0.5f, gluePickArea->position())));
    // 3 is the number the glue rules give as their returnItem. The call that follows comes at 2.4
    // s, while the bottle is on its way back between 2.2 s and 2.7 s.
    returnItem = 3;
    scheduleOnce(&ExperimentLayer::bottalSelectEnded, 2.4f);
}

// The ring has been pulsing on the bench since the first stroke, so the pulse is stopped and the
// scale set to 1 before it lands. ringStacked then opens the glue again for the second stroke. The
// ring rises to y 392, comes down to 352 in 1.0 s altogether, and the burst is timed to that
// moment.
void Phase5_Motor::ringOnStack() {
    ring->stopAllActions();
    ring->setScale(1);
    offer(nullptr, panelGlue);
    ringStacked = 1;
    settle(ring, twoStep({672, 392}, 0.4f, {672, 352}, 0.6f, Easing::BackInOut), {672, 354}, 1.0f);
    voiceAfter(1, 2.0f);
    scheduleOnce(&Phase5_Motor::cdSound, 0.7f);
}

// All the discs pulse so that the stack reads as one thing to take. dvd1 may still be pulsing from
// the second stroke, so its old pulse is cleared before the new one starts and two never run
// together. stackDone then makes a touch on dvd1 lift the whole stack.
void Phase5_Motor::dvdOnStack() {
    pulse(ring, 1.05f);
    pulse(dvd2, 1.05f);
    dvd1->stopAllActions();
    dvd1->setScale(1);
    pulse(dvd1, 1.05f);
    stackDone = 1;
    settle(dvd1, twoStep({671, 394}, 0.4f, {671, 354}, 0.6f, Easing::BackInOut), {671, 352}, 0.2f);
    voiceAfter(3, 1.0f);
    scheduleOnce(&Phase5_Motor::cdSound, 0.7f);
}

// The bolt's rule opens with stackOnStand but also waits for standDisc to be still, so the bolt
// cannot be taken during the 0.8 s landing.
void Phase5_Motor::stackOnTheStand() {
    offer(nullptr, panelBolt);
    effect("CD Joint with stand.mp3");
    stackOnStand = 1;
    settle(standDisc, twoStep({355, 500}, 0.4f, {355, 452}, 0.4f, Easing::BackInOut), {357, 447}, 0.7f);
    voiceAfter(4, 1.0f);
}

void Phase5_Motor::boltOnStand() {
    hintOverlay->HideRoundHint();
    // The bolt is fixed: its empty slot takes no more touches while the panel slides out.
    boltPickArea->setPosition(kParked);
    bolt->runAction(Sequence::create(eased(Easing::BounceOut, 0.4f, {355, 453}), RotateTo::create(1, 720)));
    // boltFixed is set there and not here, so the third stroke of glue stays shut for the 2.5 s in
    // which the panel changes. The voice asking for it comes at 4.0 s, after the new load has been
    // brought in.
    scheduleOnce(&Phase5_Motor::setToolLeftSide, 2.5f);
    playArea->panel_selection_out(4);
    voiceAfter(5, 4.0f);
}

// This is the second panel load. Slots 1, 2 and 4 get new pictures, while the glue in slot 3 is
// still needed and is offered again. The motor and rubber band pick areas lie over the same spots
// as those of the DVDs and the ring, so only the gates tell a touch on the new item from one on
// the old.
void Phase5_Motor::setToolLeftSide(float) {
    offer(panelBolt, panelGlue);
    boltFixed = 1;
    playArea->panel_selection_in(4);
    panelMotor = addPanelLoad("panelMotor", "Phase5_motor.png", 1, 0.6f, 0.55f);
    panelRubber = addPanelLoad("panelRubber", "Phase5_ruber.png", 2, 0.6f, 0.55f);
    panelHandle = addPanelLoad("panelHandle", "Phase5_machine_handle1.png", 4, 0.6f, 0.55f);
}

// The third stroke follows its own clock. The bottle's steps of 0.6, 1, 0.1 and 0.4 s add up to
// the 2.1 s used for bottalSelectEnded. The glue fills from 0.5 s to 1.5 s, when the burst comes.
// The sound runs from 0.6 s to 1.1 s, well before the voice at 2.6 s.
void Phase5_Motor::standFootGlued() {
    scheduleOnce(&Phase5_Motor::stopSound, 1.1f);
    hintOverlay->HideRoundHint();
    offer(panelGlue, panelMotor);
    panelGlue->setOpacity(150);
    standGlued = 1;
    glueBottle->runAction(Sequence::create(eased(Easing::BackOut, 0.6f, {722, 214}),
                                           MoveTo::create(1, {735, 179}), DelayTime::create(0.1f),
                                           MoveTo::create(0.4f, gluePickArea->position())));
    revealBar(standGlueTimer, {1, 1}, {671, 261});
    standGlueTimer->runAction(Sequence::create(DelayTime::create(0.5f), ProgressTo::create(1, 100)));
    // One below the current counter, so a node sitting at zCounter still draws over the glue.
    standGlueTimer->setZOrder(zCounter - 1);
    returnItem = 3;
    scheduleOnce(&ExperimentLayer::bottalSelectEnded, 2.1f);
    burst({667, 258}, 1.5f);
    voiceAfter(6, 2.6f);
    scheduleOnce(&Phase5_Motor::setGlueSound, 0.6f);
}

// The motor rests at (682, 283), but the burst is aimed at its foot, near motorTarget, where it
// meets the glue.
void Phase5_Motor::motorOnStand() {
    effect("Tap.mp3");
    offer(panelMotor, panelRubber);
    motorPlaced = 1;
    settle(motor, twoStep({682, 303}, 0.4f, {682, 283}, 0.4f, Easing::BackOut), {667, 265}, 0.3f);
    voiceAfter(7, 1.0f);
}

// The handle's rule waits for the band to be still, so the handle can be taken only after this 1 s
// move.
void Phase5_Motor::rubberOnMotor() {
    offer(panelRubber, panelHandle);
    effect("rubber band joint.mp3");
    rubberPlaced = 1;
    // Round the stack's hub, behind the disc.
    rubberBand->setZOrder(standDisc->zOrder() - 1);
    settle(rubberBand, eased(Easing::BackOut, 1, {470, 426}), {528, 377}, 0.5f);
    voiceAfter(8, 1.0f);
}

// The carried sprite is swapped for the one fixed to the disc. handleFixed stays 0 until the next
// load arrives 2.5 s later, which leaves the handle's gate open in the meantime; parking its pick
// area is what keeps the empty slot from being taken again.
void Phase5_Motor::handleOnDisc() {
    effect("Tap.mp3");
    hintOverlay->HideRoundHint();
    handlePickArea->setPosition(kParked);
    bringToFront(mountedHandle);
    mountedHandle->setVisible(true);
    handle->setVisible(false);
    bringToFront(handle);
    mountedHandle->runAction(eased(Easing::BounceOut, 1, {226, 124}));
    handle->runAction(eased(Easing::BounceOut, 1, {478, 472}));
    burst({440, 458}, 0.5f);
    playArea->panel_selection_out(4);
    scheduleOnce(&Phase5_Motor::setToolLeftSideLight, 2.5f);
    voiceAfter(9, 4.0f);
}

// This is the third load, and handleFixed opens the wire rules with it. panelWire1 keeps the
// dimmed 150 from addPanelLoad(), which rightWireInPanel() reads as the right wire still to be
// placed. Only panelWire2 is offered; offering both would skip the right wire.
void Phase5_Motor::setToolLeftSideLight(float) {
    handleFixed = 1;
    playArea->panel_selection_in(2);
    panelWire1 = addPanelLoad("panelWire1", "Phase5_wire.png", 1, 0.57f, 0.52f);
    panelWire2 = addPanelLoad("panelWire2", "Phase5_wire.png", 1, 0.63f, 0.58f);
    // The wire to take now is shown whole, as every item to take is.
    offer(nullptr, panelWire2);
    panelLed = addPanelLoad("panelLed", "Phase3_led-off.png", 2, 0.6f, 0.55f);
    panelHandle->stopAllActions();
}

// wiresPlaced waits for the second wire. Offering panelWire1 brings it to 255, and that hands
// wirePickArea over to the left wire's rule.
void Phase5_Motor::rightWireOn() {
    effect("Tap.mp3");
    offer(panelWire2, panelWire1);
    settle(rightWire, eased(Easing::BounceOut, 0.6f, {702, 401}), {693, 305}, 0.5f);
}

// With both wires down, wiresPlaced shuts the two wire rules and opens the LED's, which also waits
// for this wire to stop moving.
void Phase5_Motor::leftWireOn() {
    effect("Tap.mp3");
    offer(panelWire1, panelLed);
    wiresPlaced = 1;
    settle(leftWire, eased(Easing::BounceOut, 0.6f, {642, 401}), {658, 305}, 0.5f);
    voiceAfter(10, 1.0f);
}

// The turning rule opens with ledPlaced once the LED's two moves of 0.4 s are over. The arrow
// waits the same 0.8 s before it fades in, so it appears when a turn can start. The disc pulses as
// the next thing to touch until a turn begins.
void Phase5_Motor::ledOn() {
    effect("Tap.mp3");
    panelLed->stopAllActions();
    pulse(standDisc, 1.05f);
    ledPlaced = 1;
    settle(led, twoStep({674, 510}, 0.4f, {674, 466}, 0.4f, Easing::BounceOut), {674, 490}, 0.3f);
    playArea->panel_selection_out(2);
    turnArrow->setScale(1);
    turnArrow->runAction(Sequence::create(DelayTime::create(0.8f), FadeIn::create(0.5f)));
    voiceAfter(11, 1.0f);
}

// Every move event of a turn, whatever its length: the LED stays lit while they keep coming.
void Phase5_Motor::turn() {
    turnArrow->setVisible(false);
    // `lit` records that a turn took place during this touch, and is separate from whether the LED
    // is showing. lightOff() hides the picture but leaves the flag, so a child who pauses before
    // lifting the finger still completes the experiment.
    lit = 1;
    if (!ledLit->isVisible()) {
        ledLit->setVisible(true);
        effect("light on.mp3");
    }
    // Moving the index on to 12 first means the move events that follow no longer match 11 and do
    // not schedule the voice again.
    if (voiceIndex == 11) {
        voiceIndex = 12;
        scheduleOnce(&ExperimentLayer::setAudioSound, 0.1f);
    }
    // Each move event cancels the pending lightOff() and starts a fresh 0.1 s, so the LED goes
    // dark 0.1 s after the last one. Without the cancel, an earlier countdown could put it out in
    // the middle of a turn.
    unschedule(&Phase5_Motor::lightOff);
    scheduleOnce(&Phase5_Motor::lightOff, 0.1f);
    // The two frames are started again only when the last pass is over. Restarting on each move
    // event would keep throwing the band back to its first frame.
    if (!moving(rubberBand)) {
        rubberBand->stopAllActions();
        rubberBand->runAction(
            Animate::create(Animation{{"Phase3_rubber 1.png", "Phase3_rubber 2.png"}, 0.1f}));
    }
    // The angle depends on the number of move events and not on the distance or direction of the
    // finger. At 2.5 degrees each, a full turn takes 144 of them. The mounted handle goes round as
    // a child of the disc.
    standDisc->setRotation(standDisc->rotation() + 2.5f);
}

// --- touches ------------------------------------------------------------------------------------

void Phase5_Motor::onTouchesBegan(const std::vector<Touch*>& touches) {
    // The idle timer is off while a finger is down; onTouchesEnded() starts it again unless the
    // touch turned the disc.
    unschedule(&Phase5_Motor::idealSound);
    ExperimentLayer::onTouchesBegan(touches);
}

// `turning` is set by the last pick rule and cleared when the finger lifts, so moves that carry an
// item do not rotate the disc.
void Phase5_Motor::onStepTouchMoved() {
    if (turning) turn();
}

void Phase5_Motor::onTouchesEnded(const std::vector<Touch*>& touches) {
    const Vec2 point = touchPointIn(*this, touches, touchPoint);
    engine::log("============================================");
    engine::log("ccp(POSX*%2.0f,POSY*%2.0f)", point.x, point.y);
    engine::log("============================================");
    // After a turn the idle timer stays off, since the experiment is about to end.
    if (lit != 1) rearmIdle();
    turning = false;
    // A touch on the turning area that lifts without moving leaves `lit` at 0 and completes
    // nothing. Later turns show the particles again, but notFinished has gone from 1 to 5 by then,
    // so call_con() is scheduled a single time.
    if (lit == 1) {
        lit = 0;
        particleOverlay->ResetParticle(true, {512, 384}, 1.5f);
        if (notFinished == 1) {
            notFinished = 5;
            scheduleOnce(&Phase5_Motor::call_con, 2.0f);
        }
    }
    // The settings come back and an item still in the finger goes back.
    ExperimentLayer::onTouchesEnded(touches);
}

// --- voices, sounds and the end --------------------------------------------------------------------

void Phase5_Motor::rearmIdle() {
    // The old timer is removed first so that the full 5 s count from this moment.
    unschedule(&Phase5_Motor::idealSound);
    schedule(&Phase5_Motor::idealSound, 5);
}

// Restarting the idle timer before the voice plays makes the idle time count from the latest line
// spoken.
void Phase5_Motor::setAudioSound(float dt) {
    rearmIdle();
    ExperimentLayer::setAudioSound(dt);
}

void Phase5_Motor::idealSound(float) {}

// This cuts all effects and not just the glue, voices included. The glue handlers therefore
// schedule it ahead of their next voice.
void Phase5_Motor::stopSound(float) {
    Director::instance().sound().stopAllEffects();
}

// Used by the third stroke only; for the first two, setGlue() starts the sound itself.
void Phase5_Motor::setGlueSound(float) {
    Director::instance().sound().playEffect("glue.mp3", true);
}

// The stacking handlers call this 0.7 s after the drop, during the second, downward part of the
// 1.0 s landing.
void Phase5_Motor::cdSound(float) {
    effect("CD Joint.mp3");
}

void Phase5_Motor::lightOff(float) {
    ledLit->setVisible(false);
}

// The idle timer may have been started again by a touch or a voice in the 2 s since the turn
// ended, so it is stopped here before the conclusion opens.
void Phase5_Motor::call_con(float) {
    unschedule(&Phase5_Motor::idealSound);
    openConclusion(5);
}
