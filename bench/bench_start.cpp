// How long the game takes to come up, and how much memory it holds: the real program started as a
// child, timed from exec to its exit after the first frame shown ("--frames 1"), in a window with
// the software renderer (needs a display: DISPLAY, e.g. under Xvfb) and headless. The resident
// set is the child's peak. Targets: a window in 0.2 s, headless in 30 ms; under 80 MB in a window
// in the busiest scene; a resident set that stays flat over ten simulated hours in every screen.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// A play script cut at the `wait` nearest its middle: the game is then idle in the middle of the
// experiment, waiting for the child, with its hints and loops running.
std::string firstHalfOf(const std::filesystem::path& script, const std::string& dir) {
    std::ifstream in(script);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::size_t cut = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("wait", 0) == 0 && (cut == 0 || i <= lines.size() / 2)) cut = i;
    const std::string out = dir + "/" + script.stem().string() + "-half.play";
    std::ofstream half(out);
    for (std::size_t i = 0; i <= cut && i < lines.size(); ++i)
        half << lines[i] << "\n";
    return out;
}

// Ten simulated hours idle in a screen, headless: the peak resident set after them over the
// peak after one ("growth", flat is 1.0; the first hour takes in the warm-up, every picture and
// sound of the screen loaded). Rows: the title (0), the list (13), and each
// experiment mid-way (1-12).
void BM_IdleTenHours(benchmark::State& state) {
    const int screen = int(state.range(0));
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("quorvex-bench-idle-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    std::vector<std::string> args{"--headless"};
    if (screen == 13) {
        std::ofstream(dir + "/list.play") << "wait 3.5\ntap 512 200\nwait 3.2\n";
        args.insert(args.end(), {"--script", dir + "/list.play"});
    } else if (screen > 0) {
        char name[32];
        std::snprintf(name, sizeof name, "experiment%02d.play", screen);
        const std::filesystem::path script = std::filesystem::path(QUORVEX_PLAY_DIR) / name;
        if (!std::filesystem::exists(script)) {
            state.SkipWithError(("no " + script.string()).c_str());
            return;
        }
        args.insert(args.end(), {"--set", "IsFirstTime=true", "--set", "levelNoSeq=" + std::to_string(screen),
                                 "--script", firstHalfOf(script, dir)});
    }
    double shortPeak = 0, longPeak = 0;
    for (auto _ : state) {
        std::vector<std::string> brief = args, tenHours = args;
        brief.insert(brief.end(), {"--frames", "216000", "--data-dir", dir + "/data"});
        tenHours.insert(tenHours.end(), {"--frames", "2160000", "--data-dir", dir + "/data"});
        const Run a = runGame(brief), b = runGame(tenHours);
        if (a.status != 0 || b.status != 0) {
            state.SkipWithError("the game did not exit cleanly");
            break;
        }
        state.SetIterationTime(b.seconds);
        shortPeak = a.peakMegabytes, longPeak = b.peakMegabytes;
    }
    state.counters["rss_1h_mb"] = shortPeak;
    state.counters["rss_10h_mb"] = longPeak;
    state.counters["growth"] = shortPeak > 0 ? longPeak / shortPeak : 0;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

} // namespace

BENCHMARK(BM_IdleTenHours)->DenseRange(0, 13)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_StartWindowSoftware)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_WindowLabMemory)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
