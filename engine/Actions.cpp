/*
 * Interval actions that drive a node from a start value to an end value. Starting one resets the
 * clock and, where needed, records the node's current state; each step then turns elapsed time
 * into t and hands it to update(). The tweens compute from the recorded start, not from the
 * previous frame, so rounding does not build up and uneven frames still end in the right place.
 * Once stopped, an action has no target and its update() does nothing.
 */
#include "engine/Actions.h"

#include "engine/Node.h"
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Slack for summed frame times that fall just short of the duration: at 0.9999995 of the way, t
// already snaps to exactly 1, which lerp() relies on.
constexpr double kTimeEpsilon = 1e-6;
// Exactly `b` at the end (t is 1 exactly there): a + (b - a) can miss b by a rounding step, and
// a node asked to go where it already is must be found there. Eased times beyond 1 overshoot.
float lerp(float a, float b, float t) {
    return t == 1.0f ? b : a + (b - a) * t;
}
} // namespace

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void IntervalAction::step(float dt) {
    elapsed_ += dt;
    // A zero duration goes straight to the end, which also avoids dividing by zero.
    const double t = duration_ <= 0 ? 1.0 : elapsed_ / duration_;
    update(float(t + kTimeEpsilon >= 1.0 ? 1.0 : std::max(0.0, t)));
}

bool IntervalAction::isDone() const {
    return elapsed_ + kTimeEpsilon >= duration_;
}

std::unique_ptr<MoveTo> MoveTo::create(float d, Vec2 to) {
    return std::make_unique<MoveTo>(d, to);
}
void MoveTo::startWithTarget(Node* t) {
    IntervalAction::startWithTarget(t);
    // Read at start, not at construction, so the move begins wherever the node is by then. The
    // target must not be null.
    from_ = t->position();
}
void MoveTo::update(float t) {
    if (Node* n = target()) n->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
}

std::unique_ptr<MoveBy> MoveBy::create(float d, Vec2 delta) {
    return std::make_unique<MoveBy>(d, delta);
}
void MoveBy::startWithTarget(Node* t) {
    IntervalAction::startWithTarget(t);
    from_ = t->position();
}
// Writes an absolute position, so two moves running on one node do not add up: the one stepped
// last wins.
void MoveBy::update(float t) {
    if (Node* n = target()) n->setPosition(t == 1.0f ? from_ + delta_ : from_ + delta_ * t);
}

