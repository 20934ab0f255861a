/*
 * Pins the engine's random generator to exact values and checks the bounds of its ranges and its
 * shuffle. Seeds are fixed throughout, so even checks that rest on chance give the same result on
 * each run.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <set>
#include <vector>

namespace {

using eng::Random;

// Saved replays and seeded headless runs depend on these exact values.
TEST(Random, SequenceForSeed42IsPinned) {
    Random random(42);
    EXPECT_EQ(random.nextU64(), 0x15780b2e0c2ec716ULL);
    EXPECT_EQ(random.nextU64(), 0x6104d9866d113a7eULL);
    EXPECT_EQ(random.nextU64(), 0xae17533239e499a1ULL);
    EXPECT_EQ(random.nextU64(), 0xecb8ad4703b360a1ULL);
    EXPECT_EQ(random.nextU32(), 0xfde6dc7fU);

    random.reseed(42);
    std::vector<int> rolls;
    for (int i = 0; i < 6; ++i) rolls.push_back(random.range(0, 100));
    // The rolls follow the high bits of the values above: 0x15780b2e / 2^32 is about 0.084, and
    // times 100 that gives 8.
    EXPECT_EQ(rolls, (std::vector<int>{8, 37, 68, 92, 99, 76}));
}

TEST(Random, ReseedRepeatsAndSeedsDiffer) {
    Random a(7), b(8);
    uint64_t first = a.nextU64();
    EXPECT_NE(first, b.nextU64());
    a.reseed(7);
    EXPECT_EQ(a.nextU64(), first);
}

TEST(Random, IntRangeStaysInBoundsAndReachesEveryValue) {
    Random random(1);
    EXPECT_EQ(random.range(3, 3), 3);
    // The upper bound is excluded, and an empty or reversed range returns its first argument.
    EXPECT_EQ(random.range(5, 2), 5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = random.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The possible values are -2, -1, 0, 1 and 2.
    EXPECT_EQ(seen.size(), 5u);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int.
        int v = random.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatAndUnitRangesStayInBounds) {
    Random random(2);
    EXPECT_EQ(random.range(1.5f, 1.5f), 1.5f);
    for (int i = 0; i < 2000; ++i) {
        float f = random.range(-1.0f, 2.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 2.0f);
        // Unlike the int version, the float version accepts reversed bounds and covers the span
        // between them; both ends are allowed.
        float reversed = random.range(2.0f, -1.0f);
        ASSERT_GE(reversed, -1.0f);
        ASSERT_LE(reversed, 2.0f);
        double u = random.value01();
        ASSERT_GE(u, 0.0);
        ASSERT_LE(u, 1.0);
    }
}

TEST(Random, ShuffleIsAPermutation) {
    Random random(3);
    std::vector<int> values(100);
    std::iota(values.begin(), values.end(), 0);
    std::vector<int> shuffled = values;
    random.shuffle(shuffled.begin(), shuffled.end());
    EXPECT_NE(shuffled, values);
    // Sorting back to the start sequence proves that no value was lost or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, values);

    std::vector<int> empty, single{9};
    random.shuffle(empty.begin(), empty.end());
    random.shuffle(single.begin(), single.end());
    EXPECT_EQ(single, std::vector<int>{9});
}

} // namespace
