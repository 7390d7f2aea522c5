// Experiment 10, the paper bridge. Two glasses go on the table, a flat note across them and a
// small glass on the note: the note bends and the glass falls. The child puts the glass aside,
// folds the note like a fan in a close-up, lays it across again and stands the glass on it, and
// this time it stays up. Each thing is carried by its picture in the air and lands when the
// finger itself reaches the object, which already stands invisible at its place.
#include "Phase10_Bridge.h"

#include "ExperimentRegistry.h"
#include "HintAnimation.h"
#include "ParticleSetup.h"
#include "PlayAreaBG.h"
#include "SettingPanal.h"
#include "TouchPointLayer.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Composite.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

using namespace engine;

// Constructed during static initialisation, before main, so experiment 10 is tied to its scene
// factory without a call from this code. It holds the address of scene(), not a scene, so nothing
// of the experiment is built yet.
static const ExperimentRegistration registration{10, &Phase10_Bridge::scene};

namespace {
SoundPlayer& sound() {
    return Director::instance().sound();
}

std::unique_ptr<Animate> frames(std::vector<std::string> pictures) {
    // Each picture stays for 0.1 s, so the number of pictures sets the length: three last 0.3 s,
    // as long as the moves they accompany in glassFalling.
    return Animate::create(Animation{std::move(pictures), 0.1f});
}

// A pulse that outlasts any visit (2000000 rounds of 0.9 and 1.0, 0.5 s each).
IntervalActionPtr longPulse() {
    // Two million rounds of 1 s each come to about 23 days. Because the repeat is finite it has a
    // length and can stand as the last step of a Sequence, as it does after the fall and after the
    // fold.
    return Repeat::create(Sequence::create(ScaleTo::create(0.5f, 0.9f), ScaleTo::create(0.5f, 1.0f)),
                          2000000);
}
} // namespace

Phase10_Bridge* Phase10_Bridge::create() {
    return createAndInit<Phase10_Bridge>();
}

// Each call builds a new layer, so the progress flags start from their initial values and a
// repeated visit begins at the first glass.
Scene* Phase10_Bridge::scene() {
    Scene* s = Scene::create();
    s->addChild(create());
    return s;
}

bool Phase10_Bridge::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    touchAllowed = 1;
    sendScreenName(10);
    addSettingPanel(100000);
    // The play area has to exist before the icons and the take table, since both reach into its
    // panelSlots.
    addPlayArea();
    playArea->panel_selection_in(4);
    panelActive = 1;
    addHintOverlay(100000000);
    hintOverlay->HideHint();
    addParticleOverlay(1000000);

    const auto icon = [this](const char* name, const char* picture, int slot, std::uint8_t opacity) {
        // The icon becomes a child of its slot and is placed by the slot's own size: in a slot of
        // 200 by 160 it would sit at (120, 88).
        const Size s = playArea->panelSlots[slot]->contentSize();
        Sprite* i =
            addSprite(name, picture, {.position = {0.6f * s.width, 0.55f * s.height}, .opacity = opacity},
                      playArea->panelSlots[slot]);
        return i;
    };
    // Full opacity and a pulse mark the item wanted now. The others wait at opacity 150 until
    // drop() raises them to 255, one stage at a time.
    glass1Icon = icon("glass1Icon", "P10_Panel_glass.png", 1, 255);
    pulse(glass1Icon, 0.9f);
    glass2Icon = icon("glass2Icon", "P10_Panel_glass.png", 2, 150);
    noteIcon = icon("noteIcon", "P10_Panel_note.png", 3, 150);
    smallGlassIcon = icon("smallGlassIcon", "P10_Panel_glass-2.png", 4, 150);

    const auto unseen = [this](const char* name, const char* picture, Vec2 at, int z) {
        return addSprite(name, picture, {.position = at, .z = z, .opacity = 0});
    };
    // The depths keep shadows (2 and 3) under glasses (5) and note (6), with the carried pictures
    // at 1000 above them all. The fold layer comes in at 10000, still below the settings panel at
    // 100000.
    glass1 = unseen("glass1", "P10_T_glass-1.png", {424, 337}, 5);
    glass1Shadow = unseen("glass1Shadow", "P10_T_glass-1-shadow.png", {458, 288}, 2);
    glass2 = unseen("glass2", "P10_T_glass-1.png", {702, 337}, 5);
    glass2Shadow = unseen("glass2Shadow", "P10_T_glass-1-shadow.png", {736, 288}, 2);
    note = unseen("note", "P10_T_note-1.png", {564, 423}, 6);
    noteShadow = unseen("noteShadow", "P10_note_shadow.png", {615, 340}, 3);
    smallGlassOnNote = unseen("smallGlassOnNote", "P10_T_glass-2-on-note.png", {565, 465}, 6);
    smallGlassOnTable = unseen("smallGlassOnTable", "P10_T_glass-2 on table.png", {220, 340}, 6);
    glassInAir = unseen("glassInAir", "P10_M_glass-2-in-air.png", {220, 340}, 1000);
    smallGlassInAir = unseen("smallGlassInAir", "P10_M_glass-1-in-air.png", {300, 340}, 1000);
    noteInAir = unseen("noteInAir", "P10_M_note-in-air.png", {500, 340}, 1000);

    // This has to follow the creation of the icons and sprites: the take table copies their
    // pointers, and copies made earlier would be null.
    buildTables();
    // The first voice-over waits for the panel to have slid in.
    voiceIndex = 1;
    scheduleOnce(&ExperimentLayer::setAudioSound, 7.0f);
    return true;
}

