// How long the game takes to come up, and how much memory it holds: the real program started as a
// child, timed from exec to its exit after the first frame shown ("--frames 1"), in a window with
// the software renderer (needs a display: DISPLAY, e.g. under Xvfb) and headless. The resident
// set is the child's peak. Targets: a window in 0.2 s, headless in 30 ms; under 80 MB in a window
// in the busiest scene.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::filesystem::path binDir() {
    std::filesystem::path base;
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    return base;
}

struct Run {
    double seconds = 0;
    double peakMegabytes = 0;
    int status = -1;
};

// Starts the game with these arguments (stdout and stderr silenced) and waits for it.
Run runGame(const std::vector<std::string>& args) {
    const std::string program = (binDir() / "quorvex").string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    Run run;
    rusage usage{};
    if (child < 0 || wait4(child, &run.status, 0, &usage) != child) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
    return run;
}

void timeRuns(benchmark::State& state, const std::vector<std::string>& args) {
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / ("quorvex-bench-start-" + std::to_string(getpid()))).string();
    std::vector<std::string> all = args;
    all.insert(all.end(), {"--data-dir", dataDir});
    double peak = 0;
    for (auto _ : state) {
        const Run run = runGame(all);
        if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
            state.SkipWithError("the game did not exit cleanly");
            break;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMegabytes);
    }
    state.counters["peak_rss_mb"] = peak;
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void BM_StartWindowSoftware(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    timeRuns(state, {"--renderer", "software", "--frames", "1"});
}

void BM_StartHeadless(benchmark::State& state) {
    timeRuns(state, {"--headless", "--frames", "1"});
}

// The floating-wood experiment played in a window in real time to its busiest moment and beyond:
// the peak resident set of a real session in the lab.
void BM_WindowLabMemory(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    const std::string script = std::string(QUORVEX_PLAY_DIR) + "/experiment06.play";
    timeRuns(state, {"--renderer", "software", "--set", "IsFirstTime=true", "--set", "levelNoSeq=6", "--script",
                     script, "--frames", "1"});
}

} // namespace

BENCHMARK(BM_StartWindowSoftware)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_WindowLabMemory)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
