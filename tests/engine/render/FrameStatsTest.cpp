// Frame statistics: nearest-rank median and 99th percentile.
#include "engine/render/FrameStats.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(FrameStatistics, NearestRankMedianAndP99OverShuffledFrames)
{
    FrameStats stats;
    // 1..100 ms in a scrambled order, draw calls 10 + ms / 10.
    for (int i = 0; i < 100; ++i) {
        // 37 and 100 share no factor, so i * 37 % 100 hits each of 0 to 99 once: i = 0, 1, 2, 3
        // give 1, 38, 75, 12 ms.
        const int ms = (i * 37) % 100 + 1;
        stats.Record(ms, 10 + ms / 10);
    }
    const FrameSummary s = stats.Summarize();
    EXPECT_EQ(s.Frames, 100u);
    // Nearest rank takes the value at rank ceil(p * n): rank 50 of 100 for the median and rank 99
    // for P99, with no averaging of neighbours.
    EXPECT_DOUBLE_EQ(s.MedianMs, 50.0);
    EXPECT_DOUBLE_EQ(s.P99Ms, 99.0);
    EXPECT_DOUBLE_EQ(s.MaxMs, 100.0);
    // The 49 frames below 50 ms have 10 to 14 calls, so rank 50 falls on 10 + 50 / 10 = 15.
    EXPECT_DOUBLE_EQ(s.MedianDrawCalls, 15.0);
    EXPECT_EQ(s.MaxDrawCalls, 20);
}

TEST(FrameStatistics, OneSlowFrameInAHundredShowsInP99NotInTheMedian)
{
    FrameStats stats;
    for (int i = 0; i < 99; ++i)
        stats.Record(2.0, 12);
    stats.Record(40.0, 12);
    EXPECT_DOUBLE_EQ(stats.Summarize().MedianMs, 2.0);
    // Rank 99 of 100 is the last 2 ms frame; the 40 ms one sits at rank 100.
    EXPECT_DOUBLE_EQ(stats.Summarize().P99Ms, 2.0);
    stats.Record(41.0, 12); // two slow frames in 101: the 99th percentile rank reaches them
    // ceil(0.99 * 101) = 100, which is the smaller of the two slow frames.
    EXPECT_DOUBLE_EQ(stats.Summarize().P99Ms, 40.0);
}

TEST(FrameStatistics, EmptyAndNegativeInputsStayAtZero)
{
    FrameStats stats;
    EXPECT_EQ(stats.Summarize().Frames, 0u);
    EXPECT_DOUBLE_EQ(stats.Summarize().P99Ms, 0.0);
    // A negative time or call count must come out as zero in the maxima.
    stats.Record(-5.0, -3);
    EXPECT_DOUBLE_EQ(stats.Summarize().MaxMs, 0.0);
    EXPECT_EQ(stats.Summarize().MaxDrawCalls, 0);
    stats.Reset();
    EXPECT_EQ(stats.Count(), 0u);
}
