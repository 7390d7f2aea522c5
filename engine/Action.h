// Timed actions: the base classes. An action changes its target node over time, frame by frame.
#pragma once

#include <memory>

namespace engine {

class Node;

/// Something a node runs until it is done or stopped. Tag default -1.
class Action {
public:
    virtual ~Action() = default;
    /// Binds the action to its target and resets its clock; called when it starts (again).
    virtual void startWithTarget(Node* target) { target_ = target; }
    /// Unbinds the action from its target; it does nothing more.
    virtual void stop() { target_ = nullptr; }
    /// Advances the action by one frame.
    virtual void step(float dt) = 0;
    [[nodiscard]] virtual bool isDone() const = 0;
    /// A fresh action of the same kind and settings, not started.
    [[nodiscard]] virtual std::unique_ptr<Action> clone() const = 0;

    [[nodiscard]] Node* target() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int tag() const { return tag_; }

private:
    Node* target_ = nullptr;
    int tag_ = -1;
};

/// An action that lasts a fixed time and maps its elapsed time to t in [0, 1]. A duration of 0
/// finishes on the first step (instant actions are interval actions of duration 0).
class IntervalAction : public Action {
public:
    explicit IntervalAction(float duration) : duration_(duration < 0 ? 0 : duration) {}

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;
    /// Applies the action at time fraction t (0 start, 1 end).
    virtual void update(float t) = 0;
    [[nodiscard]] float duration() const { return duration_; }
    [[nodiscard]] double elapsed() const { return elapsed_; }
    [[nodiscard]] std::unique_ptr<Action> clone() const final { return cloneInterval(); }
    [[nodiscard]] virtual std::unique_ptr<IntervalAction> cloneInterval() const = 0;

protected:
    void setDuration(float d) { duration_ = d; }

private:
    float duration_;
    double elapsed_ = 0;
};

using ActionPtr = std::unique_ptr<Action>;
using IntervalActionPtr = std::unique_ptr<IntervalAction>;

} // namespace engine
