// The desktop window as the game's device, on SDL's dummy video driver: mouse and first finger
// are the touch, Escape / Backspace / the Android back key the back key, focus and minimising
// the trips to the background, a resize the new frame size, a lost render device reloaded
// textures and "event_come_to_foreground".
#include "ProbeGame.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Director;

// Hand-made SDL events go into a window here, and the result is read from the log lines the probe
// game writes. SetUp starts SDL, resets the shared Director, points its log at log_ and runs a
// probe scene. The helpers then build one event each and pass it to handleEvent, past SDL's own
// queue, and touches() and count() pick the answers out of log_. The Director is shared by the
// whole process, so TearDown resets it for the next test.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before SDL starts video, because that is when SDL picks its driver; the 1 overwrites
        // a value already in the environment.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        // A skip leaves SetUp and passes over the test body, but TearDown still runs, with window_
        // null.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
        Director& d = Director::instance();
        d.reset();
        d.log().setEchoToStderr(false);
        d.log().setSink([this](const std::string& l) { log_.push_back(l); });
        window_ = std::make_unique<engine::Window>(engine::Window::Options{});
        d.setApplication(&app_);
        auto* scene = engine::Scene::create();
        scene->addChild(ProbeLayer::create());
        d.runWithScene(scene);
        d.drainPool();
        // Lines logged while the scene was starting are dropped, so a test sees just what its own
        // events cause.
        log_.clear();
    }
    void TearDown() override {
        // The window goes first, while SDL's video part is still up.
        window_.reset();
        Director::instance().reset();
        Director::instance().log().setEchoToStderr(true);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // Motion and button events keep their fields in different structs, hence the two branches. A
    // motion's held-button state stays zero, so the window has to remember the press itself to
    // report a drag.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
        }
        window_->handleEvent(e);
    }
    // x and y are fractions of the window from 0 to 1, as SDL reports fingers, not pixels.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        window_->handleEvent(e);
    }
    void key(SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.repeat = repeat ? 1 : 0;
        window_->handleEvent(e);
    }
    void windowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(id);
        window_->handleEvent(e);
    }
    // Picks the touch lines by prefix and cuts each at " frame", leaving the phase and the design
    // position; a line without that word stays whole.
    std::vector<std::string> touches() const {
        std::vector<std::string> out;
        for (const std::string& l : log_)
            if (l.rfind("began", 0) == 0 || l.rfind("moved", 0) == 0 || l.rfind("ended", 0) == 0)
                out.push_back(l.substr(0, l.find(" frame")));
        return out;
    }
    // Compares whole lines, so "back" does not count "background".
    long count(const std::string& line) const { return std::count(log_.begin(), log_.end(), line); }

    // The Director is given this object's address, so it must be reset before the fixture is
    // destroyed.
    ProbeApplication app_;
    std::unique_ptr<engine::Window> window_;
    std::vector<std::string> log_;
};

TEST_F(WindowTest, MouseAndFirstFingerAreTheTouchInDesignUnits) {
    mouse(SDL_MOUSEBUTTONDOWN, 512, 384);
    // Window y runs down and design y runs up: 284 from the top is 768 - 284 = 484.
    mouse(SDL_MOUSEMOTION, 612, 284);
    mouse(SDL_MOUSEBUTTONUP, 612, 284);
    mouse(SDL_MOUSEMOTION, 10, 10);                      // no button: nothing
    mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID); // SDL's copy of a finger: skipped
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f); // a second finger plays no part
    finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    // Half of 1024 is 512; a quarter of 768 is 192 from the top, so 576 from the bottom.
    finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f);
    finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
    finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
    EXPECT_EQ(touches(),
              (std::vector<std::string>{"began 512.0 384.0", "moved 612.0 484.0", "ended 612.0 484.0",
                                        "began 256.0 384.0", "moved 512.0 576.0", "ended 512.0 576.0"}));
}

