/*
 * Keeps the tree of nodes: who owns whom, where each one stands and when it runs. A parent holds
 * one reference to a child from addChild() until it removes the child or is itself destroyed.
 * Entering and leaving the running scene passes down the tree, resuming or pausing the timers and
 * actions that the Director's scheduler and action manager keep for each node. Transforms and
 * child order are worked out lazily: setters only mark them stale, and the next read or visit
 * rebuilds them.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <cxxabi.h>

namespace engine {

namespace {
// One counter serves all nodes, so a later arrival always has the larger number, whichever parent
// it joins.
std::uint64_t nextArrival = 0;
}

Ref* Ref::autorelease() {
    Director::instance().addToPool(this);
    return this;
}

Node* Node::create() {
    return createAndInit<Node>();
}

Node::Node() : arrival_(++nextArrival) {}

Node::~Node() {
    // Timers and actions die with their node, even one that never joined a scene.
    Director& d = Director::instance();
    d.scheduler().unscheduleAll(this);
    d.actionManager().removeAll(this);
    for (Node* child : children_) {
        // A child that something else still holds outlives this node, so its link to the parent
        // must be cut before the release.
        child->parent_ = nullptr;
        child->release();
    }
}

std::string Node::className() const {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*this).name();
    // The demangled name is allocated with malloc, so it is freed here once copied; freeing null
    // is harmless.
    std::free(demangled);
    // Keeps what follows the last "::", so "engine::Sprite" becomes "Sprite".
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

void Node::setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
}
void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    markTransformDirty();
}
void Node::setContentSize(Size s) {
    // The anchor is a fraction of the size, so a new size moves the content and makes the
    // transform stale as well.
    contentSize_ = s;
    markTransformDirty();
}
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}
void Node::setIgnoreAnchorForPosition(bool v) {
    ignoreAnchor_ = v;
    markTransformDirty();
}

const Transform& Node::nodeToParentTransform() const {
    if (transformDirty_) {
        // For a 100 x 50 node with anchor (0.5, 0.5) this is (50, 25). At position (200, 100) the
        // lower-left corner is then at (150, 75), or at (200, 100) itself when the anchor is
        // ignored.
        const Vec2 anchorPx{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
        // The position names where the anchor sits, or (for layers) where the lower-left corner
        // sits; scale and rotation act about the anchor either way.
        const Vec2 pivot = ignoreAnchor_ ? position_ + anchorPx : position_;
        // The rightmost factor acts first: the anchor moves to the origin, then come scale,
        // rotation and the move to the pivot. Another order would turn or scale the node about the
        // wrong point.
        transform_ = Transform::translation(pivot.x, pivot.y) * Transform::rotation(rotation_) *
                     Transform::scaling(scaleX_, scaleY_) * Transform::translation(-anchorPx.x, -anchorPx.y);
        transformDirty_ = false;
    }
    return transform_;
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    // A node scaled to nothing in either direction gives an empty rectangle at its position,
    // without using the transform.
    if (scaleX_ == 0 || scaleY_ == 0) return Rect{position_, Size{0, 0}};
    return nodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

void Node::addChild(Node* child, int z) {
    // Keeps the child's own tag; a null child passes -1 and is refused by the other overload.
    addChild(child, z, child ? child->tag_ : -1);
}

void Node::addChild(Node* child, int z, int tag) {
    // A child that already has a parent is silently ignored, so moving a node means removing it
    // first.
    if (!child || child->parent_ || child == this) return;
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    child->tag_ = tag;
    // A fresh number puts a re-added child after its siblings of equal z, whatever its age.
    child->arrival_ = ++nextArrival;
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // The child leaves the list before its callbacks run, so an onExit() that asks for its own
    // removal finds nothing to do. The parent's reference is released last and keeps the child
    // alive until then.
    children_.erase(it);
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // The list is moved out first, so callbacks that look at or change this node's children do not
    // disturb the loop.
    auto kids = std::move(children_);
    children_.clear();
    for (Node* child : kids) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::setZOrder(int z) {
    z_ = z;
    // The arrival number stays as it was, so among siblings of equal z the order of insertion
    // still decides.
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::children() const {
    sortChildren();
    return children_;
}

Node* Node::childByTag(int tag) const {
    // When several children share the tag, the first in the list's present order is returned.
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

Action* Node::runAction(std::unique_ptr<Action> action) {
    // On a node outside the running scene the action starts paused, and onEnter() lets it go.
    // Timers scheduled below follow the same rule.
    return Director::instance().actionManager().add(std::move(action), this, !running_);
}
void Node::stopAllActions() {
    Director::instance().actionManager().removeAll(this);
}
void Node::stopAction(Action* action) {
    Director::instance().actionManager().remove(action);
}
void Node::stopActionByTag(int tag) {
    Director::instance().actionManager().removeByTag(this, tag);
}
Action* Node::actionByTag(int tag) const {
    return Director::instance().actionManager().byTag(this, tag);
}
int Node::numberOfRunningActions() const {
    return Director::instance().actionManager().count(this);
}

void Node::scheduleKeyed(TimerKey key, std::function<void(float)> callback, float interval, unsigned repeat,
                         float delay) {
    Director::instance().scheduler().schedule(this, std::move(key), std::move(callback), interval, repeat,
                                              delay, !running_);
}
void Node::unscheduleKeyed(const TimerKey& key) {
    Director::instance().scheduler().unschedule(this, key);
}
bool Node::isScheduledKeyed(const TimerKey& key) const {
    return Director::instance().scheduler().isScheduled(this, key);
}
void Node::scheduleUpdate() {
    Director::instance().scheduler().scheduleUpdate(this, !running_);
}
void Node::unscheduleUpdate() {
    Director::instance().scheduler().unscheduleUpdate(this);
}
void Node::unscheduleAllSelectors() {
    Director::instance().scheduler().unscheduleAll(this);
}

void Node::onEnter() {
    // Set before the children enter, so a child added from one of their onEnter() calls enters
    // through addChild(). The loop runs on a copy, which does not contain that child, so it is not
    // entered twice.
    running_ = true;
    Director::instance().scheduler().setPaused(this, false);
    Director::instance().actionManager().setPaused(this, false);
    auto kids = children();
    for (Node* c : kids)
        c->onEnter();
}

void Node::onExit() {
    // Leaving only pauses timers and actions; a node removed without cleanup picks them up again
    // when it is added back.
    running_ = false;
    Director::instance().scheduler().setPaused(this, true);
    Director::instance().actionManager().setPaused(this, true);
    auto kids = children();
    for (Node* c : kids)
        c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    auto kids = children_;
    for (Node* c : kids)
        c->cleanup();
}

void Node::visit(RenderTarget& target, const Transform& parentToWorld) {
    if (!visible_) return;
    const Transform world = parentToWorld * nodeToParentTransform();
    sortChildren();
    // The list is sorted by z, so one index splits it: with children at -1, 0 and 2, the first is
    // drawn behind this node and the other two over it.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i)
        children_[i]->visit(target, world);
    draw(target, world);
    for (; i < children_.size(); ++i)
        children_[i]->visit(target, world);
}

} // namespace engine
