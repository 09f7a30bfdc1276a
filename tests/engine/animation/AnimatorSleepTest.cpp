// Idle animators sleep in the system: what they report, and when their events fire, must
// be exactly what stepping them every frame would have given.
#include "AnimationTestSupport.h"

#include "engine/animation/AnimatorSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace Engine;

namespace {

double AddOneByOne(double i_Value, double i_Step, std::uint64_t i_Times)
{
    for (std::uint64_t i = 0; i < i_Times; ++i) i_Value += i_Step;
    return i_Value;
}

const char* const IdleThenStepping = R"({
  "parameters": [ { "name": "Go", "type": "trigger" } ],
  "states": [
    { "name": "Idle", "length": 1.3, "loop": true },
    { "name": "Walk", "length": 0.7, "loop": true, "events": [ { "name": "Step", "time": 0.35 } ] }
  ],
  "transitions": [
    { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "Go", "mode": "trigger" } ] }
  ]
})";

} // namespace

TEST(AnimatorSleep, RepeatedAdditionMatchesAddingOneByOne)
{
    const double ulpAtOne = std::numeric_limits<double>::epsilon();
    struct Case {
        double Start;
        double Step;
        std::uint64_t Times;
    };
    const Case cases[] = {
        {0.0, 1.0 / 60.0, 100000},                 // from zero, over many binades
        {0.25, 0.016666666666666666 * 0.77, 54321}, // an odd rate
        {1.0, ulpAtOne * 0.5, 1000},               // exactly half an ulp: ties to even
        {1.0 + ulpAtOne, ulpAtOne * 0.5, 1000},    // the same tie from an odd start
        {1.0, ulpAtOne * 1.5, 1000},               // one and a half ulps
        {3.0, ulpAtOne * 0.25, 1000},              // too small to move the value
        {1e6, 0.1, 200000},                        // a large value, a coarse grid
        {1.0, 3.0, 1000},                          // each step larger than the value
        {0.9999999, 1e-9, 300000},                 // right under a power of two
        {2.0, 0.0, 50},                            // no step
        {-0.0, 0.0, 3},                            // negative zero becomes zero
        {5.0, 1.0 / 60.0, 0},                      // no additions
        {-2.0, 0.1, 100},                          // below zero: one at a time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << "start " << c.Start << " step " << c.Step << " times "
                                        << c.Times);
        const double expected = AddOneByOne(c.Start, c.Step, c.Times);
        const double got = AnimatorSystem::AddRepeated(c.Start, c.Step, c.Times);
        EXPECT_EQ(std::signbit(got), std::signbit(expected));
        EXPECT_EQ(got, expected);
    }
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> start(0.0, 50.0), rate(0.0, 3.0);
    std::uniform_int_distribution<std::uint64_t> times(1, 40000);
    const double deltas[] = {1.0 / 60.0, 0.02, 1.0 / 30.0, 0.1, static_cast<double>(1.0f / 60.0f)};
    for (int i = 0; i < 300; ++i) {
        const double s = start(rng), step = deltas[i % 5] * rate(rng);
        const std::uint64_t n = times(rng);
        ASSERT_EQ(AnimatorSystem::AddRepeated(s, step, n), AddOneByOne(s, step, n))
            << std::hexfloat << s << " + " << step << " x " << n;
    }
}

