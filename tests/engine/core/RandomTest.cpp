// The seeded random source replays and stays in range.
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace Engine;

// Draws from sources with fixed seeds and checks their sequences and bounds. Sources with the same
// seed must agree draw by draw, even with their calls interleaved.
TEST(RandomSource, SameSeedSameSequenceOtherSeedOther)
{
    RandomSource a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int va = a.Range(0, 1000);
        EXPECT_EQ(va, b.Range(0, 1000));
        differs |= va != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomSource, RangesHoldTheirBoundsAndReachEveryValue)
{
    RandomSource r(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, giving the five values -2 to 2, while the
        // float range may reach it.
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        const float f = r.Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(r.Range(4, 4), 4) << "an empty range gives its minimum";
    EXPECT_EQ(r.Range(4, 1), 4);
}
