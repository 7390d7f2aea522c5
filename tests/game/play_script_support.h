// Runs a play script through the game binary, headless, in a data folder of its own, and
// reads back the trace it wrote.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct ScriptRun {
    struct Line {
        double time;
        std::string event, words;
    };
    int status = -1;
    std::vector<Line> trace;

    /// The words of every event of that kind, in order.
    [[nodiscard]] std::vector<std::string> words(const std::string& event) const {
        std::vector<std::string> out;
        for (const Line& l : trace)
            if (l.event == event) out.push_back(l.words);
        return out;
    }
    /// The effects played that are among `wanted` (the voice-overs, say), in order.
    [[nodiscard]] std::vector<std::string> effectsAmong(const std::vector<std::string>& wanted) const {
        std::vector<std::string> out;
        for (const std::string& e : words("effect"))
            if (std::find(wanted.begin(), wanted.end(), e) != wanted.end()) out.push_back(e);
        return out;
    }
    /// The time of the first such event after `after`, if any.
    [[nodiscard]] std::optional<double> first(const std::string& event, const std::string& words,
                                              double after = -1) const {
        for (const Line& l : trace)
            if (l.event == event && l.words == words && l.time > after) return l.time;
        return std::nullopt;
    }
};

/// Plays tests/play/`script` with the `--set` options given (none for a fresh install) in a
/// new data folder named after `name`; `inspect` sees that folder before it is removed.
inline ScriptRun playScript(const std::string& script, const std::string& name,
                            const std::vector<std::string>& settings,
                            const std::function<void(const std::filesystem::path&)>& inspect = {}) {
    // One folder per process: the same test may run at once from another checkout.
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("quorvex-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path tracePath = dir / "trace.txt";
    std::ostringstream cmd;
    cmd << '"' << QUORVEX_BIN << "\" --headless --data-dir \"" << dir.string() << "\" --resources \""
        << QUORVEX_ASSETS << '"';
    for (const std::string& s : settings)
        cmd << " --set " << s;
    cmd << " --script \"" << QUORVEX_PLAY_DIR << '/' << script << "\" --trace \"" << tracePath.string()
        << "\" > \"" << (dir / "out.txt").string() << "\" 2>&1";
    ScriptRun run;
    const int raw = std::system(cmd.str().c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(tracePath);
    for (std::string text; std::getline(in, text);) {
        std::istringstream fields(text);
        ScriptRun::Line l;
        fields >> l.time >> l.event;
        std::getline(fields >> std::ws, l.words);
        run.trace.push_back(l);
    }
    in.close();
    if (inspect) inspect(dir);
    std::filesystem::remove_all(dir);
    return run;
}
