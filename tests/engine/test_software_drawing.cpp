// Our software triangle filler against SDL's own, triangle by triangle: the same pixels for the
// awkward cases particles rarely hit (edges along a row or a column, slivers, triangles reaching
// past the frame, either winding, mirrored texels), alpha blended and added as light.
#include "engine/SoftwareDrawing.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 320, kHeight = 240;

SDL_Surface* surface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

// Colour and transparency that change texel by texel, so a texel taken one off shows.
SDL_Surface* texture() {
    SDL_Surface* s = surface(37, 29);
    auto* p = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            p[y * (s->pitch / 4) + x] = Uint32((x * 7 + y * 11) % 256) << 24 | Uint32(x * 6) << 16 |
                                        Uint32(y * 8) << 8 | Uint32((x ^ y) * 5 % 256);
    return s;
}

void paintBackdrop(SDL_Surface* s) {
    auto* p = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            p[y * (s->pitch / 4) + x] = 0xff000000u | Uint32(x % 256) << 16 | Uint32(y % 256) << 8 | 0x55;
}

struct Corner {
    float x, y, u, v;
};

struct Case {
    const char* what;
    Corner a, b, c;
};

TEST(SoftwareTriangles, DrawTheSamePixelsAsSdl) {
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
    SDL_Surface* picture = texture();
    for (const bool add : {false, true})
        for (const SDL_Color tint : tints)
            for (const Case& c : cases) {
                SDL_Surface* theirs = surface(kWidth, kHeight);
                SDL_Surface* ours = surface(kWidth, kHeight);
                paintBackdrop(theirs);
                paintBackdrop(ours);
                SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(theirs);
                ASSERT_NE(sdl, nullptr) << SDL_GetError();
                SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl, picture);
                SDL_SetTextureBlendMode(tex, add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
                const SDL_Vertex corners[3] = {{{c.a.x, c.a.y}, tint, {c.a.u, c.a.v}},
                                               {{c.b.x, c.b.y}, tint, {c.b.u, c.b.v}},
                                               {{c.c.x, c.c.y}, tint, {c.c.u, c.c.v}}};
                ASSERT_EQ(SDL_RenderGeometry(sdl, tex, corners, 3, nullptr, 0), 0) << SDL_GetError();
                SDL_RenderFlush(sdl);
                ASSERT_TRUE(engine::drawSoftwareTriangle(
                    ours, picture, corners, add ? engine::SoftwareBlend::Add : engine::SoftwareBlend::Alpha));
                int differing = 0;
                for (int y = 0; y < kHeight; ++y)
                    for (int x = 0; x < kWidth; ++x) {
                        const Uint32 a = static_cast<Uint32*>(theirs->pixels)[y * (theirs->pitch / 4) + x];
                        const Uint32 b = static_cast<Uint32*>(ours->pixels)[y * (ours->pitch / 4) + x];
                        differing += a != b;
                    }
                EXPECT_EQ(differing, 0)
                    << c.what << (add ? ", added" : ", blended") << ", tint alpha " << int(tint.a);
                SDL_DestroyTexture(tex);
                SDL_DestroyRenderer(sdl);
                SDL_FreeSurface(theirs);
                SDL_FreeSurface(ours);
            }
    SDL_FreeSurface(picture);
}

} // namespace