void Phase10_Bridge::buildTables() {
    const auto& slot = playArea->panelSlots;
    // Each gate waits for the flag that the step before sets, so the steps can't be done out of
    // order. With the first glass placed and the second not, for example, only the entry of mode 2
    // is open. Modes 1 to 4 start from the panel, 5 and 6 from the table; putBack relies on that
    // split at 4.
    takes = {
        {slot[1], [this] { return panelActive == 1 && glass1Placed == 0; }, glass1Icon, glassInAir, glass1,
         1},
        {slot[2], [this] { return panelActive == 1 && glass2Placed == 0 && glass1Placed == 1; }, glass2Icon,
         glassInAir, glass2, 2},
        {slot[3], [this] { return panelActive == 1 && noteState == 0 && glass2Placed == 1; }, noteIcon,
         noteInAir, note, 3},
        {slot[4], [this] { return panelActive == 1 && smallGlassState == 0 && noteState == 1; },
         smallGlassIcon, smallGlassInAir, smallGlassOnNote, 4},
        {smallGlassOnNote, [this] { return smallGlassState == 2; }, smallGlassOnNote, smallGlassInAir,
         smallGlassOnTable, 5},
        {smallGlassOnTable, [this] { return noteFolded == 1 && smallGlassState == 3; }, smallGlassOnTable,
         smallGlassInAir, smallGlassOnNote, 6},
    };

    voices = {
        {.index = 1, .sounds = {"take a glass.mp3"}},
        {.index = 2, .sounds = {"take another glass.mp3"}},
        {.index = 3, .sounds = {"take a currency note.mp3"}},
        {.index = 4, .sounds = {"take a small glass.mp3"}},
        {.index = 5, .sounds = {"now take a small glass.mp3"}},
        {.index = 7, .sounds = {"place the small glass on the currency note.mp3"}},
        {.index = 8, .sounds = {"you need to fold the currency note.mp3"}},
        {.index = 12, .sounds = {"now place the currency note again on the glasses.mp3"}},
        {.index = 10, .sounds = {"now take that currency note.mp3"}},
        {.index = 11, .sounds = {"you'll observe that the glass does not fall.mp3"}},
        {.index = 14, .sounds = {"you'll see that the glass falls down.mp3"}},
    };
}

// --- touches --------------------------------------------------------------------------------------

void Phase10_Bridge::onTouchesBegan(const std::vector<Touch*>& touches) {
    touchPoint = touchPointIn(*this, touches, touchPoint);
    if (touchAllowed == 0) return;
    // A touch does one thing at most: the first of these that it satisfies.
    for (const Take& t : takes)
        if (hits(t.box) && t.gate()) {
            takeUp(t);
            return;
        }
    // The flat note can be taken up once the fallen glass has been put aside. takeNoteForFolding
    // moves noteState on to 2, so this opens a single time and a single fold layer is made.
    if (hits(note) && smallGlassState == 3 && noteState == 1) {
        takeNoteForFolding();
    } else if (foldLayer && hits(foldNote) && foldShown == 1 && noteFolded == 0) {
        // The first tap on the close-up folds the note and sets noteFolded, which sends the next
        // tap to the branch below. foldLayer is tested first because foldNote is null until the
        // close-up has been built.
        foldTheNote();
    } else if (foldLayer && hits(foldNote) && foldShown == 1 && noteFolded == 1) {
        layTheFoldedNote();
    }
}

