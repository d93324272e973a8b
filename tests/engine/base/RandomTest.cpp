/*
 * Draws from the shared generator after fixed seeds, so each run sees the same values, and checks
 * the range limits and the replay of a saved state.
 */
#include <gtest/gtest.h>

#include "engine/base/Random.h"

using engine::Random;

TEST(Random, IntegerRangeExcludesItsUpperBoundAndFloatRangeIncludesBoth) {
    Random::InitState(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        // 2 is the highest value possible, and 2000 draws over three values leave practically no
        // chance of missing either end.
        sawHigh |= v == 2;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range answers its lower bound";
    EXPECT_EQ(Random::Range(5, 3), 5) << "so does one upside down";
}

TEST(Random, SavedStateReplaysTheSameSequence) {
    Random::InitState(42);
    Random::State saved = Random::GetState();
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) first.push_back(Random::Range(0, 1000));
    Random::SetState(saved);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<std::size_t>(i)]);
    // The state was saved before the first draw, so reseeding must lead to the same first value.
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000), first[0]) << "seeding is repeatable";
}
