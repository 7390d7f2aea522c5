// What every experiment scene shares, written once: the overlays, the touch prologue, the
// waiting steps read from the experiment's table, and the moves a child makes with the items
// (take from the panel, carry, drop on the target, or let go and see it go back).
#include "ExperimentLayer.h"

#include "TouchPointLayer.h"

#include "ConclusionPopup.h"
#include "Globals.h"
#include "HintAnimation.h"
#include "LevelScreen.h"
#include "ParticleSetup.h"
#include "PlayAreaBG.h"
#include "SettingPanal.h"

#include "engine/Actions.h"
#include "engine/Composite.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"
#include "engine/Store.h"
#include "engine/Touch.h"

using namespace engine;

// --- building ------------------------------------------------------------------------------------

void ExperimentLayer::addSettingPanel(int z) {
    settingPanel = SettingPanal::create();
    settingPanel->setName("settingPanel");
    addChild(settingPanel, z);
}

void ExperimentLayer::addParticleOverlay(int z) {
    particleOverlay = ParticleSetup::create();
    particleOverlay->setName("particleOverlay");
    addChild(particleOverlay, z);
}

void ExperimentLayer::addHintOverlay(int z) {
    hintOverlay = HintAnimation::create();
    hintOverlay->setName("hintOverlay");
    addChild(hintOverlay, z);
}

void ExperimentLayer::addPlayArea() {
    playArea = PlayAreaBG::createUnbuilt();
    playArea->setName("playArea");
    addChild(playArea, 0);
    playArea->set_bg();
}

Sprite* ExperimentLayer::addMarker(const char* name, Vec2 position, float scale, int z) {
    Sprite* marker =
        addSprite(name, "_0001_pink-bubble.png", {.position = position, .scale = {scale, scale}, .z = z});
    marker->setVisible(false);
    return marker;
}

void ExperimentLayer::place(const char* name, Node* node, const Placement& p, Node* parent) {
    node->setName(name);
    node->setPosition(p.position);
    node->setScale(p.scale.x, p.scale.y);
    node->setAnchorPoint(p.anchor);
    node->setOpacity(p.opacity);
    (parent ? parent : this)->addChild(node, p.z);
}

Sprite* ExperimentLayer::addSprite(const char* name, const std::string& picture, const Placement& p,
                                   Node* parent) {
    return addMember(name, Sprite::create(picture), p, parent);
}

Sprite* ExperimentLayer::addPanelIcon(const char* name, const std::string& picture, int slot, Vec2 inSlot) {
    return addSprite(name, picture, {.position = inSlot, .z = 2}, playArea->panelSlots[slot]);
}

// --- the waiting-step table ---------------------------------------------------------------------

void ExperimentLayer::check_Phases(float) {
    setTouchEnabled(true);
    if (touchAllowed != 1) return;
    showWaitingStep();
}

void ExperimentLayer::showWaitingStep() {
    for (const WaitingStep& row : stepTable) {
        if (row.step != stepCounter) continue;
        for (const Opacity& o : row.opacities)
            o.node->setOpacity(o.value);
        for (const Pulse& p : row.pulses)
            pulse(p.node, p.scale, p.rest);
        if (row.marker) targetMarker->setPosition(*row.marker);
        if (row.hint) row.hint();
        if (!row.voice.empty()) Director::instance().sound().playEffect(row.voice);
        return;
    }
}

// --- touches ----------------------------------------------------------------------------------

void ExperimentLayer::readTouchPoint(const std::vector<Touch*>& touches) {
    touchPoint = touchPointIn(*this, touches, touchPoint);
}

void ExperimentLayer::onTouchesBegan(const std::vector<Touch*>& touches) {
    readTouchPoint(touches);
    playArea->idealSound_stop();
    if (touchAllowed != 1) return;
    onStepTouchBegan();
}

void ExperimentLayer::onTouchesMoved(const std::vector<Touch*>& touches) {
    readTouchPoint(touches);
    engine::log("posx== %3.0f and posy== %3.0f", touchPoint.x, touchPoint.y);
    if (touchAllowed != 1) return;
    onStepTouchMoved();
}

void ExperimentLayer::onTouchesEnded(const std::vector<Touch*>& touches) {
    readTouchPoint(touches);
    settingPanel->SettingPenalShow();
    playArea->idealSound(5);
    if (touchAllowed != 1) return;
    onStepTouchEnded();
}

void ExperimentLayer::keyBackClicked() {
    leaveToLevelScreen();
}

