// The overlay that shows the child what to do next: a pointing hand that slides or blinks,
// and a pulsing ring at the place where the held object must go.
#pragma once

#include "TouchPointLayer.h"
#include "engine/Geometry.h"

namespace engine {
class Sprite;
}

class HintAnimation : public TouchPointLayer {
public:
    static HintAnimation* create();
    bool init() override;

    /// The hand slides from (fromX + 50, fromY) to (toX + 50, toY) `repeats` times, jumping
    /// back each time; it shows after `delay`. Replaces any running hand hint.
    void OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int repeats,
                             int moveSeconds);
    /// The hand shows at once at (fromX, fromY) and, after `delay`, travels to (toX, toY) and
    /// back `repeats` times. Replaces any running hand hint.
    void TwoWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int repeats,
                             int moveSeconds);
    /// The hand blinks at a point forever. Replaces any running hand hint.
    void BlinkHint(engine::Vec2 point);
    /// As BlinkHint(point), but the hand stays at scale 0 until `delay` has passed.
    void BlinkHint(engine::Vec2 point, float delay);
    /// Stops the hand and parks it off screen, transparent; a later hint brings it back.
    void HideHint();
    /// The ring pulses at a point, fully opaque from `delay` on. Replaces any running ring.
    void RoundHint(engine::Vec2 point, float delay);
    /// Stops the ring and parks it off screen, transparent.
    void HideRoundHint();

    /// The pointing hand; parked off screen and transparent until a hand hint.
    engine::Sprite* handSprite = nullptr;
    /// The ring at the drop place; parked off screen and transparent until RoundHint.
    engine::Sprite* ringSprite = nullptr;

private:
    void blinkAt(engine::Vec2 point);
};
