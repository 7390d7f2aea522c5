// Experiment 2, the electrostatic pendulum. There is no step counter: each stage is opened by
// the done flag of the one before, and each item has its own held flag. Items are dropped when
// they touch an invisible marker while the finger moves; let go anywhere else, they slide back.
#include "Phase2_Electro.h"

#include "ClockAnimation.h"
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
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
// The click of a wire clip and the knock of a can share one sound.
constexpr const char* kJointTap = "cable joint tap.mp3";

std::unique_ptr<IntervalAction> backOutTo(Vec2 place, float seconds = 0.3f) {
    // BackOut runs a little past the place and comes back to it, which gives a dropped item a
    // small snap as it settles.
    return Ease::create(Easing::BackOut, MoveTo::create(seconds, place));
}

// Together with a small turn, as a plug tapped onto its target settles.
std::unique_ptr<IntervalAction> withTurn(std::unique_ptr<IntervalAction> action) {
    // The turn is relative and lasts 0.5 s, the length of the actions greenPlugTapped passes in: a
    // plug at 24 degrees ends at 32. Ownership of the given action moves into the Spawn.
    return Spawn::create(std::move(action), RotateBy::create(0.5f, 8));
}
} // namespace

// Runs during static initialisation and hands over the address of scene(), so the layer itself is
// built when a scene is asked for.
static const ExperimentRegistration registration{2, &Phase2_Electro::scene};

Phase2_Electro* Phase2_Electro::create() {
    return createAndInit<Phase2_Electro>();
}

Scene* Phase2_Electro::scene() {
    Scene* s = Scene::create();
    s->addChild(create());
    return s;
}

