// The lab keeps itself busy (blinking machine, burners, rising bubbles, bottles that bubble
// now and then) so that the room feels alive while the child thinks; the child may tap the
// bottles for a bubbling of their own.
#include "PlayAreaBG.h"

#include "TouchPointLayer.h"

#include "Globals.h"
#include "GoogleAnalytics.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Composite.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/ParticleSystem.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

#include <string>

using namespace engine;

namespace {
// set_bg leaves slots 0 and 5 to 20 at this point, far outside the canvas, and moves only 1 to 4
// to the left edge.
constexpr Vec2 kParked{10000, 10000};
// Off the left edge, and where a slid-in slot stands.
constexpr float kSlotOutX = -100;
constexpr float kSlotInX = 105;
// Indexed by slot number minus one, 165 apart from the top down: slot 1 stands at 665, slot 4 at
// 170.
constexpr float kSlotY[] = {665, 500, 335, 170};

Sprite* labSprite(Node* parent, const std::string& name, const char* picture, Vec2 at, int z,
                  bool shown = true) {
    auto* s = Sprite::create(picture);
    s->setName(name);
    s->setScale(1.0f);
    s->setPosition(at);
    s->setVisible(shown);
    parent->addChild(s, z);
    return s;
}

// A bottle's bubbling: its layers, then its resting picture, once.
Animation bubbling(const char* layers, const char* rest) {
    // The 21 layers and the resting picture at 0.1 s each take about 2.2 s, and the 2.3 s tap lock
    // in onTouchesBegan is just longer than that. The added last frame gives the bottle its
    // resting look back.
    Animation a = Animation::numbered(layers, 1, 21, 0.1f);
    a.frames.emplace_back(rest);
    return a;
}

// Swells and shrinks within 0.6 s and ends at 1.0, the scale labSprite gave the bottle. Each
// sprite needs an action of its own, so the touch handler makes one per bottle.
std::unique_ptr<IntervalAction> wobble() {
    return Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.1f, 1.0f),
                            ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.1f, 1.0f));
}
} // namespace

// Builds the room before returning, so the caller gets a layer whose sprites exist. If init fails,
// the result is null and var_which_class keeps its value.
PlayAreaBG* PlayAreaBG::create() {
    auto* area = createAndInit<PlayAreaBG>();
    if (!area) return nullptr;
    area->set_bg();
    var_which_class = 10;
    return area;
}

// Until set_bg runs, the sprite pointers are null and touches are only recorded.
PlayAreaBG* PlayAreaBG::createUnbuilt() {
    return createAndInit<PlayAreaBG>();
}

bool PlayAreaBG::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

// A draw of 0.5 gives 5 s. Even the shortest interval, 3.5 s, is longer than the 2.2 s bubbling,
// so one run is over before the schedule starts the next.
float PlayAreaBG::bottleInterval() {
    return 3.5f + 3.0f * Director::instance().random().next01();
}

