// The strip's menu. A button fires only for a tap, or a touch that moved less than 15 units and
// was lifted near the screen centre: the end of a swipe never opens an experiment.
#include "ZYNScrollingMenuNew.h"

#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Touch.h"

using namespace engine;

bool ZYNScrollingMenuNew::init(const std::vector<MenuItem*>& items) {
    if (!Menu::init(items)) return false;
    viewSize = Director::instance().winSize();
    return true;
}

bool ZYNScrollingMenuNew::insideTapArea(Vec2 p) {
    return p.x > 276 && p.x < 758 && p.y > 187 && p.y < 570;
}

bool ZYNScrollingMenuNew::onTouchBegan(Touch* touch) {
    touchPoint = touch->location();
    beganX = touchPoint.x;
    // While one touch is tracked menuState is 1, so a second finger is refused here and cannot
    // replace the selected item.
    if (menuState != 0 || !isShownWithAncestors() || !isEnabled()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    selectedItem = item;
    menuState = 1;
    item->selected();
    return true;
}

void ZYNScrollingMenuNew::onTouchMoved(Touch* touch) {
    touchPoint = touch->location();
    movedX = touchPoint.x;
    MenuItem* item = itemForTouch(touch);
    // Sliding off the items makes selectedItem null, and onTouchEnded then fires nothing; sliding
    // back onto one selects it again.
    if (item == selectedItem) return;
    if (selectedItem) selectedItem->unselected();
    selectedItem = item;
    if (selectedItem) selectedItem->selected();
}

void ZYNScrollingMenuNew::onTouchCancelled(Touch*) {
    if (selectedItem) selectedItem->unselected();
    menuState = 0;
}

void ZYNScrollingMenuNew::onTouchEnded(Touch* touch) {
    endPoint = touch->location();
    endX = endPoint.x;
    if (MenuItem* item = selectedItem) {
        item->unselected();
        // The limit is on the net distance: began at 400 and lifted at 414 gives 14 and may fire,
        // lifted at 415 gives 15 and does not.
        const bool wentRight = beganX < movedX && endX - beganX < 15 && insideTapArea(endPoint);
        const bool wentLeft =
            beganX > movedX && (endX == beganX || beganX - endX < 15) && insideTapArea(endPoint);
        const bool stayed = movedX == beganX;
        if (wentRight || wentLeft || stayed) item->activate();
    }
    // Written after activate() has run the item's action, so the menu must still exist when that
    // action returns; until then new touches are refused.
    menuState = 0;
}