bool Phase2_Electro::init() {
    if (!Layer::init()) return false;
    var_which_class = 10;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    addSettingPanel(100000);
    zCounter = 100;
    voiceIndex = 0;
    schedule(&Phase2_Electro::idealSound, 5);
    voiceAfter(1, 1.0f);
    // The play area comes before any addPanelPicture call, which reads the slot sizes from it.
    addPlayArea();
    playArea->panel_selection_in(4);
    addHintOverlay(10000);
    hintOverlay->RoundHint({544, 223}, 0.2f);
    addParticleOverlay(1000000);

    // Builds the placement of everything that must not be seen at the start. Pick areas and
    // markers serve as touch boxes at fixed places, while the sprites to be carried wait over the
    // panel slots for their turn.
    const auto hidden = [](Vec2 at, float rotation = 0, int z = 0, Vec2 anchor = {0.5f, 0.5f}) {
        return Placement{.position = at, .z = z, .anchor = anchor, .rotation = rotation, .visible = false};
    };
    // The four panel items start dimmed at 150, since the television has to be switched on first;
    // wanted() lights each one when its turn comes.
    panelCan1 = addPanelPicture("panelCan1", "can.png", 1, 0, 150);
    can1PickArea = addSprite("can1PickArea", "can.png", hidden({125, 672}));
    can1 = addSprite("can1", "canMoveNW.png", hidden({125, 672}));
    can1Target = addSprite("can1Target", "Icon.png", hidden({492, 542}));
    panelCan2 = addPanelPicture("panelCan2", "can.png", 2, 0, 150);
    can2PickArea = addSprite("can2PickArea", "can.png", hidden({127, 509}));
    can2 = addSprite("can2", "canMoveNW.png", hidden({127, 509}));
    can2Target = addSprite("can2Target", "Icon.png", hidden({597, 542}));
    panelPan = addPanelPicture("panelPan", "pen.png", 3, -20, 150);
    panPickArea = addSprite("panPickArea", "pen.png", hidden({126, 346}, -20));
    pan = addSprite("pan", "penMove.png", hidden({126, 346}));
    // Two steps share this marker: the pan is dropped on it, and then the pendulum, which belongs
    // on the pan.
    panTarget = addSprite("panTarget", "Icon.png", hidden({540, 575}));
    panelPendulum = addPanelPicture("panelPendulum", "thread_cap.png", 4, -30, 150);
    pendulumPickArea = addSprite("pendulumPickArea", "thread_cap.png", hidden({126, 181}, -30));
    // The anchor is the top centre, so the turns in finalCanTapped swing the pendulum from its
    // upper end instead of spinning it about its middle.
    pendulum = addSprite("pendulum", "threadcapMove.png", hidden({126, 181}, 0, 0, {0.5f, 1}));
    tvBody = addSprite("tvBody", "TVBody.png", {.position = {573, 390}});
    // The screen is a sprite of its own over the body, so switching on and off can animate or
    // replace it without touching the rest of the set.
    tvScreen = addSprite("tvScreen", "TVscreen_off.png", {.position = {573, 390}});
    tvWoofer = addSprite("tvWoofer", "TVWoffer.png", {.position = {573, 390}});
    // Anchored at its bottom edge, the switch stretches upwards from its base when pressSwitch
    // scales its height.
    tvSwitch = addSprite("tvSwitch", "TvSwitchoff.png", {.position = {545, 200}, .anchor = {0.5f, 0}});
    pulse(tvSwitch, 1.05f);
    greenWirePickArea = addSprite("greenWirePickArea", "greenBtn.png", hidden({125, 672}, 30));
    greenWire = addSprite("greenWire", "greenMove.png", hidden({125, 672}, 30));
    // The top anchor keeps the upper end in place when the wire is stretched in height, so it
    // grows downwards with its plug. The blue wire is set up the same way.
    greenWireSet = addSprite("greenWireSet", "greenSet.png", hidden({125, 672}, 30, 101, {0.5f, 1}));
    blueWirePickArea = addSprite("blueWirePickArea", "blueBtn.png", hidden({127, 509}, 30));
    blueWire = addSprite("blueWire", "blueMove.png", hidden({125, 672}, 30));
    foilPickArea = addSprite("foilPickArea", "foil.png", hidden({126, 346}, -7));
    foilTarget = addSprite("foilTarget", "Icon.png", hidden({556, 370}));
    foil = addSprite("foil", "foilMove.png", hidden({126, 346}));
    // Plugs 1 and 2 belong to the green wire, 3 and 4 to the blue one. Their depths, 102 to 105,
    // lie above the green wire at 101.
    plug1 = addSprite("plug1", "plug.png", hidden(plugHome1, 0, 102));
    plug2 = addSprite("plug2", "plug.png", hidden(plugHome2, 24, 103));
    plug3 = addSprite("plug3", "plug.png", hidden(plugHome3, 0, 104));
    plug4 = addSprite("plug4", "plug.png", hidden(plugHome4, -15, 105));
    blueWireSet = addSprite("blueWireSet", "blueSet1.png", hidden({425, 562}, 0, 106, {0.5f, 1}));
    earthing = addSprite("earthing", "Arthing_Objact_On_Panle.png", hidden({130, 671}));
    earthingSet = addSprite("earthingSet", "Arthing_Objact.png", hidden({130, 671}));
    earthingTarget = addSprite("earthingTarget", "Icon.png", hidden({319, 300}));
    sendScreenName(2);
    return true;
}

Sprite* Phase2_Electro::addPanelPicture(const char* name, const std::string& picture, int slot,
                                        float rotation, std::uint8_t opacity) {
    // The place is a share of the slot's size: in a slot of 200 by 160 the picture would sit at
    // (120, 88).
    const Size box = playArea->panelSlots[slot]->contentSize();
    Sprite* icon = addPanelIcon(name, picture, slot, {0.6f * box.width, 0.55f * box.height});
    icon->setRotation(rotation);
    icon->setOpacity(opacity);
    return icon;
}

