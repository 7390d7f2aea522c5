// How much of a 60 Hz frame the software renderer needs for a scene busier than any the game
// shows: a full-screen background, a few hundred of the game's item pictures (most at their own
// size, some scaled as pulsing items are, some turned as dragged ones are, a share tinted,
// faded or mirrored), two running particle systems and a text label, all drawn at 1024 x 768
// on one core. "budget_ratio" is the frame time over 16.7 ms; the target is
// at most 0.25.
#include "GameApplication.h"
#include "water_experiment06.h"

#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr double kFrameBudget = 1.0 / 60.0;

std::filesystem::path assetDir() {
    std::filesystem::path base;
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    return base / "Resources";
}

// The game's item pictures (not its full-screen backgrounds), in name order so every run draws
// the same scene.
std::vector<std::string> itemPictures() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(assetDir(), ec))
        if (e.path().extension() == ".png") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> items;
    for (const std::string& n : names) {
        const Size s = Director::instance().textureCache().get(n).size;
        if (s.width * s.height <= 300 * 300) items.push_back(n);
    }
    return items;
}

// Draws the running scene once per iteration and reports the mean frame time over the budget.
void timeFrames(benchmark::State& state, SdlRenderer& screen) {
    Director& d = Director::instance();
    d.drawScene(screen); // loads every texture once, as the first frame of a scene does
    double wall = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        d.drawScene(screen);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["budget_ratio"] = wall / double(state.iterations()) / kFrameBudget;
}

struct BusyScene {
    int sprites = 0;
    int particles = 0;
};

// `turnedShare` of the sprites are turned by an odd angle (the slow path); the rest upright.
BusyScene buildBusyScene(int spriteCount, float turnedShare) {
    Director& d = Director::instance();
    d.reset();
    d.setResourceDir(assetDir());
    d.log().setEchoToStderr(false);
    Scene* scene = Scene::create();
    BusyScene built;

    auto* bench = Sprite::create("Main-BG.png");
    bench->setPosition({512, 384});
    scene->addChild(bench, -1);

    const std::vector<std::string> items = itemPictures();
    Random placement(7);
    for (int i = 0; i < spriteCount && !items.empty(); ++i) {
        auto* s = Sprite::create(items[std::size_t(i) % items.size()]);
        s->setPosition({placement.uniform(0, 1024), placement.uniform(0, 768)});
        // As in the game: most items at their own size, some pulsing or shrunk to fit a slot.
        if (i % 10 < 3) s->setScale(placement.uniform(0.8f, 1.1f));
        if (placement.next01() < turnedShare) s->setRotation(placement.uniform(-40, 40));
        if (i % 5 == 0) s->setOpacity(150);
        if (i % 7 == 0) s->setColor({255, 220, 180});
        if (i % 3 == 0) s->setFlipX(true);
        scene->addChild(s, i % 4);
        ++built.sprites;
    }
    int systemIndex = 0;
    for (const char* file : {"Complete_Particle.plist", "diaperSmell.plist"}) {
        if (ParticleSystem* p = ParticleSystem::create(file)) {
            p->setPosition({300.0f + 400.0f * float(systemIndex++), 384});
            p->setAutoRemoveOnFinish(false);
            scene->addChild(p, 5);
            // A second and a half of emission: the burst is near its fullest then.
            for (int f = 0; f < 90; ++f)
                p->update(float(kFrameBudget));
            built.particles += p->particleCount();
        }
    }
    auto* text = Label::create("Put the wood in the glass of water and watch it float.",
                               "Arial Rounded MT Bold", 40, Size{600, 200}, TextAlign::Center);
    text->setPosition({512, 600});
    scene->addChild(text, 6);
    d.runWithScene(scene);
    d.drainPool();
    return built;
}

void drawBusyScene(benchmark::State& state, float turnedShare) {
    const BusyScene built = buildBusyScene(int(state.range(0)), turnedShare);
    auto screen = SdlRenderer::createOffscreen(1024, 768);
    if (!screen) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    timeFrames(state, *screen);
    state.counters["sprites"] = built.sprites;
    state.counters["particles"] = built.particles;
    Director::instance().reset();
}

// As the game looks: most items upright, a few turned while they are dragged or swing.
void BM_SoftwareRenderBusyScene(benchmark::State& state) {
    drawBusyScene(state, 0.1f);
}
// The worst case: every item turned.
void BM_SoftwareRenderBusySceneAllTurned(benchmark::State& state) {
    drawBusyScene(state, 1.0f);
}

// The game's own screens as a child sees them: the title (0), the experiment list (1) and the
// lab of the floating-wood experiment with its machines, bottles and smoke running (2).
void BM_SoftwareRenderGameScreen(benchmark::State& state) {
    Harness harness({.resources = assetDir()});
    rendererInit(1024, 768);
    harness.advance(2.0);
    if (state.range(0) == 1) {
        harness.tap({512, 100}); // the lamp
        harness.advance(3.0);
    }
    if (state.range(0) == 2) {
        Director::instance().replaceScene(water_experiment06::scene());
        harness.advance(6.0); // the panel is in, the bottles bubble, two smoke puffs rise
    }
    auto screen = SdlRenderer::createOffscreen(1024, 768);
    if (!screen) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    timeFrames(state, *screen);
}

} // namespace

BENCHMARK(BM_SoftwareRenderGameScreen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareRenderBusyScene)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareRenderBusySceneAllTurned)->Arg(300)->Unit(benchmark::kMillisecond);
