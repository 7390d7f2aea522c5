// Plays a checked script on the director: touches at design coordinates, keys, the app's trips
// to the background, the host's calls into the game, screenshots and tree dumps. Frames come
// from the caller, so the same runner plays headless (as fast as it goes) or in a window (in
// real time).
#pragma once

#include "PlayScript.h"

#include <filesystem>
#include <functional>
#include <string>

namespace app {

/// What the runner needs from around it.
struct ScriptHooks {
    /// Runs one frame; false when there will be no more (the window was closed).
    std::function<bool()> frame;
    /// The host's view-scale request, with its text.
    std::function<void(const std::string&)> hostScale;
    /// The host says a video advertisement is ready.
    std::function<void()> videoAvailable;
    /// The host says the video was shown.
    std::function<void()> videoShown;
    /// Draws the current frame into a PNG; throws std::runtime_error when it cannot.
    std::function<void(const std::filesystem::path&)> screenshot;
    /// Whether `screenshot` and `dump` write their files (a demo plays without: default true).
    bool writesFiles = true;
};

class ScriptRunner {
public:
    explicit ScriptRunner(ScriptHooks hooks) : hooks_(std::move(hooks)) {}

    /// Plays every command in order. False when the frames stopped before the end. Throws
    /// std::runtime_error "FILE:LINE: ..." when a screenshot or dump cannot be written.
    bool run(const PlayScript& script);

private:
    bool play(const ScriptCommand& command, const std::string& file);
    bool frames(int count);

    ScriptHooks hooks_;
};

} // namespace app
