#include "engine/KeypadDispatcher.h"

#include "engine/Ref.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::add(KeypadDelegate* d) {
    if (!contains(d)) delegates_.push_back(d);
}

void KeypadDispatcher::remove(KeypadDelegate* d) {
    std::erase(delegates_, d);
}

bool KeypadDispatcher::contains(const KeypadDelegate* d) const {
    return std::find(delegates_.begin(), delegates_.end(), d) != delegates_.end();
}

void KeypadDispatcher::dispatchBack() {
    const auto snapshot = delegates_;
    for (KeypadDelegate* d : snapshot) {
        if (!contains(d)) continue; // removed by an earlier receiver
        RefGuard keep(dynamic_cast<Ref*>(d));
        d->keyBackClicked();
    }
}

} // namespace engine
