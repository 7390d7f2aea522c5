// A monkey: plays the game headless on the virtual clock the way a restless child would, with
// taps, drags and holds aimed at whatever the running screen offers (menu items, panel slots,
// pick areas, the current step's drop zone and the hint's path) and at random points, mixed
// with the back key, trips to the background and odd view-scale requests from the host. Every
// move is written down as a play script, so a fault it finds replays with
// `quorvex --headless --script`.
//
//   Monkey::Options o{.seed = 7, .minutes = 3, .resources = "build/bin/Resources"};
//   const Monkey::Result r = Monkey(o).run();   // r.fault is empty when nothing went wrong
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Node;
struct Vec2;
} // namespace engine

class Monkey {
public:
    struct Options {
        std::uint64_t seed = 1;
        /// Simulated minutes of play before the final check.
        double minutes = 3;
        std::filesystem::path resources;
        /// Where the run's settings file and play script go (a fresh folder per run).
        std::filesystem::path workDir;
        /// Bounds the running scene and the director must stay within.
        std::size_t maxNodes = 4000;
        std::size_t maxTimers = 1000;
        std::size_t maxActions = 4000;
        /// When not 0, an alarm this many seconds ahead is set again after every move.
        unsigned watchdogSeconds = 0;
    };
    struct Result {
        /// What went wrong, or empty.
        std::string fault;
        double simulatedSeconds = 0;
        std::size_t moves = 0;
        /// Experiment levels whose scene ran.
        std::set<int> levelsReached;
        std::size_t peakNodes = 0, peakTimers = 0, peakActions = 0;
        int progressAtStart = 0, progressAtEnd = 0;
        std::filesystem::path script;
    };

    explicit Monkey(Options options);
    /// Plays one run and checks it. Throws nothing: a broken check is the result's fault.
    Result run();

private:
    struct Spot;
    void playOneMove();
    std::vector<Spot> spots() const;
    engine::Vec2 pick(const std::vector<Spot>& from, int kind);
    engine::Vec2 randomPoint();
    void wait(double seconds);
    /// One frame, and the checks that hold after every frame.
    void frame();
    void tap(engine::Vec2 p);
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds);
    void hold(engine::Vec2 p, double seconds);
    void interruptedDrag(engine::Vec2 from, engine::Vec2 to);
    void interruption();
    void back();
    void hostScale(const std::string& text);
    /// The app in the background for `seconds`, then back.
    void awayFor(double seconds);
    /// One of the odd texts a host may send for the view scale.
    void oddHostScale();
    /// Back every 2 s for at most a minute must reach the list or the title.
    void checkNotStranded();
    void checkBounds();
    void note(const std::string& line);
    std::string screen() const;
    bool fail(const std::string& what);
    double uniform(double lo, double hi);
    int below(int n);

    Options options_;
    Result result_;
    std::mt19937_64 random_;
    std::ofstream script_;
    int highestProgress_ = 0;
    /// The menu item the monkey is heading for, counted from the left (-1: none yet).
    int wantedItem_ = -1;
};
