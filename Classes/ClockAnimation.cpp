// The clock covers the experiment with a see-through veil that swallows touches while the
// child waits; its hands slide in together and the second hand turns on its own pivot.
#include "ClockAnimation.h"

#include "engine/Actions.h"
#include "engine/Composite.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

using namespace engine;

namespace {
// Far above the veil's 10000, so the clock is drawn over it undimmed.
constexpr int kClockZ = 10000000;

// The parts share one starting point, high up at y 800, from which init slides them in.
Sprite* clockPart(const char* name, const char* picture) {
    auto* s = Sprite::create(picture);
    s->setName(name);
    s->setScale(1.0f);
    s->setPosition({506.001282f, 800});
    return s;
}
} // namespace

ClockAnimation* ClockAnimation::create() {
    return createAndInit<ClockAnimation>();
}

bool ClockAnimation::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);

    clockBlocker = MenuItemImage::create("blockView.png", "blockView.png");
    clockBlocker->setName("clockBlocker");
    clockBlocker->setScale(2.0f, 1.0f);
    clockBlocker->setPosition({512, 384});
    clockBlocker->setOpacity(100);
    clockBlockerMenu = Menu::create({clockBlocker});
    clockBlockerMenu->setName("clockBlockerMenu");
    clockBlockerMenu->setPosition({0, 0});
    addChild(clockBlockerMenu, 10000, 100);

    clockFace = clockPart("clockFace", "Phase2_clockBack.png");
    addChild(clockFace, kClockZ);
    clockHands = clockPart("clockHands", "Phase2_hourMnt.png");
    addChild(clockHands, kClockZ);
    secondHand = clockPart("secondHand", "Phase2_Secontd.png");
    // The pivot lies slightly below the picture's middle, and the hand turns about it.
    secondHand->setAnchorPoint({0.5f, 0.48f});
    addChild(secondHand, kClockZ);

    // The three slides have the same length and easing, so the clock arrives as one piece.
    clockFace->runAction(Ease::create(Easing::BackIn, MoveTo::create(0.5f, {306.001282f, 284.423035f})));
    clockHands->runAction(Ease::create(Easing::BackIn, MoveTo::create(0.5f, {306.001282f, 284.423035f})));
    secondHand->runAction(Ease::create(Easing::BackIn, MoveTo::create(0.5f, {306.001282f, 274.423035f})));
    return true;
}

void ClockAnimation::StartClockAnimation(int seconds) {
    // The hand waits out the 0.5 second slide and then makes one full turn in the given time. For
    // 5 seconds it turns from 0.5 to 5.5, and the clock closes at 5.8.
    secondHand->runAction(Sequence::create(DelayTime::create(0.5f), RotateBy::create(float(seconds), 360)));
    scheduleOnce(&ClockAnimation::CloseClockAnimation, float(seconds) + 0.8f);
}

void ClockAnimation::CloseClockAnimation(float) {
    // The veil is a child of this layer, so it goes too and touches reach the experiment again.
    removeFromParent();
}
