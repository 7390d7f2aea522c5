// A full-canvas node that can take touches and the back key.
//
//   class Lab : public engine::Layer {
//       bool init() override { if (!Layer::init()) return false; setTouchEnabled(true); return true; }
//       void onTouchesBegan(const std::vector<engine::Touch*>& touches) override { /* ... */ }
//   };
#pragma once

#include "engine/KeypadDispatcher.h"
#include "engine/Node.h"
#include "engine/TouchDispatcher.h"

namespace engine {

/// A layer has the canvas size and is placed by its lower-left corner; it scales and rotates
/// about its anchor point (the centre). Touches and the back key are off by default.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;

    /// Turns the layer's touch handling on or off; off stops delivery at once, including the
    /// rest of a touch in progress.
    void setTouchEnabled(bool on);
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    /// Turns back-key delivery on or off (default off).
    void setKeypadEnabled(bool on);
    [[nodiscard]] bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;
    ~Layer() override;

protected:
    /// How the layer registers for touches when they are on and it runs: by default it gets
    /// every touch not swallowed, as a set.
    virtual void registerWithTouchDispatcher();

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

} // namespace engine
