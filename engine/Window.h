// The desktop window: an SDL window with its renderer, and the event pump that turns mouse,
// touchscreen, keys and window changes into what the director expects from a device.
//
//   engine::Window window({.size = {1024, 768}});
//   engine::Director::instance().setRenderTarget(&window.renderer());
//   while (window.pumpEvents()) engine::Director::instance().mainLoop();
#pragma once

#include "engine/Geometry.h"
#include "engine/SdlRenderer.h"
#include "engine/Touch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

class Window {
public:
    struct Options {
        /// The window's size in screen points (default 1024 x 768); the canvas is stretched over it.
        Size size{1024, 768};
        /// Start in desktop full screen (default off); F11 toggles it.
        bool fullscreen = false;
        std::string title = "Quorvex";
        /// Which renderer draws (default: the graphics card if there is a real one).
        RendererChoice renderer = RendererChoice::Auto;
        /// Losing the focus sends the app to the background (default on). A browser page turns
        /// it off: there the page being hidden is the background, told by the page itself.
        bool backgroundWhenUnfocused = true;
    };

    /// Opens the window (SDL video must be initialised) and tells the director its size.
    /// Throws std::runtime_error when no window or renderer can be made.
    explicit Window(Options options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles every pending event; false once the user has asked to close the window.
    bool pumpEvents();
    /// Handles one event (exposed so tests can feed synthetic ones).
    void handleEvent(const SDL_Event& event);
    [[nodiscard]] bool isOpen() const { return open_; }

    /// Switches between desktop full screen and the window.
    void toggleFullscreen();
    [[nodiscard]] bool isFullscreen() const;
    /// True while the window is minimised or has lost focus (the app is in the background).
    [[nodiscard]] bool inBackground() const { return background_; }

    [[nodiscard]] SdlRenderer& renderer() { return *renderer_; }
    [[nodiscard]] SDL_Window* sdlWindow() const { return window_; }

    /// Replaces what happens after the render device was lost and the textures were reloaded
    /// (default: post "event_come_to_foreground"). Called with the window size in points.
    void setDeviceResetHandler(std::function<void(int width, int height)> handler) {
        onDeviceReset_ = std::move(handler);
    }
    /// Replaces what sees each press (a key other than F11, a mouse button, a finger) before
    /// the game does; when it returns true the press goes no further. Default: none.
    void setPressInterceptor(std::function<bool()> interceptor) { interceptPress_ = std::move(interceptor); }

    /// Tells the director the window's size (done on opening and on every resize; again after
    /// the director was reset).
    void updateFrameSize();

private:
    /// Enters the background when minimised or unfocused, and comes back when neither.
    void updateBackground();
    void touch(TouchPhase phase, Vec2 view);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::function<void(int, int)> onDeviceReset_;
    std::function<bool()> interceptPress_;
    bool backgroundWhenUnfocused_ = true;
    bool open_ = true;
    bool background_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    std::int64_t finger_ = 0;
};

} // namespace engine