TEST_F(WindowTest, AResizedWindowStillMapsTheWholeCanvas) {
    SDL_SetWindowSize(window_->sdlWindow(), 512, 300);
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_EQ(Director::instance().frameSize(), (engine::Size{512, 300}));
    EXPECT_EQ(Director::instance().winSize(), (engine::Size{1024, 768})) << "the game reads the canvas";
    // Each axis scales by itself: 128 * 1024 / 512 = 256, and 75 * 768 / 300 = 192 from the top,
    // which is 576 in design units.
    mouse(SDL_MOUSEBUTTONDOWN, 128, 75);
    mouse(SDL_MOUSEBUTTONUP, 128, 75);
    EXPECT_EQ(touches(), (std::vector<std::string>{"began 256.0 576.0", "ended 256.0 576.0"}));
}

TEST_F(WindowTest, EscapeBackspaceAndTheAndroidBackKeyAreTheBackKey) {
    key(SDLK_ESCAPE);
    key(SDLK_BACKSPACE);
    key(SDLK_AC_BACK);
    key(SDLK_ESCAPE, true); // a held key repeats nothing
    key(SDLK_a);
    EXPECT_EQ(count("back"), 3);
}

TEST_F(WindowTest, APressInterceptorTakesEveryPressButF11BeforeTheGame) {
    int seen = 0;
    // The answer is true on each call, so every press it is asked about is swallowed, and seen
    // counts the calls.
    window_->setPressInterceptor([&] { return ++seen > 0; });
    mouse(SDL_MOUSEBUTTONDOWN, 512, 384);
    mouse(SDL_MOUSEBUTTONUP, 512, 384); // its release finds no touch to end
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    key(SDLK_ESCAPE);
    key(SDLK_a);
    key(SDLK_a, true); // a held key is one press
    key(SDLK_F11);     // the window's own key goes on to toggle full screen
    window_->toggleFullscreen();
    // The mouse press, the finger, Escape and the first A.
    EXPECT_EQ(seen, 4);
    EXPECT_TRUE(touches().empty());
    EXPECT_EQ(count("back"), 0);

    window_->setPressInterceptor({});
    // Finger 7 was swallowed and never lifted, yet it must not block this new touch.
    mouse(SDL_MOUSEBUTTONDOWN, 512, 384);
    EXPECT_EQ(touches(), (std::vector<std::string>{"began 512.0 384.0"}));
}

TEST_F(WindowTest, LosingFocusOrMinimisingIsTheBackgroundOnce) {
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(window_->inBackground());
    windowEvent(SDL_WINDOWEVENT_MINIMIZED); // already away
    windowEvent(SDL_WINDOWEVENT_RESTORED);  // shown again but still unfocused
    EXPECT_TRUE(window_->inBackground());
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(window_->inBackground());
    // Focus is held this time, so minimising alone sends the game away and restoring alone brings
    // it back.
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(log_, (std::vector<std::string>{"background", "foreground", "background", "foreground"}));
}

TEST_F(WindowTest, ALostRenderDeviceReloadsTexturesAndTellsTheGame) {
    int posted = 0;
    Director::instance().notifications().addObserver(this, "event_come_to_foreground", [&] { ++posted; });
    // Drawing first fills the texture store; without it the zero count below would prove nothing.
    Director::instance().drawScene(window_->renderer());
    ASSERT_GT(window_->renderer().textureCount(), 0u) << "the probe's marker was drawn";

    SDL_Event e{};
    e.type = SDL_RENDER_DEVICE_RESET;
    window_->handleEvent(e);
    EXPECT_EQ(window_->renderer().textureCount(), 0u);
    EXPECT_EQ(posted, 1);

    // The program hands it to the game's renderer entry instead, with the window size.
    std::vector<std::pair<int, int>> calls;
    window_->setDeviceResetHandler([&](int w, int h) { calls.emplace_back(w, h); });
    e.type = SDL_RENDER_TARGETS_RESET;
    window_->handleEvent(e);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1024, 768}}));
    EXPECT_EQ(posted, 1);
}

TEST_F(WindowTest, QuitEndsThePump) {
    // Goes through SDL's real queue and drains what is already waiting, so the false below comes
    // from the quit event.
    EXPECT_TRUE(window_->pumpEvents());
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(window_->pumpEvents());
}

} // namespace
