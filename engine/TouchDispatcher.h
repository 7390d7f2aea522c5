// Delivers touches: first to targeted handlers one touch at a time by priority (a handler that
// claims a touch gets the rest of it and, if it swallows, keeps it from later handlers), then
// the remaining touches as one set to the layers with touches enabled, in the order enabled.
#pragma once

#include "engine/Touch.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

class Ref;

/// What a touch handler can receive. Targeted handlers use the single-touch calls, the others
/// the set calls. Defaults do nothing and claim nothing.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool onTouchBegan(Touch*) { return false; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
    virtual void onTouchesBegan(const std::vector<Touch*>&) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>&) {}
};

class TouchDispatcher {
public:
    /// Adds a single-touch handler; lower priority values go first (menus use -128).
    /// Added during a delivery, it takes part from the next event on.
    void addTargeted(TouchDelegate* d, int priority, bool swallows);
    /// Adds an all-at-once handler, after those already added.
    void addStandard(TouchDelegate* d);
    /// Removes a handler; it receives nothing more, not even the rest of a touch in progress.
    void remove(TouchDelegate* d);
    [[nodiscard]] bool contains(const TouchDelegate* d) const;
    /// Delivers one event of one finger.
    void dispatch(TouchPhase phase, int id, Vec2 view);
    /// Turns dispatch off and on (default on).
    void setEnabled(bool on) { enabled_ = on; }
    void clear();

private:
    struct Handler {
        TouchDelegate* delegate;
        bool targeted;
        int priority;
        bool swallows;
        std::uint64_t order;
        bool removed = false;
        std::vector<int> claimed;
    };
    void add(Handler h);
    void applyPending();
    void sortHandlers();

    std::vector<Handler> handlers_;
    std::vector<Handler> pending_;
    std::map<int, std::unique_ptr<Touch>> touches_;
    std::uint64_t order_ = 0;
    int depth_ = 0;
    bool enabled_ = true;
};

} // namespace engine
