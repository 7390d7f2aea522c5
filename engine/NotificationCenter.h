// Named notifications: observers register a callback under a name; posting calls them all.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
public:
    /// Adds an observer (identified by `owner`) of a name; adds, never replaces.
    void addObserver(const void* owner, const std::string& name, std::function<void()> callback);
    /// Removes the owner's observers of a name.
    void removeObserver(const void* owner, const std::string& name);
    /// Removes every observer of the owner.
    void removeAllObservers(const void* owner);
    /// Calls every observer of the name, in the order they were added.
    void post(const std::string& name);
    void clear() { observers_.clear(); }

private:
    struct Observer {
        const void* owner;
        std::string name;
        std::function<void()> callback;
    };
    std::vector<Observer> observers_;
};

} // namespace engine
