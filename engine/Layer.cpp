#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/Scene.h"

namespace engine {

Scene* Scene::create() {
    return createAndInit<Scene>();
}

bool Scene::init() {
    setContentSize(Director::instance().winSize());
    setIgnoreAnchorForPosition(true);
    return true;
}

Layer* Layer::create() {
    return createAndInit<Layer>();
}

bool Layer::init() {
    setContentSize(Director::instance().winSize());
    setIgnoreAnchorForPosition(true);
    return true;
}

Layer::~Layer() {
    Director::instance().touchDispatcher().remove(this);
    Director::instance().keypadDispatcher().remove(this);
}

void Layer::registerWithTouchDispatcher() {
    Director::instance().touchDispatcher().addStandard(this);
}

void Layer::setTouchEnabled(bool on) {
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    if (!isRunning()) return;
    if (on)
        registerWithTouchDispatcher();
    else
        Director::instance().touchDispatcher().remove(this);
}

void Layer::setKeypadEnabled(bool on) {
    if (on == keypadEnabled_) return;
    keypadEnabled_ = on;
    if (!isRunning()) return;
    if (on)
        Director::instance().keypadDispatcher().add(this);
    else
        Director::instance().keypadDispatcher().remove(this);
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) Director::instance().keypadDispatcher().add(this);
    Node::onEnter();
}

void Layer::onExit() {
    Director::instance().touchDispatcher().remove(this);
    Director::instance().keypadDispatcher().remove(this);
    Node::onExit();
}

} // namespace engine
