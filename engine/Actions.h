// The timed actions a node can run: movement, scale, rotation, fades, blinks, jumps, instant
// changes and calls. Each `create` returns a new action, not started.
//
//   sprite->runAction(engine::MoveTo::create(0.4f, {140, 650}));
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

#include <cstdint>
#include <functional>

namespace engine {

/// Moves the target from where it is at start to a position.
class MoveTo : public IntervalAction {
public:
    static std::unique_ptr<MoveTo> create(float duration, Vec2 to);
    MoveTo(float d, Vec2 to) : IntervalAction(d), to_(to) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    [[nodiscard]] IntervalActionPtr cloneInterval() const override { return create(duration(), to_); }

private:
    Vec2 from_, to_;
};

/// Moves the target by an offset from where it is at start.
class MoveBy : public IntervalAction {
public:
    static std::unique_ptr<MoveBy> create(float duration, Vec2 delta);
    MoveBy(float d, Vec2 delta) : IntervalAction(d), delta_(delta) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    [[nodiscard]] IntervalActionPtr cloneInterval() const override { return create(duration(), delta_); }

private:
    Vec2 from_, delta_;
};

/// Scales the target from its scales at start to the given ones.
class ScaleTo : public IntervalAction {
public:
    static std::unique_ptr<ScaleTo> create(float duration, float s) { return create(duration, s, s); }
    static std::unique_ptr<ScaleTo> create(float duration, float sx, float sy);
    ScaleTo(float d, float sx, float sy) : IntervalAction(d), endX_(sx), endY_(sy) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    [[nodiscard]] IntervalActionPtr cloneInterval() const override {
        return create(duration(), endX_, endY_);
    }

private:
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

/// Turns the target to an angle the short way: the start angle is taken modulo 360 (keeping
/// its sign) and the turn brought into [-180, 180] by one step of 360 (so 720 from 0 is one
/// full turn).
class RotateTo : public IntervalAction {
public:
    static std::unique_ptr<RotateTo> create(float duration, float degrees);
    RotateTo(float d, float deg) : IntervalAction(d), to_(deg) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    [[nodiscard]] IntervalActionPtr cloneInterval() const override { return create(duration(), to_); }

private:
    float to_, start_ = 0, turn_ = 0;
};

/// Turns the target by an angle, clockwise for positive degrees.
class RotateBy : public IntervalAction {
public:
    static std::unique_ptr<RotateBy> create(float duration, float degrees);
    RotateBy(float d, float deg) : IntervalAction(d), by_(deg) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    [[nodiscard]] IntervalActionPtr cloneInterval() const override { return create(duration(), by_); }

private:
    float by_, start_ = 0;
};

/// Fades the target's opacity from its value at start to a value.
class FadeTo : public IntervalAction {
public:
    static std::unique_ptr<FadeTo> create(float duration, std::uint8_t opacity);
    FadeTo(float d, std::uint8_t o) : IntervalAction(d), to_(o) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    [[nodiscard]] IntervalActionPtr cloneInterval() const override { return create(duration(), to_); }

private:
    std::uint8_t from_ = 255, to_;
};

/// Fade to 255 and fade to 0.
struct FadeIn {
    static std::unique_ptr<FadeTo> create(float duration) { return FadeTo::create(duration, 255); }
};
struct FadeOut {
    static std::unique_ptr<FadeTo> create(float duration) { return FadeTo::create(duration, 0); }
};

/// Blinks the target `times` times over the duration: each blink is hidden for the first half
/// of its slice and shown for the second; the visibility it had at start returns at the end.
class Blink : public IntervalAction {
public:
    static std::unique_ptr<Blink> create(float duration, unsigned times);
    Blink(float d, unsigned n) : IntervalAction(d), times_(n ? n : 1) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;
    [[nodiscard]] IntervalActionPtr cloneInterval() const override { return create(duration(), times_); }

private:
    unsigned times_;
    bool wasVisible_ = true;
};

/// Jumps the target by an offset in `jumps` hops of the given height: the height offset is
/// h * 4 f (1 - f), f the fraction of the current hop.
class JumpBy : public IntervalAction {
public:
    static std::unique_ptr<JumpBy> create(float duration, Vec2 delta, float height, unsigned jumps);
    JumpBy(float d, Vec2 delta, float h, unsigned n)
        : IntervalAction(d), delta_(delta), height_(h), jumps_(n) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    [[nodiscard]] IntervalActionPtr cloneInterval() const override {
        return create(duration(), delta_, height_, jumps_);
    }

protected:
    Vec2 from_, delta_;
    float height_;
    unsigned jumps_;
};

/// Jumps the target to a position.
class JumpTo : public JumpBy {
public:
    static std::unique_ptr<JumpTo> create(float duration, Vec2 to, float height, unsigned jumps);
    JumpTo(float d, Vec2 to, float h, unsigned n) : JumpBy(d, {}, h, n), to_(to) {}
    void startWithTarget(Node* t) override;
    [[nodiscard]] IntervalActionPtr cloneInterval() const override {
        return create(duration(), to_, height_, jumps_);
    }

private:
    Vec2 to_;
};

/// Waits.
class DelayTime : public IntervalAction {
public:
    static std::unique_ptr<DelayTime> create(float duration);
    explicit DelayTime(float d) : IntervalAction(d) {}
    void update(float) override {}
    [[nodiscard]] IntervalActionPtr cloneInterval() const override { return create(duration()); }
};

/// Makes the target visible, at once.
class Show : public IntervalAction {
public:
    static std::unique_ptr<Show> create();
    Show() : IntervalAction(0) {}
    void update(float) override;
    [[nodiscard]] IntervalActionPtr cloneInterval() const override { return create(); }
};

/// Makes the target invisible, at once.
class Hide : public IntervalAction {
public:
    static std::unique_ptr<Hide> create();
    Hide() : IntervalAction(0) {}
    void update(float) override;
    [[nodiscard]] IntervalActionPtr cloneInterval() const override { return create(); }
};

/// Calls a function, at once. The function may stop actions, remove the node or change scene.
class CallFunc : public IntervalAction {
public:
    static std::unique_ptr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : IntervalAction(0), fn_(std::move(fn)) {}
    void update(float) override;
    [[nodiscard]] IntervalActionPtr cloneInterval() const override { return create(fn_); }

private:
    std::function<void()> fn_;
};

/// Takes a progress timer's percentage from its value at start to a value.
class ProgressTo : public IntervalAction {
public:
    static std::unique_ptr<ProgressTo> create(float duration, float percentage);
    ProgressTo(float d, float p) : IntervalAction(d), to_(p) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    [[nodiscard]] IntervalActionPtr cloneInterval() const override { return create(duration(), to_); }

private:
    float from_ = 0, to_;
};

} // namespace engine