// A twin kept out of the system and stepped by hand every frame is the reference: the
// sleeping animator must read the same at any moment, whatever the deltas did meanwhile.
TEST_F(AnimationTest, SleepingAnimatorReadsAsIfSteppedEveryFrame)
{
    Animator& sleeper = Make(IdleThenStepping, "sleeper");
    Animator& unscaled = Make(IdleThenStepping, "unscaled");
    unscaled.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Animator& twin = Make(IdleThenStepping, "twin");
    Animator& unscaledTwin = Make(IdleThenStepping, "unscaled twin");
    twin.SetEnabled(false);
    unscaledTwin.SetEnabled(false);
    unscaledTwin.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    AnimatorSystem& system = m_Scene.System<AnimatorSystem>();

    auto frame = [&](float i_Delta) {
        m_Scene.Step(i_Delta);
        twin.Advance(m_Scene.Clock().DeltaTime());
        unscaledTwin.Advance(m_Scene.Clock().UnscaledDeltaTime());
    };
    // Many changes of delta and time scale: more runs of deltas than the system logs at once.
    const float deltas[] = {1.0f / 60, 1.0f / 30, 0.02f, 0.1f, 1.0f / 60, 0.0f};
    const float scales[] = {1.0f, 0.5f, 0.0f, 2.0f};
    for (int round = 0; round < 60; ++round) {
        m_Scene.Clock().SetTimeScale(scales[round % 4]);
        const int frames = 1 + (round * 37) % 90;
        for (int i = 0; i < frames; ++i) frame(deltas[round % 6]);
        EXPECT_EQ(system.AwakeCount(), 0u) << "idle animators should sleep";
        if (round % 3 == 0) {
            ASSERT_EQ(sleeper.NormalizedTime(), twin.NormalizedTime()) << "round " << round;
            ASSERT_EQ(unscaled.NormalizedTime(), unscaledTwin.NormalizedTime()) << "round " << round;
            ASSERT_EQ(sleeper.CurrentStateInfo().NormalizedTime, twin.CurrentStateInfo().NormalizedTime);
        }
    }
    // A change wakes it for the next step; it sleeps again once idle.
    sleeper.SetSpeed(1.5f);
    twin.SetSpeed(1.5f);
    EXPECT_EQ(system.AwakeCount(), 1u);
    for (int i = 0; i < 500; ++i) frame(1.0f / 60);
    EXPECT_EQ(system.AwakeCount(), 0u);
    EXPECT_EQ(sleeper.NormalizedTime(), twin.NormalizedTime());
    EXPECT_EQ(unscaled.NormalizedTime(), unscaledTwin.NormalizedTime());
}

TEST_F(AnimationTest, AnimatorWokenAfterALongSleepFiresItsEventsOnTheSameFrames)
{
    Animator& sleeper = Make(IdleThenStepping, "sleeper");
    Animator& twin = Make(IdleThenStepping, "twin");
    twin.SetEnabled(false);
    std::vector<int> heard, twinHeard;
    int frameNumber = 0;
    sleeper.AnimationEvents().Subscribe(m_Scene.Life(), [&](const AnimationEvent&) { heard.push_back(frameNumber); });
    twin.AnimationEvents().Subscribe(m_Scene.Life(), [&](const AnimationEvent&) { twinHeard.push_back(frameNumber); });
    auto frames = [&](int i_Count) {
        for (int i = 0; i < i_Count; ++i) {
            ++frameNumber;
            m_Scene.Step(1.0f / 60);
            twin.Advance(m_Scene.Clock().DeltaTime());
        }
    };
    frames(60 * 60 * 3); // three minutes asleep
    sleeper.SetTrigger("Go");
    twin.SetTrigger("Go");
    frames(200);
    EXPECT_EQ(sleeper.CurrentStateName(), "Walk");
    ASSERT_FALSE(twinHeard.empty());
    EXPECT_EQ(heard, twinHeard);
    EXPECT_EQ(sleeper.NormalizedTime(), twin.NormalizedTime());
}

// A listener running mid-step sees the animators before it in the system stepped this
// frame and those after it not yet, sleeping or not.
TEST_F(AnimationTest, ListenerMidStepSeesSleepersAheadAndBehindAsTheStepLeftThem)
{
    Animator& before = Make(IdleThenStepping, "before");
    Animator& walker = Make(IdleThenStepping, "walker");
    Animator& after = Make(IdleThenStepping, "after");
    Animator& twin = Make(IdleThenStepping, "twin");
    twin.SetEnabled(false);
    walker.SetTrigger("Go");
    std::vector<std::pair<float, float>> seen;
    walker.AnimationEvents().Subscribe(m_Scene.Life(), [&](const AnimationEvent&) {
        seen.emplace_back(before.NormalizedTime(), after.NormalizedTime());
    });
    std::vector<float> twinTimes{twin.NormalizedTime()}; // by frames stepped
    for (int i = 0; i < 400; ++i) {
        m_Scene.Step(1.0f / 60);
        twin.Advance(m_Scene.Clock().DeltaTime());
        twinTimes.push_back(twin.NormalizedTime());
        if (i == 200) after.SetSpeed(1.0f); // a write that wakes it (with no change)
    }
    ASSERT_GT(seen.size(), 5u);
    // Each listener call happened on some frame f: before had f steps, after f - 1.
    for (const auto& [b, a] : seen) {
        const auto at = std::find(twinTimes.begin(), twinTimes.end(), b);
        ASSERT_NE(at, twinTimes.end()) << b;
        ASSERT_NE(at, twinTimes.begin());
        EXPECT_EQ(a, *(at - 1));
    }
}
