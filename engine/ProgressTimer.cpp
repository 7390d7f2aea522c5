/*
 * Shows part of a sprite's picture: the percentage gives a rectangle in fractions of the whole,
 * which draw turns into both the area to cover and the piece of the picture to take.
 */
#include "engine/ProgressTimer.h"

#include "engine/RenderTarget.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createAndInit<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!sprite) return false;
    sprite_ = sprite;
    // Held until the destructor releases it, as draw reads the sprite's picture, color and flip
    // each time.
    sprite_->retain();
    setContentSize(sprite_->contentSize());
    return true;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

void ProgressTimer::setPercentage(float percent) {
    percentage_ = std::clamp(percent, 0.0f, 100.0f);
}

// An axis with rate 0 is shown in full. With rate 1 and 25 percent it spans 0 to 0.25 for midpoint
// 0, and 0.75 to 1 for midpoint 1.
Rect ProgressTimer::shownFraction() const {
    const float alpha = percentage_ / 100.0f;
    const float ex = (1 - rate_.x) + rate_.x * alpha;
    const float ey = (1 - rate_.y) + rate_.y * alpha;
    return Rect{midpoint_.x * (1 - ex), midpoint_.y * (1 - ey), ex, ey};
}

std::string ProgressTimer::pictureName() const {
    return sprite_ ? sprite_->picture() : std::string{};
}

void ProgressTimer::draw(RenderTarget& target, const Transform& nodeToWorld) {
    const Rect f = shownFraction();
    if (!sprite_ || f.isEmpty()) return;
    const Size s = contentSize();
    const Rect area{f.minX() * s.width, f.minY() * s.height, f.size.width * s.width,
                    f.size.height * s.height};
    // Picture sources count from the top.
    const Rect source{f.minX(), 1 - f.maxY(), f.size.width, f.size.height};
    target.drawPicture(sprite_->picture(), area, source, nodeToWorld, sprite_->color(), opacity(),
                       sprite_->isFlipX());
}

} // namespace engine
