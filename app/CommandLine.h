// The options of the `quorvex` program, read with CLI11. The option names, script commands,
// trace events and exit codes are a contract with tests and demo scripts.
#pragma once

#include "StoredSetting.h"

#include "engine/Geometry.h"
#include "engine/SdlRenderer.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// Exit codes: the script ran to its end; a bad option or script line; anything else.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

/// `--demo all`.
inline constexpr int kAllDemos = 0;
/// The number of experiments.
inline constexpr int kExperiments = 12;

struct CommandLine {
    /// No window and no audio device; simulated time runs as fast as it can (default off).
    bool headless = false;
    /// The script to play, if any.
    std::optional<std::filesystem::path> script;
    /// Where the trace goes: a file, or "-" for standard output; none by default.
    std::optional<std::string> trace;
    /// Also write every platform log line to the trace (default off).
    bool traceLog = false;
    /// Show the platform log (the game's debug lines) on stderr (default off).
    bool verbose = false;
    /// Open the first N experiments before launch: stored progress is raised to N, never lowered.
    std::optional<int> unlock;
    /// Show the words of each voice-over this run, whatever the stored "Captions" (default off).
    bool captions = false;
    /// Play an experiment's demo, 1-12, or every demo in order (kAllDemos); none by default.
    std::optional<int> demo;
    /// Where the stored settings live (default: the user's data folder).
    std::optional<std::filesystem::path> dataDir;
    /// Values stored before launch, in the order given.
    std::vector<StoredSetting> settings;
    /// The random seed (default 1 headless, from the clock in a window).
    std::optional<std::uint64_t> seed;
    /// Where the asset files are (default: "Resources" next to the binary).
    std::optional<std::filesystem::path> resources;
    /// Start in full screen (default off).
    bool fullscreen = false;
    /// The window size in screen points (default 1024 x 768).
    engine::Size window{1024, 768};
    /// Which renderer a window draws with (default: decided by the machine).
    engine::RendererChoice renderer = engine::RendererChoice::Auto;
    /// Stop after this many frames have been shown (default: run until closed); for timing the
    /// start-up.
    std::optional<int> frames;

    /// Reads the arguments. Returns nothing when the program should stop at once with
    /// `exitCode`: 0 after --help or --version (written to `out`), 2 after a bad option
    /// (its message written to `err`).
    [[nodiscard]] static std::optional<CommandLine>
    parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err, int& exitCode);
};

} // namespace app
