// Buttons: a menu item calls its callback when activated; an image item shows one picture
// normally and another while selected (the finger on it).
#pragma once

#include "engine/Node.h"

#include <functional>

namespace engine {

class Sprite;

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    /// Calls the callback, when enabled.
    virtual void activate();
    /// The finger is on the item (shows the selected picture).
    virtual void selected() { selected_ = true; }
    /// The finger left the item.
    virtual void unselected() { selected_ = false; }
    [[nodiscard]] bool isSelected() const { return selected_; }
    /// Replaces whether the item responds (default true); a disabled item lets touches through.
    virtual void setEnabled(bool on) { enabled_ = on; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    /// Replaces the callback (default none).
    void setCallback(Callback cb) { callback_ = std::move(cb); }

protected:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

/// A menu item drawn with pictures: normal, selected and (optionally) disabled.
class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback cb = {});
    using Node::init;
    bool init(const std::string& normal, const std::string& selected, Callback cb);

    /// Replaces the normal picture with a new sprite (the item takes its size).
    void setNormalImage(Sprite* sprite);
    void setSelectedImage(Sprite* sprite);
    void setDisabledImage(Sprite* sprite);
    [[nodiscard]] Sprite* normalImage() const { return normal_; }
    [[nodiscard]] Sprite* selectedImage() const { return selectedImage_; }
    [[nodiscard]] std::string pictureName() const override;

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;
    void setOpacity(std::uint8_t o) override;
    void setColor(Color3 c) override;

private:
    void replaceImage(Sprite*& slot, Sprite* sprite);
    void showState();

    Sprite* normal_ = nullptr;
    Sprite* selectedImage_ = nullptr;
    Sprite* disabled_ = nullptr;
};

} // namespace engine
