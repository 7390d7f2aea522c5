/*
 * Keeps observers in one flat list in the order they were added, so posting and removal each scan
 * the whole list.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

void NotificationCenter::addObserver(const void* owner, const std::string& name,
                                     std::function<void()> callback) {
    observers_.push_back({owner, name, std::move(callback)});
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    std::erase_if(observers_, [&](const Observer& o) { return o.owner == owner && o.name == name; });
}

void NotificationCenter::removeAllObservers(const void* owner) {
    std::erase_if(observers_, [&](const Observer& o) { return o.owner == owner; });
}

void NotificationCenter::post(const std::string& name) {
    // Callbacks are copied out first, since one may add or remove observers, which would
    // invalidate a running loop; such changes count from the next post.
    std::vector<std::function<void()>> calls;
    for (const Observer& o : observers_)
        if (o.name == name) calls.push_back(o.callback);
    for (auto& c : calls)
        c();
}

} // namespace engine
