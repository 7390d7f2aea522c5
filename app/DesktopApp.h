// The desktop program around the game: sets up the director's services from the command line
// (assets, seed, trace, stored settings, sound, host), opens the window unless headless,
// launches the game through its renderer entry, plays the script or the demos and, in a
// window, goes on until the window is closed.
#pragma once

#include "CommandLine.h"
#include "PlayScript.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class SdlRenderer;
class Window;
} // namespace engine

namespace app {

class FramePacer;


/// How the program reaches the game: its renderer entry and the host's calls into it.
struct GameEntry {
    /// First call launches the game with the frame size; later calls tell it the display is back.
    std::function<void(int width, int height)> rendererInit;
    std::function<void(const std::string&)> hostScale;
    std::function<void()> videoAvailable;
    std::function<void()> videoShown;
    /// Called before each launch: turns captions on when `forced` or when the stored setting
    /// says so (none: the game has no captions).
    std::function<void(bool forced)> captions;
};

/// A demo that cannot be played: the message says which and what there is.
class DemoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DesktopApp {
public:
    DesktopApp(CommandLine options, GameEntry game);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    /// Runs everything and returns the exit status (0, 1 or 2); messages go to stderr.
    int run();

    /// The asset folder of the running binary: "Resources" next to it (a build), else
    /// "../share/quorvex" (an installed game).
    [[nodiscard]] static std::filesystem::path defaultResources();
    /// The play scripts of the demos, experiment 1-12 or every one there is (kAllDemos), in
    /// order, from the "play" folder of the assets. Throws DemoError when there is none.
    [[nodiscard]] static std::vector<std::filesystem::path> demoScripts(const std::filesystem::path& resources,
                                                                        int which);

private:
    struct Demo {
        int experiment;
        PlayScript script;
    };

    void openDisplay();
    void openTrace();
    /// A fresh director with every service, on `storeFile` (written with `seeds` first), and
    /// the game launched.
    void startGame(const std::filesystem::path& storeFile, const std::vector<StoredSetting>& seeds);
    /// The child's settings file, with --unlock and --set applied.
    [[nodiscard]] std::vector<StoredSetting> childSeeds(const std::filesystem::path& storeFile) const;
    /// Plays the demos; false when the window was closed during one.
    bool playDemos(const std::vector<Demo>& demos, FramePacer& pacer);
    void screenshot(const std::filesystem::path& path);
    void shutDown();

    CommandLine options_;
    GameEntry game_;
    std::ofstream traceFile_;
    std::ostream* traceOut_ = nullptr;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::SdlRenderer> shot_;
    bool sdlUp_ = false;
    /// Set by a real press during a demo in a window.
    bool demoInterrupted_ = false;
    /// The throwaway folder the demos keep their settings in.
    std::optional<std::filesystem::path> demoDir_;
};

} // namespace app