void Phase10_Bridge::onTouchesMoved(const std::vector<Touch*>& touches) {
    touchPoint = touchPointIn(*this, touches, touchPoint);
    const Take* t = held();
    // Nothing is held before a take or after a landing, so further moves of the same finger are
    // ignored.
    if (!t) return;
    t->inAir->setPosition(touchPoint);
    // The finger itself must reach the object, wherever the picture it carries is.
    if (hits(t->target)) drop(*t);
}

void Phase10_Bridge::onTouchesEnded(const std::vector<Touch*>& touches) {
    touchPoint = touchPointIn(*this, touches, touchPoint);
    engine::log("============================================");
    engine::log("ccp(POSX*%2.0f+(POSX*I5_Height),POSY*%2.0f)", touchPoint.x, touchPoint.y);
    engine::log("============================================");
    settingPanel->SettingPenalShow();
    // The lock is set when a touch could have acted; a lift during a lock leaves the running 0.55
    // s alone instead of prolonging it.
    if (touchAllowed == 1) lockTouches();
    // After a successful drop dragMode is already 0, so held() gives null here and the object
    // stays where it landed.
    if (const Take* t = held()) putBack(*t);
}

void Phase10_Bridge::lockTouches() {
    touchAllowed = 0;
    // 0.55 s is just longer than the 0.51 s that putBack needs for its slide and fade, so the same
    // item isn't taken up again while it is still travelling home.
    scheduleOnce(&Phase10_Bridge::setTouchON, 0.55f);
}

void Phase10_Bridge::setTouchON(float) {
    touchAllowed = 1;
}

// Finds the entry whose mode equals dragMode. The modes run from 1 to 6, so a dragMode of 0
// matches none and gives null. The result points into takes and must not be kept if that vector is
// rebuilt.
const Phase10_Bridge::Take* Phase10_Bridge::held() const {
    for (const Take& t : takes)
        if (t.mode == dragMode) return &t;
    return nullptr;
}

void Phase10_Bridge::takeUp(const Take& t) {
    settingPanel->SettingPenalHide();
    // A voice-over still waiting is cancelled, so it doesn't start telling the child to take what
    // is already in hand.
    unschedule(&ExperimentLayer::setAudioSound);
    sound().stopAllEffects();
    sound().playEffect("Tap.mp3");
    hintOverlay->RoundHint(t.target->position(), 0.01f);
    t.source->setOpacity(0);
    // A slide home from an earlier try ends in a fade to 0, which would make the picture vanish
    // under the finger if it were left running.
    t.inAir->stopAllActions();
    t.inAir->setOpacity(255);
    // With the anchor at the bottom centre the picture stands above the touch point, so the finger
    // doesn't cover it.
    t.inAir->setAnchorPoint({0.5f, 0});
    t.inAir->setPosition(touchPoint);
    t.inAir->runAction(Sequence::create(ScaleTo::create(0.01f, 0.7f), ScaleTo::create(0.3f, 1.1f),
                                        ScaleTo::create(0.1f, 1.0f)));
    dragMode = t.mode;
}

// Undoes takeUp after a lift away from the target. No progress flag has changed by then, so the
// gate is still open and the item can be taken again.
void Phase10_Bridge::putBack(const Take& t) {
    if (t.mode <= 4 && panelActive != 1) return;
    sound().stopAllEffects();
    sound().playEffect("put tap.mp3");
    hintOverlay->HideRoundHint();
    // Back to its panel slot, or to where it stood on the table.
    const Vec2 home = t.mode <= 4 ? t.box->position() : t.source->position();
    // The home positions are those of centred nodes, so the anchor returns to the middle before
    // the slide.
    t.inAir->setAnchorPoint({0.5f, 0.5f});
    t.inAir->runAction(Sequence::create(MoveTo::create(0.5f, home), FadeTo::create(0.01f, 0)));
    // The source reappears after 0.5 s, just as the carried picture arrives and fades out, so the
    // item isn't seen twice.
    t.source->runAction(after(0.5f, FadeTo::create(0.01f, 255)));
    dragMode = 0;
}

// Clearing dragMode first ends the drag, so neither a later move nor the lift acts on this take
// again. The hop has a zero offset and a height of 75: each sprite rises and comes down where it
// started, and its stored position stays valid for later steps.
void Phase10_Bridge::land(const Take& t, const char* effect, Vec2 burstAt, float burstDelay,
                          std::initializer_list<Sprite*> placed) {
    dragMode = 0;
    hintOverlay->HideRoundHint();
    sound().stopAllEffects();
    sound().playEffect(effect);
    particleOverlay->ResetParticle(false, burstAt, burstDelay);
    t.inAir->stopAllActions();
    t.inAir->setOpacity(0);
    t.inAir->setPosition(kParked);
    for (Sprite* s : placed) {
        s->setOpacity(255);
        s->runAction(JumpBy::create(0.25f, {0, 0}, 75, 1)); // it hops once into place
    }
}

