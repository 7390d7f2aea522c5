// What every experiment scene shares, written once: the overlays, the touch prologue, the
// waiting steps read from the experiment's table, and the moves a child makes with the items
// (take from the panel, carry, drop on the target, or let go and see it go back).
#include "ExperimentLayer.h"

#include "TouchPointLayer.h"

#include "ConclusionPopup.h"
#include "ExperimentRegistry.h"
#include "Globals.h"
#include "GoogleAnalytics.h"
#include "HintAnimation.h"
#include "LevelScreen.h"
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
    // The play area is created empty, then named and added, and set_bg runs only once it has its
    // place in the layer.
    playArea = PlayAreaBG::createUnbuilt();
    playArea->setName("playArea");
    addChild(playArea, 0);
    playArea->set_bg();
}

// The bubble picture is never shown: a marker serves through its bounding box, so scale sets how
// large the drop zone is.
Sprite* ExperimentLayer::addMarker(const char* name, Vec2 position, float scale, int z) {
    Sprite* marker =
        addSprite(name, "_0001_pink-bubble.png", {.position = position, .scale = {scale, scale}, .z = z});
    marker->setVisible(false);
    return marker;
}

// Without a parent the node goes into this layer. The tables copy node pointers, so each placed
// node marks them as out of date; a scene can add many nodes in a row and pay for one rebuild at
// the next refresh.
void ExperimentLayer::place(const char* name, Node* node, const Placement& p, Node* parent) {
    node->setName(name);
    node->setPosition(p.position);
    node->setScale(p.scale.x, p.scale.y);
    node->setAnchorPoint(p.anchor);
    node->setOpacity(p.opacity);
    node->setRotation(p.rotation);
    node->setVisible(p.visible);
    (parent ? parent : this)->addChild(node, p.z);
    tablesDirty_ = true;
}

Sprite* ExperimentLayer::addSprite(const char* name, const std::string& picture, const Placement& p,
                                   Node* parent) {
    return addMember(name, Sprite::create(picture), p, parent);
}

// The icon is a child of its slot, so it slides with the panel, and inSlot is measured in the
// slot's space rather than the layer's.
Sprite* ExperimentLayer::addPanelIcon(const char* name, const std::string& picture, int slot, Vec2 inSlot) {
    return addSprite(name, picture, {.position = inSlot, .z = 2}, playArea->panelSlots[slot]);
}

// --- the waiting-step table ---------------------------------------------------------------------

void ExperimentLayer::check_Phases(float) {
    // Undoes the switch-off made by land and advanceTo while an item was settling. It comes before
    // the touchAllowed test, so touches return even when no step may be shown.
    setTouchEnabled(true);
    if (touchAllowed != 1) return;
    showWaitingStep();
}

void ExperimentLayer::refreshTables() {
    if (!tablesDirty_) return;
    // Cleared before the build, so nodes that buildTables itself might add would mark the tables
    // again instead of being forgotten.
    tablesDirty_ = false;
    buildTables();
}

void ExperimentLayer::showWaitingStep() {
    refreshTables();
    // The first row with the current step wins. A step without a row changes nothing, which suits
    // steps that the scene introduces by itself.
    for (const WaitingStep& found : stepTable) {
        if (found.step != stepCounter) continue;
        showStep(WaitingStep(found)); // a copy: a hint may add members, and so rebuild the table
        return;
    }
}

void ExperimentLayer::showStep(const WaitingStep& row) {
    // Running actions are stopped first. A fade still under way would overwrite the opacity set
    // next, and stopping later would also kill the new pulse.
    for (Node* n : row.stopped)
        if (n) n->stopAllActions();
    for (const Opacity& o : row.opacities)
        if (o.node) o.node->setOpacity(o.value);
    for (const Pulse& p : row.pulses)
        if (p.node) pulse(p.node, p.scale, p.rest, p.seconds);
    // The Parts let a waiting step run before its marker is made: the marker then keeps
    // the place it is created at.
    if (row.marker && targetMarker) targetMarker->setPosition(*row.marker);
    if (row.marker2 && targetMarker2) targetMarker2->setPosition(*row.marker2);
    if (row.hint) row.hint();
    SoundPlayer& sound = Director::instance().sound();
    // The order matters: the old voices are cut and only then is the new one started, or it would
    // be silenced at once.
    if (row.stopEffects) sound.stopAllEffects();
    if (!row.voice.empty()) sound.playEffect(row.voice);
    if (row.also) row.also();
}