// The gates form a chain through the done flags: switch, first can, second can, pan, pendulum,
// green wire, blue wire, foil, green plug, switch again, earthing, blue plug and at last the first
// can once more. When a step is added, both its own flag and the gate of the step after it have to
// change, or the chain stops there.
void Phase2_Electro::buildTables() {
    voices = {
        {1, {"switch it on and leave it for some time.mp3"}},
        {2, {"place a soda cane on the television.mp3"}},
        {3, {"place another soda kane on the television.mp3"}},
        {4, {"place a plastic pan on the soda kane.mp3"}},
        {5, {"take a pendulum and place it on the pan.mp3"}},
        {6, {"take a wire and attach to the soda kane.mp3"}},
        {7, {"take another wire and attach to the second soda kane.mp3"}},
        {8, {"take an alluminium foil and place it on screen of the television.mp3"}},
        {9, {"take a green wire.mp3"}},
        {12, {"take a wire.mp3"}},
        {13, {"Joint sound.mp3", "let's do a new experiment .mp3"}},
        {14, {"Joint sound.mp3"}},
    };

    // In test order: the first rule whose box holds the finger and whose gate is open.
    pickRules = {
        {.box = tvSwitch, .gate = [this] { return tvOn == 0; }, .onPick = [this] { switchTapped(); }},
        {.box = can1PickArea,
         .gate = [this] { return can1Placed == 0 && tvOn == 1; },
         .held = {can1},
         .panelPicture = panelCan1,
         .pickOffset = {15, 50},
         .ring = Vec2{490, 488},
         .log = "Bottal 1 Select.",
         .holding = &holdingCan1,
         .returnItem = 1,
         .target = can1Target,
         .onDrop =
             [this] {
                 // The cans come to rest at x = 502 and 617, 115 units apart at the same height of
                 // 534. The pan is laid across them and the pendulum later swings in the gap.
                 canLanded(can1, {502, 534}, panelCan1, panelCan2, {490, 527}, 3);
             }},
        {.box = can2PickArea,
         .gate = [this] { return can2Placed == 0 && can1Placed == 1; },
         .held = {can2},
         .panelPicture = panelCan2,
         .pickOffset = {15, 50},
         .ring = Vec2{605, 485},
         .log = "Bottal 2 Select.",
         .holding = &holdingCan2,
         .returnItem = 2,
         .target = can2Target,
         .onDrop =
             [this] {
                 canLanded(can2, {617, 534}, panelCan2, panelPan, {605, 525}, 4);
             }},
        {.box = panPickArea,
         .gate = [this] { return panPlaced == 0 && can2Placed == 1; },
         .held = {pan},
         .panelPicture = panelPan,
         .pickOffset = {45, 0},
         .ring = Vec2{551, 578},
         .log = "Pen is Select.",
         .holding = &holdingPan,
         .returnItem = 3,
         .target = panTarget,
         .onDrop = [this] { panLanded(); }},
        {.box = pendulumPickArea,
         .gate = [this] { return pendulumPlaced == 0 && panPlaced == 1 && !pendulumDropped; },
         .held = {pendulum},
         .panelPicture = panelPendulum,
         .pickOffset = {0, 38},
         .moveOffset = Vec2{0, 90},
         .ring = Vec2{551, 579},
         .log = "Stick is select.",
         .holding = &holdingPendulum,
         .returnItem = 4,
         .target = panTarget,
         .onDrop = [this] { pendulumLanded(); }},
        {.box = greenWirePickArea,
         .gate = [this] { return greenWirePlaced == 0 && pendulumPlaced == 1; },
         .held = {greenWire},
         .panelPicture = panelGreenWire,
         .pickOffset = {0, 70},
         .pop = 0.8f,
         .ring = Vec2{622, 586},
         .log = "green wire is select.",
         .holding = &holdingGreenWire,
         .returnItem = 5,
         .target = can2Target,
         .onPick = [this] { greenWireSet->setRotation(-15); },
         .whileHeld =
             [this] {
                 // The set wire and its plugs follow the finger while still hidden, so
                 // greenWireLanded can show them where the carried picture was. For a finger at
                 // (600, 500) the plugs wait at (582, 440) and (649, 300). Without this they would
                 // slide in from their old places.
                 plug1->setPosition(touchPoint + Vec2{-18, -60});
                 greenWireSet->setPosition(touchPoint);
                 plug2->setPosition(touchPoint + Vec2{49, -200});
             },
         .onDrop = [this] { greenWireLanded(); }},
        {.box = blueWirePickArea,
         .gate = [this] { return blueWirePlaced == 0 && greenWirePlaced == 1; },
         .held = {blueWire},
         .panelPicture = panelBlueWire,
         .pickOffset = {0, 70},
         .pop = 0.8f,
         .ring = Vec2{472, 582},
         .log = "blue wire is select.",
         .holding = &holdingBlueWire,
         .returnItem = 6,
         .target = can1Target,
         .whileHeld =
             [this] {
                 // The same for the blue wire, with offsets of its own: for a finger at (492, 542)
                 // the plugs are at (529, 482) and (480, 345).
                 plug3->setPosition(touchPoint + Vec2{37, -60});
                 blueWireSet->setPosition(touchPoint);
                 plug4->setPosition(touchPoint + Vec2{-12, -197});
             },
         .onDrop = [this] { blueWireLanded(); }},
        {.box = foilPickArea,
         .gate = [this] { return foilPlaced == 0 && blueWirePlaced == 1; },
         .held = {foil},
         .panelPicture = panelFoil,
         .pickOffset = {0, 60},
         .pop = 0.8f,
         .ring = Vec2{559, 374},
         .log = "Foil is select.",
         .holding = &holdingFoil,
         .returnItem = 7,
         .target = foilTarget,
         .onPick = [this] { foil->setScale(1.0f); },
         .onDrop = [this] { foilLanded(); }},
        {.box = plug2,
         .gate = [this] { return greenPlugged == 0 && foilPlaced == 1; },
         .log = "Green Plug is select.",
         .onPick = [this] { greenPlugTapped(); }},
        {.box = earthing,
         .gate = [this] { return earthingPlaced == 0 && tvSwitchedOff == 1; },
         .held = {earthing},
         .panelPicture = panelEarthing,
         .pickOffset = {0, 45},
         .ring = Vec2{299, 263},
         .log = "Arthing is select.",
         .holding = &holdingEarthing,
         .returnItem = 8,
         .target = earthingTarget,
         .returnTo = Vec2{130, 671},
         .onPick = [this] { earthing->setScale(1.0f); },
         .whileHeld =
             [this] {
                 // Keeps the hidden final picture near the finger, so the exchange in
                 // earthingLanded shows no jump across the screen.
                 earthingSet->setPosition(touchPoint + Vec2{20, 45});
             },
         .onDrop = [this] { earthingLanded(); }},
        {.box = plug4,
         .gate = [this] { return bluePlugged == 0 && earthingPlaced == 1; },
         .onPick = [this] { bluePlugTapped(); }},
        // Only once the blue plug has come to rest on the earthing rod.
        {.box = can1,
         .gate = [this] { return finished == 0 && bluePlugged == 1 && plug4->numberOfRunningActions() == 0; },
         .onPick = [this] { finalCanTapped(); }},
    };
}

