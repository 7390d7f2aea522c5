// The headless simulator: a director on a virtual clock stepped in exact frames, with no window
// and no audio device, touches injected at design coordinates, and every sound, host call and
// store write kept in a trace with its simulated time.
//
//   engine::Harness h({.resources = "build/bin/Resources"});
//   engine::Director::instance().runWithScene(MyLayer::scene());
//   h.advance(1.0);
//   h.tap({512, 100});
//   EXPECT_TRUE(h.played("Tap.mp3"));
#pragma once

#include "engine/Geometry.h"
#include "engine/Trace.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Node;

class Harness {
public:
    struct Options {
        /// Where asset files are looked up (default: the current folder).
        std::filesystem::path resources = ".";
        /// The stored-settings file; empty keeps the settings in memory.
        std::filesystem::path storeFile;
        std::uint64_t seed = 1;
        /// Whether platform log lines also go to stderr (default off: they are in the trace).
        bool echoLog = false;
    };

    /// Resets the director and wires recording sound and host players, the store and the seed.
    explicit Harness(Options options);
    /// Resets the director: the scene and everything in it are released.
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    /// Runs whole frames.
    void step(int frames = 1);
    /// Runs `seconds` of frames, rounded up to whole frames.
    void advance(double seconds);
    /// A finger at a design point (origin bottom left).
    void down(Vec2 p);
    void move(Vec2 p);
    void up(Vec2 p);
    /// Down, one frame, up.
    void tap(Vec2 p);
    /// Down at `from`, one move a frame along the line over `seconds`, up at `to`.
    void drag(Vec2 from, Vec2 to, double seconds = 0.5);
    void back();
    void background();
    void foreground();

    [[nodiscard]] Trace& trace();
    /// The words of every trace event of a kind ("effect", "music", "store"...), in order.
    [[nodiscard]] std::vector<std::string> events(const std::string& kind) const;
    /// True when the effect was started (once or looped) at least once.
    [[nodiscard]] bool played(const std::string& effect) const;
    /// The first node of that name in the running scene, depth first; null when none.
    [[nodiscard]] Node* find(const std::string& name) const;
    /// Every platform log line so far.
    [[nodiscard]] const std::vector<std::string>& logLines() const { return logLines_; }

private:
    std::vector<std::string> logLines_;
};

/// Frames needed for a duration: whole frames of the director's interval, rounded up.
[[nodiscard]] int framesFor(double seconds);

} // namespace engine