// --- voices -------------------------------------------------------------------------------------

void ExperimentLayer::playVoice(int index) {
    refreshTables();
    SoundPlayer& sound = Director::instance().sound();
    // Happens before the search, so an index without a row acts as a plain "be quiet".
    sound.stopAllEffects();
    for (const Voice& found : voices) {
        if (found.index != index) continue;
        // Copied because the closing hook may add nodes and so cause the table to be rebuilt under
        // the loop.
        const Voice row = found;
        for (const std::string& name : row.sounds)
            sound.playEffect(name);
        if (row.also) row.also();
        return;
    }
}

void ExperimentLayer::setAudioSound(float) {
    playVoice(voiceIndex);
}

void ExperimentLayer::voiceAfter(int index, float delay) {
    // There is one slot for a waiting voice. Asking for another before the first has played
    // changes what the pending call will say.
    voiceIndex = index;
    scheduleOnce(&ExperimentLayer::setAudioSound, delay);
}

void ExperimentLayer::replaceVoice(int index, float delay) {
    // Drops the call still pending, so the delay counts from now and the former voice is not
    // heard.
    unschedule(&ExperimentLayer::setAudioSound);
    voiceAfter(index, delay);
}

// --- touches ----------------------------------------------------------------------------------

void ExperimentLayer::readTouchPoint(const std::vector<Touch*>& touches) {
    touchPoint = touchPointIn(*this, touches, touchPoint);
}

// The touch is offered to the carry table, then to the pick rules, and last to the experiment's
// own handler; the first to claim it ends the search. The point is stored even when touches are
// not allowed.
void ExperimentLayer::onTouchesBegan(const std::vector<Touch*>& touches) {
    readTouchPoint(touches);
    if (playArea) playArea->idealSound_stop();
    if (touchAllowed != 1) return;
    refreshTables();
    if (carryBegan() || pickBegan()) return;
    onStepTouchBegan();
}

void ExperimentLayer::onTouchesMoved(const std::vector<Touch*>& touches) {
    readTouchPoint(touches);
    engine::log("posx== %3.0f and posy== %3.0f", touchPoint.x, touchPoint.y);
    if (touchAllowed != 1) return;
    refreshTables();
    if (carryMoved() || pickMoved()) return;
    onStepTouchMoved();
}

void ExperimentLayer::onTouchesEnded(const std::vector<Touch*>& touches) {
    readTouchPoint(touches);
    // Done before the touchAllowed test, so a finger lifted while the scene is locked still brings
    // the setting panel back and restarts the idle sound.
    if (settingPanel) settingPanel->SettingPenalShow();
    if (playArea) playArea->idealSound(5);
    if (touchAllowed != 1) return;
    refreshTables();
    if (carryEnded() || pickEnded()) return;
    onStepTouchEnded();
}

// --- the carry table ------------------------------------------------------------------------------

const ExperimentLayer::Carry* ExperimentLayer::carryAt(int step) {
    // The returned pointer leads into the table and is good only until the next rebuild. Callers
    // therefore copy the row before they run any of its hooks.
    refreshTables();
    for (const Carry& row : carries)
        if (row.step == step) return &row;
    return nullptr;
}

