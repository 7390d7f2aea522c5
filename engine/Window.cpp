// The desktop device: what a phone's touchscreen, back key and app switcher do, from SDL events.
#include "engine/Window.h"

#include "engine/Director.h"
#include "engine/SdlRenderer.h"

#include <SDL.h>

#include <stdexcept>

namespace engine {

Window::Window(Options options) : backgroundWhenUnfocused_(options.backgroundWhenUnfocused) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Mouse and touchscreen are both the finger: no touch copies of mouse events (the mouse
    // copies of touches are told apart by their SDL_TOUCH_MOUSEID and skipped below).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    std::string why;
    SdlRenderer::prepareWindowing(SdlRenderer::resolve(options.renderer, why));
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               int(options.size.width), int(options.size.height), flags);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    renderer_ = SdlRenderer::createForWindow(window_, options.renderer);
    if (!renderer_) {
        // The message is copied before SDL_DestroyWindow, which may replace SDL's error text. The
        // window is destroyed by hand because a constructor that throws never gets its destructor
        // run.
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("cannot create a renderer: " + why);
    }
    updateFrameSize();
}

Window::~Window() {
    Director& d = Director::instance();
    // The director lives on after the window and must not keep a pointer to a destroyed renderer.
    // A target that someone else has set is left alone.
    if (d.renderTarget() == renderer_.get()) d.setRenderTarget(nullptr);
    // Reset by hand because members are destroyed only after the destructor body, when the window
    // the renderer draws to would already be gone.
    renderer_.reset();
    SDL_DestroyWindow(window_);
}

void Window::updateFrameSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A size of zero is not passed on, so the director keeps the last one it was given.
    if (w > 0 && h > 0) Director::instance().setFrameSize(Size{float(w), float(h)});
}

bool Window::isFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so this is true for
    // either kind of full screen.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::toggleFullscreen() {
    SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    updateFrameSize();
}

bool Window::pumpEvents() {
    SDL_Event e;
    // The queue is emptied even after a close request; the caller learns of it from the return
    // value.
    while (SDL_PollEvent(&e))
        handleEvent(e);
    return open_;
}

void Window::updateBackground() {
    // Folds two causes into one state and tells the director only when it changes. Minimising that
    // also loses the focus enters the background once; a restore alone then does not leave it
    // while backgroundWhenUnfocused_ is on, until the focus is back too.
    const bool now = minimised_ || (backgroundWhenUnfocused_ && !focused_);
    if (now && !background_) {
        background_ = true;
        Director::instance().enterBackground();
    } else if (!now && background_) {
        background_ = false;
        Director::instance().enterForeground();
    }
}

// Mouse and finger share touch id 0, so handleEvent must let only one of them be down at a time.
void Window::touch(TouchPhase phase, Vec2 view) {
    Director::instance().handleTouch(phase, 0, view);
}

void Window::handleEvent(const SDL_Event& e) {
    Director& d = Director::instance();
    const bool press = (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym != SDLK_F11) ||
                       (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) ||
                       e.type == SDL_FINGERDOWN;
    // A press taken here returns before mouseDown_ or fingerDown_ is set, so its later moves and
    // release are dropped as well and the game sees no Ended without a Began.
    if (press && interceptPress_ && interceptPress_()) return;
    switch (e.type) {
    case SDL_QUIT:
        open_ = false;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            open_ = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateFrameSize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            updateBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            updateBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            updateBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            updateBackground();
            break;
        default:
            break;
        }
        break;
    // The mobile counterparts of minimise and restore share minimised_ with the desktop events, so
    // both take the same path to the director.
    case SDL_APP_WILLENTERBACKGROUND:
        minimised_ = true;
        updateBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        minimised_ = false;
        updateBackground();
        break;
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET: {
        // Textures come back first, so that whatever the handler or the notification sets off
        // finds them reloaded.
        renderer_->reloadAll();
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (onDeviceReset_)
            onDeviceReset_(w, h);
        else
            d.notifications().post("event_come_to_foreground");
        break;
    }
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            d.handleBackKey();
            break;
        case SDLK_F11:
            toggleFullscreen();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // With a finger already down, a mouse press would start a second touch under the same id.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
        mouseDown_ = true;
        touch(TouchPhase::Began, Vec2{float(e.button.x), float(e.button.y)});
        break;
    case SDL_MOUSEMOTION:
        // Moves count only between an accepted press and its release; plain hovering sends
        // nothing.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        touch(TouchPhase::Moved, Vec2{float(e.motion.x), float(e.motion.y)});
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        touch(TouchPhase::Ended, Vec2{float(e.button.x), float(e.button.y)});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Only the first finger plays, as the game reads one touch of each event.
        if (e.type == SDL_FINGERDOWN) {
            // Later fingers are refused while a touch is in progress, and finger_ remembers whose
            // moves and release to follow.
            if (fingerDown_ || mouseDown_) break;
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
        } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
            break;
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // SDL gives finger positions as fractions of the window, while mouse events come in
        // points. In a 1024 x 768 window, (0.5, 0.25) becomes (512, 192).
        const Vec2 at{e.tfinger.x * float(w), e.tfinger.y * float(h)};
        // Cleared only after the id check above, so the finger's own release still gets through as
        // Ended and the next finger can then begin.
        if (e.type == SDL_FINGERUP) fingerDown_ = false;
        touch(e.type == SDL_FINGERDOWN ? TouchPhase::Began
              : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                       : TouchPhase::Moved,
              at);
        break;
    }
    default:
        break;
    }
}

} // namespace engine
