// The random source must give the same draws everywhere: scripted runs are compared line by line.
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

using engine::Random;

TEST(Random, MatchesTheReferencePcg32) {
    // The reference implementation's demo: seed 42 on stream 54.
    Random random(42);
    const std::array<std::uint32_t, 6> expected{0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t e : expected)
        EXPECT_EQ(random.next32(), e);
}

// The calls share one sequence, so their order matters: moving a line, or changing how many words
// a call draws, changes every value after it.
TEST(Random, KnownDrawsOfTheDefaultSeed) {
    Random random;
    EXPECT_EQ(random.next32(), 0x9b6bdda9u);
    EXPECT_FLOAT_EQ(random.next01(), 0.047637701f);
    EXPECT_EQ(random.range(1, 6), 2);
    EXPECT_FLOAT_EQ(random.uniform(-10.0f, 10.0f), 0.169681549f);
}

TEST(Random, SameSeedSameSequence) {
    Random a(7), b(7), c(8);
    std::vector<std::uint32_t> first, again, other;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.next32());
        again.push_back(b.next32());
        other.push_back(c.next32());
    }
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // Seeding again restarts the sequence from its beginning, whatever was drawn before.
    a.seed(7);
    EXPECT_EQ(a.next32(), first.front());
}

TEST(Random, DrawsStayInTheirRanges) {
    Random random(3);
    std::array<int, 4> counts{};
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 40000; ++i) {
        const float f = random.next01();
        ASSERT_GE(f, 0.0f);
        // next01() never reaches 1, while uniform() below may return its upper bound, which float
        // rounding can produce.
        ASSERT_LT(f, 1.0f);
        const float u = random.uniform(0.5f, 2.0f);
        ASSERT_GE(u, 0.5f);
        ASSERT_LE(u, 2.0f);
        const int r = random.range(1, 4);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 4);
        ++counts[std::size_t(r - 1)];
        // The full range has 2^32 values, a count that wraps to 0 in 32 bits, so it needs separate
        // care in range(). Both signs must turn up.
        const int wide = random.range(INT_MIN, INT_MAX);
        sawLo = sawLo || wide < 0;
        sawHi = sawHi || wide > 0;
    }
    // Each face near 10000 (a spread of about 87): a biased or off-by-one range fails this.
    for (int n : counts)
        EXPECT_NEAR(n, 10000, 450);
    EXPECT_TRUE(sawLo && sawHi);
}

TEST(Random, RangeEdges) {
    Random random(5);
    // A range of one value is valid and returns it.
    EXPECT_EQ(random.range(3, 3), 3);
    bool saw[3] = {};
    for (int i = 0; i < 300; ++i) {
        const int r = random.range(2, 0); // bounds in either order
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 2);
        saw[r] = true;
    }
    // Both ends are included. With 300 draws, a fair source has practically no chance, about
    // (2/3)^300, of missing a given value.
    EXPECT_TRUE(saw[0] && saw[1] && saw[2]);
}