// --- touches --------------------------------------------------------------------------------------

void Phase2_Electro::onTouchesBegan(const std::vector<Touch*>& touches) {
    unschedule(&Phase2_Electro::idealSound);
    ExperimentLayer::onTouchesBegan(touches);
}

void Phase2_Electro::onTouchesEnded(const std::vector<Touch*>& touches) {
    ExperimentLayer::onTouchesEnded(touches);
    // finalCanTapped sets finished and stops this timer, and the lift that follows must not start
    // it again.
    if (finished == 0) schedule(&Phase2_Electro::idealSound, 5);
    engine::log("============================================");
    engine::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
    engine::log("ccp(POSX*%2.0f+I5_Height,POSY*%2.0f)", touchPoint.x, touchPoint.y);
    engine::log("============================================");
}

// --- stages ---------------------------------------------------------------------------------------

void Phase2_Electro::wanted(Sprite* panelPicture) {
    // Lights a panel picture that was dimmed to 150 and lets it pulse as the next thing to take.
    // The picture must exist already: those of the wires and the foil are made in setWireLeftSide.
    panelPicture->setOpacity(255);
    pulse(panelPicture, 1.05f);
}

// The switch grows to 1.2 of its height and returns to 1.0 within 0.4 s. Both callers stop its
// actions first, since a pulse still running would set the scale at the same time.
void Phase2_Electro::pressSwitch(const char* picture) {
    tvSwitch->setPicture(picture);
    tvSwitch->runAction(
        Sequence::create(ScaleTo::create(0.2f, 1.0f, 1.2f), ScaleTo::create(0.2f, 1.0f, 1.0f)));
}

