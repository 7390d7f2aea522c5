// The overlay that plays the sparkle of a finished step: a small burst where something was
// placed, or the full-screen celebration at the end of an experiment, after a delay.
#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

class ParticleSetup : public engine::Layer {
  public:
    static ParticleSetup* create();
    bool init() override;

    /// Asks for one effect after `delay` seconds: full screen or a burst at `point`. A second
    /// call before the first fires overwrites what fires; the first delay stands.
    void ResetParticle(bool fullScreen, engine::Vec2 point, float delay);
    /// The particle timer: starts the effect last asked for.
    void ShowParticle(float dt);

    /// Records the touch point only; the overlay never consumes touches.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    /// Which effect the next timer fires (default false: the burst).
    bool fullScreen = false;
    /// Where the next burst goes.
    engine::Vec2 burstPoint;
    /// The last touch in the overlay's space.
    engine::Vec2 touchPoint;

  private:
    void readTouch(const std::vector<engine::Touch*>& touches);
};
