// The game's random source: PCG32 (O'Neill's permuted congruential generator, XSH RR variant),
// written out here so that one seed gives the same draws on every machine and library version.
//
//   engine::Random random(7);
//   int slot = random.range(1, 4);          // 1, 2, 3 or 4
//   float alpha = random.uniform(0.5f, 1.0f);
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    /// A source started from `seed` (default 1).
    explicit Random(std::uint64_t seed = 1) { this->seed(seed); }

    /// Restarts the sequence from `seed`; the same seed always gives the same draws.
    void seed(std::uint64_t seed);
    /// The next raw 32-bit draw; every other draw is built from these.
    [[nodiscard]] std::uint32_t next32();
    /// A float in [0, 1): one of 2^24 evenly spaced values, never 1.
    [[nodiscard]] float next01();
    /// An int in [lo, hi], both included, each equally likely; the bounds may come in either order.
    [[nodiscard]] int range(int lo, int hi);
    /// A float between lo and hi, evenly spread: lo + (hi - lo) * next01().
    [[nodiscard]] float uniform(float lo, float hi) { return lo + (hi - lo) * next01(); }

private:
    std::uint64_t state_ = 0;
};

} // namespace engine
