/*
 * Turns touches into button presses. A menu picks the item under the finger, marks it selected or
 * unselected as the finger moves, and on lifting activates the one still tracked, which runs its
 * callback. Image items answer these calls by showing one of up to three child sprites. From the
 * start of a touch to its end or cancel, the menu holds a reference to the item it tracks, so
 * changes of that item go through track().
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

namespace engine {

// --- MenuItem ---------------------------------------------------------------------------------

void MenuItem::activate() {
    if (enabled_ && callback_) {
        RefGuard keep(this);
        // The callback may replace callback_ through setCallback(), so a copy is run and stays
        // whole until it returns.
        auto cb = callback_;
        cb(this);
    }
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback cb) {
    return createAndInit<MenuItemImage>(normal, selected, std::move(cb));
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected, Callback cb) {
    callback_ = std::move(cb);
    setNormalImage(Sprite::create(normal));
    if (!selected.empty()) setSelectedImage(Sprite::create(selected));
    return true;
}

void MenuItemImage::replaceImage(Sprite*& slot, Sprite* sprite) {
    // Setting the same sprite again must stop here: removing it below would drop the parent's
    // reference, perhaps the last, before it is added back.
    if (slot == sprite) return;
    if (slot) removeChild(slot, true);
    slot = sprite;
    if (sprite) {
        // With anchor and position at zero the picture fills the item's rectangle from (0, 0), the
        // same one that itemForTouch() tests.
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition({0, 0});
        sprite->setOpacity(opacity());
        sprite->setColor(color());
        addChild(sprite);
    }
    showState();
}

void MenuItemImage::setNormalImage(Sprite* sprite) {
    replaceImage(normal_, sprite);
    // Clearing the normal picture keeps the last size, so the touch area stays.
    if (normal_) setContentSize(normal_->contentSize());
}
void MenuItemImage::setSelectedImage(Sprite* sprite) {
    replaceImage(selectedImage_, sprite);
}
void MenuItemImage::setDisabledImage(Sprite* sprite) {
    replaceImage(disabled_, sprite);
}

std::string MenuItemImage::pictureName() const {
    return normal_ ? normal_->picture() : std::string{};
}

void MenuItemImage::showState() {
    // A disabled item without a disabled picture falls back to the normal one, even if it is still
    // marked selected. Pictures that are not chosen are hidden, not removed, so switching back
    // needs no loading.
    Sprite* shown = normal_;
    if (!enabled_ && disabled_)
        shown = disabled_;
    else if (enabled_ && selected_ && selectedImage_)
        shown = selectedImage_;
    for (Sprite* s : {normal_, selectedImage_, disabled_})
        if (s) s->setVisible(s == shown);
}

void MenuItemImage::selected() {
    MenuItem::selected();
    showState();
}
void MenuItemImage::unselected() {
    MenuItem::unselected();
    showState();
}
void MenuItemImage::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    showState();
}
void MenuItemImage::setOpacity(std::uint8_t o) {
    MenuItem::setOpacity(o);
    for (Sprite* s : {normal_, selectedImage_, disabled_})
        if (s) s->setOpacity(o);
}
void MenuItemImage::setColor(Color3 c) {
    MenuItem::setColor(c);
    for (Sprite* s : {normal_, selectedImage_, disabled_})
        if (s) s->setColor(c);
}

// --- Menu -------------------------------------------------------------------------------------

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    return createAndInit<Menu>(items);
}

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    const Size win = Director::instance().winSize();
    // On a 1024 x 768 canvas the menu's origin is at (512, 384), so an item left at (0, 0) shows
    // at the centre.
    setPosition({win.width / 2, win.height / 2});
    for (MenuItem* item : items)
        addChild(item);
    setTouchEnabled(true);
    return true;
}

void Menu::registerWithTouchDispatcher() {
    Director::instance().touchDispatcher().addTargeted(this, kHandlerPriority, true);
}

bool Menu::isShownWithAncestors() const {
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const Vec2 world = touch->location();
    // Children come in drawing order and the first match wins, so where two items overlap the one
    // drawn earlier gets the touch.
    for (Node* child : children()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space accounts for scale and rotation: at scale 2, a point 60
        // units from the corner on screen is 30 units from it here.
        const Vec2 local = item->convertToNodeSpace(world);
        const Size s = item->contentSize();
        if (Rect{0, 0, s.width, s.height}.contains(local)) return item;
    }
    return nullptr;
}

void Menu::track(MenuItem* item) {
    // The tracked item is kept alive: the game may remove it while the finger is on it.
    if (item) item->retain();
    if (selectedItem_) selectedItem_->release();
    selectedItem_ = item;
}

bool Menu::onTouchBegan(Touch* touch) {
    // While one touch is tracked, a second is refused; tracking_ stays set even when the finger
    // has slid off every item.
    if (tracking_ || !enabled_ || !isShownWithAncestors()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    track(item);
    tracking_ = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    track(item);
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch*) {
    tracking_ = false;
    if (MenuItem* item = selectedItem_) {
        // track(nullptr) gives up the menu's reference, so the guard must take its own first.
        RefGuard keep(item);
        track(nullptr);
        item->unselected();
        // An item removed from the menu while the finger was on it is unselected but not
        // activated.
        if (item->parent() == this) item->activate();
    }
}

void Menu::onTouchCancelled(Touch*) {
    tracking_ = false;
    if (selectedItem_) selectedItem_->unselected();
    track(nullptr);
}

Menu::~Menu() {
    // A menu destroyed in the middle of a touch still has to give back its reference to the item.
    track(nullptr);
}

} // namespace engine
