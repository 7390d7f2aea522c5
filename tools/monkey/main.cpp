// quorvex-monkey: runs the monkey over a range of seeds, each run in its own process so that a
// crash or a sanitizer report ends that run only and is reported with its seed and script.
//
//   quorvex-monkey --seed 1 --runs 4 --minutes 2 --resources build/bin/Resources --out /tmp/monkey
#include "Monkey.h"

#include <CLI/CLI.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

namespace {

// A frame that never ends is a hang: the watchdog ends the run with a message and a core.
unsigned gWatchdogSeconds = 300;

// Runs inside a signal handler, so it keeps to calls that are allowed there: write() to standard
// error and abort(), with no streams or allocation.
void onAlarm(int) {
    // The length less one leaves out the terminating zero byte.
    const char message[] = "quorvex-monkey: no progress for the watchdog's time: a hang\n";
    (void)!write(2, message, sizeof message - 1);
    // Back to the default action first, so that abort() ends the process by the signal itself and
    // not through a SIGABRT handler set during the run.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

// The run's result travels to the parent as a few lines in a file.
void writeResult(const std::filesystem::path& file, const Monkey::Result& r) {
    // The order and line breaks must match the reads in main. The stream closes on return, which
    // puts the whole file on disk before the child calls _exit.
    std::ofstream out(file, std::ios::trunc);
    out << r.simulatedSeconds << '\n'
        << r.moves << '\n'
        << r.peakNodes << ' ' << r.peakTimers << ' ' << r.peakActions << '\n'
        << r.progressAtStart << ' ' << r.progressAtEnd << '\n';
    for (int level : r.levelsReached)
        out << level << ' ';
    // The leading newline ends the levels line even when no level was reached, so the fault keeps
    // its own line. The parent reads one line of it.
    out << "\n" << r.fault << '\n';
}

// Lives in the parent and is filled from each run's result once its child has ended.
struct Summary {
    int runs = 0;
    int faults = 0;
    double seconds = 0;
    std::size_t moves = 0;
    std::set<int> levels;
    std::size_t peakNodes = 0, peakTimers = 0, peakActions = 0;
};

} // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    int runs = 1;
    double minutes = 3;
    std::string resources, out = "monkey-runs";
    bool keep = false;
    CLI::App cli{"Plays the game headless with random input aimed at what each screen offers, and checks it "
                 "survives: no crash, no hang, bounded scenes, progress never lowered, never stranded.",
                 "quorvex-monkey"};
    cli.add_option("--seed", seed, "First seed (default 1)");
    cli.add_option("--runs", runs, "Runs, one seed each (default 1)")->check(CLI::PositiveNumber);
    cli.add_option("--minutes", minutes, "Simulated minutes a run (default 3)")->check(CLI::PositiveNumber);
    cli.add_option("--resources", resources, "The asset folder")->required()->check(CLI::ExistingDirectory);
    cli.add_option("--out", out, "Where each run's settings and play script go (default monkey-runs)");
    // 0 is accepted and turns the watchdog off, as alarm(0) schedules nothing.
    cli.add_option("--watchdog", gWatchdogSeconds,
                   "Seconds a run may go without finishing a move (default 300)");
    cli.add_flag("--keep", keep, "Keep the scripts of runs that passed too");
    CLI11_PARSE(cli, argc, argv);

