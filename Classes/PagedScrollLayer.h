// The selection screen's strip: one page per button, dragged sideways, snapping to whole pages
// with a bounce; the centred button is shown large.
#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {
class MenuItem;
class Node;
class Touch;
} // namespace engine
class ZYNScrollingMenuNew;

class PagedScrollLayer : public engine::Layer {
public:
    /// A strip over `items` (at most 100 pages) taking drags that start inside `touchRect`.
    static PagedScrollLayer* create(const std::vector<engine::MenuItem*>& items, engine::Rect touchRect) {
        return engine::createAndInit<PagedScrollLayer>(items, touchRect);
    }
    using engine::Layer::init;
    bool init(const std::vector<engine::MenuItem*>& items, engine::Rect touchRect);

    /// Jumps to page n (1-based) with a bounce; `Which_Page` follows after 2.0 s when
    /// `runningView` is 1, else 0.3 s.
    void moveToPage(int n);
    /// One page on, in 0.3 s, with a click.
    void moveToNextPage();
    /// One page back, in 0.3 s, with a click.
    void moveToPreviousPage();
    /// Lets drags start (`dragState` = 2).
    void setTouchON(float dt = 0);
    /// Settles the strip on the current page again.
    void touchOnOff(float dt = 0);
    /// Sets `Which_Page` from the strip's position, when it sits on a page (within 20 units).
    void CHage_Tag();

    /// Shows the centred button large and the others small.
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

    /// The canvas size at creation.
    engine::Size viewSize;
    /// The canvas width as an integer (1024).
    int pageWidth = 0;
    /// Where a drag may start.
    engine::Rect touchRect;
    /// The page buttons, in order.
    std::vector<engine::Node*> items;
    int itemCount = 0;
    /// The page shown, 1-based; 1 at creation.
    int currentPage = 1;
    /// 1 dragging, 2 idle and touchable, 100 locked during the opening animation.
    int dragState = 0;
    /// x where the drag began.
    int dragStartX = 0;
    /// The menu holding the buttons.
    ZYNScrollingMenuNew* itemMenu = nullptr;

private:
    void settleOn(int page, float moveSeconds, float tagDelay);
    [[nodiscard]] engine::Vec2 locationOf(engine::Touch* touch) const;
};
