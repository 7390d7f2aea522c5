// A picture shown in part, as a bar that grows with a percentage (a glass filling up).
#pragma once

#include "engine/Node.h"

namespace engine {

class Sprite;

/// A progress bar over a sprite's picture. The shown part grows from the midpoint along the
/// axes whose bar change rate is 1; an axis with rate 0 is always shown whole.
class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);
    using Node::init;
    bool init(Sprite* sprite);

    /// Replaces the percentage shown, clamped to 0-100 (default 0).
    void setPercentage(float percent);
    [[nodiscard]] float percentage() const { return percentage_; }
    /// Replaces where the bar grows from, as fractions of the picture (default (0.5, 0.5)).
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    [[nodiscard]] Vec2 midpoint() const { return midpoint_; }
    /// Replaces which axes the bar grows along (default (1, 1)).
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    [[nodiscard]] Vec2 barChangeRate() const { return rate_; }
    [[nodiscard]] Sprite* sprite() const { return sprite_; }
    /// The shown part of the picture, as fractions of it (origin bottom left).
    [[nodiscard]] Rect shownFraction() const;
    [[nodiscard]] std::string pictureName() const override;

    void draw(RenderTarget& target, const Transform& nodeToWorld) override;
    ~ProgressTimer() override;

private:
    Sprite* sprite_ = nullptr;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
};

} // namespace engine