bool ExperimentLayer::carryBegan() {
    const Carry* found = carryAt(stepCounter);
    if (!found) return false;
    const Carry row = *found;
    // A miss still returns true: while a carry row is waiting, touches elsewhere are used up and
    // reach neither the pick rules nor onStepTouchBegan.
    if (!(row.from ? hits(row.from) : slotHit(row.slot))) return true;
    settingPanel->SettingPenalHide();
    Director::instance().sound().playEffect("Tap.mp3");
    // A new pick-up cancels what the last release still had pending.
    for (Node* n : row.held)
        n->stopActionByTag(kReturnTag);
    if (row.icon) row.icon->stopActionByTag(kReturnTag);
    // Taken from a slot, the item appears at slotPlace and joins the finger on the first move, and
    // opacity decides which picture shows. In the other way of taking, the item jumps to the
    // finger at once and scale does that job: 0 hides, 1 shows.
    if (row.taking == Taking::FromSlot) {
        for (Node* n : row.held) {
            n->setPosition(row.slotPlace);
            n->setOpacity(255);
        }
        if (row.icon) row.icon->setOpacity(0);
        for (Node* n : row.held)
            pop(n, row.pop);
    } else {
        if (row.icon) {
            // The icon's pulse has to end here, since its next beat would scale the hidden icon up
            // again.
            row.icon->stopAllActions();
            if (row.hidesIcon) row.icon->setScale(0);
        }
        for (Node* n : row.held) {
            n->setScale(1);
            n->setZOrder(row.heldZ);
            n->setPosition(touchPoint);
        }
    }
    hintOverlay->RoundHint(row.ring, row.ringDelay);
    // The step after a row's own means "in the finger". The hook runs after it, so it may choose
    // another step.
    stepCounter = row.step + 1;
    if (row.onPick) row.onPick();
    return true;
}

bool ExperimentLayer::carryMoved() {
    // With stepCounter at 3 this finds the row of step 2, the item now held. Once that item lands
    // the counter is normally 4 and no row has step 3, so later moves of the same touch do not
    // land it twice.
    const Carry* found = carryAt(stepCounter - 1);
    if (!found || stepCounter != found->step + 1) return false;
    const Carry row = *found;
    for (Node* n : row.held)
        n->setPosition(touchPoint + row.followOffset);
    for (Node* n : row.followers)
        n->setPosition(touchPoint + row.followOffset);
    if (row.whileHeld) row.whileHeld();
    // The row holds the address of the marker member, so a marker made after the table was built
    // is still found. Without a marker the item can be carried but not dropped.
    const Sprite* marker = row.marker ? *row.marker : targetMarker;
    if (!marker) return true;
    const Rect zone = marker->boundingBox();
    // By default the held items themselves are tested. Each one must overlap the zone, so a pair
    // lands only when both are there; followers do not count.
    const std::vector<Node*>& tested = row.tested.empty() ? row.held : row.tested;
    for (Node* n : tested)
        if (!n->boundingBox().intersects(zone)) return true;
    if (!tested.empty()) land(row);
    return true;
}

void ExperimentLayer::land(const Carry& row) {
    settingPanel->SettingPenalShow();
    hintOverlay->HideRoundHint();
    // An item may be both held and placed, like the potato battery's calculator. It must be left
    // out of the fading below, or it would vanish where it should stay.
    auto isPlaced = [&row](const Node* n) {
        for (const Placed& p : row.placed)
            if (p.node == n) return true;
        return false;
    };
    switch (row.landing) {
    case Landing::Snap:
        for (const Placed& p : row.placed)
            snapInto(p.node, p.place);
        break;
    case Landing::Bounce:
        for (const Placed& p : row.placed)
            bounceTo(p.node, p.place);
        break;
    case Landing::BounceFade:
    case Landing::FadeSpin: {
        // Items leaving the finger head for the first placed picture, so the two seem to be one.
        // With nothing placed they fade under the finger, and front() is not called on an empty
        // list.
        const Vec2 first = row.placed.empty() ? touchPoint : row.placed.front().place;
        for (Node* n : row.held) {
            if (isPlaced(n)) continue;
            n->stopAllActions();
            auto fadeOut = Spawn::create(Ease::create(Easing::BounceOut, MoveTo::create(0.4f, first)),
                                         FadeTo::create(0.4f, 0));
            // The picture is gone after 0.4 s, having turned 72 of the 360 degrees. The turn goes
            // on unseen for the full 2 s and ends at the starting angle, ready for another use.
            if (row.landing == Landing::FadeSpin)
                n->runAction(Spawn::create(std::move(fadeOut), RotateBy::create(2.0f, 360)));
            else
                n->runAction(std::move(fadeOut));
        }
        for (const Placed& p : row.placed)
            p.node->runAction(Spawn::create(Ease::create(Easing::BounceOut, MoveTo::create(0.4f, p.place)),
                                            FadeTo::create(0.4f, 255)));
        break;
    }
    case Landing::None:
        break;
    }
    if (!row.sound.empty()) Director::instance().sound().playEffect(row.sound);
    if (row.burst) burst(*row.burst, row.burstDelay);
    // A negative next means "not given", so a drop at step 4 leads to 6, while 0 is a real target.
    stepCounter = row.next >= 0 ? row.next : row.step + 2;
    // A negative delay stands for the usual one: 0.5 s lets the 0.4 s landing finish, and 2 s
    // gives the panel time to change. The scheduled method has to switch touches on again. Own
    // keeps them on and leaves what follows to onDrop.
    switch (row.then) {
    case Then::CheckPhases:
        setTouchEnabled(false);
        scheduleOnce(&ExperimentLayer::check_Phases, row.thenDelay >= 0 ? row.thenDelay : 0.5f);
        break;
    case Then::PhaseCall:
        setTouchEnabled(false);
        scheduleOnce(&ExperimentLayer::Phase_call, row.thenDelay >= 0 ? row.thenDelay : 2.0f);
        break;
    case Then::Own:
        break;
    }
    // Runs last, so an experiment can override the step, the touches or anything else set above.
    if (row.onDrop) row.onDrop();
}

