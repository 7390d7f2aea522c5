// A clock that slides in over the experiment, turns its second hand once in a given time
// and goes away: it shows the child that the experiment is waiting, and blocks touches.
#pragma once

#include "TouchPointLayer.h"
#include "engine/Geometry.h"

namespace engine {
class Menu;
class MenuItemImage;
class Sprite;
} // namespace engine

class ClockAnimation : public TouchPointLayer {
public:
    static ClockAnimation* create();
    bool init() override;

    /// The second hand turns once over `seconds` (after 0.5 s); the clock leaves 0.8 s after
    /// the time is up.
    void StartClockAnimation(int seconds);
    /// Removes the clock from its parent.
    void CloseClockAnimation(float dt = 0);

    /// The see-through sheet that swallows touches while the clock shows, and its menu.
    engine::MenuItemImage* clockBlocker = nullptr;
    engine::Menu* clockBlockerMenu = nullptr;
    /// The clock's parts, sliding in together; the second hand turns about (0.5, 0.48).
    engine::Sprite* clockFace = nullptr;
    engine::Sprite* clockHands = nullptr;
    engine::Sprite* secondHand = nullptr;
};
