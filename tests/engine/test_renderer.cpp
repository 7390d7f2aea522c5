// The software renderer draws what the node tree says: affine transforms through geometry,
// tint, fade, flip, z-order, partial bars, text, particles and a placeholder for a missing
// picture. Checked pixel by pixel on a 1024 x 768 surface, where a design point (x, y) is the
// pixel (x, 767 - y) at most half a pixel away.
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color3;
using engine::Director;
using engine::Vec2;

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kMagenta{255, 0, 255};

// A picture made of vertical bands of colour, written as a PNG into the test's asset folder.
void writeBands(const std::filesystem::path& path, int w, int h, const std::vector<Rgb>& bands) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    const int bandWidth = w / int(bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const SDL_Rect r{int(i) * bandWidth, 0, bandWidth, h};
        SDL_FillRect(s, &r,
                     SDL_MapRGBA(s->format, Uint8(bands[i].r), Uint8(bands[i].g), Uint8(bands[i].b), 255));
    }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

constexpr Rgb kGreen{0, 255, 0};

// A square picture: red top left, blue top right, green bottom left, white bottom right, so
// every turn and mirror shows.
void writeQuadrants(const std::filesystem::path& path, int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    const int h = size / 2;
    const std::pair<SDL_Rect, Rgb> parts[] = {
        {{0, 0, h, h}, kRed}, {{h, 0, h, h}, kBlue}, {{0, h, h, h}, kGreen}, {{h, h, h, h}, kWhite}};
    for (const auto& [r, c] : parts)
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, Uint8(c.r), Uint8(c.g), Uint8(c.b), 255));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

class RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::filesystem::temp_directory_path() / ("quorvex-renderer-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // 40 x 20: red left half, blue right half, so flips and turns show which way they went.
        writeBands(dir_ / "halves.png", 40, 20, {kRed, kBlue});
        writeBands(dir_ / "white.png", 10, 10, {kWhite});
        writeBands(dir_ / "backdrop.png", 1024, 768, {kRed, kBlue});
        writeQuadrants(dir_ / "quadrants.png", 40);
        // A PNG header with nothing behind it: its size reads, its pixels do not.
        std::FILE* f = std::fopen((dir_ / "broken.png").c_str(), "wb");
        const unsigned char head[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                        'I',  'H', 'D', 'R', 0,    0,    0,    32,   0, 0, 0, 32};
        std::fwrite(head, 1, sizeof head, f);
        std::fclose(f);
        // A header that claims 16384 x 16384 (a gigabyte of pixels).
        f = std::fopen((dir_ / "claims-huge.png").c_str(), "wb");
        unsigned char huge[24];
        std::copy(head, head + 24, huge);
        huge[18] = huge[22] = 0x40, huge[19] = huge[23] = 0;
        std::fwrite(huge, 1, sizeof huge, f);
        std::fclose(f);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }

    void SetUp() override {
        Director& d = Director::instance();
        d.reset();
        d.setResourceDir(dir_);
        d.log().setEchoToStderr(false);
        d.log().setSink([this](const std::string& line) { logLines_.push_back(line); });
        scene_ = engine::Scene::create();
        d.runWithScene(scene_);
        screen_ = engine::SdlRenderer::createOffscreen(1024, 768);
        ASSERT_NE(screen_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        screen_.reset();
        Director::instance().reset();
        Director::instance().log().setEchoToStderr(true);
    }

    engine::Sprite* sprite(const std::string& picture, Vec2 at, engine::Node* parent = nullptr, int z = 0) {
        auto* s = engine::Sprite::create(picture);
        s->setPosition(at);
        (parent ? parent : scene_)->addChild(s, z);
        return s;
    }

    void draw() {
        Director::instance().drainPool();
        Director::instance().drawScene(*screen_);
    }

    // The colour at a design point.
    Rgb at(float x, float y) const { return pixel(*screen_, x, y); }

    static Rgb pixel(engine::SdlRenderer& r, float x, float y) {
        const int px = int(x * float(r.outputWidth()) / 1024.0f);
        const int py = int((768.0f - y) * float(r.outputHeight()) / 768.0f);
        const SDL_Rect one{px, py, 1, 1};
        Uint32 value = 0;
        EXPECT_EQ(SDL_RenderReadPixels(r.sdlRenderer(), &one, SDL_PIXELFORMAT_ARGB8888, &value, 4), 0);
        return Rgb{int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff)};
    }

    static std::filesystem::path dir_;
    engine::Scene* scene_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> screen_;
    std::vector<std::string> logLines_;
};

