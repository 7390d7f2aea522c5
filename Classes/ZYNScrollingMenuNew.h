// The menu of the paged strip: it fires a button on a tap near the screen centre, never at the
// end of a swipe that moved the strip.
#pragma once

#include "engine/Geometry.h"
#include "engine/Menu.h"
#include "engine/Ref.h"

#include <vector>

class ZYNScrollingMenuNew : public engine::Menu {
public:
    /// A menu holding `items` (in order), at the canvas centre like any menu.
    static ZYNScrollingMenuNew* create(const std::vector<engine::MenuItem*>& items) {
        return engine::createAndInit<ZYNScrollingMenuNew>(items);
    }
    using engine::Menu::init;
    bool init(const std::vector<engine::MenuItem*>& items);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    /// 0 waiting, 1 tracking a touch.
    int menuState = 0;
    /// The item under the finger, or null.
    engine::MenuItem* selectedItem = nullptr;
    /// The last location seen (began or moved).
    engine::Vec2 touchPoint;
    /// x at touch-began.
    float beganX = 0;
    /// x at the last touch-moved; keeps its value from one touch to the next.
    float movedX = 0;
    /// Where the finger was lifted.
    engine::Vec2 endPoint;
    float endX = 0;
    /// The canvas size at creation.
    engine::Size viewSize;

    /// The central rectangle (exclusive edges) in which a tap that moved may still fire.
    [[nodiscard]] static bool insideTapArea(engine::Vec2 p);
};
