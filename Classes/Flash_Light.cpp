// Experiment 7, the paper flashlight. Each step takes an item from its panel icon to the
// finger and drops it on the torch being built; after every drop touches rest for 0.5 s and
// the next voice follows. Every part's picture is drawn at one place, (530, 300), showing its
// own piece of the torch. The finished torch shines while it is pressed.
#include "Flash_Light.h"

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
// The drop points in the carry rows differ from this point, such as {700, 315} for the LED,
// because they mark where a piece lies on the torch, while its placed picture is centred here.
constexpr Vec2 kTorch{530, 300};
constexpr Vec2 kInIcon{135, 95};
constexpr Vec2 kHeldAbove{0, 50};
constexpr Vec2 kAtFinger{0, 0};
constexpr const char* kPutTap = "put tap.mp3";
constexpr const char* kTapeJoint = "duck tape joint.mp3";

// Grows in after a wait: the close-up of the finished torch and the night behind it.
std::unique_ptr<IntervalAction> comeUp() {
    // The wait and the two half-second scalings last 2.2 s together. The target node must start at
    // scale 0 for this to read as growing in, and each node needs an action of its own.
    return Sequence::create(DelayTime::create(1.2f), ScaleTo::create(0.5f, 1.1f),
                            ScaleTo::create(0.5f, 1.0f));
}
} // namespace

// Runs before main and puts the factory in table slot 6 (level 7 minus 1). Nothing refers to this
// object by name; constructing it is what makes the level available.
static const ExperimentRegistration registration{7, &Flash_Light::scene};

Flash_Light* Flash_Light::create() {
    return createAndInit<Flash_Light>();
}

Scene* Flash_Light::scene() {
    Scene* s = Scene::create();
    s->addChild(create());
    return s;
}