std::filesystem::path RendererTest::dir_;

TEST_F(RendererTest, TransformsTurnScaleAndMirrorPictures) {
    sprite("halves.png", {100, 100});                      // spans x 80-120, y 90-110
    sprite("halves.png", {300, 100})->setFlipX(true);      // blue now on the left
    sprite("halves.png", {500, 100})->setRotation(90);     // clockwise: the left end points up
    sprite("white.png", {700, 100})->setScale(2.0f, 0.5f); // 20 wide, 5 high
    auto* arm = engine::Node::create();                    // a turned parent carries its child
    arm->setPosition({200, 400});
    arm->setRotation(90);
    scene_->addChild(arm);
    auto* hand = sprite("halves.png", {50, 0}, arm); // at world (200, 350), turned as well
    hand->setScale(0.5f);
    draw();

    struct Case {
        const char* what;
        Vec2 p;
        Rgb expected;
    };
    const Case cases[] = {
        {"plain, left half", {90, 100}, kRed},
        {"plain, right half", {110, 100}, kBlue},
        {"plain, just outside", {123, 100}, kBlack},
        {"flipped, left half", {290, 100}, kBlue},
        {"flipped, right half", {310, 100}, kRed},
        {"turned, top", {500, 112}, kRed},
        {"turned, bottom", {500, 88}, kBlue},
        {"turned, where it no longer reaches", {515, 100}, kBlack},
        {"stretched, wide", {708, 100}, kWhite},
        {"squashed, high", {700, 105}, kBlack},
        {"nested, child's top", {200, 354}, kRed},
        {"nested, child's bottom", {200, 346}, kBlue},
        {"nested, beside the child", {206, 350}, kBlack},
    };
    for (const Case& c : cases)
        EXPECT_EQ(at(c.p.x, c.p.y), c.expected) << c.what;
}

TEST_F(RendererTest, EveryQuarterTurnAndMirrorShowsTheRightWayRound) {
    // Where the red (left) half of the picture ends up, by turn and flip.
    struct Case {
        float degrees;
        bool flip;
        Vec2 red; // offset from the sprite's position
    };
    const Case cases[] = {{0, false, {-10, 0}},   {90, false, {0, 10}},   {180, false, {10, 0}},
                          {270, false, {0, -10}}, {-90, false, {0, -10}}, {90, true, {0, -10}},
                          {270, true, {0, 10}},   {45, false, {-7, 7}}};
    float x = 60;
    for (const Case& c : cases) {
        auto* s = sprite("halves.png", {x, 600});
        s->setRotation(c.degrees);
        s->setFlipX(c.flip);
        x += 60;
    }
    draw();
    x = 60;
    for (const Case& c : cases) {
        EXPECT_EQ(at(x + c.red.x, 600 + c.red.y), kRed) << c.degrees << (c.flip ? " flipped" : "");
        EXPECT_EQ(at(x - c.red.x, 600 - c.red.y), kBlue) << c.degrees << (c.flip ? " flipped" : "");
        x += 60;
    }
}

