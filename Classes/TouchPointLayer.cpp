/*
 * Reduces touch events to one stored point. An event without touches leaves touchPoint as it was,
 * because the handlers pass its current value as the fallback; onTouchesEnded stores the point
 * before touchEnded(), so an override reads the new one.
 */
#include "TouchPointLayer.h"

#include "engine/Director.h"

using namespace engine;

Vec2 touchPointIn(const Node& node, const std::vector<Touch*>& touches, Vec2 fallback) {
    if (touches.empty()) return fallback;
    return node.convertToNodeSpace(Director::instance().convertToGL(touches.front()->locationInView()));
}

void TouchPointLayer::onTouchesBegan(const std::vector<Touch*>& touches) {
    touchPoint = touchPointIn(*this, touches, touchPoint);
}

void TouchPointLayer::onTouchesMoved(const std::vector<Touch*>& touches) {
    touchPoint = touchPointIn(*this, touches, touchPoint);
}

void TouchPointLayer::onTouchesEnded(const std::vector<Touch*>& touches) {
    touchPoint = touchPointIn(*this, touches, touchPoint);
    touchEnded();
}
