// The scene graph's building block: a transformable node that owns its children.
//
//   auto* scene = engine::Scene::create();
//   auto* ball = engine::Sprite::create("ball.png");
//   ball->setPosition({512, 384});
//   ball->runAction(engine::RepeatForever::create(engine::Sequence::create(
//       engine::ScaleTo::create(0.5f, 1.05f), engine::ScaleTo::create(0.5f, 1.0f))));
//   scene->addChild(ball, 1);
//   engine::Director::instance().runWithScene(scene);
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Action;
class RenderTarget;

/// Identifies a scheduled callback on a node, so that scheduling it again finds the same timer.
struct TimerKey {
    std::string bytes;
    friend bool operator==(const TimerKey&, const TimerKey&) = default;

    /// The key of a member callback. It is the member pointer's own value, not its class: a
    /// virtual callback named through a derived class (`&Derived::check_Phases`) and through
    /// its base (`&Base::check_Phases`) is one callback on a node, so it is one timer.
    template <class T> static TimerKey of(void (T::*method)(float)) {
        TimerKey k;
        k.bytes.assign("&");
        char raw[sizeof(method)];
        std::memcpy(raw, &method, sizeof(method));
        k.bytes.append(raw, sizeof(method));
        return k;
    }
    static TimerKey named(const std::string& name) { return {"#" + name}; }
};

/// Repeat count meaning "until unscheduled".
inline constexpr unsigned kRepeatForever = 0xffffffffu;

/// A node of the scene graph. Positions are in the parent's space; the anchor point is where the
/// position sits within the content (default the centre); rotation is in degrees, clockwise.
class Node : public Ref {
public:
    /// A new empty node, handed to the frame's pool.
    static Node* create();
    virtual bool init() { return true; }

    // --- placement -------------------------------------------------------------------------
    /// Replaces the position (default (0, 0)).
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    [[nodiscard]] Vec2 position() const { return position_; }
    /// Replaces the anchor point, as fractions of the content size (default (0.5, 0.5)).
    void setAnchorPoint(Vec2 a);
    [[nodiscard]] Vec2 anchorPoint() const { return anchor_; }
    /// Replaces the content size (default 0 x 0; pictures and layers set their own).
    void setContentSize(Size s);
    [[nodiscard]] Size contentSize() const { return contentSize_; }
    /// Replaces both scales (default 1).
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    [[nodiscard]] float scaleX() const { return scaleX_; }
    [[nodiscard]] float scaleY() const { return scaleY_; }
    /// Replaces the rotation in degrees, clockwise (default 0).
    void setRotation(float degrees);
    [[nodiscard]] float rotation() const { return rotation_; }
    /// When true (layers, scenes, menus) the position is that of the lower-left corner, while
    /// scale and rotation still act about the anchor point. Default false.
    void setIgnoreAnchorForPosition(bool v);
    [[nodiscard]] bool ignoresAnchorForPosition() const { return ignoreAnchor_; }

    // --- appearance ------------------------------------------------------------------------
    /// Replaces the visibility (default true). An invisible node hides its subtree.
    void setVisible(bool v) { visible_ = v; }
    [[nodiscard]] bool isVisible() const { return visible_; }
    /// Replaces the node's own opacity, 0-255 (default 255); it does not pass to children.
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    [[nodiscard]] std::uint8_t opacity() const { return opacity_; }
    /// Replaces the colour tint (default white: none).
    virtual void setColor(Color3 c) { color_ = c; }
    [[nodiscard]] Color3 color() const { return color_; }

    // --- identity --------------------------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int tag() const { return tag_; }
    /// The member name the game gives the node; it shows in the tree dump.
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& name() const { return name_; }
    /// The node's class, demangled ("Sprite", "HelloWorld").
    [[nodiscard]] std::string className() const;