void Phase2_Electro::jointTap() {
    SoundPlayer& sound = Director::instance().sound();
    // Silences what is playing, a voice-over included, so the tap is heard alone. It has to come
    // before the tap, which it would otherwise cut off.
    sound.stopAllEffects();
    sound.playEffect(kJointTap);
}

// Serves both taps on the switch. Its rule is open while tvOn is 0, so tvOn tells whether the
// switch has been dealt with rather than whether the picture is on: greenPlugTapped sets it to 0
// with the set still running, and the second tap sets it to 1 while turning the set off.
void Phase2_Electro::switchTapped() {
    settingPanel->SettingPenalHide();
    SoundPlayer& sound = Director::instance().sound();
    // tvWasOn tells the two taps apart: false on the first, which turns the set on, and true on
    // the second, which turns it off.
    if (!tvWasOn) {
        tvOn = 1;
        tvWasOn = true;
        tvSwitch->stopAllActions();
        wanted(panelCan1);
        voiceAfter(2, 1.5f);
        sound.stopAllEffects();
        sound.playEffect("switch on.mp3");
        sound.playEffect("Tap.mp3");
        pressSwitch("TvSwitchon.png");
        // Runs without end, through all the placing steps, until the second tap on the switch
        // stops it.
        tvScreen->runAction(RepeatForever::create(Animate::create(tvScreenAnimation)));
        hintOverlay->HideRoundHint();
        burst({545, 233}, 0);
        return;
    }
    // Off again once the foil has been charged for a while: now the set is earthed.
    tvOn = 1;
    // Opens the gate of the earthing; its panel picture follows 0.5 s later from setArthing.
    tvSwitchedOff = 1;
    tvWasOn = false;
    tvSwitch->stopAllActions();
    sound.playEffect("Tap.mp3");
    // The endless animation must stop before the picture is changed, or its next frame would
    // replace the dark screen.
    tvScreen->stopAllActions();
    tvScreen->setPicture("TVscreen_off.png");
    pressSwitch("TvSwitchoff.png");
    scheduleOnce(&Phase2_Electro::setArthing, 0.5f);
    hintOverlay->HideRoundHint();
    burst({545, 233}, 0);
}

// Shared by both cans; comparing the pointer with can1 chooses which done flag is set. For the
// first can that is can1Placed, which opens the gate of the second, lights panelCan2 and brings
// voice 3.
void Phase2_Electro::canLanded(Sprite* can, Vec2 place, Sprite* panelDone, Sprite* panelNext, Vec2 burstAt,
                               int nextVoice) {
    panelDone->stopAllActions();
    wanted(panelNext);
    (can == can1 ? can1Placed : can2Placed) = 1;
    can->setPicture("canShadowNW.png");
    // The drop happens where the finger met the marker, so the can still has to travel the last
    // bit; it falls into its exact place with a bounce.
    can->runAction(Ease::create(Easing::BounceOut, MoveTo::create(0.3f, place)));
    hintOverlay->HideRoundHint();
    burst(burstAt, 0);
    voiceAfter(nextVoice, 1.5f);
    jointTap();
}

