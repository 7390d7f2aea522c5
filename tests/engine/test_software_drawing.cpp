// Our software blenders against SDL's software renderer, drawing into a frame with alpha (off
// screen) and one without (a window's): the same pixels. Triangles for the awkward cases particles
// rarely hit (edges along a row or a column, slivers, triangles reaching past the frame, either
// winding, mirrored texels); pictures at their own size, stretched and turned, cut by the edges.
#include "engine/SoftwareDrawing.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Draws the same picture or triangle twice over one backdrop, once through SDL's software renderer
// and once through the engine's blenders, and expects no pixel to differ. Each test supplies a
// table of cases, two tints and a callback; everyWay runs the callback for every mix of frame
// format, blend mode, tint and case. A Frames object holds the pair of surfaces for one such run
// and counts the differences at the end. The comparison is exact, with no tolerance for rounding.
constexpr int kWidth = 320, kHeight = 240;

// Both formats in use take 32 bits a pixel, which lets the helpers below read and write pixels as
// Uint32. The caller frees the surface.
SDL_Surface* surface(int w, int h, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
}

// The loops follow the size of a, so b must be at least as large. Pitch is in bytes, hence the
// division by 4 to step by rows. Whole words are compared, including the top byte that is alpha in
// one format and unused in the other.
int differingPixels(SDL_Surface* a, SDL_Surface* b) {
    int differing = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            differing += static_cast<Uint32*>(a->pixels)[y * (a->pitch / 4) + x] !=
                         static_cast<Uint32*>(b->pixels)[y * (b->pitch / 4) + x];
    return differing;
}

// Colour and transparency that change texel by texel, so a texel taken one off shows.
SDL_Surface* texture() {
    // At 37 x 29 red peaks at 216 and green at 224, so neither needs wrapping; alpha and blue can
    // pass 255 and are cut with % 256. Texel (1, 0) gets alpha 7, red 6, green 0 and blue 5.
    SDL_Surface* s = surface(37, 29);
    auto* p = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            p[y * (s->pitch / 4) + x] = Uint32((x * 7 + y * 11) % 256) << 24 | Uint32(x * 6) << 16 |
                                        Uint32(y * 8) << 8 | Uint32((x ^ y) * 5 % 256);
    return s;
}

// Red follows the column and green the row, so blending with the wrong frame pixel shows up too.
// The frame is wider than 256, so red wraps: pixel (300, 10) is 0xff2c0a55.
void paintBackdrop(SDL_Surface* s) {
    auto* p = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            p[y * (s->pitch / 4) + x] = 0xff000000u | Uint32(x % 256) << 16 | Uint32(y % 256) << 8 | 0x55;
}

// Position in frame pixels, and texture coordinates where 0 to 1 spans the whole picture.
struct Corner {
    float x, y, u, v;
};

struct Case {
    const char* what;
    Corner a, b, c;
};

