// The game in a browser: the same director, game and trace as on the desktop, with frames
// driven by the browser's frame callback (a page may not block), the settings in IndexedDB,
// and the tab being hidden as the app's trip to the background.
//
// The page passes its query as arguments: "?trace" prints the trace on the console (the
// desktop's line format), "?seed=N" fixes the random source, "?set=KEY=VALUE" (repeatable)
// stores a setting before launch, and "?hold=S" stops the game's clock at S seconds until
// quorvex_run_until() moves the stop: a test then touches between two known frames, as the
// headless runner does.
#include "DesktopHost.h"
#include "StoredSetting.h"
#include "WebPage.h"

#include "GameApplication.h"

#include "engine/Director.h"
#include "engine/MixerSoundPlayer.h"
#include "engine/RecordingSoundPlayer.h"
#include "engine/SdlRenderer.h"
#include "engine/Store.h"
#include "engine/Window.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct WebOptions {
    bool trace = false;
    double hold = std::numeric_limits<double>::infinity();
    std::optional<unsigned> seed;
    std::vector<app::StoredSetting> settings;
};

WebOptions parse(int argc, char** argv) {
    WebOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        try {
            if (a == "--trace") {
                o.trace = true;
            } else if (a == "--hold" && hasValue) {
                o.hold = std::strtod(argv[++i], nullptr);
            } else if (a == "--seed" && hasValue) {
                o.seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
            } else if (a == "--set" && hasValue) {
                o.settings.push_back(app::StoredSetting::parse(argv[++i]));
            } else {
                std::fprintf(stderr, "quorvex: ignored page option %s\n", a.c_str());
            }
        } catch (const app::SettingError& e) {
            std::fprintf(stderr, "quorvex: ignored setting: %s\n", e.what());
        }
    }
    return o;
}

// Game frames at 1/60 s of the page's clock, whatever rate the browser calls back at. After a
// stall (a hidden tab) the clock starts again from now rather than rushing to catch up.
class FrameClock {
public:
    explicit FrameClock(double interval) : interval_(interval) {}

    /// How many frames are due now.
    int due(double now) {
        if (next_ == 0 || now > next_ + kStall) next_ = now;
        int frames = 0;
        // A quarter frame of slack, so a callback a little early does not skip its frame.
        while (now >= next_ - interval_ / 4 && frames < kMostAtOnce) {
            next_ += interval_;
            ++frames;
        }
        return frames;
    }

private:
    static constexpr double kStall = 0.25;
    static constexpr int kMostAtOnce = 4;
    double interval_;
    double next_ = 0;
};

std::unique_ptr<engine::Window> window;
std::unique_ptr<FrameClock> frameClock;
bool drawn = false;
double runLimit = std::numeric_limits<double>::infinity();

void frame() {
    engine::Director& d = engine::Director::instance();
    for (int n = frameClock->due(emscripten_get_now() / 1000.0); n > 0; --n) {
        if (d.time() >= runLimit - 1e-6) break;
        window->pumpEvents();
        d.mainLoop();
    }
    if (!drawn && d.frameCount() > 0) {
        drawn = true;
        web::firstFrameDrawn();
    }
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    engine::Director& d = engine::Director::instance();
    if (e->hidden)
        d.enterBackground();
    else
        d.enterForeground();
    return EM_FALSE;
}

void platformLog(const std::string& line) {
    engine::log("%s", line.c_str());
}

} // namespace

// The game's clock for the browser test, which plays on it as the headless runner does.
extern "C" EMSCRIPTEN_KEEPALIVE double quorvex_game_time() {
    return engine::Director::instance().time();
}

/// Lets the game run until its clock reads `seconds` (with "?hold").
extern "C" EMSCRIPTEN_KEEPALIVE void quorvex_run_until(double seconds) {
    runLimit = seconds;
}

int main(int argc, char** argv) {
    const WebOptions options = parse(argc, argv);
    runLimit = options.hold;
    engine::Director& d = engine::Director::instance();
    d.reset();
    d.setResourceDir("/assets");
    d.random().seed(options.seed.value_or(unsigned(emscripten_get_now())));
    if (options.trace)
        d.trace().setSink([](const engine::TraceEvent& e) { std::cout << engine::Trace::format(e) << std::endl; });
    d.log().setEchoToStderr(true);

    const std::string problem = web::settingsProblem();
    if (!problem.empty()) engine::log("settings are kept in memory this visit: %s", problem.c_str());
    const std::string storeFile = web::settingsFolder() + "/" + engine::Store::kFileName;
    if (!options.settings.empty()) {
        engine::Store before(storeFile, nullptr, platformLog);
        for (const app::StoredSetting& s : options.settings)
            s.writeTo(before);
        before.flush();
    }
    auto store = std::make_unique<engine::Store>(storeFile, &d.trace(), platformLog);
    store->setFlushHandler(web::saveSettings);
    d.setStore(std::move(store));
    web::saveSettings();

    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "quorvex: cannot start the display: %s\n", SDL_GetError());
        return 1;
    }
    // A page draws with WebGL, whatever the machine's graphics look like from inside the page.
    window = std::make_unique<engine::Window>(
        engine::Window::Options{.renderer = engine::RendererChoice::Gpu, .backgroundWhenUnfocused = false});
    d.setRenderTarget(&window->renderer());
    window->setDeviceResetHandler(rendererInit);
    auto mixer = engine::MixerSoundPlayer::open(
        [](const std::string& file) { return engine::Director::instance().resourcePath(file); });
    if (!mixer) std::fprintf(stderr, "quorvex: no audio (%s); sounds are only recorded\n", SDL_GetError());
    d.setSoundPlayer(std::make_unique<engine::RecordingSoundPlayer>(d.trace(), std::move(mixer)));
    d.setHost(std::make_unique<app::DesktopHost>(d.trace()));
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);

    const engine::Size size = d.frameSize();
    rendererInit(int(size.width), int(size.height));
    frameClock = std::make_unique<FrameClock>(d.animationInterval());
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