TEST_F(RendererTest, TurnedUnderStretchedOrMirroredParentsKeepsEveryCorner) {
    struct Case {
        const char* what;
        Vec2 parentScale;
        float turn;
        Vec2 red, blue, green, white; // where each quadrant's centre lands, from the position
    };
    const Case cases[] = {
        {"turned", {1, 1}, 30, {-3.66f, 13.66f}, {13.66f, 3.66f}, {-13.66f, -3.66f}, {3.66f, -13.66f}},
        {"turned in a mirrored parent",
         {-1, 1},
         30,
         {3.66f, 13.66f},
         {-13.66f, 3.66f},
         {13.66f, -3.66f},
         {-3.66f, -13.66f}},
        {"turned in a stretched parent (sheared)",
         {2, 1},
         45,
         {0, 14.14f},
         {28.28f, 0},
         {-28.28f, 0},
         {0, -14.14f}},
    };
    float x = 150;
    for (const Case& c : cases) {
        auto* parent = engine::Node::create();
        parent->setPosition({x, 400});
        parent->setScale(c.parentScale.x, c.parentScale.y);
        scene_->addChild(parent);
        sprite("quadrants.png", {0, 0}, parent)->setRotation(c.turn);
        x += 200;
    }
    auto* tinted = sprite("white.png", {800, 400});
    tinted->setRotation(30);
    tinted->setColor(Color3{0, 255, 0});
    auto* faded = sprite("white.png", {900, 400});
    faded->setRotation(30);
    faded->setOpacity(128);
    draw();

    x = 150;
    for (const Case& c : cases) {
        EXPECT_EQ(at(x + c.red.x, 400 + c.red.y), kRed) << c.what;
        EXPECT_EQ(at(x + c.blue.x, 400 + c.blue.y), kBlue) << c.what;
        EXPECT_EQ(at(x + c.green.x, 400 + c.green.y), kGreen) << c.what;
        EXPECT_EQ(at(x + c.white.x, 400 + c.white.y), kWhite) << c.what;
        x += 200;
    }
    EXPECT_EQ(at(800, 400), kGreen) << "a turned picture keeps its tint";
    EXPECT_NEAR(at(900, 400).g, 128, 2) << "and its fade";
}

