// A menu: a layer holding menu items that takes a touch when an item is under it.
//
//   auto* play = engine::MenuItemImage::create("Play.png", "Play.png", [](engine::MenuItem*) { /* ... */ });
//   auto* menu = engine::Menu::create({play});
//   menu->setPosition({222, 194});   // the item at (0, 0) shows at (222, 194)
#pragma once

#include "engine/Layer.h"

#include <vector>

namespace engine {

class MenuItem;

/// A menu stands at the canvas centre unless given a position, and places its items in its own
/// space. It handles touches one at a time at priority -128 and swallows those it claims: it
/// claims a touch when it is enabled, it and its ancestors are visible, and an enabled, visible
/// item is under the touch; the item under the finger when lifted is activated.
class Menu : public Layer {
public:
    static constexpr int kHandlerPriority = -128;

    static Menu* create(const std::vector<MenuItem*>& items = {});
    using Layer::init;
    bool init(const std::vector<MenuItem*>& items);

    /// Replaces whether the menu takes touches at all (default true).
    void setEnabled(bool on) { enabled_ = on; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    /// The enabled, visible item under a touch, or null.
    [[nodiscard]] MenuItem* itemForTouch(const Touch* touch) const;
    /// True when the menu and all its ancestors are visible.
    [[nodiscard]] bool isShownWithAncestors() const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    ~Menu() override;

protected:
    void registerWithTouchDispatcher() override;

    /// Replaces the item the finger is on (null for none), keeping it alive meanwhile.
    void track(MenuItem* item);

    bool enabled_ = true;
    bool tracking_ = false;
    MenuItem* selectedItem_ = nullptr;
};

} // namespace engine
