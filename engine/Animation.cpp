/*
 * Turns an action's progress from 0 to 1 into a frame index, and hands the sprite a picture only
 * when that index changes.
 */
#include "engine/Animation.h"

#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

Animation Animation::numbered(const std::string& pattern, int first, int last, float delay) {
    Animation a;
    a.delayPerFrame = delay;
    for (int i = first; i <= last; ++i) {
        char name[512];
        std::snprintf(name, sizeof name, pattern.c_str(), i);
        a.frames.emplace_back(name);
    }
    return a;
}

std::unique_ptr<Animate> Animate::create(Animation animation) {
    return std::make_unique<Animate>(std::move(animation));
}

Animate::Animate(Animation animation)
    : IntervalAction(animation.duration()), animation_(std::move(animation)) {}

void Animate::startWithTarget(Node* t) {
    IntervalAction::startWithTarget(t);
    // No index equals -1, so the first update after a start or restart sets a picture.
    shown_ = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target());
    const int n = int(animation_.frames.size());
    if (!sprite || n == 0) return;
    int index;
    if (t >= 1.0f) {
        // The formula below would wrap to frame 0 here.
        index = n - 1;
    } else {
        // With 3 frames and 2 loops, t = 0.25 gives 1.5, so frame 1; t = 0.5 gives 3, so frame 0
        // again.
        const double frames = double(t) * n * std::max(1u, animation_.loops);
        index = int(std::floor(frames + 1e-6)) % n;
    }
    if (index == shown_) return;
    shown_ = index;
    sprite->setPicture(animation_.frames[std::size_t(index)]);
}

} // namespace engine