// Acts only if the item is still in the finger. After a landing no row matches, and the lifted
// finger is passed on to the other handlers.
bool ExperimentLayer::carryEnded() {
    const Carry* found = carryAt(stepCounter - 1);
    if (!found || stepCounter != found->step + 1) return false;
    const Carry row = *found;
    // A row's own return replaces the whole default, including hiding the ring. Only the step is
    // still put back below.
    if (row.onReturn) {
        row.onReturn();
    } else if (row.taking == Taking::FromSlot) {
        // The item turns transparent when it arrives, and the icon waits exactly as long before it
        // shows, so the two swap without a gap. The tag lets carryBegan cancel both if the item is
        // taken again on the way.
        const float back = row.returnSeconds >= 0 ? row.returnSeconds : 0.2f;
        for (Node* n : row.held)
            n->runAction(Sequence::create(MoveTo::create(back, row.slotPlace), FadeTo::create(0, 0)))
                ->setTag(kReturnTag);
        if (row.icon)
            row.icon->runAction(Sequence::create(DelayTime::create(back), FadeTo::create(0, 255)))
                ->setTag(kReturnTag);
        hintOverlay->HideRoundHint();
    } else {
        const float back = row.returnSeconds >= 0 ? row.returnSeconds : 0.5f;
        for (Node* n : row.held)
            n->runAction(Sequence::create(MoveTo::create(back, row.slotPlace), ScaleTo::create(0, 0)))
                ->setTag(kReturnTag);
        if (row.icon) {
            row.icon->runAction(Sequence::create(DelayTime::create(back), ScaleTo::create(0, 1)))
                ->setTag(kReturnTag);
            // Copied out because the callback runs after this function has returned, when row no
            // longer exists.
            const float scale = row.iconPulse;
            Node* icon = row.icon;
            row.icon
                ->runAction(Sequence::create(DelayTime::create(back),
                                             CallFunc::create([this, icon, scale] { pulse(icon, scale); })))
                ->setTag(kReturnTag);
        }
        hintOverlay->HideRoundHint();
    }
    // Back to the waiting step, so the same item can be taken again.
    stepCounter = row.step;
    return true;
}

// --- the pick rules -------------------------------------------------------------------------------

void ExperimentLayer::bringToFront(Node* node) {
    // The counter only grows here, so the node brought forward last lies above those raised before
    // it. Of several held nodes the last in the list ends on top.
    node->setZOrder(++zCounter);
}

// What is held is remembered by index, since a pointer would not survive a rebuild of pickRules.
// The range test covers a table that has become shorter.
const ExperimentLayer::PickRule* ExperimentLayer::heldRule() const {
    return heldPick_ >= 0 && heldPick_ < int(pickRules.size()) ? &pickRules[std::size_t(heldPick_)] : nullptr;
}