    // --- tree ------------------------------------------------------------------------------
    /// Adds a child at z-order `z` (equal z draws in insertion order) and retains it.
    void addChild(Node* child, int z = 0);
    void addChild(Node* child, int z, int tag);
    /// Removes a child; with `cleanup` its actions and timers (and its subtree's) stop for good.
    void removeChild(Node* child, bool cleanup = true);
    /// Removes this node from its parent (no-op without one).
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    /// Replaces the z-order within the parent.
    void setZOrder(int z);
    [[nodiscard]] int zOrder() const { return z_; }
    [[nodiscard]] Node* parent() const { return parent_; }
    /// Children in drawing order (z, then insertion).
    [[nodiscard]] const std::vector<Node*>& children() const;
    [[nodiscard]] Node* childByTag(int tag) const;
    [[nodiscard]] Node* childByName(const std::string& name) const;
    /// True while the node is part of the running scene.
    [[nodiscard]] bool isRunning() const { return running_; }

    // --- space conversion ------------------------------------------------------------------
    /// Node space to parent space.
    [[nodiscard]] const Transform& nodeToParentTransform() const;
    [[nodiscard]] Transform nodeToWorldTransform() const;
    [[nodiscard]] Transform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    /// The content rectangle taken into the parent's space, axis aligned.
    [[nodiscard]] Rect boundingBox() const;

    // --- actions ---------------------------------------------------------------------------
    /// Starts an action on this node (counting from when the node runs); returns it.
    Action* runAction(std::unique_ptr<Action> action);
    /// Stops every action of this node at once.
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    [[nodiscard]] Action* actionByTag(int tag) const;
    [[nodiscard]] int numberOfRunningActions() const;

    // --- timers ----------------------------------------------------------------------------
    /// Calls `method` after `delay`, then every `interval`, `repeat` more times (default: forever).
    /// Scheduling a pending callback again keeps its delay and only updates the interval.
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        scheduleKeyed(
            TimerKey::of(method), [self, method](float dt) { (self->*method)(dt); }, interval, repeat, delay);
    }
    /// Calls `method` once after `delay`; a pending call is neither restarted nor duplicated.
    template <class T> void scheduleOnce(void (T::*method)(float), float delay) {
        schedule(method, 0, 0, delay);
    }
    template <class T> void unschedule(void (T::*method)(float)) { unscheduleKeyed(TimerKey::of(method)); }
    template <class T> [[nodiscard]] bool isScheduled(void (T::*method)(float)) const {
        return isScheduledKeyed(TimerKey::of(method));
    }
    /// The same with a named callback.
    void scheduleKeyed(TimerKey key, std::function<void(float)> callback, float interval, unsigned repeat,
                       float delay);
    void unscheduleKeyed(const TimerKey& key);
    [[nodiscard]] bool isScheduledKeyed(const TimerKey& key) const;
    /// Calls `update(dt)` every frame while running.
    void scheduleUpdate();
    void unscheduleUpdate();
    /// Stops every timer of this node, the per-frame update included.
    void unscheduleAllSelectors();
    /// The per-frame callback (after actions, before timers).
    virtual void update(float dt) {}

    // --- lifecycle -------------------------------------------------------------------------
    /// Called when the node joins the running scene; overrides call the base first.
    virtual void onEnter();
    /// Called when the node leaves the running scene; overrides call the base.
    virtual void onExit();
    /// Stops actions and timers for good, recursively.
    virtual void cleanup();

    // --- drawing ---------------------------------------------------------------------------
    /// Draws this node and its subtree (nothing when invisible).
    void visit(RenderTarget& target, const Transform& parentToWorld);
    /// Draws this node alone in world space; nodes that show something override it.
    virtual void draw(RenderTarget& target, const Transform& nodeToWorld) {}
    /// The picture a sprite shows (empty for other nodes), for the tree dump.
    [[nodiscard]] virtual std::string pictureName() const { return {}; }

    Node();
    ~Node() override;

protected:
    void markTransformDirty() { transformDirty_ = true; }

private:
    void sortChildren() const;

    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3 color_;
    int tag_ = -1;
    std::string name_;
    int z_ = 0;
    std::uint64_t arrival_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    bool running_ = false;
    mutable Transform transform_;
    mutable bool transformDirty_ = true;
};

} // namespace engine
