// Frame animations: a sprite shows a list of pictures, each for the same delay.
//
//   flame->runAction(engine::RepeatForever::create(
//       engine::Animate::create(engine::Animation::numbered("fire-step-%d.png", 1, 3, 0.15f))));
#pragma once

#include "engine/Action.h"

#include <string>
#include <vector>

namespace engine {

/// The frames of an animation and how long each shows.
struct Animation {
    std::vector<std::string> frames;
    float delayPerFrame = 0.1f;
    /// How many times the frames run in one go (default once).
    unsigned loops = 1;

    /// Frames named by a printf pattern with one %d, for first ... last.
    [[nodiscard]] static Animation numbered(const std::string& pattern, int first, int last, float delay);
    [[nodiscard]] float duration() const { return float(frames.size()) * delayPerFrame * float(loops); }
};

/// Plays an animation on a sprite: frame i shows from i x delay on; when a run ends (and does
/// not repeat) the last frame stays.
class Animate : public IntervalAction {
public:
    static std::unique_ptr<Animate> create(Animation animation);
    explicit Animate(Animation animation);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    [[nodiscard]] IntervalActionPtr cloneInterval() const override { return create(animation_); }
    [[nodiscard]] const Animation& animation() const { return animation_; }

private:
    Animation animation_;
    int shown_ = -1;
};

} // namespace engine
