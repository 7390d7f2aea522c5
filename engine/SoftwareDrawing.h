// Drawing straight into the software renderer's surface, for what SDL 2's software renderer does
// slowly and a busy frame is mostly made of: blending a picture onto the frame (at its own size,
// stretched, or turned; tinted and faded), and turned particles. Each follows SDL's own rules to
// the pixel (the same texels, the same integer arithmetic), so a frame is the same whichever draws
// it; only several times faster: eight pixels at a time with AVX2 (four without), texel
// coordinates stepped along each row rather than worked out pixel by pixel.
//
//   engine::blendSoftwareCopy(screen, picture, {0, 0, 40, 20}, 100, 200);
//   engine::blendSoftwareScaled(screen, picture, {0, 0, 40, 20}, {100, 200, 60, 30}, {255, 255, 255, 128});
//   SDL_Rect at;
//   SDL_Surface* turned = engine::turnSoftwarePicture(picture, {0, 0, 40, 20}, {100, 200, 40, 20}, 30.0,
//                                                     {20, 10}, SDL_FLIP_NONE, at);
//   engine::blendSoftwareTurned(screen, turned, at, {255, 255, 255, 255});
//   SDL_Vertex corners[3] = {...};                 // output pixels, colour, texture fractions
//   engine::drawSoftwareTriangle(screen, star, corners, engine::SoftwareBlend::Alpha);
#pragma once

#include <SDL_render.h>

struct SDL_Surface;

namespace engine {

/// How a picture or triangle meets what is under it: alpha blending, or adding light (glow).
enum class SoftwareBlend { Alpha, Add };

/// Blends the part `source` of `picture` (ARGB8888) at its own size onto `target` (ARGB8888 or
/// RGB888) with its top left at (x, y), as SDL blits a picture with per-pixel alpha, clipped to
/// the target's clip rectangle. False, with nothing drawn, for any other pixel format.
bool blendSoftwareCopy(SDL_Surface* target, SDL_Surface* picture, SDL_Rect source, int x, int y);

/// Covers `area` of `target` (ARGB8888 or RGB888; clipped to its clip rectangle) with a picture
/// whose every pixel is `texel`, tinted and faded by `tint`, as SDL blends any such picture at any
/// scale. False, with nothing drawn, for any other pixel format.
bool blendSoftwareFill(SDL_Surface* target, SDL_Rect area, Uint32 texel, SDL_Color tint);

/// Blends the part `source` of `picture` (ARGB8888), stretched to `to` (nearest texel) and
/// tinted and faded by `tint`, onto `target` (ARGB8888 or RGB888), as SDL's software renderer
/// copies a picture that way, including one that reaches past the frame's edges. False, with
/// nothing drawn, for any other pixel format, or when the target's clip rectangle is narrower
/// than the target (SDL then cuts the picture its own way).
bool blendSoftwareScaled(SDL_Surface* target, SDL_Surface* picture, SDL_Rect source, SDL_Rect to,
                         SDL_Color tint, SoftwareBlend blend = SoftwareBlend::Alpha);

/// The part `source` of `picture` (ARGB8888) stretched to `to`'s size, turned `angle` degrees
/// clockwise about `centre` (from `to`'s corner) and mirrored as `flip` says, as SDL's software
/// renderer turns a picture for SDL_RenderCopyEx: a new ARGB8888 picture (the caller frees it)
/// just big enough to hold it, clear around it, and in `placed` where it goes on the frame. Null
/// for any other pixel format, a part outside the picture, or a quarter turn (SDL turns those
/// another way).
SDL_Surface* turnSoftwarePicture(SDL_Surface* picture, SDL_Rect source, SDL_Rect to, double angle,
                                 SDL_FPoint centre, SDL_RendererFlip flip, SDL_Rect& placed);

/// Blends a picture turned by turnSoftwarePicture onto `target` at `placed`, tinted and faded by
/// `tint`, as SDL_RenderCopyEx does, including one cut by the frame's edges. False, as for
/// blendSoftwareScaled, when it cannot.
bool blendSoftwareTurned(SDL_Surface* target, SDL_Surface* turned, SDL_Rect placed, SDL_Color tint,
                         SoftwareBlend blend = SoftwareBlend::Alpha);

/// Asks the processor to bring the pixels of `area` of `target` (cut to it) into its caches, ahead
/// of drawing there: a frame is bigger than the caches, and small pictures scattered over it (a
/// burst of particles) would otherwise wait on memory row by row.
void prefetchSoftwareArea(SDL_Surface* target, SDL_Rect area);

/// Draws one triangle of `texture` (ARGB8888) into `target` (ARGB8888 or RGB888), tinted and
/// faded by the colour of its first corner (the corners share one colour), clipped to the
/// target's clip rectangle. False, with nothing drawn, for any other pixel format.
bool drawSoftwareTriangle(SDL_Surface* target, SDL_Surface* texture, const SDL_Vertex (&corners)[3],
                          SoftwareBlend blend);

} // namespace engine