void PlayAreaBG::set_bg() {
    // Another pass would add the sprites and start the schedules a second time.
    if (built_) return;
    built_ = true;
    background = labSprite(this, "background", "Main-BG.png", {512, 384}, 0);
    GoogleAnalytics::sendScreen("Quorvex_PlayAreaBG");

    machine = labSprite(this, "machine", "machine.png", {70, 686}, 0);
    // The lights and the lightning share the machine's position and stay hidden until
    // machine_animation_meth shows them.
    rightLight = labSprite(this, "rightLight", "right-side-light.png", {70, 686}, 1, false);
    leftLight = labSprite(this, "leftLight", "left-side-light.png", {70, 686}, 1, false);
    lightning = labSprite(this, "lightning", "lightning-step-1.png", {70, 686}, 0, false);
    scheduleOnce(&PlayAreaBG::machine_animation_meth, 0.5f);

    beakerSet = labSprite(this, "beakerSet", "Beaker set.png", {230, 686}, 0);
    beakerFlame = labSprite(this, "beakerFlame", "fire-step-11.png", {230, 686}, 0, false);
    hotLiquid = labSprite(this, "hotLiquid", "hot-liquid-step-1.png", {230, 686}, 0, false);
    scheduleOnce(&PlayAreaBG::Beaker_set_animation_meth, 0.5f);

    greenBeaker = labSprite(this, "greenBeaker", "green-beaker-and-stand.png", {938, 426}, 0);
    pipe = labSprite(this, "pipe", "Pipe-animation-01.png", {938, 426}, 0);
    greenBeakerFlame = labSprite(this, "greenBeakerFlame", "fire-step-1.png", {938, 426}, 0, false);
    scheduleOnce(&PlayAreaBG::green_beaker_animation_meth, 0.5f);
    schedule(&PlayAreaBG::part_call, 2.5f);

    testTubeSet = labSprite(this, "testTubeSet", "_0004_four-testtube-set.png", {790, 662}, 0);
    const char* bubblePictures[4] = {"_0003_yellow-bubble.png", "_0002_blue-bubble.png",
                                     "_0001_pink-bubble.png", "_0000_sky-blue-bubble.png"};
    const float bubbleX[4] = {744, 770, 794, 818};
    for (int i = 0; i < 4; ++i) {
        bubbles[i] =
            labSprite(this, "bubbles[" + std::to_string(i) + "]", bubblePictures[i], {bubbleX[i], 700}, 100);
        // Each bubble rises at its own pace, drawn once, so they never march in step.
        const float rise = 0.5f + 0.3f * Director::instance().random().next01();
        // The bubble climbs 100 units in 0.5 to 0.8 s; the zero-length move then puts it back at
        // 700 at once, so it is only seen rising.
        bubbles[i]->runAction(RepeatForever::create(
            Sequence::create(MoveTo::create(rise, {bubbleX[i], 800}), MoveTo::create(0, {bubbleX[i], 700}))));
    }

    // The three bottles share one spot but not one job: [0] is the touch area, [1] plays the
    // scheduled bubbling and [2] the bubbling a tap starts, so the two animations do not compete
    // for one sprite's picture.
    for (int i = 0; i < 3; ++i)
        blueBottles[i] =
            labSprite(this, "blueBottles[" + std::to_string(i) + "]", "Blue_right_Bottle.png", {890, 670}, 0);
    for (int i = 0; i < 3; ++i)
        pinkBottles[i] =
            labSprite(this, "pinkBottles[" + std::to_string(i) + "]", "Pink_Right_Bottle.png", {964, 672}, 0);
    blueReady = 1;
    pinkReady = 1;
    // The interval is drawn once here and then repeats unchanged until a tap replaces it with a
    // new draw. Separate draws keep the two bottles out of step.
    schedule(&PlayAreaBG::Blue_right_Bottle_animation_meth, bottleInterval());
    schedule(&PlayAreaBG::Pink_Right_Bottle_animation_meth, bottleInterval());

    for (int i = 0; i < kSlotCount; ++i)
        panelSlots[i] = labSprite(this, "panelSlots[" + std::to_string(i) + "]", "Panel.png", kParked, 0);
    // The height must be set here because the slides change only x. Using a fifth slot would also
    // take a fifth entry in kSlotY.
    for (int i = 1; i <= 4; ++i)
        panelSlots[i]->setPosition({kSlotOutX, kSlotY[i - 1]});
}

void PlayAreaBG::machine_animation_meth(float) {
    rightLight->setZOrder(1);
    leftLight->setZOrder(1);
    // Slot 1 comes to rest at (105, 665), almost on top of the machine at (70, 686), so it has to
    // draw above the machine and its lights.
    panelSlots[1]->setZOrder(100);
    rightLight->setVisible(true);
    leftLight->setVisible(true);
    lightning->setVisible(true);
    rightLight->runAction(RepeatForever::create(Blink::create(0.4f, 1)));
    leftLight->runAction(RepeatForever::create(Blink::create(0.4f, 1)));
    lightning->runAction(
        RepeatForever::create(Animate::create(Animation::numbered("lightning-step-%d.png", 1, 3, 0.2f))));
}

void PlayAreaBG::Beaker_set_animation_meth(float) {
    beakerFlame->setVisible(true);
    hotLiquid->setVisible(true);
    // The 1 after %d belongs to the file name: this plays fire-step-11, -21 and -31, while the
    // green beaker's burner plays fire-step-1, -2 and -3.
    beakerFlame->runAction(
        RepeatForever::create(Animate::create(Animation::numbered("fire-step-%d1.png", 1, 3, 0.15f))));
    hotLiquid->runAction(
        RepeatForever::create(Animate::create(Animation::numbered("hot-liquid-step-%d.png", 1, 3, 0.15f))));
}

void PlayAreaBG::green_beaker_animation_meth(float) {
    greenBeakerFlame->setVisible(true);
    greenBeakerFlame->runAction(
        RepeatForever::create(Animate::create(Animation::numbered("fire-step-%d.png", 1, 3, 0.15f))));
    pipe->runAction(
        RepeatForever::create(Animate::create(Animation::numbered("Pipe-animation-0%d.png", 1, 2, 0.5f))));
    // The loop has no end of its own; SettingPanal::Menu silences it with stopAllEffects when the
    // player leaves.
    Director::instance().sound().playEffect("bubbles.mp3", true);
}

void PlayAreaBG::part_call(float) {
    auto* puff = ParticleSystem::create("acfuelOverload.plist");
    // With no effect to show, this beat is skipped and lastFuelParticle keeps pointing at the
    // previous puff.
    if (!puff) return;
    puff->setName("lastFuelParticle");
    puff->setPosition({939, 600});
    puff->setScale(1.0f);
    addChild(puff, 100);
    lastFuelParticle = puff;
}