std::unique_ptr<ScaleTo> ScaleTo::create(float d, float sx, float sy) {
    return std::make_unique<ScaleTo>(d, sx, sy);
}
void ScaleTo::startWithTarget(Node* t) {
    IntervalAction::startWithTarget(t);
    startX_ = t->scaleX();
    startY_ = t->scaleY();
}
void ScaleTo::update(float t) {
    if (Node* n = target()) n->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

std::unique_ptr<RotateTo> RotateTo::create(float d, float deg) {
    return std::make_unique<RotateTo>(d, deg);
}
void RotateTo::startWithTarget(Node* t) {
    IntervalAction::startWithTarget(t);
    start_ = std::fmod(t->rotation(), 360.0f);
    turn_ = to_ - start_;
    // Takes the shorter way round. From 350 to 10 the turn is -340, which becomes 20, so the node
    // ends at 370, the same direction as 10.
    if (turn_ > 180) turn_ -= 360;
    if (turn_ < -180) turn_ += 360;
}
void RotateTo::update(float t) {
    if (Node* n = target()) n->setRotation(lerp(start_, start_ + turn_, t));
}

std::unique_ptr<RotateBy> RotateBy::create(float d, float deg) {
    return std::make_unique<RotateBy>(d, deg);
}
void RotateBy::startWithTarget(Node* t) {
    IntervalAction::startWithTarget(t);
    // Not reduced to one turn, unlike RotateTo, and the angle is applied in full: 720 spins the
    // node twice.
    start_ = t->rotation();
}
void RotateBy::update(float t) {
    if (Node* n = target()) n->setRotation(lerp(start_, start_ + by_, t));
}

std::unique_ptr<FadeTo> FadeTo::create(float d, std::uint8_t o) {
    return std::make_unique<FadeTo>(d, o);
}
void FadeTo::startWithTarget(Node* t) {
    IntervalAction::startWithTarget(t);
    from_ = t->opacity();
}
void FadeTo::update(float t) {
    // Rounds instead of truncating: from 0 to 255 at t 0.5 gives 127.5, stored as 128.
    if (Node* n = target()) n->setOpacity(std::uint8_t(std::lround(lerp(from_, to_, t))));
}

std::unique_ptr<Blink> Blink::create(float d, unsigned n) {
    return std::make_unique<Blink>(d, n);
}
void Blink::startWithTarget(Node* t) {
    IntervalAction::startWithTarget(t);
    wasVisible_ = t->isVisible();
}
void Blink::update(float t) {
    Node* n = target();
    // Past the end the visibility is left alone; stop() puts back what the node had at the start.
    if (!n || isDone()) return;
    const float slice = 1.0f / float(times_);
    const float m = std::fmod(t, slice);
    // Each blink is hidden first, then shown. With 2 blinks a slice is 0.5, so the node is hidden
    // at t 0.1, visible at 0.3 and hidden again at 0.6.
    n->setVisible(m > slice / 2);
}
void Blink::stop() {
    // Must come before the base stop(), which clears the target.
    if (Node* n = target()) n->setVisible(wasVisible_);
    IntervalAction::stop();
}

std::unique_ptr<JumpBy> JumpBy::create(float d, Vec2 delta, float h, unsigned n) {
    return std::make_unique<JumpBy>(d, delta, h, n);
}
void JumpBy::startWithTarget(Node* t) {
    IntervalAction::startWithTarget(t);
    from_ = t->position();
}
void JumpBy::update(float t) {
    Node* n = target();
    if (!n) return;
    const float f = std::fmod(t * float(jumps_), 1.0f);
    // A parabola for each hop, with f the fraction of the current one, on top of the straight
    // path. With 2 jumps of height 100, t 0.25 gives f 0.5 and the full 100; at t 1 f is 0, so the
    // node lands exactly on the path's end.
    const float y = height_ * 4 * f * (1 - f) + delta_.y * t;
    n->setPosition(from_.x + delta_.x * t, from_.y + y);
}

std::unique_ptr<JumpTo> JumpTo::create(float d, Vec2 to, float h, unsigned n) {
    return std::make_unique<JumpTo>(d, to, h, n);
}
void JumpTo::startWithTarget(Node* t) {
    JumpBy::startWithTarget(t);
    // Needs from_, which JumpBy has just recorded. Worked out at every start, so a rerun from
    // another place still lands on to_.
    delta_ = to_ - from_;
}

std::unique_ptr<DelayTime> DelayTime::create(float d) {
    return std::make_unique<DelayTime>(d);
}

std::unique_ptr<Show> Show::create() {
    return std::make_unique<Show>();
}
void Show::update(float) {
    if (Node* n = target()) n->setVisible(true);
}

std::unique_ptr<Hide> Hide::create() {
    return std::make_unique<Hide>();
}
void Hide::update(float) {
    if (Node* n = target()) n->setVisible(false);
}

std::unique_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return std::make_unique<CallFunc>(std::move(fn));
}
void CallFunc::update(float) {
    if (target() && fn_) {
        auto fn = fn_; // the call may destroy this action
        // No member may be touched after this call.
        fn();
    }
}

std::unique_ptr<ProgressTo> ProgressTo::create(float d, float p) {
    return std::make_unique<ProgressTo>(d, p);
}
void ProgressTo::startWithTarget(Node* t) {
    IntervalAction::startWithTarget(t);
    if (auto* p = dynamic_cast<ProgressTimer*>(t)) from_ = p->percentage();
}
void ProgressTo::update(float t) {
    // The cast also yields null for a stopped action or a node of another type; on such a node the
    // action just runs out its time.
    if (auto* p = dynamic_cast<ProgressTimer*>(target())) p->setPercentage(lerp(from_, to_, t));
}

} // namespace engine