void Phase2_Electro::panLanded() {
    panelPan->stopAllActions();
    wanted(panelPendulum);
    panPlaced = 1;
    // The pan is first lifted to y = 610 and then set down 26 units lower on the cans, 0.6 s in
    // all. The burst below waits 0.5 s so that it appears as the pan settles.
    pan->runAction(Sequence::create(MoveTo::create(0.3f, {548, 610}), backOutTo({548, 584})));
    hintOverlay->HideRoundHint();
    burst({551, 580}, 0.5f);
    voiceAfter(5, 1.5f);
    jointTap();
}

void Phase2_Electro::pendulumLanded() {
    panelPendulum->stopAllActions();
    // Two flags divide this step. pendulumDropped closes the pendulum's own gate at once, while
    // pendulumPlaced, which opens the green wire, follows after 2.5 s. With the second alone, the
    // pendulum could be picked up again in between.
    pendulumDropped = true;
    // It snaps to the pan in 0.3 s and then makes three small jumps, 5 units high, within 1 s.
    // That is over well before the wires arrive at 2.5 s.
    pendulum->runAction(Sequence::create(backOutTo({554, 583}), JumpTo::create(1.0f, {554, 593}, 5, 3)));
    playArea->panel_selection_out(4);
    scheduleOnce(&Phase2_Electro::setWireLeftSide, 2.5f);
    burst({553, 543}, 0.2f);
    voiceAfter(6, 2.5f);
    jointTap();
    hintOverlay->HideRoundHint();
}

void Phase2_Electro::setWireLeftSide(float) {
    // From here the green wire can be taken; its panel picture is made in this same call, so no
    // touch can come between the two.
    pendulumPlaced = 1;
    playArea->panel_selection_in(3);
    // The second panel has three items, made now because the slots held the cans, the pan and the
    // pendulum before. Just the green wire starts lit; the blue wire and the foil are lit by the
    // landings before them.
    panelGreenWire = addPanelPicture("panelGreenWire", "greenBtn.png", 1, 30, 255);
    pulse(panelGreenWire, 1.05f);
    panelBlueWire = addPanelPicture("panelBlueWire", "blueBtn.png", 2, 30, 150);
    panelFoil = addPanelPicture("panelFoil", "foil.png", 3, -7, 150);
}

void Phase2_Electro::greenWireLanded() {
    panelGreenWire->stopAllActions();
    wanted(panelBlueWire);
    // The carried picture is exchanged for three separate sprites, because later steps move the
    // plugs and stretch the wire independently. The wire is raised first and its plugs after it.
    for (Sprite* s : {greenWireSet, plug1, plug2}) {
        s->setVisible(true);
        bringToFront(s);
    }
    greenWire->setVisible(false);
    greenWirePlaced = 1;
    greenWireSet->runAction(backOutTo({637, 668}));
    plug1->runAction(backOutTo({619, 607}));
    // This end hangs free at (686, 468) and is itself the box of a later rule: the child taps it
    // once the foil is on the screen.
    plug2->runAction(backOutTo({686, 468}));
    hintOverlay->HideRoundHint();
    burst({621, 586}, 0.2f);
    voiceAfter(7, 1.5f);
    jointTap();
}

void Phase2_Electro::blueWireLanded() {
    panelBlueWire->stopAllActions();
    wanted(panelFoil);
    for (Sprite* s : {blueWireSet, plug3, plug4}) {
        s->setVisible(true);
        bringToFront(s);
    }
    blueWire->setVisible(false);
    blueWirePlaced = 1;
    blueWireSet->runAction(backOutTo({432, 666}));
    plug3->runAction(backOutTo({469, 606}));
    // The lower plug stays loose at (420, 469) until the earthing stands; then a tap on it starts
    // bluePlugTapped.
    plug4->runAction(backOutTo({420, 469}));
    hintOverlay->HideRoundHint();
    burst({474, 587}, 0.2f);
    voiceAfter(8, 1.5f);
    jointTap();
}

