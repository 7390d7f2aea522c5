#include "DesktopApp.h"

#include "DesktopHost.h"
#include "FramePacer.h"
#include "PlayScript.h"
#include "ScriptRunner.h"

#include "engine/Director.h"
#include "engine/MixerSoundPlayer.h"
#include "engine/RecordingSoundPlayer.h"
#include "engine/SdlRenderer.h"
#include "engine/Store.h"
#include "engine/Window.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace app {

namespace {
void platformLog(const std::string& line) {
    engine::log("%s", line.c_str());
}
} // namespace

DesktopApp::DesktopApp(CommandLine options, GameEntry game)
    : options_(std::move(options)), game_(std::move(game)) {}

DesktopApp::~DesktopApp() {
    shutDown();
}

std::filesystem::path DesktopApp::defaultResources() {
    std::filesystem::path base;
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    return base / "Resources";
}

int DesktopApp::run() {
    // The whole script is checked before anything starts, so a bad line costs nothing.
    std::optional<PlayScript> script;
    if (options_.script) {
        try {
            script = PlayScript::load(*options_.script);
        } catch (const ScriptError& e) {
            std::cerr << e.what() << "\n";
            return kExitUsage;
        }
    }
    try {
        setUp();
        FramePacer pacer(engine::Director::instance().animationInterval());
        ScriptRunner runner(ScriptHooks{[&] {
                                            if (window_) {
                                                if (!window_->pumpEvents()) return false;
                                                pacer.waitForNextFrame();
                                            }
                                            engine::Director::instance().mainLoop();
                                            return true;
                                        },
                                        game_.hostScale, game_.videoAvailable, game_.videoShown,
                                        [this](const std::filesystem::path& p) { screenshot(p); }});
        if (script && !runner.run(*script))
            throw std::runtime_error("the window was closed before the script ended");
        if (options_.frames) {
            for (int shown = 0; shown < *options_.frames; ++shown) {
                if (window_ && !window_->pumpEvents()) break;
                engine::Director::instance().mainLoop();
            }
        } else if (window_) {
            while (window_->pumpEvents()) {
                pacer.waitForNextFrame();
                engine::Director::instance().mainLoop();
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "quorvex: " << e.what() << "\n";
        shutDown();
        return kExitFailure;
    }
    shutDown();
    return kExitOk;
}

void DesktopApp::openTrace() {
    // Nothing here reads the trace back: what is not written out is not kept either.
    engine::Director::instance().trace().setRetention(0);
    if (!options_.trace) return;
    if (*options_.trace == "-") {
        traceOut_ = &std::cout;
    } else {
        traceFile_.open(*options_.trace, std::ios::binary | std::ios::trunc);
        if (!traceFile_) throw std::runtime_error("cannot write the trace to " + *options_.trace);
        traceOut_ = &traceFile_;
    }
    // Line by line as events come, so a run that dies still leaves what happened before.
    engine::Director::instance().trace().setSink([this](const engine::TraceEvent& e) {
        *traceOut_ << engine::Trace::format(e) << '\n';
        traceOut_->flush();
    });
}

void DesktopApp::setUp() {
    engine::Director& d = engine::Director::instance();
    d.reset();

    const std::filesystem::path resources = options_.resources.value_or(defaultResources());
    std::error_code ec;
    if (!std::filesystem::is_directory(resources, ec))
        throw std::runtime_error("no asset folder at " + resources.string() +
                                 " (build the assets target, or give --resources DIR)");
    d.setResourceDir(resources);
    d.random().seed(options_.seed.value_or(options_.headless ? 1 : SDL_GetPerformanceCounter()));
    openTrace();
    d.log().setEchoToStderr(true);
    if (options_.traceLog)
        d.log().setSink(
            [](const std::string& line) { engine::Director::instance().trace().record("log", line); });

    // Values given on the command line are the state the game starts from, not something it
    // did: they are written before the trace watches the store.
    const std::filesystem::path storeFile =
        options_.dataDir.value_or(engine::Store::defaultDataDir()) / engine::Store::kFileName;
    if (!options_.settings.empty()) {
        engine::Store before(storeFile, nullptr, platformLog);
        for (const StoredSetting& s : options_.settings)
            s.writeTo(before);
        before.flush();
    }
    d.setStore(std::make_unique<engine::Store>(storeFile, &d.trace(), platformLog));

    if (options_.headless) {
        d.setFrameSize(options_.window);
        d.setSoundPlayer(std::make_unique<engine::RecordingSoundPlayer>(d.trace()));
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("cannot start the display: ") + SDL_GetError() +
                                     " (use --headless without one)");
        sdlUp_ = true;
        window_ = std::make_unique<engine::Window>(
            engine::Window::Options{
                .size = options_.window, .fullscreen = options_.fullscreen, .renderer = options_.renderer});
        d.setRenderTarget(&window_->renderer());
        window_->setDeviceResetHandler(game_.rendererInit);
        auto mixer = engine::MixerSoundPlayer::open(
            [](const std::string& file) { return engine::Director::instance().resourcePath(file); });
        if (mixer) {
            d.setSoundPlayer(std::make_unique<engine::RecordingSoundPlayer>(d.trace(), std::move(mixer)));
        } else {
            // Said on stderr, not in the game's log, so the trace stays the same without sound.
            std::fprintf(stderr, "quorvex: no audio device (%s); sounds are only recorded\n", SDL_GetError());
            d.setSoundPlayer(std::make_unique<engine::RecordingSoundPlayer>(d.trace()));
        }
    }
    d.setHost(std::make_unique<DesktopHost>(d.trace(), window_ ? window_->sdlWindow() : nullptr));

    const engine::Size frame = d.frameSize();
    game_.rendererInit(int(frame.width), int(frame.height));
}

void DesktopApp::screenshot(const std::filesystem::path& path) {
    engine::Director& d = engine::Director::instance();
    const int w = int(std::lround(d.frameSize().width));
    const int h = int(std::lround(d.frameSize().height));
    if (!shot_ || shot_->outputWidth() != w || shot_->outputHeight() != h) {
        shot_.reset();
        shot_ = engine::SdlRenderer::createOffscreen(w, h);
        if (!shot_) throw std::runtime_error(std::string("cannot draw off screen: ") + SDL_GetError());
    }
    d.drawScene(*shot_);
    if (!shot_->savePng(path))
        throw std::runtime_error("cannot write " + path.string() + ": " + SDL_GetError());
}

void DesktopApp::shutDown() {
    engine::Director& d = engine::Director::instance();
    d.setRenderTarget(nullptr);
    shot_.reset();
    // The scene, store, sound and host go first: the mixer needs SDL's audio still up.
    d.reset();
    window_.reset();
    if (traceOut_) traceOut_->flush();
    traceOut_ = nullptr;
    if (traceFile_.is_open()) traceFile_.close();
    if (sdlUp_) SDL_Quit();
    sdlUp_ = false;
}

} // namespace app
