// The software renderer's fast paths: pictures that hold still while scaled, tinted, faded or
// mirrored are drawn from copies made at that scale, tint and fade, and turned particles by our
// own copy of SDL's triangle filler. A frame must look the same with or without them: each case
// draws one scene on two renderers, fast paths on and off, and compares every pixel.
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using engine::Director;
using engine::SdlRenderer;

// Colour and transparency that change across the picture, so a copy sampled one texel off, or
// blended twice, shows.
void writeGradient(const std::filesystem::path& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint8 a = Uint8(x * 255 / (w - 1));
            const Uint8 r = Uint8((x * 7 + y * 3) % 256), g = Uint8(y * 255 / (h - 1)), b = Uint8((x ^ y) * 4 % 256);
            pixels[y * (s->pitch / 4) + x] = Uint32(a) << 24 | Uint32(r) << 16 | Uint32(g) << 8 | b;
        }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

void writeBackdrop(const std::filesystem::path& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            pixels[y * (s->pitch / 4) + x] = 0xff000000u | Uint32(x * 4) << 16 | Uint32(y * 5) << 8 | 0x40;
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

void writeVeil(const std::filesystem::path& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 384, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0x4c2a1f3au);
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

class FastPaths : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::filesystem::temp_directory_path() / ("quorvex-still-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        writeGradient(dir_ / "gradient.png", 97, 61);
        writeBackdrop(dir_ / "backdrop.png");
        writeGradient(dir_ / "puff.png", 64, 64);
        writeVeil(dir_ / "veil.png");
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }

    void SetUp() override {
        Director& d = Director::instance();
        d.reset();
        d.setResourceDir(dir_);
        d.log().setEchoToStderr(false);
        scene_ = engine::Scene::create();
        d.runWithScene(scene_);
        auto* back = engine::Sprite::create("backdrop.png");
        back->setPosition({512, 384});
        back->setScale(16);
        scene_->addChild(back, -1);
        withCopies_ = SdlRenderer::createOffscreen(1024, 768);
        without_ = SdlRenderer::createOffscreen(1024, 768);
        ASSERT_TRUE(withCopies_ && without_) << SDL_GetError();
        without_->setStillCopies(false);
        without_->setDirectDrawing(false);
    }
    void TearDown() override {
        withCopies_.reset();
        without_.reset();
        Director::instance().reset();
        Director::instance().log().setEchoToStderr(true);
    }

    engine::Sprite* sprite(float x, float y, float sx, float sy) {
        auto* s = engine::Sprite::create("gradient.png");
        s->setPosition({x, y});
        s->setScaleX(sx);
        s->setScaleY(sy);
        scene_->addChild(s);
        return s;
    }

    // Draws `frames` frames on both renderers, calling `change` before each, and returns the
    // largest difference of any channel of any pixel in the last one.
    int largestDifference(int frames, const std::function<void(int)>& change = {}) {
        for (int f = 0; f < frames; ++f) {
            if (change) change(f);
            Director::instance().drainPool();
            Director::instance().drawScene(*withCopies_);
            Director::instance().drawScene(*without_);
        }
        return compare();
    }

    int compare() {
        std::vector<Uint32> a(1024 * 768), b(1024 * 768);
        EXPECT_EQ(SDL_RenderReadPixels(withCopies_->sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, a.data(), 4096), 0);
        EXPECT_EQ(SDL_RenderReadPixels(without_->sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, b.data(), 4096), 0);
        int worst = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(int((a[i] >> shift) & 0xff) - int((b[i] >> shift) & 0xff)));
        return worst;
    }

    static std::filesystem::path dir_;
    engine::Scene* scene_ = nullptr;
    std::unique_ptr<SdlRenderer> withCopies_, without_;
};

std::filesystem::path FastPaths::dir_;

// Rounding in SDL's blenders: a channel may come out one step apart.
constexpr int kRounding = 2;
// The scaled backdrop behind every case has a copy of its own.
constexpr std::size_t kBackdrop = 1;