void Phase2_Electro::foilLanded() {
    panelFoil->stopAllActions();
    // The next thing to touch is on the table, not in the panel, so the plug itself pulses and the
    // panel can slide out.
    pulse(plug2, 1.1f);
    foilPlaced = 1;
    foil->runAction(backOutTo({555, 378}));
    playArea->panel_selection_out(3);
    hintOverlay->RoundHint({689, 462}, 0.1f);
    burst({549, 376}, 0);
    voiceAfter(9, 1.5f);
    SoundPlayer& sound = Director::instance().sound();
    sound.stopAllEffects();
    sound.playEffect("foil put tap.mp3");
}

void Phase2_Electro::greenPlugTapped() {
    settingPanel->SettingPenalHide();
    plug2->stopAllActions();
    pulse(tvSwitch, 1.05f);
    greenPlugged = 1;
    for (Sprite* s : {greenWireSet, plug1, plug2})
        bringToFront(s);
    // Opens the switch rule again while the set is still running; tvWasOn is still true, so the
    // next tap turns it off.
    tvOn = 0;
    SoundPlayer& sound = Director::instance().sound();
    sound.playEffect("Tap.mp3");
    // Wire and plugs move for the same 0.5 s, so they stay together: the wire lengthens to 1.15 of
    // its height while its lower plug goes from (686, 468) to (664, 438).
    greenWireSet->runAction(withTurn(ScaleTo::create(0.5f, 1.0f, 1.15f)));
    plug1->runAction(withTurn(MoveTo::create(0.5f, plug1->position() + Vec2{-8, 0})));
    plug2->runAction(withTurn(MoveTo::create(0.5f, plug2->position() + Vec2{-22, -30})));
    // The set charges while the clock runs; it swallows every touch until it has gone.
    ClockAnimation* clock = ClockAnimation::create();
    clock->setName("clock");
    clock->StartClockAnimation(1);
    addChild(clock);
    hintOverlay->RoundHint({544, 221}, 0.1f);
    burst({676, 447}, 0);
    sound.stopAllEffects();
    voiceIndex = 14;
    // The clock sound loops, so it is started after stopAllEffects, which would otherwise end it
    // at once.
    sound.playEffect("Time clock.mp3", true);
    scheduleOnce(&ExperimentLayer::setAudioSound, 1.6f);
}

void Phase2_Electro::setArthing(float) {
    // This panel has a single item. It is lit and pulsing from the start, as nothing else has to
    // be done before it.
    playArea->panel_selection_in(1);
    panelEarthing = addPanelPicture("panelEarthing", "Arthing_Objact_On_Panle.png", 1, 0, 255);
    pulse(panelEarthing, 1.05f);
    panelFoil->stopAllActions();
}

void Phase2_Electro::earthingLanded() {
    pulse(plug4, 1.1f);
    earthingPlaced = 1;
    earthing->setVisible(false);
    // The picture for the table takes over from the carried one. It has followed the finger in the
    // rule's whileHeld, so its slide to (321, 299) starts from there.
    earthingSet->setVisible(true);
    earthingSet->runAction(backOutTo({321, 299}));
    playArea->panel_selection_out(1);
    hintOverlay->RoundHint({424, 464}, 0.1f);
    burst({299, 305}, 0.1f);
    voiceAfter(12, 1.5f);
    jointTap();
}

