// The host layer on a desktop: no advertisements, no promotion, nothing sent over the network.
// Every call is recorded in the trace; analytics screen names also go to the platform log, and
// the message box is a real one when there is a window.
#pragma once

#include "engine/RecordingHost.h"

struct SDL_Window;

namespace app {

class DesktopHost : public engine::Host {
public:
    /// Records into `trace`; message boxes open over `window` when given, else only the trace
    /// line is written (headless runs never block).
    explicit DesktopHost(engine::Trace& trace, SDL_Window* window = nullptr)
        : recorder_(trace), window_(window) {}

    /// Records "host METHOD [ARGUMENT]"; the desktop has nothing to show for it.
    void call(const std::string& method, const std::string& argument = {}) override;
    /// Records "tracker ID" and logs it; no tracker is contacted.
    void trackerConfigured(const std::string& id) override;
    /// Records "analytics NAME" and logs it; the name stays on this machine.
    void screenName(const std::string& name) override;
    /// Records "messagebox TITLE | TEXT" and, in a window, shows the box until it is closed.
    void messageBox(const std::string& title, const std::string& text) override;

    /// What was called so far, oldest first.
    [[nodiscard]] const std::vector<engine::HostCall>& calls() const { return recorder_.calls(); }

private:
    engine::RecordingHost recorder_;
    SDL_Window* window_;
};

} // namespace app
