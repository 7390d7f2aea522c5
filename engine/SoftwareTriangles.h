// Textured triangles drawn straight into an ARGB8888 surface with the very rules of SDL 2's
// software renderer (corners cut to whole pixels, the top-left fill rule, the same texel at every
// pixel, the same blending arithmetic), so a frame is the same whichever draws it; only faster,
// as the texel coordinates step along each row instead of being divided out at every pixel. The
// software renderer hands it the turned particles, which are most of what a busy frame costs.
//
//   SDL_Vertex corners[3] = {...};                 // output pixels, colour, texture fractions
//   engine::drawSoftwareTriangle(screen, star, corners, engine::TriangleBlend::Alpha);
#pragma once

#include <SDL_render.h>

struct SDL_Surface;

namespace engine {

/// How a triangle meets what is under it: alpha blending, or adding light (glow).
enum class TriangleBlend { Alpha, Add };

/// Draws one triangle of `texture` (ARGB8888) into `target` (ARGB8888 or RGB888), tinted and
/// faded by the colour of its first corner (the corners share one colour), clipped to the
/// target's clip rectangle. False, with nothing drawn, for any other pixel format.
bool drawSoftwareTriangle(SDL_Surface* target, SDL_Surface* texture, const SDL_Vertex (&corners)[3],
                          TriangleBlend blend);

} // namespace engine
