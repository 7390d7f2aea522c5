/*
 * Runs timers and per-frame updates for nodes from two lists that update() walks by index once a
 * frame. Callbacks may schedule or unschedule while that walk is under way, so removal only marks
 * an entry dead, and compact() erases it once depth_ is back to 0.
 */
#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are sums of 1/60; this keeps a 1 s delay from slipping a frame to rounding.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

// Skips dead entries, so a key can be scheduled afresh while its old timer still awaits removal.
Scheduler::Timer* Scheduler::find(const Node* target, const TimerKey& key) {
    for (Timer& t : timers_)
        if (!t.dead && t.target == target && t.key == key) return &t;
    return nullptr;
}

void Scheduler::schedule(Node* target, TimerKey key, std::function<void(float)> callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    // For a live timer only the interval changes; its callback, repeats, delay and elapsed time
    // stay.
    if (Timer* existing = find(target, key)) {
        existing->interval = interval;
        return;
    }
    timers_.push_back(Timer{target, std::move(key), std::move(callback), std::max(0.0f, interval), repeat,
                            std::max(0.0f, delay), 0.0, delay > 0, paused});
}

void Scheduler::unschedule(Node* target, const TimerKey& key) {
    if (Timer* t = find(target, key)) t->dead = true;
    // Erasing during update() would shift the entries it indexes.
    if (depth_ == 0) compact();
}

void Scheduler::unscheduleAll(Node* target) {
    for (Timer& t : timers_)
        if (t.target == target) t.dead = true;
    for (Updater& u : updaters_)
        if (u.target == target) u.dead = true;
    if (depth_ == 0) compact();
}

bool Scheduler::isScheduled(const Node* target, const TimerKey& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.dead && t.target == target && t.key == key; });
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    for (const Updater& u : updaters_)
        if (!u.dead && u.target == target) return;
    updaters_.push_back(Updater{target, paused});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (Updater& u : updaters_)
        if (u.target == target) u.dead = true;
    if (depth_ == 0) compact();
}

// Affects only entries already listed. A paused timer gains no elapsed time and resumes where it
// stood.
void Scheduler::setPaused(Node* target, bool paused) {
    for (Timer& t : timers_)
        if (t.target == target) t.paused = paused;
    for (Updater& u : updaters_)
        if (u.target == target) u.paused = paused;
}

void Scheduler::update(float dt) {
    ++depth_;
    // Entries added during this frame wait for the next one.
    const std::size_t updaterCount = updaters_.size();
    for (std::size_t i = 0; i < updaterCount; ++i) {
        if (updaters_[i].dead || updaters_[i].paused) continue;
        Node* target = updaters_[i].target;
        // Keeps the node alive until its update returns, even if it removes itself.
        RefGuard keep(target);
        target->update(dt);
    }
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer& t = timers_[i];
        if (t.dead || t.paused) continue;
        t.elapsed += dt;
        // The delay replaces the first interval: delay 1 and interval 0.5 fire at 1, 1.5 and 2
        // seconds.
        const double due = t.waitingForDelay ? t.delay : t.interval;
        if (t.elapsed + kTimeEpsilon < due) continue;
        const float sinceLast = float(t.elapsed);
        // Counting restarts from 0: with interval 0.5, a call made at 0.52 receives 0.52 and the
        // extra 0.02 is not carried over.
        t.elapsed = 0;
        t.waitingForDelay = false;
        // repeatsLeft counts calls after the first, so 2 gives three calls in all.
        if (t.repeatsLeft == 0)
            t.dead = true; // the last call: scheduling it again from inside makes a fresh timer
        else if (t.repeatsLeft != kRepeatForever)
            --t.repeatsLeft;
        // The vector may grow during the call; keep what the call needs.
        Node* target = t.target;
        // A copy, since growth of the vector would move the stored function while it runs.
        std::function<void(float)> callback = t.callback;
        RefGuard keep(target);
        callback(sinceLast);
    }
    --depth_;
    if (depth_ == 0) compact();
}

void Scheduler::compact() {
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    std::erase_if(updaters_, [](const Updater& u) { return u.dead; });
}

// Marks entries instead of emptying the lists, so a callback may call it during update().
void Scheduler::clear() {
    for (Timer& t : timers_)
        t.dead = true;
    for (Updater& u : updaters_)
        u.dead = true;
    if (depth_ == 0) compact();
}

std::size_t Scheduler::timerCount() const {
    return std::size_t(std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; }));
}

} // namespace engine
