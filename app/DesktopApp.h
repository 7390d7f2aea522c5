// The desktop program around the game: sets up the director's services from the command line
// (assets, seed, trace, stored settings, sound, host), opens the window unless headless,
// launches the game through its renderer entry, plays the script and, in a window, goes on
// until the window is closed.
#pragma once

#include "CommandLine.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class SdlRenderer;
class Window;
} // namespace engine

namespace app {

class PlayScript;

/// How the program reaches the game: its renderer entry and the host's calls into it.
struct GameEntry {
    /// First call launches the game with the frame size; later calls tell it the display is back.
    std::function<void(int width, int height)> rendererInit;
    std::function<void(const std::string&)> hostScale;
    std::function<void()> videoAvailable;
    std::function<void()> videoShown;
};

class DesktopApp {
public:
    DesktopApp(CommandLine options, GameEntry game);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    /// Runs everything and returns the exit status (0, 1 or 2); messages go to stderr.
    int run();

    /// "Resources" next to the running binary.
    [[nodiscard]] static std::filesystem::path defaultResources();

private:
    void setUp();
    void openTrace();
    bool frame();
    void screenshot(const std::filesystem::path& path);
    void shutDown();

    CommandLine options_;
    GameEntry game_;
    std::ofstream traceFile_;
    std::ostream* traceOut_ = nullptr;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::SdlRenderer> shot_;
    bool sdlUp_ = false;
};

} // namespace app
