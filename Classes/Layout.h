// The design canvas in code: every position and scale of the game is written in 1024 x 768
// design units and goes through these factors, so one layout serves every screen.
#pragma once

#include "engine/Director.h"
#include "engine/Geometry.h"

/// Window width over the design width; 1 with the exact-fit canvas the director always uses.
[[nodiscard]] inline float POSX() {
    return engine::Director::instance().winSize().width / 1024.0f;
}
/// Window height over the design height; 1 with the exact-fit canvas.
[[nodiscard]] inline float POSY() {
    return engine::Director::instance().winSize().height / 768.0f;
}

/// A design point (x, y) on the screen: (POSX * x, POSY * y).
[[nodiscard]] inline engine::Vec2 designPoint(float x, float y) {
    return {POSX() * x, POSY() * y};
}
/// A uniform design scale s: s * (POSX + POSY) / 2.
[[nodiscard]] inline float uniformScale(float s) {
    return s * (POSX() + POSY()) / 2.0f;
}