bool ExperimentLayer::pickBegan() {
    // One item at a time: a second finger cannot take another, and its touch goes on to
    // onStepTouchBegan.
    if (heldPick_ >= 0) return false;
    // Order decides between overlapping boxes: the first rule that is hit and whose gate is open
    // takes the touch.
    for (std::size_t i = 0; i < pickRules.size(); ++i) {
        const PickRule& rule = pickRules[i];
        if (!rule.box || !hits(rule.box)) continue;
        if (rule.gate && !rule.gate()) continue; // a closed gate lets the touch fall through
        const PickRule row = rule;
        // A tap never becomes the held pick. pickMoved and pickEnded rely on this when they use
        // the first held node without checking for an empty list.
        if (row.held.empty()) { // a tap: its log line and the rule's own action alone
            if (!row.log.empty()) engine::log("%s", row.log.c_str());
            if (row.onPick) row.onPick();
            return true;
        }
        if (settingPanel) settingPanel->SettingPenalHide();
        // Both are needed: the first drops a voice still waiting for its delay, the second one
        // already speaking.
        if (row.cutsVoice) {
            unschedule(&ExperimentLayer::setAudioSound);
            Director::instance().sound().stopAllEffects();
        }
        Director::instance().sound().playEffect("Tap.mp3");
        // The put-back of the previous release may still be pending, and it would hide the item
        // just taken again.
        unschedule(&ExperimentLayer::bottalSelectEnded);
        if (row.holding) *row.holding = true;
        if (row.panelPicture) row.panelPicture->setVisible(false);
        for (Node* n : row.held) {
            n->setVisible(true);
            bringToFront(n);
            n->stopAllActions();
            n->setPosition(touchPoint + row.pickOffset);
            n->runAction(Sequence::create(ScaleTo::create(0.2f, row.pop), ScaleTo::create(0.2f, 1.0f)));
        }
        if (row.ringNode)
            hintOverlay->RoundHint(row.ringNode->position(), row.ringDelay);
        else if (row.ring)
            hintOverlay->RoundHint(*row.ring, row.ringDelay);
        if (!row.log.empty()) engine::log("%s", row.log.c_str());
        // heldPick_ is cleared on a drop or a release. lastPick_ stays, because bottalSelectEnded
        // runs later and needs to know which rule was used.
        heldPick_ = int(i);
        lastPick_ = int(i);
        if (row.onPick) row.onPick();
        return true;
    }
    return false;
}

bool ExperimentLayer::pickMoved() {
    const PickRule* held = heldRule();
    if (!held) return false;
    const PickRule row = *held;
    // Only the first held node follows the finger; further ones have to be moved by whileHeld.
    // Without a moveOffset the item keeps the offset it was picked up with.
    row.held.front()->setPosition(touchPoint + row.moveOffset.value_or(row.pickOffset));
    if (row.whileHeld) row.whileHeld();
    // A dropTest replaces the overlap test altogether. With neither a test nor a target the item
    // can only be let go.
    const bool dropped =
        row.dropTest ? row.dropTest()
                     : row.target && row.held.front()->boundingBox().intersects(row.target->boundingBox());
    if (dropped) {
        // Cleared before onDrop runs, so the hook finds the hand empty, and lifting the finger
        // afterwards does not send the item back.
        heldPick_ = -1;
        if (row.holding) *row.holding = false;
        if (row.onDrop) row.onDrop();
    }
    return true;
}

bool ExperimentLayer::pickEnded() {
    const PickRule* held = heldRule();
    if (!held) return false;
    const PickRule row = *held;
    heldPick_ = -1;
    if (row.holding) *row.holding = false;
    if (row.onReturn) {
        row.onReturn();
        return true;
    }
    // Kept in a member because the put-back happens later, in bottalSelectEnded, when this row is
    // gone.
    returnItem = row.returnItem;
    Node* item = row.held.front();
    item->stopAllActions();
    item->runAction(Ease::create(
        row.returnEasing, MoveTo::create(row.returnSeconds, row.returnTo.value_or(row.box->position()))));
    unschedule(&ExperimentLayer::bottalSelectEnded);
    // The old call is removed first so that the put-back runs once, 0.2 s after this release. That
    // time does not follow the rule's returnSeconds, so keep the two in step when changing either.
    scheduleOnce(&ExperimentLayer::bottalSelectEnded, 0.2f);
    if (returnHidesRing) hintOverlay->HideRoundHint();
    return true;
}