void Phase10_Bridge::pulseForGood(Node* node) {
    pulse(node, 0.9f);
}

// Runs from a touch move as soon as the finger is on the target, without waiting for the lift.
// Each case sets the flag that opens the next gate, then lets land() do the common part before it
// points to the next item.
void Phase10_Bridge::drop(const Take& t) {
    switch (t.mode) {
    case 1:
        glass1Placed = 1;
        land(t, "put tap.mp3", {424, 337}, 0.05f, {glass1Shadow, glass1});
        glass1Icon->stopAllActions();
        glass2Icon->setOpacity(255);
        pulseForGood(glass2Icon);
        replaceVoice(2, 0.55f);
        break;
    case 2:
        glass2Placed = 1;
        land(t, "put tap.mp3", {702, 337}, 0.05f, {glass2Shadow, glass2});
        glass2Icon->stopAllActions();
        noteIcon->setOpacity(255);
        pulseForGood(noteIcon);
        replaceVoice(3, 0.55f);
        break;
    case 3:
        noteState = 1;
        land(t, "glass on note.mp3", note->position(), 0.05f, {noteShadow, note});
        noteIcon->stopAllActions();
        smallGlassIcon->setOpacity(255);
        pulseForGood(smallGlassIcon);
        replaceVoice(4, 0.55f);
        break;
    case 4:
        smallGlassState = 1;
        land(t, "put tap.mp3", note->position(), 0.01f, {smallGlassOnNote});
        replaceVoice(14, 0.03f);
        smallGlassIcon->stopAllActions();
        playArea->panel_selection_out(4);
        // Closes the gates of modes 1 to 4 while the panel slides away. The fall follows 1.5 s
        // later, once the glass has been seen standing on the note.
        panelActive = 0;
        scheduleOnce(&Phase10_Bridge::glassFalling, 1.5f);
        break;
    case 5:
        smallGlassState = 3;
        land(t, "put tap.mp3", smallGlassOnTable->position(), 0.05f, {smallGlassOnTable});
        smallGlassOnNote->stopAllActions();
        // The pulse can be stopped at any size between 0.9 and 1.0. This sprite is used again as
        // the target of mode 6, so its scale is put back to full.
        smallGlassOnNote->setScale(1.0f);
        for (Sprite* s : {noteShadow, note}) {
            s->setOpacity(255);
            pulseForGood(s);
        }
        replaceVoice(10, 0.55f);
        break;
    case 6:
        smallGlassState = 4;
        land(t, "put tap.mp3", smallGlassOnNote->position(), 0.05f, {smallGlassOnNote});
        smallGlassOnTable->stopAllActions();
        smallGlassOnTable->setScale(1.0f);
        replaceVoice(11, 0.1f);
        scheduleOnce(&Phase10_Bridge::LevelComplate, 2.0f);
        break;
    default:
        break;
    }
}

// --- the fall, the fold and the end ---------------------------------------------------------------

void Phase10_Bridge::glassFalling(float) {
    sound().playEffect("glass fall on table.mp3");
    // The glass drops 175 units, from y = 465 to 290, while its three pictures play; both take 0.3
    // s. After half a second it starts to pulse as the next thing to take.
    smallGlassOnNote->runAction(Sequence::create(
        Spawn::create(MoveBy::create(0.3f, {0, -175}),
                      frames({"P10_T_glass-2-(2).png", "P10_T_glass-2-(3).png", "P10_T_glass-2-(4).png"})),
        DelayTime::create(0.5f), longPulse()));
    // Opens the gate of mode 5 before the glass has come down; the 0.55 s touch lock set below
    // covers the 0.3 s of the fall.
    smallGlassState = 2;
    // The note sags between the glasses, its shadow with it.
    note->runAction(Spawn::create(MoveBy::create(0.3f, {0, -125}),
                                  frames({"P10_T_note-2.png", "P10_T_note-3.png", "P10_T_note-4.png"})));
    noteShadow->runAction(Spawn::create(
        MoveBy::create(0.3f, {0, -50}),
        frames({"P10_T_note-2-shadow.png", "P10_T_note-3-shadow.png", "P10_T_note-4-shadow.png"})));
    touchAllowed = 0;
    scheduleOnce(&Phase10_Bridge::setTouchON, 0.55f);
    replaceVoice(5, 1.5f);
}