TEST_F(FastPaths, ScaledTintedFadedAndMirroredPicturesLookTheSame) {
    struct Case {
        const char* what;
        float sx, sy;
        engine::Color3 color{255, 255, 255};
        std::uint8_t opacity = 255;
        bool flipX = false;
    };
    const Case cases[] = {
        {"shrunk", 0.37f, 0.37f},
        {"grown unevenly", 1.7f, 2.3f},
        {"tinted", 1.0f, 1.0f, {255, 200, 120}},
        {"faded", 1.0f, 1.0f, {255, 255, 255}, 120},
        {"mirrored", 1.0f, 1.0f, {255, 255, 255}, 255, true},
        {"all at once", 0.83f, 1.21f, {180, 220, 255}, 200, true},
    };
    float x = 80;
    for (const Case& c : cases) {
        engine::Sprite* s = sprite(x, 300 + 30 * float(&c - cases), c.sx, c.sy);
        s->setColor(c.color);
        s->setOpacity(c.opacity);
        s->setFlipX(c.flipX);
        x += 160;
    }
    // Text is drawn white and tinted: it holds still too.
    auto* label = engine::Label::create("Still", "DejaVuSans.ttf", 30, engine::Size{200, 50}, engine::TextAlign::Left);
    label->setColor({250, 200, 40});
    label->setPosition({500, 650});
    scene_->addChild(label);

    EXPECT_LE(largestDifference(3), kRounding);
    EXPECT_EQ(withCopies_->stillCopyCount(), kBackdrop + std::size(cases) + 1);
}

TEST_F(FastPaths, APictureMovingAtOneScaleKeepsItsCopy) {
    engine::Sprite* s = sprite(200, 200, 1.5f, 1.5f);
    s->setOpacity(180);
    EXPECT_LE(largestDifference(6, [&](int f) { s->setPosition({200.0f + 13.7f * float(f), 200.0f + 5.3f * float(f)}); }),
              kRounding);
    EXPECT_EQ(withCopies_->stillCopyCount(), kBackdrop + 1);
}

TEST_F(FastPaths, APulseMakesNoCopiesAndOldCopiesGo) {
    engine::Sprite* s = sprite(400, 400, 1.0f, 1.0f);
    EXPECT_LE(largestDifference(30, [&](int f) { s->setScale(1.0f + 0.01f * float(f)); }), kRounding);
    EXPECT_EQ(withCopies_->stillCopyCount(), kBackdrop);

    s->setScale(0.5f);
    largestDifference(3);
    EXPECT_EQ(withCopies_->stillCopyCount(), kBackdrop + 1);
    s->setScale(0.75f);
    EXPECT_LE(largestDifference(200), kRounding);
    EXPECT_EQ(withCopies_->stillCopyCount(), kBackdrop + 1) << "the copy at half size is dropped once unused";
}

TEST_F(FastPaths, PicturesAtTheirOwnSizeBlendTheSame) {
    // Over one another, at fractional places, and cut by every edge of the frame.
    const engine::Vec2 places[] = {{300.3f, 400.7f}, {330.5f, 420.2f}, {10, 20}, {1020, 760}, {-30, 384}, {512, -20}};
    for (engine::Vec2 at : places)
        sprite(at.x, at.y, 1, 1);
    EXPECT_LE(largestDifference(2), 0) << "the same arithmetic, so the same pixels";
}

TEST_F(FastPaths, PicturesScaledTintedOrFadedBeforeTheyHoldStillBlendTheSame) {
    // The first frame of each, and a pulse: no copy yet, so our scaled blend draws them.
    struct Case {
        float sx, sy;
        engine::Color3 color{255, 255, 255};
        std::uint8_t opacity = 255;
    };
    const Case cases[] = {{0.37f, 0.37f},
                          {1.7f, 2.3f},
                          {1, 1, {255, 200, 120}},
                          {1, 1, {255, 255, 255}, 120},
                          {0.83f, 1.21f, {180, 220, 255}, 200},
                          {3.1f, 0.6f, {90, 255, 40}, 17}};
    float x = 80;
    for (const Case& c : cases) {
        engine::Sprite* s = sprite(x + 0.4f, 300.6f + 30 * float(&c - cases), c.sx, c.sy);
        s->setColor(c.color);
        s->setOpacity(c.opacity);
        x += 160;
    }
    // Cut by the frame's edges: SDL stretches these into a picture of their own, then blits it.
    sprite(5, 100, 1.9f, 1.3f);
    sprite(1010, 700, 0.7f, 2.2f)->setOpacity(90);
    sprite(512, 5, 2.6f, 0.8f)->setColor({200, 255, 90});
    sprite(1015, 380, 1, 1)->setOpacity(200);
    EXPECT_EQ(largestDifference(1), 0) << "the same arithmetic, so the same pixels";
}

TEST_F(FastPaths, APulsingFadingPictureBlendsTheSameEveryFrame) {
    engine::Sprite* pulse = sprite(600, 150, 1, 1);
    EXPECT_EQ(largestDifference(20,
                                [&](int f) {
                                    pulse->setScale(1.0f + 0.013f * float(f));
                                    pulse->setOpacity(std::uint8_t(255 - 11 * f));
                                }),
              0);
}