void ExperimentLayer::bottalSelectEnded(float) {
    refreshTables();
    Director::instance().sound().playEffect("put tap.mp3");
    if (returnItem == 0) return;
    // Rules that share a return item (two DVDs, two wires) put back the one taken last.
    const PickRule* back = nullptr;
    if (lastPick_ >= 0 && lastPick_ < int(pickRules.size()) &&
        pickRules[std::size_t(lastPick_)].returnItem == returnItem)
        back = &pickRules[std::size_t(lastPick_)];
    // Used only if the last pick does not carry this return item; then the first matching rule of
    // the table is taken. Zero means nothing is to be put back.
    for (const PickRule& rule : pickRules)
        if (!back && rule.returnItem == returnItem) back = &rule;
    if (!back) return;
    const PickRule row = *back;
    // As with the other hooks, a rule's own put-back replaces showing the panel picture and hiding
    // the held nodes.
    if (row.putBack) {
        row.putBack();
        return;
    }
    if (row.panelPicture) row.panelPicture->setVisible(true);
    for (Node* n : row.held)
        n->setVisible(false);
}

void ExperimentLayer::keyBackClicked() {
    leaveToLevelScreen();
}

// --- choreography -------------------------------------------------------------------------------

void ExperimentLayer::pulse(Node* node, float scale, float rest, float seconds) {
    // A node pulses one way at a time: a second pulse on top of a running one (an item picked
    // up and let go without moving) would make the two fight over its scale.
    constexpr int kPulseTag = 0x9015e;
    // Removes only an earlier pulse. Moves, fades and pops on the same node carry no such tag and
    // go on.
    node->stopActionByTag(kPulseTag);
    node->runAction(RepeatForever::create(
                        Sequence::create(ScaleTo::create(seconds, scale), ScaleTo::create(seconds, rest))))
        ->setTag(kPulseTag);
}

void ExperimentLayer::bounceTo(Node* node, Vec2 place, float seconds) {
    node->runAction(Ease::create(Easing::BounceOut, MoveTo::create(seconds, place)));
}

void ExperimentLayer::pop(Node* node, float first, float second) {
    pop(node, Pop{first, second});
}

// Both stages take p.seconds. The second should be the size the item is to keep: {1.2, 1.0} swells
// it and {0.8, 1.0} shrinks it before it settles at normal size.
void ExperimentLayer::pop(Node* node, const Pop& p) {
    node->runAction(Sequence::create(ScaleTo::create(p.seconds, p.first.x, p.first.y),
                                     ScaleTo::create(p.seconds, p.second.x, p.second.y)));
}

bool ExperimentLayer::slotHit(int slot) const {
    return hits(playArea->panelSlots[slot]);
}

bool ExperimentLayer::hits(const Node* node) const {
    // A box is in its parent's space: panel icons are tested in their slot's own space.
    const Node* parent = node->parent();
    // The finger's point is in this layer's space, so it goes through world space into the
    // parent's. For a node directly in the layer, or one without a parent, it is used as it is.
    const Vec2 point =
        parent && parent != this ? parent->convertToNodeSpace(convertToWorldSpace(touchPoint)) : touchPoint;
    return node->boundingBox().contains(point);
}