// A frame drawn by SDL's software renderer and one drawn by us, over the same backdrop.
struct Frames {
    // The order of these members matters: the renderer is built on the first surface, and the
    // texture belongs to the renderer.
    SDL_Surface* theirs;
    SDL_Surface* ours;
    SDL_Renderer* sdl;
    SDL_Texture* texture;
    Frames(Uint32 format, SDL_Surface* picture, SDL_BlendMode mode)
        : theirs(surface(kWidth, kHeight, format)), ours(surface(kWidth, kHeight, format)),
          sdl(SDL_CreateSoftwareRenderer(theirs)), texture(SDL_CreateTextureFromSurface(sdl, picture)) {
        // Both surfaces are painted directly, not through the renderer, so the two sides start
        // from identical pixels.
        paintBackdrop(theirs);
        paintBackdrop(ours);
        SDL_SetTextureBlendMode(texture, mode);
        // Nearest sampling takes one texel per pixel with no mixing of neighbours, which is what
        // makes an exact match a fair demand.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    // Runs against the order of creation: the texture before its renderer, and the renderer before
    // the surface it draws into. The source picture is not freed here, since everyWay shares it
    // between runs.
    ~Frames() {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(theirs);
        SDL_FreeSurface(ours);
    }
    int differing() {
        // SDL queues draw commands; without the flush its surface could still show only the
        // backdrop.
        SDL_RenderFlush(sdl);
        return differingPixels(theirs, ours);
    }
};

// Each case drawn every way, by SDL and by us: into a frame with alpha and one without, blended
// and added, with each tint; `draw(frames, case, tint, blend)` draws both.
template <class Case, std::size_t N, class Draw>
void everyWay(const Case (&cases)[N], const SDL_Color (&tints)[2], Draw&& draw) {
    SDL_Surface* picture = texture();
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (const bool add : {false, true})
            for (const SDL_Color tint : tints)
                for (const Case& c : cases) {
                    // A new pair for each run keeps one case's pixels from hiding or causing a
                    // difference in the next. Two formats, two modes and two tints make 8 runs per
                    // case.
                    Frames f(format, picture, add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
                    ASSERT_NE(f.texture, nullptr) << SDL_GetError();
                    // A failed ASSERT inside the callback leaves only the callback, so the
                    // comparison below still runs.
                    draw(f, picture, c, tint,
                         add ? engine::SoftwareBlend::Add : engine::SoftwareBlend::Alpha);
                    EXPECT_EQ(f.differing(), 0)
                        << c.what << (format == SDL_PIXELFORMAT_RGB888 ? ", no alpha" : "")
                        << (add ? ", added" : ", blended") << ", tint alpha " << int(tint.a);
                }
    SDL_FreeSurface(picture);
}

TEST(SoftwarePictures, BlendTheSamePixelsAsSdl) {
    // An angle of 0 selects the unturned path, which ignores flip. Angles are in degrees,
    // clockwise.
    struct Case {
        const char* what;
        SDL_Rect to;
        double angle = 0;
        int flip = SDL_FLIP_NONE;
    };
    // The second case keeps 27 of its 37 columns and 15 of its 29 rows, so clipping must also
    // shift where reading the picture starts.
    const Case cases[] = {
        {"own size", {40, 30, 37, 29}},
        {"own size, cut by the edges", {-10, 225, 37, 29}},
        {"stretched", {60, 40, 101, 47}},
        {"shrunk", {10, 100, 22, 13}},
        {"stretched past the edge", {290, -20, 80, 90}},
        {"turned", {120, 60, 37, 29}, 23.5},
        {"turned, stretched and mirrored", {150, 120, 70, 40}, -141, SDL_FLIP_HORIZONTAL},
        {"turned past the edge", {300, 200, 60, 60}, 61, SDL_FLIP_VERTICAL},
    };
    const SDL_Color tints[] = {{255, 255, 255, 255}, {180, 255, 90, 160}};
    everyWay(cases, tints,
             [](Frames& f, SDL_Surface* picture, const Case& c, SDL_Color tint, engine::SoftwareBlend blend) {
                 // SDL takes the tint as texture state, while our functions take it as an
                 // argument.
                 SDL_SetTextureColorMod(f.texture, tint.r, tint.g, tint.b);
                 SDL_SetTextureAlphaMod(f.texture, tint.a);
                 const SDL_Rect whole{0, 0, picture->w, picture->h};
                 bool drawn = false;
                 if (c.angle != 0) {
                     const SDL_FRect to{float(c.to.x), float(c.to.y), float(c.to.w), float(c.to.h)};
                     ASSERT_EQ(SDL_RenderCopyExF(f.sdl, f.texture, &whole, &to, c.angle, nullptr,
                                                 SDL_RendererFlip(c.flip)),
                               0);
                     SDL_Rect placed{};
                     // SDL's null centre means the middle of the target, so ours is given that
                     // point explicitly, in floats: a 37 x 29 target turns about (18.5, 14.5). The
                     // call fills in placed, which the blend needs, and the returned surface is
                     // ours to free.
                     SDL_Surface* turned =
                         engine::turnSoftwarePicture(picture, whole, c.to, c.angle, {to.w / 2, to.h / 2},
                                                     SDL_RendererFlip(c.flip), placed);
                     ASSERT_NE(turned, nullptr);
                     drawn = engine::blendSoftwareTurned(f.ours, turned, placed, tint, blend);
                     SDL_FreeSurface(turned);
                 } else {
                     ASSERT_EQ(SDL_RenderCopy(f.sdl, f.texture, &whole, &c.to), 0);
                     // The plain copy takes no size, tint or blend mode, so it is used only when
                     // none of them would change anything. The own-size cases reach it with the
                     // white tint and alpha blending; tinted or added, they go through the scaled
                     // blender at 1:1.
                     const bool plain = c.to.w == whole.w && c.to.h == whole.h &&
                                        blend == engine::SoftwareBlend::Alpha && tint.a == 255 &&
                                        tint.r == 255 && tint.g == 255 && tint.b == 255;
                     drawn = plain ? engine::blendSoftwareCopy(f.ours, picture, whole, c.to.x, c.to.y)
                                   : engine::blendSoftwareScaled(f.ours, picture, whole, c.to, tint, blend);
                 }
                 ASSERT_TRUE(drawn) << c.what;
             });
}

TEST(SoftwareTriangles, DrawTheSamePixelsAsSdl) {
    // "Other winding" is "flat top" with two corners swapped. "A point" has no area, yet the
    // triangle call must still report success.
    const Case cases[] = {
        {"flat top", {40, 30, 0, 0}, {140, 30, 1, 0}, {90, 120, 0.5f, 1}},
        {"flat bottom", {90, 20, 0.5f, 0}, {150, 110, 1, 1}, {30, 110, 0, 1}},
        {"upright left edge", {20, 20, 0, 0}, {120, 60, 1, 0.3f}, {20, 200, 0, 1}},
        {"upright right edge", {200, 10, 1, 0}, {200, 180, 1, 1}, {110, 90, 0, 0.5f}},
        {"other winding", {40, 30, 0, 0}, {90, 120, 0.5f, 1}, {140, 30, 1, 0}},
        {"sliver", {10, 10, 0, 0}, {300, 14, 1, 0.1f}, {11, 15, 0, 1}},
        {"thin and steep", {150, 0, 0, 0}, {152, 239, 1, 1}, {151.5f, 120, 0.5f, 0.5f}},
        {"past the edges", {-80, -50, 0, 0}, {400, 60, 1, 0}, {100, 330, 0.3f, 1}},
        {"fractional", {33.7f, 41.2f, 0.1f, 0.2f}, {97.4f, 52.9f, 0.9f, 0.15f}, {61.1f, 133.6f, 0.4f, 0.95f}},
        {"mirrored texels", {60, 40, 1, 1}, {180, 50, 0, 1}, {100, 170, 0.6f, 0}},
        {"tiny", {100.2f, 100.1f, 0, 0}, {101.9f, 100.4f, 1, 0}, {100.6f, 101.8f, 0, 1}},
        {"a point", {50, 50, 0, 0}, {50, 50, 1, 0}, {50, 50, 0, 1}},
    };
    const SDL_Color tints[] = {{255, 255, 255, 255}, {200, 120, 255, 140}};
    everyWay(cases, tints,
             [](Frames& f, SDL_Surface* picture, const Case& c, SDL_Color tint, engine::SoftwareBlend blend) {
                 // The tint sits in all three corners, so the colour is even across the triangle,
                 // and both sides read the same array.
                 const SDL_Vertex corners[3] = {{{c.a.x, c.a.y}, tint, {c.a.u, c.a.v}},
                                                {{c.b.x, c.b.y}, tint, {c.b.u, c.b.v}},
                                                {{c.c.x, c.c.y}, tint, {c.c.u, c.c.v}}};
                 ASSERT_EQ(SDL_RenderGeometry(f.sdl, f.texture, corners, 3, nullptr, 0), 0) << SDL_GetError();
                 ASSERT_TRUE(engine::drawSoftwareTriangle(f.ours, picture, corners, blend));
             });
}

} // namespace
