// How much of a 60 Hz frame the software renderer needs, on one core at 1024 x 768: for every
// screen of the game at its busiest, and for a synthetic stress scene busier than any the game
// shows (a full-screen background, a few hundred of the game's item pictures, most at their own
// size, some scaled as pulsing items are, some turned as dragged ones are, a share tinted, faded
// or mirrored; two running particle systems and a text label). "budget_ratio" is the frame time
// over 16.7 ms; the targets are at most 0.1 for the game's screens and 1.0 for the stress scene.
#include "GameApplication.h"
#include "PlayScript.h"
#include "ScriptRunner.h"
#include "StoredSetting.h"
#include "demoClass.h"

#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/SoftwareDrawing.h"
#include "engine/Sprite.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <numeric>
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

// The completion fireworks at their fullest, on the lab: the heaviest particles the game shows,
// drawn by our triangle filler (1) or by SDL's (0).
void BM_SoftwareRenderFireworks(benchmark::State& state) {
    Director& d = Director::instance();
    d.reset();
    d.setResourceDir(assetDir());
    d.log().setEchoToStderr(false);
    Scene* scene = Scene::create();
    auto* bench = Sprite::create("Main-BG.png");
    bench->setPosition({512, 384});
    scene->addChild(bench, -1);
    ParticleSystem* p = ParticleSystem::create("Complete_Particle.plist");
    if (!p) {
        state.SkipWithError("no Complete_Particle.plist");
        return;
    }
    p->setPosition({512, 384});
    p->setAutoRemoveOnFinish(false);
    scene->addChild(p);
    for (int f = 0; f < 150; ++f)
        p->update(float(kFrameBudget));
    d.runWithScene(scene);
    d.drainPool();
    auto screen = SdlRenderer::createOffscreen(1024, 768);
    screen->setDirectDrawing(state.range(0) != 0);
    timeFrames(state, *screen);
    state.counters["particles"] = p->particleCount();
    d.reset();
}

// As the game looks: most items upright, a few turned while they are dragged or swing.
void BM_SoftwareRenderBusyScene(benchmark::State& state) {
    drawBusyScene(state, 0.1f);
}
// The worst case: every item turned.
void BM_SoftwareRenderBusySceneAllTurned(benchmark::State& state) {
    drawBusyScene(state, 1.0f);
}

// The game's own screens as a child sees them, at their busiest: a play script is played through
// the game on the virtual clock, every frame drawn (so still copies come and go as they do in
// play), and each frame, update and drawing, is timed and counted to the screen it shows: the
// title, the list, the instruction and conclusion popups, or the experiment's lab. A screen's
// figure is its busiest half second (the slowest 30 frames running), over the budget. Frames that
// read pictures from disk for the first time are left out of it and reported on their own
// ("load_ms", the slowest of them): they are the cost of opening a screen, not of showing it.
struct ScreenTimes {
    std::map<std::string, std::vector<double>> frames;
    std::map<std::string, double> slowestLoad;
};

// The popup's frame is on screen while the instruction or the conclusion shows.
bool popupShowing() {
    Node* scene = Director::instance().runningScene();
    if (!scene) return false;
    Node* frame = nullptr;
    std::function<void(Node*)> find = [&](Node* n) {
        if (frame) return;
        if (n->name() == "popupFrame") frame = n;
        for (Node* c : n->children())
            find(c);
    };
    find(scene);
    if (!frame || !frame->isVisible()) return false;
    const Vec2 centre = frame->convertToWorldSpace({frame->contentSize().width / 2, frame->contentSize().height / 2});
    return centre.x > 0 && centre.x < 1024 && centre.y > 0 && centre.y < 768;
}

ScreenTimes playAndTime(const std::filesystem::path& script, int level, bool fastPaths) {
    Harness harness({.resources = assetDir()});
    Director& d = Director::instance();
    for (const char* set : {"IsFirstTime=true", "levelNoSeq="})
        app::StoredSetting::parse(std::string(set) + (std::string(set).back() == '=' ? std::to_string(level) : ""))
            .writeTo(d.store());
    rendererInit(1024, 768);
    auto screen = SdlRenderer::createOffscreen(1024, 768);
    screen->setStillCopies(fastPaths);
    screen->setDirectDrawing(fastPaths);
    d.setRenderTarget(screen.get());
    ScreenTimes times;
    std::size_t seen = 0;
    std::string scene = "launch";
    app::ScriptRunner runner(app::ScriptHooks{
        [&] {
            const std::size_t texturesBefore = screen->textureCount();
            const auto t0 = std::chrono::steady_clock::now();
            d.mainLoop();
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            const bool loaded = screen->textureCount() != texturesBefore;
            const auto& events = d.trace().events();
            for (; seen < events.size(); ++seen)
                if (events[seen].event == "scene") scene = events[seen].words;
            const std::string screenName = scene == "HelloWorld"    ? "title"
                                           : scene == "LevelScreen" ? "list"
                                           : scene == "SplashScreen" || scene == "launch"
                                               ? "splash"
                                               : popupShowing() ? "popup" : "experiment " + std::to_string(level);
            if (loaded)
                times.slowestLoad[screenName] = std::max(times.slowestLoad[screenName], took);
            else
                times.frames[screenName].push_back(took);
            return true;
        },
        [](const std::string& text) { demoClass::ScaleMyView(text); }, [] {}, [] {}, [](const std::filesystem::path&) {}});
    runner.run(app::PlayScript::load(script));
    d.setRenderTarget(nullptr);
    return times;
}

