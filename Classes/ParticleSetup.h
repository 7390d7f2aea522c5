// The overlay that plays the sparkle of a finished step: a small burst where something was
// placed, or the full-screen celebration at the end of an experiment, after a delay.
#pragma once

#include "TouchPointLayer.h"
#include "engine/Geometry.h"

class ParticleSetup : public TouchPointLayer {
public:
    static ParticleSetup* create();
    bool init() override;

    /// Asks for one effect after `delay` seconds: full screen or a burst at `point`. A second
    /// call before the first fires overwrites what fires; the first delay stands.
    void ResetParticle(bool fullScreen, engine::Vec2 point, float delay);
    /// The particle timer: starts the effect last asked for.
    void ShowParticle(float dt);

    /// Which effect the next timer fires (default false: the burst).
    bool fullScreen = false;
    /// Where the next burst goes.
    engine::Vec2 burstPoint;
};