// The pick-up from a slot for experiments that handle a step themselves. It counts the step up by
// one without checking it, so call it once per touch and undo it with returnToPanel.
void ExperimentLayer::pickUp(std::initializer_list<Node*> held, Node* icon, Vec2 place, float popFirst,
                             float popSecond, Vec2 dropZone) {
    settingPanel->SettingPenalHide();
    Director::instance().sound().playEffect("Tap.mp3");
    for (Node* n : held) {
        n->stopActionByTag(kReturnTag);
        n->setPosition(place);
        n->setOpacity(255);
    }
    icon->stopActionByTag(kReturnTag);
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

// Without a marker targetMarker is used, which must exist by then. All held nodes have to overlap
// it, and an empty list never counts as arrived.
bool ExperimentLayer::meetsTarget(std::initializer_list<Node*> held, const Node* marker) const {
    const Rect zone = (marker ? marker : targetMarker)->boundingBox();
    for (Node* n : held)
        if (!n->boundingBox().intersects(zone)) return false;
    return held.size() > 0;
}

// Takes back the step that pickUp added, so it must run only while the item is held; after a
// landing it would undo a finished step.
void ExperimentLayer::returnToPanel(std::initializer_list<Node*> held, Node* icon, Vec2 place) {
    for (Node* n : held)
        n->runAction(Sequence::create(MoveTo::create(0.2f, place), FadeTo::create(0, 0)))->setTag(kReturnTag);
    icon->runAction(Sequence::create(DelayTime::create(0.2f), FadeTo::create(0, 255)))->setTag(kReturnTag);
    hintOverlay->HideRoundHint();
    stepCounter -= 1;
}

// Also brings the node back to normal size within the same 0.4 s, for items that were carried
// larger or smaller.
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

// Takes over the action and returns it with the wait in front. Nothing runs until the caller gives
// the result to a node.
IntervalActionPtr ExperimentLayer::after(float seconds, IntervalActionPtr action) {
    return Sequence::create(DelayTime::create(seconds), std::move(action));
}

// Touches stay off until check_Phases has shown the new step, so a tap cannot act on a step whose
// marker and icons are not yet set.
void ExperimentLayer::advanceTo(int step, float checkDelay) {
    stepCounter = step;
    setTouchEnabled(false);
    scheduleOnce(&ExperimentLayer::check_Phases, checkDelay);
}

void ExperimentLayer::leaveToLevelScreen() {
    if (backKeyStopsEffects) Director::instance().sound().stopAllEffects();
    Director::instance().replaceScene(LevelScreen::scene());
}

Scene* ExperimentLayer::sceneWith(Layer* layer) {
    Scene* s = Scene::create();
    s->addChild(layer);
    return s;
}

// Returns a reference to the global pointer itself, so openConclusion can assign through it. Level
// 1 is entry 0 and level 12 the last; other numbers would read past the array.
ConclusionPopup*& ExperimentLayer::conclusionOf(int level) {
    ConclusionPopup** globals[12] = {&con1, &con2, &con3, &con4,  &con5,  &con6,
                                     &con7, &con8, &con9, &con10, &con11, &con12};
    return *globals[level - 1];
}

void ExperimentLayer::openConclusion(int level, int popupZ) {
    // The stored number is one past the experiment finished. Finishing 3 with 3 stored writes 4;
    // with 7 stored it stays 7.
    Store& store = Director::instance().store();
    // Playing an earlier experiment again never takes progress back.
    if (store.getInt("levelNoSeq") <= level) store.setInt("levelNoSeq", level + 1);
    // Written before the conclusion starts, so the progress does not depend on the child staying
    // to its end.
    store.flush();

    // Built as a conclusion because isOpenConlusion was set when the instruction started.
    ConclusionPopup* popup = ConclusionPopup::create();
    popup->setName("con" + std::to_string(level));
    conclusionOf(level) = popup;
    addChild(popup, popupZ);
    // A finger that went down before the conclusion still lifts into this layer; it must not
    // bring back the menu button, which would skip the conclusion.
    settingPanel->SettingPenalHideForGood();
    popup->StartConclusion();
}

void ExperimentLayer::openConclusion(int level) {
    const ExperimentInfo* info = experimentInfo(level);
    openConclusion(level, info ? info->popupZ : 500000000);
}

void ExperimentLayer::sendScreenName(int level) {
    const ExperimentInfo* info = experimentInfo(level);
    if (info && info->analyticsName[0] != '\0') GoogleAnalytics::sendScreen(info->analyticsName);
}
