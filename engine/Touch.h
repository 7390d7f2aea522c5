// One finger on the screen.
#pragma once

#include "engine/Geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// A finger: its id and where it is, in window coordinates (origin top left, pixels).
class Touch {
public:
    Touch(int id, Vec2 view) : id_(id), view_(view), previous_(view), start_(view) {}

    [[nodiscard]] int id() const { return id_; }
    /// Where the finger is, in window coordinates.
    [[nodiscard]] Vec2 locationInView() const { return view_; }
    [[nodiscard]] Vec2 previousLocationInView() const { return previous_; }
    [[nodiscard]] Vec2 startLocationInView() const { return start_; }
    /// Where the finger is, in design units (origin bottom left).
    [[nodiscard]] Vec2 location() const;
    /// Replaces the location, keeping the old one as the previous.
    void moveTo(Vec2 view) {
        previous_ = view_;
        view_ = view;
    }

private:
    int id_;
    Vec2 view_, previous_, start_;
};

} // namespace engine
