// Tween timing on the stepped clock: durations, delays, loops, time scale, phases, pause.
#include "TweenFixture.h"

using namespace Engine;
using namespace TweenTest;

namespace {
// Steps a scene frame by frame and checks where a tween has brought its target and which callbacks
// have run by then. Several tests stop one frame short of an event, check that nothing has
// happened yet, then take the last frame. Frame and Frames advance by 1/60 s, while Run is given
// its own rate. Linear easing keeps position proportional to time wherever a midpoint is checked,
// and counters captured by reference show a callback that comes early or twice.
class TweenTiming : public TweenFixture {};
} // namespace

// Steps is Duration times Fps, as in 0.35 s at 60 fps giving 21. Summing rounded frame times must
// neither finish a step early nor need one more.
TEST_F(TweenTiming, MoveReachesItsEndOnTheLastStepAndCompletesExactlyOnce)
{
    struct Case {
        float Duration;
        float Fps;
        int Steps;
    };
    const Case cases[] = {{1.0f, 60.0f, 60}, {0.35f, 60.0f, 21}, {0.5f, 30.0f, 15}, {2.0f, 50.0f, 100}, {0.1f, 10.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Duration << " s at " << c.Fps << " fps");
        Transform& t = MakeObject();
        int completed = 0;
        Tween::Move(t, glm::vec3(10, 0, 0), c.Duration).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
        // In the one-step case this runs zero steps, so the target is expected to be still at 0.
        m_Scene.Run(c.Steps - 1, c.Fps);
        EXPECT_EQ(completed, 0);
        EXPECT_LT(t.Position().x, 10.0f);
        EXPECT_NEAR(t.Position().x, 10.0f * static_cast<float>(c.Steps - 1) / static_cast<float>(c.Steps), 1e-3f);
        m_Scene.Run(1, c.Fps);
        EXPECT_EQ(completed, 1);
        // Exact equality: the last step has to leave the end value itself, not one a rounding
        // error away.
        EXPECT_EQ(t.Position().x, 10.0f);
        m_Scene.Run(10, c.Fps);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(Tweens().ActiveCount(), 0);
    }
}