bool Flash_Light::init() {
    stepCounter = 0;
    if (!Layer::init()) return false;
    backKeyStopsEffects = false;
    setKeypadEnabled(true);
    // GameApplication reads this on return to the foreground: with 10 and Music at 0 the music
    // volume goes to 0, otherwise to 0.2.
    var_which_class = 10;
    addSettingPanel(100000);
    setTouchEnabled(true);
    // The lab is built after the overlays, so the experiment's own name is sent first.
    playArea = addMember("playArea", PlayAreaBG::createUnbuilt(), {.position = {0, 0}});
    sendScreenName(7);
    addHintOverlay(600);
    addParticleOverlay(1001);
    // The play area was added unbuilt and is built here. The icons below become children of its
    // panelSlots, so they are created after this call.
    playArea->set_bg();
    playArea->panel_selection_in(4);

    // The slot is the icon's parent, which is why one position, kInIcon, serves all four slots.
    const auto icon = [this](const char* name, const char* picture, int slot, int z, Vec2 scale,
                             std::uint8_t opacity) {
        return addSprite(name, picture, {.position = kInIcon, .scale = scale, .z = z, .opacity = opacity},
                         playArea->panelSlots[slot]);
    };
    // Pieces that are not in use yet wait at scale 0 and appear when a later step sets their scale
    // to 1. The beam and the marker use the visible flag instead.
    const Vec2 shown{1, 1}, gone{0, 0};
    // Full opacity marks the icon wanted now; the others wait at 150 until wanted() raises them.
    // Slots 1 and 2 each hold two icons: the wire and the second tape stay at scale 0 until
    // penal_in, when the cell icons are finished with.
    panelCells1 = icon("panelCells1", "btn_cell_p7.png", 1, 3, shown, 255);
    panelCells2 = icon("panelCells2", "btn_cell_p7.png", 2, 2, shown, 150);
    panelTape = icon("panelTape", "btn_duct-tape_p7.png", 3, 2, shown, 150);
    panelLed = icon("panelLed", "btn_LED_p7.png", 4, 2, shown, 150);
    panelWire = icon("panelWire", "btn_wire_p7.png", 1, 2, gone, 150);
    panelTape2 = icon("panelTape2", "btn_duct-tape_p7.png", 2, 2, gone, 150);

    const auto onBench = [this](const char* name, const char* picture, Vec2 at, int z, Vec2 scale) {
        return addSprite(name, picture, {.position = at, .scale = scale, .z = z});
    };
    // One picture serves both cell carries, and tapeInHand serves all four tape carries, so each
    // drop hides it and the next hold brings it back.
    cellsInHand = onBench("cellsInHand", "cell_p7.png", {128, 665}, 4, gone);
    tapeInHand = onBench("tapeInHand", "piece-of-tape_p7.png", {128, 500}, 4, gone);
    paper = onBench("paper", "white_paper_p7.png", {540, -350}, 3, shown);
    led = onBench("led", "led_p7.png", kTorch, 3, gone);
    ledInHand = onBench("ledInHand", "led_move.png", kTorch, 3, gone);
    anodeWire = onBench("anodeWire", "wire-2_p7.png", kTorch, 3, gone);
    cathodeWire = onBench("cathodeWire", "wire-1_p7.png", kTorch, 3, gone);
    shortWireInHand = onBench("shortWireInHand", "Small_wire.png", kTorch, 3, gone);
    // The z values build the torch in layers: cells at 4, their tape at 5, the paper roll at 10
    // over them, and the outer tapes at 11 on the roll. The night screen at 13 then covers the
    // bench, with the close-up at 15 and its beam at 16.
    cell1 = onBench("cell1", "cell-1_p7.png", kTorch, 4, gone);
    cell2 = onBench("cell2", "cell-2_p7.png", kTorch, 4, gone);
    tapeOnCell = onBench("tapeOnCell", "tape-on-cell_p7.png", kTorch, 5, gone);
    tape1 = onBench("tape1", "tape-1_p7.png", kTorch, 11, gone);
    tape2 = onBench("tape2", "tape-2_p7.png", kTorch, 11, gone);
    tape3 = onBench("tape3", "tape-3_p7.png", kTorch, 11, gone);
    paperRoll = onBench("paperRoll", "paper-roll_p7.png", kTorch, 10, gone);
    torchPopup = onBench("torchPopup", "popup_off_p7.png", {450, 300}, 15, gone);
    nightScreen = onBench("nightScreen", "popup_night-screen_p7.png", {512, 384}, 13, gone);
    torchBeam =
        addSprite("torchBeam", "popup_flair_p7.png", {.position = {940, 350}, .z = 16, .visible = false});
    // Not shown by this class; its position records the current target. A pick moves it to the
    // drop point, and the last ring and the particles take their place from it.
    targetMarker = addSprite("targetMarker", "Intersect.png", {.position = kTorch, .z = 5, .visible = false});
    paper->runAction(Ease::create(Easing::BackInOut, MoveTo::create(1.0f, {540, 300})));

    // The opening line about the sheet of paper starts now, and sound_call stops all effects, so
    // the first voice waits 2 s to let it be heard.
    scheduleOnce(&Flash_Light::sound_call, 2.0f);
    pulse(panelCells1, 1.1f);
    Director::instance().sound().playEffect("take a sheet of paper.mp3");
    return true;
}

