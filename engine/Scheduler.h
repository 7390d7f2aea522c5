// Timers and per-frame updates of nodes, fired in the order they were scheduled.
#pragma once

#include "engine/Node.h"

#include <functional>
#include <vector>

namespace engine {

/// The director's timer list. A timer fires at most once a frame, and its next interval counts
/// from that firing. A timer whose delay is 0 and that repeats first fires after one interval; a
/// single call (repeat 0) with delay 0 fires on the next frame. Timers of a node that is not in
/// the running scene are paused until it enters, and die with the node.
class Scheduler {
public:
    /// Adds a timer, or, when the node already has one under `key`, updates only its interval.
    void schedule(Node* target, TimerKey key, std::function<void(float)> callback, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(Node* target, const TimerKey& key);
    void unscheduleAll(Node* target);
    [[nodiscard]] bool isScheduled(const Node* target, const TimerKey& key) const;
    /// Adds the node's per-frame update (once).
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    /// Pauses or resumes every timer and the update of a node.
    void setPaused(Node* target, bool paused);
    /// One frame: per-frame updates, then timers.
    void update(float dt);
    /// Forgets everything (director shutdown).
    void clear();
    [[nodiscard]] std::size_t timerCount() const;

private:
    struct Timer {
        Node* target;
        TimerKey key;
        std::function<void(float)> callback;
        float interval;
        unsigned repeatsLeft;
        float delay;
        double elapsed = 0;
        bool waitingForDelay;
        bool paused;
        bool dead = false;
    };
    struct Updater {
        Node* target;
        bool paused;
        bool dead = false;
    };
    Timer* find(const Node* target, const TimerKey& key);
    void compact();

    std::vector<Timer> timers_;
    std::vector<Updater> updaters_;
    int depth_ = 0;
};

} // namespace engine
