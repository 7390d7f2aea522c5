/*
 * Turns the progress of one action into the progress of the actions inside it. The interval kinds
 * scale t to seconds or rounds, start an inner action, feed it its own fraction, finish it with
 * update(1) and then stop it; the endless kind passes on raw time steps. In the interval kinds,
 * flags for what is running or finished keep stop() from reaching an inner action that is not
 * under way. An inner update may stop the whole composite, so target() is checked before more work
 * is done.
 */
#include "engine/Composite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Slack for rounding, so that a part due on this frame does not slip to the next: seconds in
// Sequence and Spawn, a fraction of a round in Repeat.
constexpr double kTimeEpsilon = 1e-6;

float totalDuration(const std::vector<IntervalActionPtr>& parts) {
    double d = 0;
    for (const auto& p : parts)
        d += p->duration();
    return float(d);
}
float longestDuration(const std::vector<IntervalActionPtr>& parts) {
    float d = 0;
    for (const auto& p : parts)
        d = std::max(d, p->duration());
    return d;
}
std::vector<IntervalActionPtr> cloneAll(const std::vector<IntervalActionPtr>& parts) {
    std::vector<IntervalActionPtr> v;
    for (const auto& p : parts)
        v.push_back(p->cloneInterval());
    return v;
}
} // namespace

// --- Sequence ---------------------------------------------------------------------------------

std::unique_ptr<Sequence> Sequence::create(std::vector<IntervalActionPtr> parts) {
    return std::make_unique<Sequence>(std::move(parts));
}

Sequence::Sequence(std::vector<IntervalActionPtr> parts) : IntervalAction(0), parts_(std::move(parts)) {
    // Later loops dereference every part, so nulls go before durations are read.
    std::erase(parts_, nullptr);
    setDuration(totalDuration(parts_));
    double end = 0;
    // Running end times: parts of 1 s and 2 s give 1 and 3.
    for (const auto& p : parts_)
        ends_.push_back(end += p->duration());
}

void Sequence::startWithTarget(Node* t) {
    IntervalAction::startWithTarget(t);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    const double now = double(t) * duration();
    // One update can finish several parts. Each is still started, taken to 1 and stopped in order,
    // so a short part or a call is not skipped on a long frame.
    while (current_ < parts_.size()) {
        IntervalAction& part = *parts_[current_];
        if (!currentStarted_) {
            // Started only when its turn comes, so a MoveTo begins where the part before it left
            // the target.
            part.startWithTarget(target());
            currentStarted_ = true;
        }
        if (t >= 1.0f || now + kTimeEpsilon >= ends_[current_]) {
            part.update(1);
            if (!target()) return; // the part stopped this sequence (a call that stopped all actions)
            part.stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        // With ends 1 and 3 and now = 1.5, the second part gets (1.5 - 1) / 2 = 0.25. A part of
        // zero length never gets here: its end equals the one before, which now has already
        // reached.
        const double begin = ends_[current_] - part.duration();
        part.update(float((now - begin) / part.duration()));
        return;
    }
}

void Sequence::stop() {
    if (currentStarted_ && current_ < parts_.size()) parts_[current_]->stop();
    currentStarted_ = false;
    IntervalAction::stop();
}

IntervalActionPtr Sequence::cloneInterval() const {
    return create(cloneAll(parts_));
}

// --- Spawn ------------------------------------------------------------------------------------

std::unique_ptr<Spawn> Spawn::create(std::vector<IntervalActionPtr> parts) {
    return std::make_unique<Spawn>(std::move(parts));
}

Spawn::Spawn(std::vector<IntervalActionPtr> parts) : IntervalAction(0), parts_(std::move(parts)) {
    std::erase(parts_, nullptr);
    setDuration(longestDuration(parts_));
}

void Spawn::startWithTarget(Node* t) {
    IntervalAction::startWithTarget(t);
    // Clears the flags of an earlier run, so the same Spawn can be started again.
    finished_.assign(parts_.size(), false);
    for (auto& p : parts_)
        p->startWithTarget(t);
}

void Spawn::update(float t) {
    const double now = double(t) * duration();
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (finished_[i]) continue;
        IntervalAction& part = *parts_[i];
        // Parts of 0.5 s and 2 s at t = 0.5 have now = 1: the first ends, the second gets 0.5.
        const bool ends = t >= 1.0f || now + kTimeEpsilon >= part.duration();
        part.update(ends ? 1.0f : float(now / part.duration()));
        // Here stop() has already stopped the unfinished parts, this one included.
        if (!target()) return;
        if (ends) {
            finished_[i] = true;
            part.stop();
        }
    }
}

void Spawn::stop() {
    // Before the first start finished_ is empty, and the size check then leaves the parts alone.
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) parts_[i]->stop();
    IntervalAction::stop();
}

IntervalActionPtr Spawn::cloneInterval() const {
    return create(cloneAll(parts_));
}

// --- Repeat -----------------------------------------------------------------------------------

std::unique_ptr<Repeat> Repeat::create(IntervalActionPtr inner, unsigned times) {
    return std::make_unique<Repeat>(std::move(inner), times);
}

Repeat::Repeat(IntervalActionPtr inner, unsigned times)
    : IntervalAction(inner->duration() * float(times)), inner_(std::move(inner)), times_(times) {}

void Repeat::startWithTarget(Node* t) {
    IntervalAction::startWithTarget(t);
    done_ = 0;
    innerRunning_ = false;
}

void Repeat::update(float t) {
    const double loops = double(t) * times_;
    while (done_ < times_) {
        if (!innerRunning_) {
            inner_->startWithTarget(target());
            innerRunning_ = true;
        }
        // With 3 times and t = 0.5, loops is 1.5: round one completes and round two gets 0.5.
        if (t >= 1.0f || loops + kTimeEpsilon >= done_ + 1) {
            inner_->update(1);
            if (!target()) return;
            inner_->stop();
            innerRunning_ = false;
            ++done_;
            continue;
        }
        inner_->update(float(loops - done_));
        return;
    }
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    IntervalAction::stop();
}

IntervalActionPtr Repeat::cloneInterval() const {
    return create(inner_->cloneInterval(), times_);
}

// --- RepeatForever ----------------------------------------------------------------------------

std::unique_ptr<RepeatForever> RepeatForever::create(IntervalActionPtr inner) {
    return std::make_unique<RepeatForever>(std::move(inner));
}

void RepeatForever::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    inner_->startWithTarget(t);
}

void RepeatForever::step(float dt) {
    Node* t = target();
    if (!t) return;
    inner_->step(dt);
    if (!target()) return;
    if (inner_->isDone()) {
        // Carry the overshoot into the next round so the loop keeps time.
        const double over = inner_->elapsed() - inner_->duration();
        inner_->stop();
        inner_->startWithTarget(t);
        // An inner action of zero length gets no second step, so it runs once a frame.
        if (over > 1e-6 && inner_->duration() > 0) inner_->step(float(over));
    }
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

std::unique_ptr<Action> RepeatForever::clone() const {
    return create(inner_->cloneInterval());
}

} // namespace engine
