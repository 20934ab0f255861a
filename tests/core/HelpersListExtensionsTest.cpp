/*
 * Checks the in-place shuffle for its edge cases, its fairness, its repeatability and its fallback
 * generator. A test passes its own seeded eng::Random when the outcome must be the same on every
 * run, and passes none to reach the shared one.
 */
#include "core/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

using tap::ListExtensions;

TEST(HelpersListExtensionsTest, NoneOrOneItemIsLeftAsItIs) {
    eng::Random random(3);
    std::vector<int> none;
    std::vector<std::string> one{"only"};
    for (eng::Random* source : {&random, static_cast<eng::Random*>(nullptr)}) {
        ListExtensions::Shuffle(none, source);
        ListExtensions::Shuffle(one, source);
        EXPECT_TRUE(none.empty());
        EXPECT_EQ(one, std::vector<std::string>{"only"});
    }
}

TEST(HelpersListExtensionsTest, TwoItemsSwapAboutHalfTheTime) {
    // Created once outside the loop so that its state moves on; a new generator with this seed on
    // each pass would give the same order 2000 times.
    eng::Random random(11);
    int swapped = 0;
    const int runs = 2000;
    for (int i = 0; i < runs; ++i) {
        std::vector<int> pair{1, 2};
        ListExtensions::Shuffle(pair, &random);
        if (pair.front() == 2) ++swapped;
    }
    // A fair shuffle swaps about 1000 of 2000 pairs with a standard deviation near 22, so these
    // bounds lie more than five deviations out.
    EXPECT_GT(swapped, 880);
    EXPECT_LT(swapped, 1120);
}

TEST(HelpersListExtensionsTest, AShuffleIsAPermutationRepeatableFromTheSeed) {
    std::vector<int> a(20), b(20);
    std::iota(a.begin(), a.end(), 0);
    std::iota(b.begin(), b.end(), 0);
    eng::Random first(5), second(5);
    ListExtensions::Shuffle(a, &first);
    ListExtensions::Shuffle(b, &second);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(20);
    std::iota(identity.begin(), identity.end(), 0);
    // Sorting back to 0..19 proves that no item was lost or duplicated.
    EXPECT_EQ(sorted, identity);
    EXPECT_NE(a, identity);
}

TEST(HelpersListExtensionsTest, WithoutASourceTheSharedOneShuffles) {
    std::vector<int> identity(10);
    std::iota(identity.begin(), identity.end(), 0);
    bool moved = false;
    // Several tries, because a fair shuffle may return the original order, though only once in 10!
    // = 3,628,800 times.
    for (int i = 0; i < 20 && !moved; ++i) {
        std::vector<int> items = identity;
        ListExtensions::Shuffle(items);
        EXPECT_TRUE(std::is_permutation(items.begin(), items.end(), identity.begin()));
        moved = items != identity;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(&ListExtensions::sharedRandom(), &ListExtensions::sharedRandom());
}

} // namespace
