/*
 * Passes each call to the recorder first, then adds what a desktop can offer: a log line for
 * analytics, a message box on screen.
 */
#include "DesktopHost.h"

#include "engine/Director.h"

#include <SDL.h>

namespace app {

void DesktopHost::call(const std::string& method, const std::string& argument) {
    recorder_.call(method, argument);
}

void DesktopHost::trackerConfigured(const std::string& id) {
    recorder_.trackerConfigured(id);
    engine::log("analytics tracker %s (kept on this machine)", id.c_str());
}

void DesktopHost::screenName(const std::string& name) {
    recorder_.screenName(name);
    engine::log("analytics screen %s (kept on this machine)", name.c_str());
}

void DesktopHost::messageBox(const std::string& title, const std::string& text) {
    recorder_.messageBox(title, text);
    // Blocks until the box is closed; the call is already recorded by then.
    if (window_) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window_);
}

} // namespace app
