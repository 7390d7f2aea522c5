// Where nodes draw themselves. The engine knows only these few primitives; the platform's
// renderer (a window or an off-screen surface) implements them. Coordinates are design units
// with the origin at the bottom left; transforms take a node's space to that canvas.
#pragma once

#include "engine/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Horizontal alignment of text within its box.
enum class TextAlign { Left, Center, Right };

/// A block of text to draw: the box is (0, 0)-(box width, box height) in node space.
struct TextBlock {
    std::string text;
    std::string font;
    float fontSize = 12;
    Size box;
    /// When false, one line per '\n' and no wrapping (the box is the measured text).
    bool wrap = false;
    TextAlign align = TextAlign::Left;
    Color3 color;
    std::uint8_t opacity = 255;
};

/// One particle, in the node space of its system.
struct ParticleQuad {
    Vec2 position;
    float size = 0;
    float rotation = 0;
    Color4F color;
};

class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    virtual void beginFrame() {}
    virtual void endFrame() {}
    /// Draws the part `source` (fractions of the picture, origin top left) of a picture into the
    /// rectangle `area` of node space.
    virtual void drawPicture(const std::string& picture, const Rect& area, const Rect& source,
                             const Transform& nodeToWorld, Color3 color, std::uint8_t opacity,
                             bool flipX) = 0;
    virtual void drawText(const TextBlock& text, const Transform& nodeToWorld) = 0;
    /// Draws particles as square pictures; `additive` blends them as glow.
    virtual void drawParticles(const std::string& picture, const std::vector<ParticleQuad>& particles,
                               bool additive, const Transform& nodeToWorld, std::uint8_t opacity) = 0;
};

} // namespace engine
