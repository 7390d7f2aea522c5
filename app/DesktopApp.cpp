/*
 * Runs the program from checked scripts to teardown. run() loads every script first, then opens
 * the display and the trace, plays any demos, and launches the child's own game for the script and
 * the frame loop. Each launch goes through startGame(), which resets the one shared Director and
 * hands it its services again, so nothing set on the Director before that call can be relied on
 * afterwards. The window and the trace stream are opened once and serve all launches. shutDown()
 * undoes everything in a fixed order and is reached from normal ends, failures and the destructor.
 */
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

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <stdexcept>

#ifndef QUORVEX_ASSETS_FROM_BIN
// Resolved against the folder of the binary, not the working directory; a build may define its own
// value.
#define QUORVEX_ASSETS_FROM_BIN "../share/quorvex"
#endif

namespace app {

namespace {
void platformLog(const std::string& line) {
    engine::log("%s", line.c_str());
}

// What the settings file says about itself (a damaged file moved aside) matters to the user
// whether or not the platform log is shown.
void storeLog(const std::string& line) {
    // With the echo on, platformLog() already puts the line on stderr, so printing it here too
    // would show it twice.
    if (!engine::Director::instance().log().echoesToStderr()) std::fprintf(stderr, "quorvex: %s\n", line.c_str());
    platformLog(line);
}

// SDL's stand-in video drivers draw nowhere: a window on one shows nothing to anybody.
bool drawsNowhere(const char* driver) {
    // SDL reports a null driver name when video is not started, and strcmp must not be given that.
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Matches the names of demo files and folders: 7 gives "07", 12 gives "12".
std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

constexpr const char* kNoDisplay =
    "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); use --headless, "
    "or run under a virtual display (xvfb-run)";
} // namespace

DesktopApp::DesktopApp(CommandLine options, GameEntry game)
    : options_(std::move(options)), game_(std::move(game)) {}

// Often a second call, after the one in run(): the pointers and flags cleared the first time keep
// SDL_Quit and the file clean-up from being repeated.
DesktopApp::~DesktopApp() {
    shutDown();
}

std::filesystem::path DesktopApp::defaultResources() {
    std::filesystem::path base;
    // SDL allocates this string and the caller has to free it. If it is null, base stays empty and
    // the paths below become relative to the working directory.
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    std::error_code ec;
    if (std::filesystem::is_directory(base / "Resources", ec)) return base / "Resources";
    const std::filesystem::path installed = (base / QUORVEX_ASSETS_FROM_BIN).lexically_normal();
    if (std::filesystem::is_directory(installed, ec)) return installed;
    // Neither folder exists, but a path is still returned so that the caller's error message can
    // name the place that was tried.
    return base / "Resources";
}

// Looks at all the numbers even when one is wanted, because the error lists what is there. With
// only 1 and 3 present, asking for 5 gives "experiment 5 has no demo yet (no experiment05.play in
// ...); demos there are: 1, 3".
std::vector<std::filesystem::path> DesktopApp::demoScripts(const std::filesystem::path& resources, int which) {
    const std::filesystem::path folder = resources / "play";
    std::vector<std::filesystem::path> found;
    std::vector<int> numbers;
    std::error_code ec;
    for (int n = 1; n <= kExperiments; ++n) {
        const std::filesystem::path p = folder / ("experiment" + twoDigits(n) + ".play");
        // The error_code form does not throw, so a missing "play" folder simply counts as having
        // no demos.
        if (!std::filesystem::is_regular_file(p, ec)) continue;
        numbers.push_back(n);
        if (which == kAllDemos || which == n) found.push_back(p);
    }
    if (!found.empty()) return found;
    std::string there;
    for (int n : numbers)
        there += (there.empty() ? "" : ", ") + std::to_string(n);
    const std::string what = which == kAllDemos ? "no experiment has a demo"
                                                : "experiment " + std::to_string(which) + " has no demo yet";
    throw DemoError(what + " (no " + (which == kAllDemos ? "experimentNN" : "experiment" + twoDigits(which)) +
                    ".play in " + folder.string() + "); " +
                    (there.empty() ? "there are no demos" : "demos there are: " + there));
}

int DesktopApp::run() {
    // Every script is checked before anything starts, so a bad line costs nothing.
    std::optional<PlayScript> script;
    std::vector<Demo> demos;
    try {
        if (options_.script) script = PlayScript::load(*options_.script);
        if (options_.demo) {
            const auto resources = options_.resources.value_or(defaultResources());
            for (const std::filesystem::path& p : demoScripts(resources, *options_.demo)) {
                // The number is whatever follows "experiment" in the stem: "experiment07" leaves
                // "07", which atoi reads as decimal 7.
                const int n = std::atoi(p.stem().string().substr(std::strlen("experiment")).c_str());
                demos.push_back(Demo{n, PlayScript::load(p)});
            }
        }
    } catch (const ScriptError& e) {
        std::cerr << e.what() << "\n";
        // A script that cannot be read or understood counts as a usage error (2), while a demo
        // that does not exist is an ordinary failure (1).
        return kExitUsage;
    } catch (const DemoError& e) {
        std::cerr << "quorvex: " << e.what() << "\n";
        return kExitFailure;
    }
    try {
        openDisplay();
        openTrace();
        // One pacer serves both the demos and the game after them, so its clock carries on from
        // one to the other.
        FramePacer pacer(engine::Director::instance().animationInterval());
        if (!demos.empty()) {
            // The program ends here if the window was closed during a demo, or if there is no
            // window to go on in. Otherwise, also after a press cut the demos short, the child's
            // own game starts below.
            if (!playDemos(demos, pacer) || !window_) {
                shutDown();
                return kExitOk;
            }
        }
        const std::filesystem::path storeFile =
            options_.dataDir.value_or(engine::Store::defaultDataDir()) / engine::Store::kFileName;
        startGame(storeFile, childSeeds(storeFile));
        // The step hook advances the game by one frame. In a window it handles events, waits for
        // the frame's time and then runs the loop; headless it runs the loop at once and never
        // returns false, so only closing the window can stop the script.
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
        // Counted after the script has ended, and without the pacer, so these frames are not held
        // to the game's frame rate. Zero shows none.
        if (options_.frames) {
            for (int shown = 0; shown < *options_.frames; ++shown) {
                if (window_ && !window_->pumpEvents()) break;
                engine::Director::instance().mainLoop();
            }
        } else if (window_) {
            // Headless without a frame count skips this loop, so such a run ends with its script.
            while (window_->pumpEvents()) {
                pacer.waitForNextFrame();
                engine::Director::instance().mainLoop();
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "quorvex: " << e.what() << "\n";
        // Also removes the demo folder when playDemos() was left by an exception before its own
        // clean-up.
        shutDown();
        return kExitFailure;
    }
    shutDown();
    return kExitOk;
}

bool DesktopApp::playDemos(const std::vector<Demo>& demos, FramePacer& pacer) {
    // The demos keep their settings in a folder of their own, dropped afterwards: the child's
    // progress is neither used nor changed, and every experiment opens. Only the child's wish
    // for captions carries over.
    std::error_code ec;
    // The process id keeps two runs at the same time apart, and the removal below clears what an
    // earlier process with the same id may have left. Storing the path in the member first lets
    // shutDown() find it.
    demoDir_ = std::filesystem::temp_directory_path() / ("quorvex-demo-" + std::to_string(::getpid()));
    std::filesystem::remove_all(*demoDir_, ec);
    bool captions = false;
    const std::filesystem::path childFile =
        options_.dataDir.value_or(engine::Store::defaultDataDir()) / engine::Store::kFileName;
    if (std::filesystem::exists(childFile, ec))
        captions = engine::Store(childFile, nullptr, storeLog).getBool("Captions");

    demoInterrupted_ = false;
    if (window_)
        window_->setPressInterceptor([this] {
            demoInterrupted_ = true;
            return true;
        });
    ScriptRunner runner(ScriptHooks{[&] {
                                        if (window_) {
                                            if (!window_->pumpEvents() || demoInterrupted_) return false;
                                            pacer.waitForNextFrame();
                                        }
                                        engine::Director::instance().mainLoop();
                                        return true;
                                    },
                                    game_.hostScale, game_.videoAvailable, game_.videoShown,
                                    [](const std::filesystem::path&) {}, /*writesFiles=*/false});
    bool open = true;
    for (const Demo& demo : demos) {
        // Each demo starts from its own settings file in its own subfolder, so one demo's progress
        // cannot leak into the next. Demo 7 starts with levelNoSeq 7 in "experiment07".
        StoredSetting first{.key = "IsFirstTime", .type = SettingType::Bool, .boolValue = true};
        StoredSetting level{.key = "levelNoSeq", .type = SettingType::Int, .intValue = demo.experiment};
        StoredSetting shown{.key = "Captions", .type = SettingType::Bool, .boolValue = captions};
        startGame(*demoDir_ / ("experiment" + twoDigits(demo.experiment)) / engine::Store::kFileName,
                  {first, level, shown});
        if (!runner.run(demo.script)) {
            // The runner also returns false for a press, so the window itself is asked: still open
            // means the child wants to play, and the remaining demos are skipped.
            open = window_ && window_->isOpen();
            break;
        }
    }
    if (window_) window_->setPressInterceptor({});
    // The director still holds a store inside the demo folder, so it has to let go before the
    // folder is deleted.
    engine::Director::instance().reset();
    std::filesystem::remove_all(*demoDir_, ec);
    demoDir_.reset();
    return open;
}

void DesktopApp::openDisplay() {
    if (options_.headless) return;
    const auto named = [](const char* variable) {
        const char* value = SDL_getenv(variable);
        // A variable that is set but empty counts as not set.
        return value && *value;
    };
    const bool asked = named("SDL_VIDEODRIVER");
    // With no display named, only a console's own screen is left to try: SDL would otherwise
    // fall back to a driver that draws nowhere (used only when asked for by name).
    const bool consoleOnly = !asked && !named("DISPLAY") && !named("WAYLAND_DISPLAY");
    if (consoleOnly) SDL_setenv("SDL_VIDEODRIVER", "kmsdrm", 1);
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The forced driver was for that one call only. It is taken out before the result is checked,
    // so a failed start does not leave it in the environment either.
    if (consoleOnly) ::unsetenv("SDL_VIDEODRIVER");
    if (started != 0 && consoleOnly) throw std::runtime_error(kNoDisplay);
    if (started != 0)
        throw std::runtime_error(std::string("cannot start the display: ") + SDL_GetError() +
                                 " (use --headless without one)");
    // Set before the checks and the window creation below, which can throw, so that shutDown()
    // still calls SDL_Quit.
    sdlUp_ = true;
    // Without a display variable kmsdrm was forced, so at least one of the two is set here and the
    // message can name it.
    if (drawsNowhere(SDL_GetCurrentVideoDriver()) && !asked)
        throw std::runtime_error(std::string("cannot reach the display named by ") +
                                 (named("DISPLAY") ? "DISPLAY" : "WAYLAND_DISPLAY") +
                                 "; use --headless, or run under a virtual display (xvfb-run)");
    window_ = std::make_unique<engine::Window>(engine::Window::Options{
        .size = options_.window, .fullscreen = options_.fullscreen, .renderer = options_.renderer});
}

void DesktopApp::openTrace() {
    if (!options_.trace) return;
    if (*options_.trace == "-") {
        traceOut_ = &std::cout;
    } else {
        // Truncated once per run; the demos and the game after them all write on into the same
        // stream.
        traceFile_.open(*options_.trace, std::ios::binary | std::ios::trunc);
        if (!traceFile_) throw std::runtime_error("cannot write the trace to " + *options_.trace);
        traceOut_ = &traceFile_;
    }
}

std::vector<StoredSetting> DesktopApp::childSeeds(const std::filesystem::path& storeFile) const {
    std::vector<StoredSetting> seeds;
    if (options_.unlock) {
        // As a first launch would leave it, then raised: a later first launch then keeps it.
        int stored = 0;
        std::error_code ec;
        if (std::filesystem::exists(storeFile, ec)) {
            const engine::Store before(storeFile, nullptr, storeLog);
            // A stored level counts only if the first launch is marked as done; otherwise it is
            // taken as 0.
            if (before.getBool("IsFirstTime")) stored = before.getInt("levelNoSeq");
        }
        seeds.push_back(StoredSetting{.key = "IsFirstTime", .type = SettingType::Bool, .boolValue = true});
        // Stored 5 with --unlock 3 stays 5; no file with --unlock 0 gives 1.
        seeds.push_back(StoredSetting{
            .key = "levelNoSeq", .type = SettingType::Int, .intValue = std::max({1, stored, *options_.unlock})});
    }
    // Placed after the --unlock values, so a --set of the same key is written last.
    seeds.insert(seeds.end(), options_.settings.begin(), options_.settings.end());
    return seeds;
}

void DesktopApp::startGame(const std::filesystem::path& storeFile, const std::vector<StoredSetting>& seeds) {
    engine::Director& d = engine::Director::instance();
    d.reset();

    const std::filesystem::path resources = options_.resources.value_or(defaultResources());
    std::error_code ec;
    if (!std::filesystem::is_directory(resources, ec))
        throw std::runtime_error("no asset folder at " + resources.string() +
                                 " (build the assets target, or give --resources DIR)");
    d.setResourceDir(resources);
    d.random().seed(options_.seed.value_or(options_.headless ? 1 : SDL_GetPerformanceCounter()));
    // Nothing here reads the trace back: what is not written out is not kept either.
    d.trace().setRetention(0);
    // The sink reads traceOut_ at each event, so the pointer must stay set for as long as the
    // director can record; shutDown() clears it only after the reset.
    if (traceOut_) {
        // Line by line as events come, so a run that dies still leaves what happened before.
        d.trace().setSink([this](const engine::TraceEvent& e) {
            *traceOut_ << engine::Trace::format(e) << '\n';
            traceOut_->flush();
        });
    }
    d.log().setEchoToStderr(options_.verbose);
    if (options_.traceLog)
        d.log().setSink(
            [](const std::string& line) { engine::Director::instance().trace().record("log", line); });

    // Values given on the command line are the state the game starts from, not something it
    // did: they are written before the trace watches the store.
    if (!seeds.empty()) {
        // This store lives only in this block: it is flushed and gone before the game's store
        // opens the same file and reads the seeds.
        engine::Store before(storeFile, nullptr, storeLog);
        for (const StoredSetting& s : seeds)
            s.writeTo(before);
        before.flush();
    }
    d.setStore(std::make_unique<engine::Store>(storeFile, &d.trace(), storeLog));

    if (!window_) {
        d.setFrameSize(options_.window);
        d.setSoundPlayer(std::make_unique<engine::RecordingSoundPlayer>(d.trace()));
    } else {
        window_->updateFrameSize();
        d.setRenderTarget(&window_->renderer());
        // When the device is reset the game's entry is called again, which it takes as the display
        // being back.
        window_->setDeviceResetHandler(game_.rendererInit);
        auto mixer = engine::MixerSoundPlayer::open(
            [](const std::string& file) { return engine::Director::instance().resourcePath(file); });
        if (mixer) {
            // The recorder wraps the mixer, so sounds are traced the same way whether or not they
            // are heard.
            d.setSoundPlayer(std::make_unique<engine::RecordingSoundPlayer>(d.trace(), std::move(mixer)));
        } else {
            // Said on stderr, not in the game's log, so the trace stays the same without sound.
            std::fprintf(stderr, "quorvex: no audio device (%s); sounds are only recorded\n", SDL_GetError());
            d.setSoundPlayer(std::make_unique<engine::RecordingSoundPlayer>(d.trace()));
        }
    }
    d.setHost(std::make_unique<DesktopHost>(d.trace(), window_ ? window_->sdlWindow() : nullptr));
    // Has to follow setStore(), since the stored caption setting is consulted, and come before the
    // launch.
    if (game_.captions) game_.captions(options_.captions);

    const engine::Size frame = d.frameSize();
    // Comes last because it launches the game, which may use any of the services set above.
    game_.rendererInit(int(frame.width), int(frame.height));
}
void DesktopApp::screenshot(const std::filesystem::path& path) {
    engine::Director& d = engine::Director::instance();
    const int w = int(std::lround(d.frameSize().width));
    const int h = int(std::lround(d.frameSize().height));
    // The off-screen renderer is kept between screenshots and remade only when the rounded frame
    // size changes. The scene is drawn afresh into it, so this works without a window.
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
    // The director holds a plain pointer to the window's renderer, which is destroyed with the
    // window below.
    d.setRenderTarget(nullptr);
    shot_.reset();
    // The scene, store, sound and host go first: the mixer needs SDL's audio still up.
    d.reset();
    window_.reset();
    if (traceOut_) traceOut_->flush();
    traceOut_ = nullptr;
    if (traceFile_.is_open()) traceFile_.close();
    // Only openDisplay() sets the flag. The window and the off-screen renderer are already gone
    // here, as they must be before SDL quits.
    if (sdlUp_) SDL_Quit();
    sdlUp_ = false;
    if (demoDir_) {
        std::error_code ec;
        std::filesystem::remove_all(*demoDir_, ec);
        demoDir_.reset();
    }
}

} // namespace app