// The rows copy the sprite pointers as they are at this moment, so the sprites must already be
// built; otherwise the rows would hold nulls.
void Flash_Light::buildTables() {
    // Keyed by stepCounter. Steps 2 and 17 have no row: the voice of step 0 already asks for both
    // cells, and that of step 15 covers the last two tapes.
    voices = {
        {0, {"take 2 pencil cells and put them together.mp3"}},
        {4, {"join them with the tap.mp3"}},
        {6, {"take a LED  bulb.mp3"}},
        {8, {"attach a piece of wire to the anode of the LED bulb.mp3"}},
        {10, {"connect the cathode of the LED bulb to the negative charge.mp3"}},
        {12, {"wrap the sheet of paper.mp3"}},
        {13, {"stick it with the tap.mp3"}},
        {15, {"stick the sheet of paper with the tap.mp3"}},
        {19, {"now connect the open end of wire to the positive charge.mp3"}},
    };

    // One row a carry, as the step table reads: the icon (and whether it shrinks away), the
    // picture in hand, the drop point, how it is held, the drop sound, where a release sends
    // it, and the drop's own part.
    const auto carry = [this](int step, Sprite* icon, bool hidesIcon, Sprite* inHand, Vec2 drop, Vec2 hold,
                              const char* sound, Vec2 back, std::function<void()> onDrop) {
        // The callbacks outlive this call, so they capture the drop point and the sprite by value.
        // whileHeld restores scale 1 because dropped() leaves a reused in-hand picture at 0.
        // slotPlace follows the icon's slot: y is 665, 505, 340 and 170 for slots 1 to 4.
        return Carry{.step = step,
                     .from = icon,
                     .taking = Taking::ToFinger,
                     .held = {inHand},
                     .icon = icon,
                     .slotPlace = back,
                     .hidesIcon = hidesIcon,
                     .ring = drop,
                     .ringDelay = 0,
                     .followOffset = hold,
                     .landing = Landing::None,
                     .sound = sound,
                     .burst = drop,
                     .burstDelay = 1.0f,
                     .then = Then::Own,
                     .onPick = [this, drop] { targetMarker->setPosition(drop); },
                     .whileHeld = [inHand] { inHand->setScale(1.0f); },
                     .onDrop = std::move(onDrop)};
    };
    // Steps run two apart from carry to carry, except from 10 to 13: step 12 is the touch on the
    // paper, and wrapThePaper moves on to 13 itself.
    carries = {
        carry(0, panelCells1, true, cellsInHand, {400, 315}, kAtFinger, kPutTap, {130, 665},
              [this] { dropped(cellsInHand, cell1, panelCells2); }),
        carry(2, panelCells2, true, cellsInHand, {570, 315}, kAtFinger, kPutTap, {130, 505},
              [this] {
                  // Puts the second cell behind the first, which stays at 4.
                  cell2->setZOrder(3);
                  dropped(cellsInHand, cell2, panelTape);
              }),
        carry(4, panelTape, true, tapeInHand, {485, 315}, kHeldAbove, kTapeJoint, {130, 340},
              [this] { dropped(tapeInHand, tapeOnCell, panelLed); }),
        // The anode wire's voice waits for the panel to go out and come back with the wires.
        carry(6, panelLed, true, ledInHand, {700, 315}, kHeldAbove, kPutTap, {130, 170},
              [this] {
                  scheduleOnce(&Flash_Light::sound_call, 4.0f);
                  scheduleOnce(&Flash_Light::penal_out, 0.1f);
                  scheduleOnce(&Flash_Light::penal_in, 3.5f);
                  // No next icon is passed, because the wire is still at scale 0; penal_in shows
                  // it and starts its pulse.
                  dropped(ledInHand, led, nullptr);
              }),
        // Both wires come from the one wire icon, which stays in sight.
        carry(8, panelWire, false, anodeWire, {700, 310}, kHeldAbove, kPutTap, {130, 665},
              [this] {
                  anodeWire->setZOrder(3);
                  // This wire is both the carried and the placed picture, so it has to be moved
                  // from the finger to the common place. The other carries swap to a second
                  // picture already standing there.
                  anodeWire->setPosition(kTorch);
                  dropped(anodeWire, anodeWire, panelWire);
              }),
        carry(10, panelWire, false, shortWireInHand, {700, 320}, kHeldAbove, kTapeJoint, {130, 665},
              [this] {
                  dropped(shortWireInHand, cathodeWire, nullptr);
                  // Both wires are now used. The icon stays in the panel, dimmed below the 150 of
                  // a waiting icon.
                  panelWire->setOpacity(100);
                  // Now the paper asks to be rolled round the cells.
                  paper->stopAllActions();
                  // Each pulse takes 1 s, so ten million of them last about 115 days, in effect
                  // until wrapThePaper stops them.
                  paper->runAction(Sequence::create(
                      DelayTime::create(0.5f), Repeat::create(Sequence::create(ScaleTo::create(0.5f, 1.05f),
                                                                               ScaleTo::create(0.5f, 1.0f)),
                                                              10000000)));
              }),
        carry(13, panelTape2, false, tapeInHand, {550, 315}, kHeldAbove, kTapeJoint, {130, 505},
              [this] { dropped(tapeInHand, tape2, panelTape2); }),
        carry(15, panelTape2, false, tapeInHand, {720, 315}, kHeldAbove, kTapeJoint, {130, 505},
              [this] {
                  dropped(tapeInHand, tape3, panelTape2);
                  targetMarker->setPosition({380, 315});
              }),
        carry(17, panelTape2, true, tapeInHand, {350, 315}, kHeldAbove, kTapeJoint, {130, 505},
              [this] {
                  dropped(tapeInHand, tape1, nullptr);
                  torchReady();
              }),
    };
}

// --- touches --------------------------------------------------------------------------------------

void Flash_Light::onTouchesBegan(const std::vector<Touch*>& touches) {
    // The step is logged after the base has handled the touch, so a change made there shows in the
    // log; onTouchesMoved logs before it.
    ExperimentLayer::onTouchesBegan(touches);
    engine::log("var_step=%d", stepCounter);
}