TEST_F(RendererTest, BigTurnedPicturesDrawWhole) {
    // Turned pictures go through the triangle filler, not the blitter; a full-screen one is
    // where its arithmetic would overflow.
    for (float scale : {1.0f, 1.3f}) {
        SCOPED_TRACE(scale);
        scene_->removeAllChildren();
        auto* turned = sprite("backdrop.png", {512, 384});
        turned->setRotation(1);
        turned->setScale(scale);
        draw();
        int wrong = 0;
        for (float y = 40; y < 740; y += 50)
            for (float x = 40; x < 1000; x += 50) {
                if (std::fabs(x - 512) < 30) continue; // the seam, a little slanted
                wrong += at(x, y) == (x < 512 ? kRed : kBlue) ? 0 : 1;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(RendererTest, TintFadeZOrderAndVisibility) {
    sprite("white.png", {100, 300})->setColor(Color3{0, 255, 0});
    sprite("white.png", {200, 300})->setOpacity(128);
    sprite("halves.png", {300, 300}, nullptr, 1); // in front, though added first
    sprite("white.png", {290, 300}, nullptr, 0);  // behind the red half
    sprite("white.png", {400, 300})->setVisible(false);
    auto* hidden = engine::Node::create();
    hidden->setVisible(false);
    scene_->addChild(hidden);
    sprite("white.png", {500, 300}, hidden); // hidden with its parent
    draw();

    EXPECT_EQ(at(100, 300), (Rgb{0, 255, 0}));
    const Rgb faded = at(200, 300);
    EXPECT_NEAR(faded.r, 128, 2);
    EXPECT_EQ(faded.r, faded.g);
    EXPECT_EQ(at(290, 300), kRed);
    EXPECT_EQ(at(400, 300), kBlack);
    EXPECT_EQ(at(500, 300), kBlack);
}

TEST_F(RendererTest, CanvasIsStretchedOverTheWholeOutput) {
    screen_ = engine::SdlRenderer::createOffscreen(512, 768); // half as wide: x squeezes only
    sprite("halves.png", {100, 100});
    draw();
    EXPECT_EQ(at(90, 100), kRed);
    EXPECT_EQ(at(110, 100), kBlue);
    EXPECT_EQ(at(95, 108), kRed); // the height is untouched
}

TEST_F(RendererTest, ProgressBarShowsOnlyItsPart) {
    auto* bar = engine::ProgressTimer::create(engine::Sprite::create("halves.png"));
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition({100, 500});
    scene_->addChild(bar);
    draw();
    EXPECT_EQ(at(85, 500), kRed);
    EXPECT_EQ(at(99, 505), kRed);
    EXPECT_EQ(at(110, 500), kBlack);
}

TEST_F(RendererTest, MissingAndBrokenPicturesShowAPlaceholderAndAreReportedOnce) {
    sprite("no-such-picture.png", {512, 600}); // 64 x 64: x 480-544, y 568-632
    sprite("no-such-picture.png", {700, 600});
    sprite("broken.png", {300, 600}); // 32 x 32 from its header
    draw();
    draw();

    EXPECT_EQ(at(484, 628), kMagenta) << "the checker's top-left cell";
    EXPECT_EQ(at(492, 628), kBlack) << "the cell beside it";
    EXPECT_TRUE(at(479.5f, 620) == kMagenta || at(480.5f, 620) == kMagenta) << "the outline on a dark cell";
    EXPECT_EQ(at(286, 614), kMagenta) << "a broken picture also gets the placeholder";

    auto mentions = [&](const std::string& name) {
        return std::count_if(logLines_.begin(), logLines_.end(),
                             [&](const std::string& l) { return l.find(name) != std::string::npos; });
    };
    EXPECT_EQ(mentions("no-such-picture.png"), 1);
    EXPECT_EQ(mentions("broken.png"), 1);
}

TEST_F(RendererTest, LabelDrawsItsTextInsideItsBox) {
    auto* label = engine::Label::create("Put the wood in the glass of water, then wait.", "arial.ttf", 24,
                                        engine::Size{200, 120}, engine::TextAlign::Left);
    label->setAnchorPoint({0, 0});
    label->setPosition({100, 100}); // box x 100-300, y 100-220
    label->setColor(Color3{255, 255, 0});
    scene_->addChild(label);
    draw();

    int inside = 0, outside = 0, wrongColour = 0;
    for (int y = 60; y < 260; y += 2)
        for (int x = 60; x < 340; x += 2) {
            const Rgb c = at(float(x), float(y));
            if (c == kBlack) continue;
            const bool in = x >= 100 && x < 300 && y >= 100 && y <= 220;
            (in ? inside : outside)++;
            if (c.b > c.r / 2) ++wrongColour;
        }
    EXPECT_GT(inside, 50) << "text was drawn";
    EXPECT_EQ(outside, 0) << "nothing outside the box";
    EXPECT_EQ(wrongColour, 0) << "the text takes the label's colour";
    // The words wrap: the text is wider than the box, so its ink reaches a second line.
    int secondLine = 0;
    for (int x = 100; x < 300; ++x)
        for (int y = 160; y < 190; ++y)
            secondLine += at(float(x), float(y)) == kBlack ? 0 : 1;
    EXPECT_GT(secondLine, 0);
}

TEST_F(RendererTest, ParticlesDrawWhereTheSystemIs) {
    engine::ParticleSettings s;
    s.texture = "white.png";
    s.maxParticles = 50;
    s.emissionRate = 1000;
    s.life = 5;
    s.startSize = 8;
    s.endSize = 8;
    s.speed = 0;
    s.sourceVar = {20, 20};
    auto* sparks = engine::ParticleSystem::create(s);
    ASSERT_NE(sparks, nullptr);
    sparks->setPosition({800, 400});
    scene_->addChild(sparks);
    Director::instance().drainPool();
    for (int i = 0; i < 10; ++i)
        sparks->update(1.0f / 60);
    ASSERT_GT(sparks->particleCount(), 0);
    draw();

    int lit = 0;
    for (int y = 370; y <= 430; y += 2)
        for (int x = 770; x <= 830; x += 2)
            lit += at(float(x), float(y)) == kBlack ? 0 : 1;
    EXPECT_GT(lit, 0);
    EXPECT_EQ(at(700, 400), kBlack);
}

// A view scaled millions of times (a host's extreme request) once reached SDL with coordinates
// of 1e10 and asked for gigabytes: the renderer cuts every quad down to what shows. Where a
// texel still spans a few hundred pixels the cut must keep the picture in place; beyond that
// the screen sits inside one texel, and the frame must simply come out.
TEST_F(RendererTest, HugeTransformsDrawOnlyWhatShows) {
    struct Case {
        float scale;
        float rotation;
        bool seamShows;
    };
    for (const Case c :
         {Case{90, 0, true}, Case{90, 30, true}, Case{-90, 0, true}, Case{90, -100, true},
          Case{1e5f, 0, false}, Case{1e6f, 30, false}, Case{2.1e7f, 0, false}, Case{-2.1e7f, 30, false}}) {
        SCOPED_TRACE(testing::Message() << c.scale << " turned " << c.rotation);
        scene_->removeAllChildren();
        auto* picture = sprite("halves.png", {512, 384});
        picture->setScale(c.scale);
        picture->setRotation(c.rotation);
        engine::ParticleSettings s;
        s.texture = "white.png";
        s.maxParticles = 20;
        s.emissionRate = 1000;
        s.startSize = 8;
        auto* sparks = engine::ParticleSystem::create(s);
        sparks->setPosition({512, 384});
        sparks->setScale(c.scale);
        scene_->addChild(sparks, -1);
        Director::instance().drainPool();
        for (int i = 0; i < 5; ++i)
            sparks->update(1.0f / 60);
        draw();
        if (!c.seamShows) continue;
        // The picture's left half is red: 100 units from the centre along its own x axis.
        const float a = c.rotation * 3.14159265f / 180, side = c.scale < 0 ? -1.0f : 1.0f;
        const float dx = 100 * std::cos(a), dy = -100 * std::sin(a);
        EXPECT_EQ(at(512 - side * dx, 384 - side * dy), kRed);
        EXPECT_EQ(at(512 + side * dx, 384 + side * dy), kBlue);
    }
}

TEST_F(RendererTest, APictureClaimingMoreThan4096PixelsASideIsRefused) {
    auto* s = sprite("claims-huge.png", {512, 384});
    EXPECT_EQ(s->contentSize(), engine::TextureCache::kPlaceholderSize);
    draw();
    EXPECT_EQ(at(484, 412), kMagenta) << "the placeholder's top-left cell";
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find("16384 x 16384"), std::string::npos) << logLines_[0];
}

TEST_F(RendererTest, ReloadAllDropsTexturesAndDrawsTheSameAgain) {
    sprite("halves.png", {100, 100});
    draw();
    ASSERT_EQ(screen_->textureCount(), 1u);
    screen_->reloadAll();
    EXPECT_EQ(screen_->textureCount(), 0u);
    draw();
    EXPECT_EQ(at(90, 100), kRed);
    EXPECT_EQ(screen_->textureCount(), 1u);
}

TEST_F(RendererTest, SavesTheFrameAsAPng) {
    sprite("halves.png", {100, 100});
    draw();
    const auto file = dir_ / "frame.png";
    ASSERT_TRUE(screen_->savePng(file)) << SDL_GetError();
    SDL_Surface* back = IMG_Load(file.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 1024);
    EXPECT_EQ(back->h, 768);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
    const Uint32 p = static_cast<Uint32*>(argb->pixels)[(768 - 100) * argb->pitch / 4 + 90];
    EXPECT_EQ((p >> 16) & 0xff, 255u);
    EXPECT_EQ(p & 0xff, 0u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(back);
}

} // namespace