void PlayAreaBG::Blue_right_Bottle_animation_meth(float) {
    blueBottles[1]->runAction(Animate::create(bubbling("blue_layer_%d.png", "Blue_right_Bottle.png")));
    Director::instance().sound().playEffect("bubble small.mp3");
}

void PlayAreaBG::Pink_Right_Bottle_animation_meth(float) {
    pinkBottles[1]->runAction(Animate::create(bubbling("pink_layer_%d.png", "Pink_Right_Bottle.png")));
    Director::instance().sound().playEffect("bubble small.mp3");
}

// One handler serves both bottles, so the timer armed by a tap on either of them sets both flags.
void PlayAreaBG::var_replace(float) {
    blueReady = 1;
    pinkReady = 1;
}

void PlayAreaBG::panel_selection_in(int n) {
    // The 0.5 s steps equal the length of a slide, so a slot starts as the one before it arrives:
    // for n = 3 they start at 0.5, 1.0 and 1.5 s and the last stands at 2.0 s. An n of 0 moves
    // nothing.
    for (int i = 1; i <= n && i < kSlotCount; ++i) {
        Sprite* slot = panelSlots[i];
        slot->runAction(Sequence::create(
            DelayTime::create(float(i) * 0.5f),
            Ease::create(Easing::BackIn, MoveTo::create(0.5f, {kSlotInX, slot->position().y}))));
    }
}

void PlayAreaBG::panel_selection_out(int n) {
    for (int k = 1; k <= n; ++k) {
        // k is the place in the queue, i the slot: for n = 4, slot 4 leaves at 0.5 s and slot 1 at
        // 2.0 s.
        const int i = n + 1 - k;
        // An index past the array is skipped but still uses up its delay: for n = 22 the first
        // slot to move is 20, at 1.5 s.
        if (i <= 0 || i >= kSlotCount) continue;
        Sprite* slot = panelSlots[i];
        slot->runAction(Sequence::create(
            DelayTime::create(float(k) * 0.5f),
            Ease::create(Easing::BackOut, MoveTo::create(0.5f, {kSlotOutX, slot->position().y}))));
    }
}

void PlayAreaBG::idealSound(int seconds) {
    scheduleOnce(&PlayAreaBG::idealSound_call, float(seconds));
}

void PlayAreaBG::idealSound_stop() {
    unschedule(&PlayAreaBG::idealSound_call);
}

void PlayAreaBG::idealSound_call(float) {}

void PlayAreaBG::readTouch(const std::vector<Touch*>& touches) {
    touchPoint = touchPointIn(*this, touches, touchPoint);
}

void PlayAreaBG::onTouchesBegan(const std::vector<Touch*>& touches) {
    // Comes first because the hit tests below use touchPoint, and so that an area not yet built
    // records it too.
    readTouch(touches);
    // Before set_bg the bottle pointers are null and must not be reached.
    if (!built_) return;
    SoundPlayer& sound = Director::instance().sound();
    if (blueReady == 1 && blueBottles[0]->boundingBox().contains(touchPoint)) {
        for (Sprite* bottle : blueBottles)
            bottle->runAction(wobble());
        blueReady = 0;
        // Dropping the schedule and starting it again below counts a new interval from this tap,
        // so the bottle's own bubbling is at least 3.5 s away and does not run into the tapped
        // one.
        unschedule(&PlayAreaBG::Blue_right_Bottle_animation_meth);
        blueBottles[1]->setPicture("Blue_right_Bottle.png");
        blueBottles[2]->runAction(Animate::create(bubbling("blue_layer_%d.png", "Blue_right_Bottle.png")));
        sound.playEffect("bubble small.mp3");
        // The lock ends just after the 2.2 s animation, so a new tap does not start a second one
        // on bottle [2] while the first is playing.
        scheduleOnce(&PlayAreaBG::var_replace, 2.3f);
        schedule(&PlayAreaBG::Blue_right_Bottle_animation_meth, bottleInterval());
    }
    // Tested separately rather than as an else, so a touch inside both bottles' boxes would start
    // both.
    if (pinkReady == 1 && pinkBottles[0]->boundingBox().contains(touchPoint)) {
        for (Sprite* bottle : pinkBottles)
            bottle->runAction(wobble());
        pinkReady = 0;
        unschedule(&PlayAreaBG::Pink_Right_Bottle_animation_meth);
        pinkBottles[2]->runAction(Animate::create(bubbling("pink_layer_%d.png", "Pink_Right_Bottle.png")));
        sound.playEffect("bubble small.mp3");
        scheduleOnce(&PlayAreaBG::var_replace, 2.3f);
        schedule(&PlayAreaBG::Pink_Right_Bottle_animation_meth, bottleInterval());
    }
}

void PlayAreaBG::onTouchesMoved(const std::vector<Touch*>& touches) {
    readTouch(touches);
}
void PlayAreaBG::onTouchesEnded(const std::vector<Touch*>& touches) {
    readTouch(touches);
}
