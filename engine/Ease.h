// Easing curves and the action that bends another action's time through one.
//
//   slot->runAction(engine::Ease::create(engine::Easing::BackIn, engine::MoveTo::create(0.5f, {105, y})));
#pragma once

#include "engine/Action.h"

namespace engine {

/// The easing curves. `Bounce` and `Elastic` (no in or out) pass time through unchanged.
enum class Easing {
    Linear,
    SineIn,
    SineOut,
    ExponentialOut,
    BackIn,
    BackOut,
    BackInOut,
    Bounce,
    BounceIn,
    BounceOut,
    Elastic,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
};

/// The curve's value at t in [0, 1]; `period` is used by the elastic curves (default 0.3).
[[nodiscard]] float ease(Easing curve, float t, float period = 0.3f);

/// Runs an action with its time bent through an easing curve.
class Ease : public IntervalAction {
public:
    static std::unique_ptr<Ease> create(Easing curve, IntervalActionPtr inner, float period = 0.3f);
    Ease(Easing curve, IntervalActionPtr inner, float period);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;
    [[nodiscard]] IntervalActionPtr cloneInterval() const override;

private:
    Easing curve_;
    IntervalActionPtr inner_;
    float period_;
};

} // namespace engine