TEST_F(TweenTiming, DelayHoldsTheTweenAndItStartsFromWhereTheTargetIsThen)
{
    Transform& t = MakeObject();
    int started = 0, completed = 0;
    Tween::Move(t, glm::vec3(10, 0, 0), 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart([&] { ++started; })
        .OnComplete([&] { ++completed; });
    // The delay lasts 30 frames: 20 pass before the target is moved and 10 after.
    Frames(20);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(t.Position().x, 0.0f);
    t.SetPosition(glm::vec3(4, 0, 0)); // moved by something else during the delay
    Frames(10);
    EXPECT_EQ(started, 1);
    Frames(30);
    EXPECT_NEAR(t.Position().x, 7.0f, 1e-3f); // half way from 4 to 10
    // The movement takes 60 frames once the delay is over, so 30 + 29 is one short of the end.
    Frames(29);
    EXPECT_EQ(completed, 0);
    Frame();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(t.Position().x, 10.0f);
}

TEST_F(TweenTiming, LoopsRestartOrComeBackAndCompleteAfterTheLastLoop)
{
    struct Sample {
        int Step;
        float X;
    };
    struct Case {
        LoopType Type;
        Sample Samples[4];
        float End;
    };
    // A loop lasts 60 steps. Step 90 is half way through the second one, and at step 105 yoyo has
    // a quarter of its way back left, 2.5. Step 60 is sampled for yoyo alone, where the end of one
    // loop and the start of the next are both 10.
    const Case cases[] = {
        {LoopType::Restart, {{30, 5.0f}, {59, 10.0f * 59 / 60}, {90, 5.0f}, {119, 10.0f * 59 / 60}}, 10.0f},
        {LoopType::Yoyo, {{30, 5.0f}, {60, 10.0f}, {90, 5.0f}, {105, 2.5f}}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type == LoopType::Yoyo ? "yoyo" : "restart");
        Transform& t = MakeObject();
        int completed = 0;
        Tween::Move(t, glm::vec3(10, 0, 0), 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(2, c.Type)
            .OnComplete([&] { ++completed; });
        int done = 0;
        for (const Sample& s : c.Samples) {
            // Sample steps count from the start of the tween, so they must be in ascending order;
            // the difference is what is still to run.
            Frames(s.Step - done);
            done = s.Step;
            EXPECT_NEAR(t.Position().x, s.X, 1e-3f) << "at step " << s.Step;
        }
        Frames(119 - done);
        EXPECT_EQ(completed, 0);
        Frame();
        EXPECT_EQ(completed, 1);
        EXPECT_NEAR(t.Position().x, c.End, 1e-6f);
    }
}

TEST_F(TweenTiming, EndlessLoopsNeverCompleteUntilAskedThenEndTheirCurrentLoop)
{
    Transform& t = MakeObject();
    int completed = 0;
    TweenHandle h = Tween::Move(t, glm::vec3(10, 0, 0), 1.0f)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnComplete([&] { ++completed; });
    Frames(60 * 7 + 30); // half way through the eighth loop, on its way back
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(h.IsActive());
    EXPECT_NEAR(t.Position().x, 5.0f, 1e-3f);
    // No frame runs before the checks, so Complete itself has to set the end value, call back and
    // end the handle.
    h.Complete();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_NEAR(t.Position().x, 0.0f, 1e-6f); // the back loop ends at the start
}

TEST_F(TweenTiming, TimeScaleDrivesScaledTweensWhileUnscaledOnesKeepRealTime)
{
    struct Case {
        float TimeScale;
        float ScaledX; // after 30 frames of 1/60 s
    };
    // 30 frames are 0.5 s of real time: at scale 0.5 the scaled tween sees 0.25 s, at scale 2 a
    // full second.
    const Case cases[] = {{0.0f, 0.0f}, {0.5f, 2.5f}, {2.0f, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.TimeScale);
        m_Scene.Clock().SetTimeScale(c.TimeScale);
        Transform& scaled = MakeObject("scaled");
        Transform& unscaled = MakeObject("unscaled");
        Tween::Move(scaled, glm::vec3(10, 0, 0), 1.0f).SetEase(Ease::Linear);
        Tween::Move(unscaled, glm::vec3(10, 0, 0), 1.0f).SetEase(Ease::Linear).SetUnscaled();
        Frames(30);
        EXPECT_NEAR(scaled.Position().x, c.ScaledX, 1e-3f);
        EXPECT_NEAR(unscaled.Position().x, 5.0f, 1e-3f);
        // The unscaled tween is only half done here and would otherwise run on into the next case.
        Tweens().KillAll();
    }
}

TEST_F(TweenTiming, DelayedCallRunsOnceAfterItsTimeAndFreezesWithTheClock)
{
    int scaledCalls = 0, realCalls = 0;
    Tween::DelayedCall(m_Scene, 0.5f, [&] { ++scaledCalls; });
    Tween::DelayedCall(m_Scene, 0.5f, [&] { ++realCalls; }).SetUnscaled();
    Frames(15);
    // Both calls have 0.25 s behind them. The unscaled one is due in 15 more frames, the scaled
    // one 15 frames after the clock runs again.
    m_Scene.Clock().SetTimeScale(0.0f);
    Frames(14);
    EXPECT_EQ(realCalls, 0);
    Frame();
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(scaledCalls, 0);
    m_Scene.Clock().SetTimeScale(1.0f);
    Frames(14);
    EXPECT_EQ(scaledCalls, 0);
    Frame();
    EXPECT_EQ(scaledCalls, 1);
    Frames(60);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(realCalls, 1);
}

TEST_F(TweenTiming, FixedPhaseTweenAdvancesByPhysicsSteps)
{
    Transform& t = MakeObject();
    Tween::Move(t, glm::vec3(10, 0, 0), 1.0f).SetEase(Ease::Linear).SetUpdate(TweenUpdate::Fixed);
    m_Scene.Step(0.1f); // five physics steps of 0.02 s
    EXPECT_NEAR(t.Position().x, 1.0f, 1e-4f);
    m_Scene.Clock().SetTimeScale(0.0f);
    m_Scene.Step(0.1f);
    EXPECT_NEAR(t.Position().x, 1.0f, 1e-4f);
}

TEST_F(TweenTiming, PausedTweenHoldsAndPicksUpWhereItStopped)
{
    Transform& t = MakeObject();
    int completed = 0;
    TweenHandle h = Tween::Move(t, glm::vec3(10, 0, 0), 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(30);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    // Twice the 30 frames that were left, so a pause that let time pass would complete the tween.
    Frames(60);
    EXPECT_NEAR(t.Position().x, 5.0f, 1e-3f);
    EXPECT_EQ(completed, 0);
    h.Play();
    Frames(29);
    EXPECT_EQ(completed, 0);
    Frame();
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTiming, GotoJumpsIntoTheTweenAndKeepsPlaying)
{
    Transform& t = MakeObject();
    TweenHandle h = Tween::Scale(t, 3.0f, 1.0f).SetEase(Ease::Linear).SetDelay(2.0f).SetLoops(-1);
    // The time counts from the start of the movement, not of the delay: half way from scale 1 to 3
    // is 2, set without a frame. If the 2 s delay still held, the next 15 frames would not bring
    // 2.5.
    h.Goto(0.5f);
    EXPECT_NEAR(t.LocalScale().x, 2.0f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(t.LocalScale().x, 2.5f, 1e-3f);
    EXPECT_TRUE(h.IsPlaying());
}

TEST_F(TweenTiming, BadTimesAreLoggedAndTakenAsZero)
{
    Transform& t = MakeObject();
    int completed = 0;
    TweenHandle h = Tween::Move(t, glm::vec3(1, 2, 3), -1.0f).SetDelay(std::nanf("")).OnComplete([&] { ++completed; });
    // Even with no duration and no delay the tween does not finish inside the call that makes it;
    // it waits for the next frame, so the chained OnComplete is in place by then.
    EXPECT_TRUE(h.IsActive());
    Frame();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t.Position(), glm::vec3(1, 2, 3));
}
