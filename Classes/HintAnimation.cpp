// The hand and the ring start far off screen and transparent; each hint brings them in.
#include "HintAnimation.h"

#include "engine/Actions.h"
#include "engine/Composite.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

using namespace engine;

namespace {
// Where a hidden hint waits. The initial park and the one HideHint uses differ, as they
// always have; both are far off screen.
constexpr Vec2 kStartPark{1000000, 1000000};
constexpr Vec2 kHidePark{10000, 100000};
// The ring is drawn above everything an experiment adds to the overlay.
constexpr int kRingZ = 276447232;
} // namespace

HintAnimation* HintAnimation::create() {
    return createAndInit<HintAnimation>();
}

bool HintAnimation::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);

    handSprite = Sprite::create("Indication_Hand.png");
    handSprite->setName("handSprite");
    handSprite->setScale(1.0f);
    handSprite->setPosition(kStartPark);
    // Transparency hides the sprites as well as the distance; the hints raise the opacity again
    // when they are due.
    handSprite->setOpacity(0);
    addChild(handSprite);

    ringSprite = Sprite::create("Indication2.png");
    ringSprite->setName("ringSprite");
    ringSprite->setScale(1.0f);
    ringSprite->setPosition(kStartPark);
    ringSprite->setOpacity(0);
    addChild(ringSprite);
    return true;
}

void HintAnimation::OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                                        int repeats, int moveSeconds) {
    handSprite->stopAllActions();
    // Both ends shift by 50, so the path keeps its length: a slide from x 100 to 300 runs from 150
    // to 350. TwoWayHintAnimation uses its points unshifted.
    const Vec2 from{fromX + 50, fromY}, to{toX + 50, toY};
    handSprite->setPosition(from);
    // A previous slide may have been stopped between its Hide and Show, so the hand is made
    // visible again here. Opacity is separate and is handled by the FadeIn below.
    handSprite->runAction(Sequence::create(DelayTime::create(delay), Show::create()));
    // A round lasts moveSeconds + 0.2 s, so three rounds of 2 s take 6.6 s after the delay. The
    // jump back happens while hidden, and the hand ends visible at the start point.
    handSprite->runAction(Sequence::create(
        DelayTime::create(delay), FadeIn::create(0),
        Repeat::create(Sequence::create(MoveTo::create(float(moveSeconds), to), Hide::create(),
                                        MoveTo::create(0, from), DelayTime::create(0.2f), Show::create()),
                       unsigned(repeats))));
}

void HintAnimation::TwoWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                                        int repeats, int moveSeconds) {
    handSprite->stopAllActions();
    const Vec2 from{fromX, fromY}, to{toX, toY};
    // Visibility does not change opacity: a hand made transparent by HideHint stays unseen until
    // the FadeIn after the delay.
    handSprite->setVisible(true);
    handSprite->setPosition(from);
    handSprite->runAction(
        Sequence::create(DelayTime::create(delay), FadeIn::create(0),
                         Repeat::create(Sequence::create(MoveTo::create(float(moveSeconds), to),
                                                         MoveTo::create(float(moveSeconds), from)),
                                        unsigned(repeats))));
}

void HintAnimation::BlinkHint(Vec2 point) {
    handSprite->stopAllActions();
    blinkAt(point);
}

void HintAnimation::BlinkHint(Vec2 point, float delay) {
    handSprite->stopAllActions();
    // Scale 0 conceals the hand while the blink already runs; the delay does not postpone the
    // blink itself. A blink lasts 1.5 s, so a delay of 1.0 reveals the hand just as it begins to
    // fade out.
    handSprite->setScale(0);
    handSprite->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(0, 1.0f)));
    blinkAt(point);
}

// Does not stop running actions, because the delayed scaling of the overload above must survive.
// Callers stop the old ones first.
void HintAnimation::blinkAt(Vec2 point) {
    handSprite->setVisible(true);
    handSprite->setPosition(point);
    handSprite->runAction(RepeatForever::create(Sequence::create(
        FadeIn::create(0.5f), DelayTime::create(0.5f), FadeOut::create(0.3f), DelayTime::create(0.2f))));
}

void HintAnimation::HideHint() {
    handSprite->stopAllActions();
    handSprite->setPosition(kHidePark);
    handSprite->setOpacity(0);
}

void HintAnimation::RoundHint(Vec2 point, float delay) {
    ringSprite->setScale(0);
    ringSprite->stopAllActions();
    ringSprite->setZOrder(kRingZ);
    // Runs beside the pulse below, which starts at once. After HideRoundHint the ring is
    // transparent, so the pulse goes unseen until this raises the opacity.
    ringSprite->runAction(
        Sequence::create(DelayTime::create(delay), FadeTo::create(0.01f, 255), ScaleTo::create(0, 0.8f)));
    ringSprite->setVisible(true);
    ringSprite->setPosition(point);
    ringSprite->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.3f), DelayTime::create(0.01f),
                                               ScaleTo::create(0.5f, 0.8f), DelayTime::create(0.01f))));
}

// Scale and z-order are left as they are, since RoundHint sets both again.
void HintAnimation::HideRoundHint() {
    ringSprite->stopAllActions();
    ringSprite->setPosition(kHidePark);
    ringSprite->setOpacity(0);
}