void Phase10_Bridge::takeNoteForFolding() {
    settingPanel->SettingPenalHide();
    unschedule(&ExperimentLayer::setAudioSound);
    sound().stopAllEffects();
    sound().playEffect("Tap.mp3");
    noteState = 2;
    for (Sprite* s : {noteShadow, note}) {
        s->setOpacity(0);
        // The pulses must end before resetGlassNCurrency starts the picture changes; stopping
        // afterwards would cancel those too.
        s->stopAllActions();
        s->setScale(1.0f);
    }
    resetGlassNCurrency();
    showCurrencyFoldLayer();
}

// The fall moved the sprites by relative steps, so their places are set again in absolute numbers:
// the note, for example, goes from y = 298 back to 423. The carried glass is later dropped on
// smallGlassOnNote, so that sprite must be back on top of the note by then.
void Phase10_Bridge::resetGlassNCurrency() {
    // An animation of one picture serves to change the sprite's picture.
    smallGlassOnNote->runAction(frames({"P10_T_glass-2-on-note.png"}));
    smallGlassOnNote->setPosition({565, 465});
    note->runAction(frames({"P10_T_flolded-note.png"}));
    note->setPosition({564, 423});
    noteShadow->runAction(frames({"P10_T_flolded-note.png"}));
    // The shadow uses the same picture as the folded note, tinted black; layTheFoldedNote then
    // shows it at opacity 50.
    noteShadow->setColor({0, 0, 0});
    noteShadow->setPosition({615, 340});
}

void Phase10_Bridge::showCurrencyFoldLayer() {
    foldShown = 1;
    foldLayer = addMember("foldLayer", Layer::create(), {.position = {0, 0}, .z = 10000});
    foldShade = addSprite("foldShade", "P10_anim_black-layer.png",
                          {.position = {512, 384}, .scale = {3, 3}, .z = 1}, foldLayer);
    foldNote = addSprite("foldNote", "P10_anim_note-1.png", {.position = {512, 384}, .z = 2}, foldLayer);
    hintOverlay->RoundHint(foldNote->position(), 0.55f);
    replaceVoice(8, 0.55f);
}

void Phase10_Bridge::foldTheNote() {
    settingPanel->SettingPenalHide();
    hintOverlay->HideRoundHint();
    noteFolded = 1;
    unschedule(&ExperimentLayer::setAudioSound);
    sound().stopAllEffects();
    sound().playEffect("Tap.mp3");
    sound().playEffect("note drag fold.mp3");
    foldNote->runAction(Sequence::create(
        frames({"P10_anim_note-2.png", "P10_anim_note-3.png", "P10_anim_note-4.png", "P10_anim_note-5.png"}),
        DelayTime::create(0.5f), longPulse()));
    // The burst waits 0.5 s, just past the 0.4 s that the four fold pictures take.
    particleOverlay->ResetParticle(false, foldNote->position(), 0.5f);
    replaceVoice(12, 1.0f);
}

void Phase10_Bridge::HideFoldLayer() {
    // Closes both fold branches in onTouchesBegan. The layer is moved away rather than removed, so
    // foldLayer and foldNote remain valid pointers.
    foldShown = 0;
    foldLayer->setPosition({10000000, 1000000});
}

void Phase10_Bridge::layTheFoldedNote() {
    settingPanel->SettingPenalHide();
    HideFoldLayer();
    note->setOpacity(255); // the folded note across the glasses
    noteShadow->setOpacity(50);
    unschedule(&ExperimentLayer::setAudioSound);
    sound().stopAllEffects();
    sound().playEffect("Tap.mp3");
    // The glass on the table is what the child needs next; it pulses until the drop of mode 6
    // stops it.
    pulseForGood(smallGlassOnTable);
    smallGlassIcon->setOpacity(255);
    replaceVoice(7, 0.55f);
}

void Phase10_Bridge::LevelComplate(float) {
    // With full screen asked for, ShowParticle uses its own fixed place, so the point given here
    // has no effect.
    particleOverlay->ResetParticle(true, {512, 384}, 0.01f);
    // The conclusion opens 2.5 s after the glass was set on the folded note: 2.0 s until this
    // method and 0.5 s more.
    scheduleOnce(&Phase10_Bridge::call_con, 0.5f);
    // No voice-over of its own: it silences what may still be playing.
    replaceVoice(13, 1.0f);
}

void Phase10_Bridge::call_con(float) {
    openConclusion(10);
}
