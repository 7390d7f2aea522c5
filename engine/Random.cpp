// PCG32 as in the reference implementation (pcg32_srandom_r / pcg32_random_r), with the stream
// fixed, so known values from the reference can pin the algorithm in tests.
#include "engine/Random.h"

#include <utility>

namespace engine {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
// The reference demo's stream 54, turned into its (odd) increment.
constexpr std::uint64_t kIncrement = (54ull << 1u) | 1u;
} // namespace

void Random::seed(std::uint64_t seed) {
    state_ = 0;
    (void)next32();
    state_ += seed;
    (void)next32();
}

std::uint32_t Random::next32() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorShifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
    const auto rotation = std::uint32_t(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

float Random::next01() {
    return float(next32() >> 8) * (1.0f / 16777216.0f);
}

int Random::range(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const std::uint64_t span = std::uint64_t(std::int64_t(hi) - std::int64_t(lo)) + 1;
    if (span > 0xffffffffull) return int(std::int64_t(lo) + std::int64_t(next32()));
    // Draws below the threshold would make the low results more likely; skip them.
    const auto bound = std::uint32_t(span);
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t r = next32();
        if (r >= threshold) return int(std::int64_t(lo) + std::int64_t(r % bound));
    }
}

} // namespace engine
