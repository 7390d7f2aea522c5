// The paged strip. Page n shows when the layer sits at x = -512 (n - 1): the buttons are half a
// window apart, so the neighbours of the centred button peek in at the screen edges.
#include "PagedScrollLayer.h"

#include "Globals.h"
#include "ZYNScrollingMenuNew.h"

#include "engine/Actions.h"
#include "engine/Composite.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/MenuItem.h"
#include "engine/SoundPlayer.h"
#include "engine/Touch.h"

#include <cmath>

using namespace engine;

namespace {
// Pages the strip can report in Which_Page; a layer position away from them is between pages.
constexpr int kMaxTrackedPages = 20;
constexpr std::size_t kMaxItems = 100;

int pageX(int page) {
    return -512 * (page - 1);
}
} // namespace

bool PagedScrollLayer::init(const std::vector<MenuItem*>& pageItems, Rect rect) {
    if (!Layer::init()) return false;
    currentPage = 1;
    viewSize = Director::instance().winSize();
    touchRect = rect;
    pageWidth = int(viewSize.width);

    std::vector<MenuItem*> kept;
    for (std::size_t i = 0; i < pageItems.size() && i < kMaxItems; ++i) {
        MenuItem* item = pageItems[i];
        item->setPosition({float(int(i) * pageWidth / 2), -50});
        item->setAnchorPoint({0.5f, 0.5f});
        items.push_back(item);
        kept.push_back(item);
    }

    itemMenu = ZYNScrollingMenuNew::create(kept);
    itemMenu->setName("itemMenu");
    addChild(itemMenu);
    itemCount = int(items.size());
    scheduleUpdate();

    if (isScrollLayerFirstTime == 0) {
        // Coming from the title: the strip rushes in and stops on page 1.
        dragState = 100;
        scheduleOnce(&PagedScrollLayer::setTouchON, 1.6f);
        setPosition({position().x - 5700, position().y});
        runAction(MoveTo::create(1.5f, {0, position().y}));
    } else if (isScrollLayerFirstTime == 1) {
        setPosition({position().x - 1500, position().y});
        scheduleOnce(&PagedScrollLayer::setTouchON, 0.1f);
        if (Which_Page >= 1 && Which_Page <= kMaxTrackedPages) {
            setPosition({float(pageX(Which_Page)), position().y});
            currentPage = Which_Page;
        }
    }
    return true;
}

void PagedScrollLayer::onEnter() {
    Layer::onEnter();
    Director::instance().touchDispatcher().addTargeted(this, -150, false);
}

void PagedScrollLayer::onExit() {
    Director::instance().touchDispatcher().remove(this);
    Layer::onExit();
}

void PagedScrollLayer::update(float) {
    for (Node* item : items) {
        // The item's own position taken through the layer only: 0 exactly for the centred page.
        if (convertToWorldSpace(item->position()).x == 0)
            item->setScale(0.9f, 0.9f);
        else
            item->setScale(0.45f, 0.6f);
    }
}

void PagedScrollLayer::settleOn(int page, float moveSeconds, float tagDelay) {
    runAction(
        Ease::create(Easing::Bounce, MoveTo::create(moveSeconds, {float(-(pageWidth * (page - 1)) / 2), 0})));
    currentPage = page;
    runAction(Sequence::create(DelayTime::create(tagDelay), CallFunc::create([this] { CHage_Tag(); })));
}

void PagedScrollLayer::moveToPage(int n) {
    settleOn(n, 0, runningView == 1 ? 2.0f : 0.3f);
}

void PagedScrollLayer::moveToNextPage() {
    Director::instance().sound().playEffect("play button.mp3", false);
    settleOn(currentPage + 1, 0.3f, 0.3f);
}

void PagedScrollLayer::moveToPreviousPage() {
    Director::instance().sound().playEffect("play button.mp3", false);
    settleOn(currentPage - 1, 0.3f, 0.3f);
}

void PagedScrollLayer::setTouchON(float) {
    dragState = 2;
}

void PagedScrollLayer::touchOnOff(float) {
    moveToPage(currentPage);
}

void PagedScrollLayer::CHage_Tag() {
    const Vec2 at = position();
    log("Layer Position POSX*%f,POSY*%f", at.x, at.y);
    for (int n = 1; n <= kMaxTrackedPages; ++n) {
        if (std::fabs(at.x - float(pageX(n))) <= 20) {
            Which_Page = n;
            return;
        }
    }
}

Vec2 PagedScrollLayer::locationOf(Touch* touch) const {
    const Vec2 gl = Director::instance().convertToGL(touch->locationInView());
    return parent() ? parent()->convertToNodeSpace(gl) : gl;
}

bool PagedScrollLayer::onTouchBegan(Touch* touch) {
    const Vec2 p = locationOf(touch);
    // While the opening rush runs the strip is locked: a drag started then would fight the
    // rush, and its page turn would be counted on top of where the rush leaves the strip.
    if (dragState == 100) return true;
    if (touchRect.contains(p)) {
        dragState = 1;
        dragStartX = int(p.x);
    }
    return true;
}

void PagedScrollLayer::onTouchMoved(Touch* touch) {
    if (dragState != 1) return;
    const Vec2 p = locationOf(touch);
    setPosition({float(pageWidth * (1 - currentPage) / 2) + (p.x - float(dragStartX)), 0});
}

void PagedScrollLayer::onTouchEnded(Touch* touch) {
    if (dragState == 1) {
        const int diff = int(locationOf(touch).x) - dragStartX;
        if (diff < -pageWidth / 6 && currentPage < itemCount)
            moveToNextPage();
        else if (diff > pageWidth / 6 && currentPage > 1)
            moveToPreviousPage();
        else
            moveToPage(currentPage);
        dragState = 2;
        unschedule(&PagedScrollLayer::touchOnOff);
        scheduleOnce(&PagedScrollLayer::touchOnOff, 0.4f);
    }
    log(" %f", position().x);
}