void Phase2_Electro::bluePlugTapped() {
    settingPanel->SettingPenalHide();
    // Needed for more than looks: the last rule waits until plug4 has no running action, and a
    // pulse left on it would keep that gate shut.
    plug4->stopAllActions();
    pulse(can1, 0.98f);
    bluePlugged = 1;
    for (Sprite* s : {blueWireSet, plug3, plug4})
        bringToFront(s);
    // The wire stretches down to the earthing rod in two moves.
    blueWireSet->runAction(Spawn::create(ScaleTo::create(0.5f, 1.0f, 1.5f), RotateTo::create(0.5f, 11),
                                         MoveTo::create(0.5f, {445, 695})));
    // Actions on one sprite run side by side, so the second stage begins with a 0.5 s delay to
    // start where the first ends. The height goes from 1.0 to 1.5 and then to 2.13, and the whole
    // takes 1.3 s.
    blueWireSet->runAction(Sequence::create(
        DelayTime::create(0.5f), Spawn::create(ScaleTo::create(0.8f, 1.0f, 2.13f), RotateTo::create(0.8f, 23),
                                               MoveTo::create(0.8f, {468, 710}))));
    plug4->runAction(MoveTo::create(0.5f, {383, 409}));
    // Keeps the same timing as the wire, so the plug stays at its lower end and arrives at (300,
    // 341) after 1.3 s.
    plug4->runAction(Sequence::create(DelayTime::create(0.5f), Spawn::create(MoveTo::create(0.8f, {300, 341}),
                                                                             RotateTo::create(0.8f, 10))));
    hintOverlay->RoundHint({492, 525}, 3.0f);
    // The delay equals the 0.5 s and 0.8 s of the two moves, so the burst comes as the plug
    // touches the rod.
    burst({300, 316}, 1.3f);
    voiceAfter(13, 1.5f);
    SoundPlayer& sound = Director::instance().sound();
    sound.stopAllEffects();
    sound.playEffect("Tap.mp3");
}

void Phase2_Electro::finalCanTapped() {
    settingPanel->SettingPenalHide();
    can1->setScale(1.0f);
    // Ends the pulse that bluePlugTapped gave the can; the scale is set to 1.0 because the pulse
    // may have been at another size.
    can1->stopAllActions();
    // Closes the last rule, so a second tap can't start the swing and the conclusion again, and
    // keeps the next lift from restarting the timer.
    finished = 1;
    Director::instance().sound().playEffect("PENDULUM.mp3", true);
    unschedule(&Phase2_Electro::idealSound);
    // The can moves 8 units to the right of its resting place at x = 502, towards the pendulum,
    // and the plug on it leans along in the same 0.3 s.
    can1->runAction(MoveTo::create(0.3f, {510, 534}));
    plug3->runAction(RotateTo::create(0.3f, -8));
    // The charged cap swings from can to can, hanging from its top.
    pendulum->runAction(
        RepeatForever::create(Sequence::create(RotateTo::create(0.2f, 13), RotateTo::create(0.2f, -13))));
    particleOverlay->ResetParticle(true, {539, 381}, 0);
    // Leaves 2 s to watch the swing and the celebration before the conclusion opens.
    scheduleOnce(&Phase2_Electro::call_con, 2.0f);
    hintOverlay->HideRoundHint();
}

// --- voices and completion ----------------------------------------------------------------------

void Phase2_Electro::setAudioSound(float dt) {
    // Stopping and starting the timer makes its 5 s count from the latest voice-over, not from
    // some earlier touch.
    unschedule(&Phase2_Electro::idealSound);
    schedule(&Phase2_Electro::idealSound, 5);
    ExperimentLayer::setAudioSound(dt);
}

void Phase2_Electro::idealSound(float) {}

void Phase2_Electro::call_con(float) {
    // finalCanTapped has stopped this timer already, but a voice-over still due at that moment can
    // start it again through setAudioSound. Voice 13, for example, comes 1.5 s after the tap on
    // the blue plug, while the can may be tapped after 1.3 s.
    unschedule(&Phase2_Electro::idealSound);
    openConclusion(2);
}