void Flash_Light::onTouchesMoved(const std::vector<Touch*>& touches) {
    engine::log("var_step=%d", stepCounter);
    ExperimentLayer::onTouchesMoved(touches);
}

void Flash_Light::onTouchesEnded(const std::vector<Touch*>& touches) {
    // The ring shows only while something is held.
    hintOverlay->HideRoundHint();
    // Comes after hiding the ring, because the last drop runs torchReady, which shows a new ring
    // that must stay.
    ExperimentLayer::onTouchesEnded(touches);
}

void Flash_Light::onStepTouchBegan() {
    // Steps 12 and 19 are plain touches on an object, not carries, so they are handled here and
    // have no row in the carry table.
    if (stepCounter == 12 && hits(paper)) {
        wrapThePaper();
    } else if (stepCounter == 19 && hits(torchPopup)) {
        settingPanel->SettingPenalHide();
        torchBeam->setVisible(true);
        torchPopup->setPicture("popup_on_p7.png");
        particleOverlay->ResetParticle(true, targetMarker->position(), 1.0f);
        // The release does not cancel this, so a short tap is enough to finish. The step stays at
        // 19, and the torch can be pressed again until call_con turns touches off.
        scheduleOnce(&Flash_Light::call_con, 3.0f);
        Director::instance().sound().playEffect("light on.mp3");
    }
}

// The torch shines only while it is pressed.
void Flash_Light::onStepTouchEnded() {
    if (stepCounter == 19 && hits(torchPopup)) {
        torchBeam->setVisible(false);
        torchPopup->setPicture("popup_off_p7.png");
    }
}

// --- stages ---------------------------------------------------------------------------------------

void Flash_Light::wanted(Node* icon) {
    icon->setOpacity(255);
    pulse(icon, 1.1f);
}

void Flash_Light::dropped(Node* inHand, Node* placed, Node* nextIcon) {
    setTouchEnabled(false);
    scheduleOnce(&Flash_Light::touchEnable, 0.5f);
    // The anode wire is passed as both arguments and must stay in sight, so it is not hidden.
    if (inHand != placed) inHand->setScale(0);
    placed->setScale(1.0f);
    pop(placed, 1.1f, 1.0f);
    // sound_call reads stepCounter when it fires, not now, so the voice is that of the step
    // reached by then.
    scheduleOnce(&Flash_Light::sound_call, 1.0f);
    if (nextIcon) wanted(nextIcon);
}

void Flash_Light::wrapThePaper() {
    settingPanel->SettingPenalHide();
    Director::instance().sound().playEffect("paper fold.mp3");
    stepCounter = 13;
    // The endless pulse must stop before the scale is set to 0, or its next ScaleTo would bring
    // the flat sheet back beside the roll.
    paper->stopAllActions();
    paper->setScale(0);
    paperRoll->setScale(1.0f);
    wanted(panelTape2);
    scheduleOnce(&Flash_Light::sound_call, 1.0f);
}

void Flash_Light::torchReady() {
    // The panel starts to leave at 0.5 s, ahead of the close-up, which begins to grow at 1.2 s.
    scheduleOnce(&Flash_Light::penal_out, 0.5f);
    torchPopup->runAction(comeUp());
    nightScreen->runAction(comeUp());
    // Must precede the ring, which is placed at the marker; the particles of the lit torch later
    // use the same point.
    targetMarker->setPosition({220, 315});
    hintOverlay->RoundHint(targetMarker->position(), 1.0f);
}

// --- timers and completion ------------------------------------------------------------------------

void Flash_Light::sound_call(float) {
    playVoice(stepCounter);
}

void Flash_Light::touchEnable(float) {
    setTouchEnabled(true);
}

void Flash_Light::penal_out(float) {
    playArea->panel_selection_out(4);
}

void Flash_Light::penal_in(float) {
    // Both icons are revealed just before the panel slides in. The tape keeps its opacity of 150,
    // as it is not wanted until the paper is wrapped.
    panelTape2->setScale(1.0f);
    panelWire->setOpacity(255);
    panelWire->setScale(1.0f);
    pulse(panelWire, 1.1f);
    playArea->panel_selection_in(2);
}

void Flash_Light::call_con(float) {
    // Keeps the torch from being pressed again once the conclusion opens.
    setTouchEnabled(false);
    openConclusion(7);
}
