// Delivers the device back key to every layer that enabled it.
#pragma once

#include <vector>

namespace engine {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    /// The back key was pressed.
    virtual void keyBackClicked() {}
};

class KeypadDispatcher {
public:
    /// Adds a receiver (once).
    void add(KeypadDelegate* d);
    /// Removes a receiver; it hears nothing more.
    void remove(KeypadDelegate* d);
    [[nodiscard]] bool contains(const KeypadDelegate* d) const;
    /// Sends the back key to every receiver, in the order they were added.
    void dispatchBack();
    void clear() { delegates_.clear(); }

private:
    std::vector<KeypadDelegate*> delegates_;
};

} // namespace engine