TEST_F(FastPaths, AVeilOfOneColourLooksTheSameAtAnyScaleAndFade) {
    // The popup's dimming veil: half a screen wide, stretched over all of it, faded.
    const engine::Vec2 scales[] = {{2, 1}, {1, 1}, {0.37f, 2.9f}};
    float x = 300;
    for (engine::Vec2 scale : scales) {
        auto* veil = engine::Sprite::create("veil.png");
        veil->setPosition({x, 384});
        veil->setScaleX(scale.x);
        veil->setScaleY(scale.y);
        veil->setOpacity(150);
        veil->setColor({255, 230, 200});
        scene_->addChild(veil);
        x += 211.3f;
    }
    EXPECT_LE(largestDifference(1), 0) << "the same arithmetic, so the same pixels";
}

TEST_F(FastPaths, TurnedPicturesLookTheSame) {
    // A swinging cap, a dragged item: turned by odd angles either way, at their own size and
    // stretched, tinted, faded, mirrored, and cut by the frame's edges.
    struct Case {
        float x, y, angle, sx, sy;
        engine::Color3 color{255, 255, 255};
        std::uint8_t opacity = 255;
        bool flipX = false;
    };
    const Case cases[] = {
        {150, 150, 17.5f, 1, 1},
        {350, 160, -33, 1, 1, {255, 255, 255}, 140},
        {560, 170, 123.4f, 1.6f, 0.7f},
        {760, 180, -171, 0.45f, 0.45f, {200, 240, 120}},
        {900, 420, 61, 1.2f, 1.2f, {255, 255, 255}, 255, true},
        {300, 450, 8, 2.3f, 1.9f, {90, 160, 255}, 77, true},
        {10, 600, 45, 1, 1},
        {1015, 740, -72, 1.3f, 1.3f, {255, 220, 180}, 200},
        {512, 3, 200, 1, 1.4f},
    };
    for (const Case& c : cases) {
        engine::Sprite* s = sprite(c.x, c.y, c.sx, c.sy);
        s->setRotation(c.angle);
        s->setColor(c.color);
        s->setOpacity(c.opacity);
        s->setFlipX(c.flipX);
    }
    EXPECT_EQ(largestDifference(1), 0) << "the same arithmetic, so the same pixels";
    // Swinging: a new angle every frame, so turned afresh each time; the others are kept turned.
    engine::Sprite* swing = sprite(640, 600, 1, 1);
    EXPECT_EQ(largestDifference(12, [&](int f) { swing->setRotation(-30.0f + 5.3f * float(f)); }), 0);
    EXPECT_EQ(withCopies_->stillCopyCount(), kBackdrop + std::size(cases));
}

// Blended and glowing systems of particles of many sizes and fades, some off the edge; spinning
// ones are triangles, unturned ones rectangles.
void addParticles(engine::Scene* scene, bool spinning) {
    for (bool additive : {false, true}) {
        engine::ParticleSettings p;
        p.texture = "puff.png";
        p.maxParticles = 150;
        p.emissionRate = 300;
        p.speed = 260;
        p.angleVar = 180;
        p.life = 2;
        p.lifeVar = 1;
        p.startSize = 12;
        p.startSizeVar = 8;
        p.endSize = 90;
        p.startSpin = 0;
        p.startSpinVar = spinning ? 180 : 0;
        p.endSpin = spinning ? 360 : 0;
        p.endSpinVar = spinning ? 360 : 0;
        if (!spinning) {
            // The picture's own size among them, and colours that leave it untinted.
            p.startSize = 64;
            p.startSizeVar = 40;
            p.endSize = 64;
            p.endColor = {1, 1, 1, 1};
        }
        p.startColor = {1.0f, 0.8f, 0.5f, 0.9f};
        p.endColor = {0.3f, 0.6f, 1.0f, 0.1f};
        p.additive = additive;
        engine::ParticleSystem* system = engine::ParticleSystem::create(p);
        ASSERT_NE(system, nullptr);
        system->setPosition({additive ? 700.0f : 300.0f, 400});
        scene->addChild(system);
        for (int f = 0; f < 60; ++f)
            system->update(1.0f / 60);
    }
}

TEST_F(FastPaths, TurnedParticlesLookTheSame) {
    addParticles(scene_, true);
    EXPECT_LE(largestDifference(1), 0) << "the same arithmetic, so the same pixels";
}

TEST_F(FastPaths, UnturnedParticlesLookTheSame) {
    addParticles(scene_, false);
    EXPECT_LE(largestDifference(1), 0) << "the same arithmetic, so the same pixels";
}

} // namespace
