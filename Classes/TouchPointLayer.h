// How every screen reads a touch: the event's first touch, from window coordinates to the
// canvas and into the layer's own space. The overlays and popups do nothing else with touches.
#pragma once

#include "engine/Layer.h"

#include <vector>

/// The first touch of an event in `node`'s own space; `fallback` when the event has none.
[[nodiscard]] engine::Vec2 touchPointIn(const engine::Node& node, const std::vector<engine::Touch*>& touches,
                                        engine::Vec2 fallback);

/// A layer whose touch handlers only keep the last touch point and never consume a touch.
class TouchPointLayer : public engine::Layer {
public:
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    /// The last touch in the layer's own space.
    engine::Vec2 touchPoint;

protected:
    /// Called after a touch ends and its point is kept (the popup logs it). Default: nothing.
    virtual void touchEnded() {}
};