// --- choreography -------------------------------------------------------------------------------

void ExperimentLayer::pulse(Node* node, float scale, float rest) {
    // A node pulses one way at a time: a second pulse on top of a running one (an item picked
    // up and let go without moving) would make the two fight over its scale.
    constexpr int kPulseTag = 0x9015e;
    node->stopActionByTag(kPulseTag);
    node->runAction(RepeatForever::create(
                        Sequence::create(ScaleTo::create(0.5f, scale), ScaleTo::create(0.5f, rest))))
        ->setTag(kPulseTag);
}

void ExperimentLayer::pop(Node* node, float first, float second) {
    node->runAction(Sequence::create(ScaleTo::create(0.2f, first), ScaleTo::create(0.2f, second)));
}

bool ExperimentLayer::slotHit(int slot) const {
    return hits(playArea->panelSlots[slot]);
}

bool ExperimentLayer::hits(const Node* node) const {
    return node->boundingBox().contains(touchPoint);
}

void ExperimentLayer::pickUp(std::initializer_list<Node*> held, Node* icon, Vec2 place, float popFirst,
                             float popSecond, Vec2 dropZone) {
    settingPanel->SettingPenalHide();
    Director::instance().sound().playEffect("Tap.mp3");
    for (Node* n : held) {
        n->setPosition(place);
        n->setOpacity(255);
    }
    icon->setOpacity(0);
    for (Node* n : held)
        pop(n, popFirst, popSecond);
    hintOverlay->RoundHint(dropZone, 0.1f);
    stepCounter += 1;
}

void ExperimentLayer::follow(std::initializer_list<Node*> held) {
    for (Node* n : held)
        n->setPosition(touchPoint);
}

bool ExperimentLayer::meetsTarget(std::initializer_list<Node*> held, const Node* marker) const {
    const Rect zone = (marker ? marker : targetMarker)->boundingBox();
    for (Node* n : held)
        if (!n->boundingBox().intersects(zone)) return false;
    return held.size() > 0;
}

void ExperimentLayer::returnToPanel(std::initializer_list<Node*> held, Node* icon, Vec2 place) {
    for (Node* n : held)
        n->runAction(Sequence::create(MoveTo::create(0.2f, place), FadeTo::create(0, 0)));
    icon->runAction(Sequence::create(DelayTime::create(0.2f), FadeTo::create(0, 255)));
    hintOverlay->HideRoundHint();
    stepCounter -= 1;
}

void ExperimentLayer::snapInto(Node* node, Vec2 place) {
    node->runAction(Spawn::create(Ease::create(Easing::BounceOut, MoveTo::create(0.4f, place)),
                                  ScaleTo::create(0.4f, 1.0f)));
}

void ExperimentLayer::slideBack(Node* node, Vec2 rest, float seconds) {
    node->runAction(Ease::create(Easing::SineOut, MoveTo::create(seconds, rest)));
}

void ExperimentLayer::landed() {
    settingPanel->SettingPenalShow();
    hintOverlay->HideRoundHint();
}

void ExperimentLayer::burst(Vec2 point, float delay) {
    particleOverlay->ResetParticle(false, point, delay);
}

void ExperimentLayer::advanceTo(int step, float checkDelay) {
    stepCounter = step;
    setTouchEnabled(false);
    scheduleOnce(&ExperimentLayer::check_Phases, checkDelay);
}

void ExperimentLayer::leaveToLevelScreen() {
    if (backKeyStopsEffects) Director::instance().sound().stopAllEffects();
    Director::instance().replaceScene(LevelScreen::scene());
}

ConclusionPopup*& ExperimentLayer::conclusionOf(int level) {
    ConclusionPopup** globals[12] = {&con1, &con2, &con3, &con4,  &con5,  &con6,
                                     &con7, &con8, &con9, &con10, &con11, &con12};
    return *globals[level - 1];
}

void ExperimentLayer::openConclusion(int level, int popupZ) {
    Store& store = Director::instance().store();
    // Playing an earlier experiment again never takes progress back.
    if (store.getInt("levelNoSeq") <= level) store.setInt("levelNoSeq", level + 1);
    store.flush();

    ConclusionPopup* popup = ConclusionPopup::create();
    popup->setName("con" + std::to_string(level));
    conclusionOf(level) = popup;
    addChild(popup, popupZ);
    settingPanel->SettingPenalHide();
    popup->StartConclusion();
}