double busiestHalfSecond(const std::vector<double>& frames) {
    constexpr std::size_t kWindow = 30;
    if (frames.empty()) return 0;
    if (frames.size() <= kWindow) return std::accumulate(frames.begin(), frames.end(), 0.0) / double(frames.size());
    double sum = std::accumulate(frames.begin(), frames.begin() + kWindow, 0.0), best = sum;
    for (std::size_t i = kWindow; i < frames.size(); ++i) {
        sum += frames[i] - frames[i - kWindow];
        best = std::max(best, sum);
    }
    return best / double(kWindow);
}

// One row a screen; `level` picks the experiment whose play script is played. Each screen is timed
// twice in the same run: with the renderer's fast paths ("fast") and with SDL drawing everything
// ("sdl"), so the gain is a ratio of one run.
void BM_SoftwareRenderScreen(benchmark::State& state, int level, const std::string& screenName, bool fastPaths) {
    char name[32];
    std::snprintf(name, sizeof name, "experiment%02d.play", level);
    const std::filesystem::path script = std::filesystem::path(QUORVEX_PLAY_DIR) / name;
    if (!std::filesystem::exists(script)) {
        state.SkipWithError(("no " + script.string()).c_str());
        return;
    }
    std::vector<double> busiest, loads;
    for (auto _ : state) {
        const ScreenTimes times = playAndTime(script, level, fastPaths);
        const auto it = times.frames.find(screenName);
        if (it == times.frames.end()) {
            state.SkipWithError(("the script never shows " + screenName).c_str());
            return;
        }
        busiest.push_back(busiestHalfSecond(it->second));
        const auto load = times.slowestLoad.find(screenName);
        loads.push_back(load == times.slowestLoad.end() ? 0.0 : load->second);
        state.SetIterationTime(busiest.back());
    }
    std::sort(busiest.begin(), busiest.end());
    std::sort(loads.begin(), loads.end());
    state.counters["budget_ratio"] = busiest[busiest.size() / 2] / kFrameBudget;
    state.counters["load_ms"] = loads[loads.size() / 2] * 1e3;
}

// Registered at start-up: the title, list and popups from experiment 6's script, then each
// experiment's lab from its own; each with and without the fast paths.
const bool kScreensRegistered = [] {
    auto add = [](const std::string& row, int level, const std::string& screen) {
        for (const bool fast : {true, false})
            benchmark::RegisterBenchmark(("BM_SoftwareRenderScreen/" + row + (fast ? "/fast" : "/sdl")).c_str(),
                                         [=](benchmark::State& s) { BM_SoftwareRenderScreen(s, level, screen, fast); })
                ->UseManualTime()
                ->Iterations(3)
                ->Unit(benchmark::kMillisecond);
    };
    for (const char* screen : {"title", "list", "popup"})
        add(screen, 6, screen);
    for (int level = 1; level <= 12; ++level) {
        char row[16];
        std::snprintf(row, sizeof row, "experiment%02d", level);
        add(row, level, "experiment " + std::to_string(level));
    }
    return true;
}();

} // namespace

BENCHMARK(BM_SoftwareRenderFireworks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareRenderBusyScene)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareRenderBusySceneAllTurned)->Arg(300)->Unit(benchmark::kMillisecond);

namespace {

// The blenders alone, on a frame-sized translucent picture: stretched a little inside the frame
// (a popup growing in) and drawn at its own size. Pixels a nanosecond: "ns_per_pixel".
SDL_Surface* translucentPicture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[y * (s->pitch / 4) + x] =
                Uint32(40 + (x + y) % 180) << 24 | Uint32(x % 256) << 16 | Uint32(y % 256) << 8 | 0x30;
    return s;
}

void BM_SoftwareBlendStretched(benchmark::State& state) {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* picture = translucentPicture(1024, 768);
    SDL_FillRect(frame, nullptr, 0xff336699u);
    const SDL_Rect to{26, 19, 972, 729};
    for (auto _ : state)
        engine::blendSoftwareScaled(frame, picture, SDL_Rect{0, 0, 1024, 768}, to,
                                    SDL_Color{255, 255, 255, 255});
    state.counters["ns_per_pixel"] =
        benchmark::Counter(double(to.w) * to.h * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(frame);
}

void BM_SoftwareBlendCopy(benchmark::State& state) {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* picture = translucentPicture(1024, 768);
    SDL_FillRect(frame, nullptr, 0xff336699u);
    for (auto _ : state)
        engine::blendSoftwareCopy(frame, picture, SDL_Rect{0, 0, 1024, 768}, 0, 0);
    state.counters["ns_per_pixel"] = benchmark::Counter(
        1024.0 * 768 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(frame);
}

} // namespace

BENCHMARK(BM_SoftwareBlendStretched)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareBlendCopy)->Unit(benchmark::kMillisecond);
