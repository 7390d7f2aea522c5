/*
 * Delivers finger events to registered delegates and remembers each finger from its start to its
 * end. Targeted handlers are asked first, in priority order, and receive a finger's later events
 * only if they claimed its start; a swallowing one hides the event from everyone after it. What is
 * left goes to the standard handlers. Delegates may register or unregister from inside a callback:
 * while depth_ is above zero such changes are only noted, and they take effect when the outermost
 * dispatch finishes.
 */
#include "engine/TouchDispatcher.h"

#include "engine/Director.h"
#include "engine/Ref.h"

#include <algorithm>

namespace engine {

Vec2 Touch::location() const {
    return Director::instance().convertToGL(view_);
}

void TouchDispatcher::add(Handler h) {
    // A handler marked removed does not count, so a delegate can leave and rejoin within one
    // delivery; it then gets a fresh entry with no claimed fingers.
    if (contains(h.delegate)) return;
    h.order = ++order_;
    if (depth_ > 0) {
        pending_.push_back(std::move(h));
        return;
    }
    handlers_.push_back(std::move(h));
    sortHandlers();
}

void TouchDispatcher::sortHandlers() {
    // Targeted handlers precede standard ones, lower priority numbers first, and ties keep the
    // order of registration. Priorities 0, -1, 0 run as the second, first, third added.
    std::stable_sort(handlers_.begin(), handlers_.end(), [](const Handler& a, const Handler& b) {
        if (a.targeted != b.targeted) return a.targeted;
        if (a.targeted && a.priority != b.priority) return a.priority < b.priority;
        return a.order < b.order;
    });
}

void TouchDispatcher::addTargeted(TouchDelegate* d, int priority, bool swallows) {
    add(Handler{d, true, priority, swallows, 0});
}

void TouchDispatcher::addStandard(TouchDelegate* d) {
    add(Handler{d, false, 0, false, 0});
}

void TouchDispatcher::remove(TouchDelegate* d) {
    for (Handler& h : handlers_)
        if (h.delegate == d) h.removed = true;
    std::erase_if(pending_, [d](const Handler& h) { return h.delegate == d; });
    // During delivery the entry stays in place, only marked, because erasing it would shift the
    // indices the loops in dispatch are using.
    if (depth_ == 0) std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
}

bool TouchDispatcher::contains(const TouchDelegate* d) const {
    auto live = [d](const Handler& h) { return h.delegate == d && !h.removed; };
    return std::any_of(handlers_.begin(), handlers_.end(), live) ||
           std::any_of(pending_.begin(), pending_.end(), live);
}

void TouchDispatcher::applyPending() {
    std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
    for (Handler& h : pending_)
        handlers_.push_back(std::move(h));
    pending_.clear();
    sortHandlers();
}

void TouchDispatcher::dispatch(TouchPhase phase, int id, Vec2 view) {
    if (!enabled_) return;
    Touch* touch = nullptr;
    if (phase == TouchPhase::Began) {
        touches_[id] = std::make_unique<Touch>(id, view);
        touch = touches_[id].get();
    } else {
        auto it = touches_.find(id);
        if (it == touches_.end()) return; // a move or lift of a finger we never saw go down
        touch = it->second.get();
        touch->moveTo(view);
    }
    // Keep the finger alive through delivery even when it ends.
    std::unique_ptr<Touch> ending;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // The finger leaves the map before delivery, so a further event with this id is ignored
        // until a new Began, while `touch` stays valid through the callbacks.
        ending = std::move(touches_[id]);
        touches_.erase(id);
    }

    ++depth_;
    bool swallowed = false;
    // The list neither grows nor is reordered while depth_ is above zero, so this count and the
    // indices below it hold even if a callback starts a nested dispatch.
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count && !swallowed; ++i) {
        if (handlers_[i].removed || !handlers_[i].targeted) continue;
        TouchDelegate* d = handlers_[i].delegate;
        RefGuard keep(dynamic_cast<Ref*>(d));
        if (phase == TouchPhase::Began) {
            // The second test matters when the delegate unregisters itself inside the callback:
            // its claim is then dropped and the event travels on.
            if (d->onTouchBegan(touch) && !handlers_[i].removed) {
                handlers_[i].claimed.push_back(id);
                swallowed = handlers_[i].swallows;
            }
            continue;
        }
        auto& claimed = handlers_[i].claimed;
        if (std::find(claimed.begin(), claimed.end(), id) == claimed.end()) continue;
        swallowed = handlers_[i].swallows;
        if (phase == TouchPhase::Moved) d->onTouchMoved(touch);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            // The claim is released before the delegate hears of the end, so the id can be claimed
            // afresh when it is reused.
            std::erase(handlers_[i].claimed, id);
            if (phase == TouchPhase::Ended)
                d->onTouchEnded(touch);
            else
                d->onTouchCancelled(touch);
        }
    }
    if (!swallowed) {
        const std::vector<Touch*> set{touch};
        for (std::size_t i = 0; i < count; ++i) {
            if (handlers_[i].removed || handlers_[i].targeted) continue;
            TouchDelegate* d = handlers_[i].delegate;
            RefGuard keep(dynamic_cast<Ref*>(d));
            switch (phase) {
            case TouchPhase::Began:
                d->onTouchesBegan(set);
                break;
            case TouchPhase::Moved:
                d->onTouchesMoved(set);
                break;
            case TouchPhase::Ended:
                d->onTouchesEnded(set);
                break;
            case TouchPhase::Cancelled:
                d->onTouchesCancelled(set);
                break;
            }
        }
    }
    --depth_;
    if (depth_ == 0) applyPending();
}

void TouchDispatcher::clear() {
    for (Handler& h : handlers_)
        h.removed = true;
    pending_.clear();
    if (depth_ == 0) handlers_.clear();
    touches_.clear();
}

} // namespace engine