    Summary total;
    for (int i = 0; i < runs; ++i) {
        Monkey::Options o;
        // With --seed 7 --runs 3 the seeds are 7, 8 and 9, in run-7, run-8 and run-9, so one
        // failing seed can be rerun alone.
        o.seed = seed + std::uint64_t(i);
        o.minutes = minutes;
        o.resources = resources;
        o.watchdogSeconds = gWatchdogSeconds;
        o.workDir = std::filesystem::path(out) / ("run-" + std::to_string(o.seed));
        std::filesystem::create_directories(o.workDir);
        const std::filesystem::path resultFile = o.workDir / "result";
        // The folder may remain from an earlier run. A stale result would be read as this run's if
        // the child crashed before writing its own.
        std::filesystem::remove(resultFile);
        // Text still buffered at the fork would be copied into the child and printed a second time
        // by its fflush.
        std::cout.flush();
        const pid_t child = fork();
        if (child < 0) {
            std::perror("quorvex-monkey: fork");
            return 1;
        }
        if (child == 0) {
            std::signal(SIGALRM, onAlarm);
            // Covers the time up to the first move; after that the monkey renews it. It is set in
            // the child because a fork does not inherit a pending alarm.
            alarm(gWatchdogSeconds);
            const Monkey::Result r = Monkey(o).run();
            writeResult(resultFile, r);
            std::fflush(nullptr);
            // Leaves without running the exit handlers and static destructors copied from the
            // parent, hence the explicit flush before it.
            _exit(r.fault.empty() ? 0 : 1);
        }
        int status = 0;
        // Blocks until the child ends, so runs go one at a time.
        waitpid(child, &status, 0);
        ++total.runs;

        std::ifstream in(resultFile);
        Monkey::Result r;
        std::string levels;
        // A readable result decides the outcome. The exit status is consulted only when these
        // numbers are missing, as after a crash or a watchdog abort.
        if (in >> r.simulatedSeconds >> r.moves >> r.peakNodes >> r.peakTimers >> r.peakActions >>
            r.progressAtStart >> r.progressAtEnd) {
            // Skips the newline left after the last number; otherwise getline would return an
            // empty levels line and the levels would land in the fault.
            in.ignore();
            std::getline(in, levels);
            std::getline(in, r.fault);
        } else {
            r.fault = WIFSIGNALED(status) ? std::string("crashed: ") + strsignal(WTERMSIG(status))
                                          : "died with status " + std::to_string(WEXITSTATUS(status));
        }
        // The result file does not carry the script's path, so it is rebuilt from the seed, such
        // as run-7/monkey-7.play.
        const std::filesystem::path script = o.workDir / ("monkey-" + std::to_string(o.seed) + ".play");
        std::cout << "seed " << o.seed << ": " << r.simulatedSeconds / 60 << " simulated min, " << r.moves
                  << " moves, experiments [" << levels << "], peak " << r.peakNodes << " nodes "
                  << r.peakTimers << " timers " << r.peakActions << " actions, progress " << r.progressAtStart
                  << " -> " << r.progressAtEnd << ": " << (r.fault.empty() ? "ok" : "FAULT " + r.fault)
                  << '\n';
        if (!r.fault.empty()) {
            ++total.faults;
            std::cout << "  replay: " << script.string() << '\n';
        } else if (!keep) {
            // Removes the whole folder, settings and result included. A failed run's folder stays,
            // with or without --keep.
            std::filesystem::remove_all(o.workDir);
        }
        total.seconds += r.simulatedSeconds;
        total.moves += r.moves;
        // Empty after a crash, in which case the loop adds nothing.
        std::istringstream reached(levels);
        for (int level; reached >> level;)
            total.levels.insert(level);
        // Peaks are the highest of any single run, not sums: 1200 and 900 nodes give 1200.
        total.peakNodes = std::max(total.peakNodes, r.peakNodes);
        total.peakTimers = std::max(total.peakTimers, r.peakTimers);
        total.peakActions = std::max(total.peakActions, r.peakActions);
    }
    std::cout << "monkey: " << total.runs << " runs, " << total.seconds / 3600 << " simulated hours, "
              << total.moves << " moves, experiments reached [";
    for (int level : total.levels)
        std::cout << ' ' << level;
    std::cout << " ], peak " << total.peakNodes << " nodes " << total.peakTimers << " timers "
              << total.peakActions << " actions, " << total.faults << " faults\n";
    // One faulty run is enough to make the exit status 1, so a calling script can test it.
    return total.faults == 0 ? 0 : 1;
}
