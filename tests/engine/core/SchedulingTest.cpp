// Routines, delayed calls and the physics step on the stepped clock.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {
// Starts routines and delayed calls on a component, steps the scene by a fixed frame time and
// checks in which frame they take effect. MakeHost gives an object that has been through one
// frame; FramesUntil, Step or Run then move the clock, so no test waits for real time to pass.
// Routines report through references to locals of the test, which must stay alive while frames
// run.
constexpr float kFrame = 1.0f / 60.0f;

class Host : public Component {};

class SchedulingTest : public ::testing::Test {
protected:
    Host& MakeHost()
    {
        Host& h = m_Scene.CreateObject("host").AddComponent<Host>();
        // This steps the shared scene, so a wait already started on another host would lose a
        // frame here. Tests with two hosts make both before starting routines.
        m_Scene.Step(kFrame);
        return h;
    }
    // Frames stepped until the flag is set; -1 if it never is within the limit.
    int FramesUntil(const bool& i_Flag, int i_Limit = 1000)
    {
        // Counts from 1, so a flag set during the first step gives 1.
        for (int i = 1; i <= i_Limit; ++i) {
            m_Scene.Step(kFrame);
            if (i_Flag) return i;
        }
        return -1;
    }
    Scene m_Scene;
};

Routine WaitThenSet(float i_Seconds, bool& o_Done)
{
    co_await WaitForSeconds(i_Seconds);
    o_Done = true;
}

Routine RealtimeThenSet(float i_Seconds, bool& o_Done)
{
    co_await WaitForSecondsRealtime(i_Seconds);
    o_Done = true;
}

Routine Child(std::vector<int>& o_Trace)
{
    o_Trace.push_back(2);
    co_await NextFrame();
    o_Trace.push_back(3);
}

Routine Parent(std::vector<int>& o_Trace)
{
    o_Trace.push_back(1);
    // The caller is held until the child has ended, so 4 cannot come before 3.
    co_await Child(o_Trace);
    o_Trace.push_back(4);
}
} // namespace

TEST_F(SchedulingTest, WaitForSecondsResumesOnFirstFrameAtOrPastTheTime)
{
    struct Case {
        float Seconds;
        int Frames;
    };
    // At 1/60 s a frame, 0.02 s lies between frame 1 (0.0167 s) and frame 2 (0.0333 s), so the
    // wait ends on 2. A wait of 0 still takes one frame.
    for (const Case c : {Case{1.0f, 60}, Case{0.5f, 30}, Case{0.0f, 1}, Case{0.02f, 2}}) {
        Host& host = MakeHost();
        bool done = false;
        host.StartRoutine(WaitThenSet(c.Seconds, done));
        EXPECT_FALSE(done);
        EXPECT_EQ(FramesUntil(done), c.Frames) << c.Seconds << " s";
    }
}

TEST_F(SchedulingTest, TimeScaleZeroHoldsGameTimeButNotRealTime)
{
    Host& host = MakeHost();
    bool game = false, real = false;
    host.StartRoutine(WaitThenSet(0.5f, game));
    host.StartRoutine(RealtimeThenSet(0.5f, real));
    bool fired = false;
    host.Invoke("Later", 0.5f, [&] { fired = true; });
    m_Scene.Clock().SetTimeScale(0.0f);
    // 120 frames are 2 s of real time, well past the half second, yet add nothing to game time at
    // scale 0.
    m_Scene.Run(120);
    EXPECT_FALSE(game);
    EXPECT_FALSE(fired);
    EXPECT_TRUE(real);
    m_Scene.Clock().SetTimeScale(2.0f);
    // At scale 2 a frame adds 1/30 s of game time, so 15 frames make up the 0.5 s.
    m_Scene.Run(15);
    EXPECT_TRUE(game);
    EXPECT_TRUE(fired);
}

TEST_F(SchedulingTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn)
{
    Host& host = MakeHost();
    std::vector<int> trace;
    host.StartRoutine(Parent(trace));
    // StartRoutine runs up to the first wait before it returns, and here that wait is inside the
    // child.
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
    m_Scene.Step(kFrame);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(SchedulingTest, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed)
{
    Host& a = MakeHost();
    Host& b = MakeHost();
    bool aDone = false, bDone = false;
    a.StartRoutine(WaitThenSet(0.1f, aDone));
    b.StartRoutine(WaitThenSet(0.1f, bDone));
    a.GetGameObject().SetActive(false);
    m_Scene.Destroy(b.GetGameObject());
    // 30 frames are 0.5 s, five times the wait, so a routine still running would have set its
    // flag.
    m_Scene.Run(30);
    EXPECT_FALSE(aDone);
    EXPECT_FALSE(bDone);
    EXPECT_EQ(m_Scene.GetScheduler().RoutineCount(), 0u);
    // A routine cannot start on an inactive object.
    EXPECT_EQ(a.StartRoutine(WaitThenSet(0.1f, aDone)), 0u);
}

TEST_F(SchedulingTest, StopRoutineFromInsideAnotherRoutineIsSafe)
{
    Host& host = MakeHost();
    bool victimDone = false;
    const RoutineId victim = host.StartRoutine(WaitThenSet(0.2f, victimDone));
    auto killer = [](Handle<Host> i_Host, RoutineId i_Victim) -> Routine {
        co_await WaitForSeconds(0.1f);
        i_Host->StopRoutine(i_Victim);
        i_Host->StopAllRoutines(); // including itself
        co_await NextFrame();
        ADD_FAILURE() << "a stopped routine must not resume";
    };
    host.StartRoutine(killer(host.GetHandle<Host>(), victim));
    m_Scene.Run(30);
    EXPECT_FALSE(victimDone);
}

TEST_F(SchedulingTest, WaitUntilAndEndOfFrame)
{
    Host& host = MakeHost();
    bool gate = false, passed = false;
    // The routine takes what it needs as parameters, which are kept in its own frame. Captures
    // would belong to the temporary lambda, which is gone after this statement.
    host.StartRoutine([](bool& i_Gate, bool& o_Passed) -> Routine {
        co_await WaitUntil([&] { return i_Gate; });
        o_Passed = true;
    }(gate, passed));
    m_Scene.Run(5);
    EXPECT_FALSE(passed);
    gate = true;
    m_Scene.Step(kFrame);
    EXPECT_TRUE(passed);

    std::int64_t frameAtEnd = -1;
    host.StartRoutine([](Scene& i_Scene, std::int64_t& o_Frame) -> Routine {
        co_await WaitForEndOfFrame();
        o_Frame = i_Scene.Clock().FrameCount();
    }(m_Scene, frameAtEnd));
    // Read before the step. The routine must see the same number, so the count may only go up
    // after the end-of-frame waits have resumed.
    const std::int64_t frame = m_Scene.Clock().FrameCount();
    m_Scene.Step(kFrame);
    EXPECT_EQ(frameAtEnd, frame) << "resumed at the end of the same frame";
}

namespace {
// One step of a routine's script: what it waits for next.
enum class Step { Seconds0, Realtime0, Next, Until, ChildNext, EndOfFrame, EndOfFrameUntil };
struct Wait {
    Step Kind;
    int Frame = 0; // for the conditions: the step count they wait for
};

Routine ChildWaitsAFrame()
{
    co_await NextFrame();
}

// Logs "<step>:<name>" after each wait, reading the step count the test keeps.
Routine Scripted(std::string i_Name, std::vector<Wait> i_Script, const int& i_Step, std::vector<std::string>& o_Log)
{
    for (const Wait& w : i_Script) {
        switch (w.Kind) {
        case Step::Seconds0: co_await WaitForSeconds(0.0f); break;
        case Step::Realtime0: co_await WaitForSecondsRealtime(0.0f); break;
        case Step::Next: co_await NextFrame(); break;
        case Step::Until: co_await WaitUntil([&i_Step, f = w.Frame] { return i_Step >= f; }); break;
        case Step::ChildNext: co_await ChildWaitsAFrame(); break;
        case Step::EndOfFrame: co_await WaitForEndOfFrame(); break;
        case Step::EndOfFrameUntil:
            co_await WaitForEndOfFrameUntil([&i_Step, f = w.Frame] { return i_Step >= f; });
            break;
        }
        o_Log.push_back(std::to_string(i_Step) + ":" + i_Name);
    }
}
} // namespace

// Routines due in the same pass resume in the order they were started, whatever each one
// waits for, and each wake-up follows the wait the routine set last (a time, a frame, a
// condition, a child's wait, the end of the frame).
TEST_F(SchedulingTest, RoutinesDueTogetherResumeInStartOrderAsTheirWaitsChange)
{
    Host& host = MakeHost();
    int step = 0;
    std::vector<std::string> log;
    host.StartRoutine(Scripted("A", {{Step::Seconds0}, {Step::Until, 3}, {Step::Next}}, step, log));
    host.StartRoutine(Scripted("B", {{Step::Until, 1}, {Step::Next}, {Step::Next}, {Step::Realtime0}}, step, log));
    host.StartRoutine(Scripted("C", {{Step::ChildNext}, {Step::Until, 3}, {Step::Seconds0}}, step, log));
    host.StartRoutine(Scripted("D", {{Step::EndOfFrame}, {Step::Until, 2}, {Step::EndOfFrameUntil, 3}}, step, log));
    for (step = 1; step <= 5; ++step) m_Scene.Step(kFrame);
    const std::vector<std::string> expected{"1:A", "1:B", "1:C", "1:D", //
                                            "2:B", "2:D",               //
                                            "3:A", "3:B", "3:C", "3:D", //
                                            "4:A", "4:B", "4:C"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(m_Scene.GetScheduler().RoutineCount(), 0u);
}

TEST_F(SchedulingTest, DelayedCallsCancelByNameAndRepeat)
{
    Host& host = MakeHost();
    int once = 0, other = 0, repeats = 0;
    host.Invoke("Spawn", 0.5f, [&] { ++once; });
    host.Invoke("Other", 0.5f, [&] { ++other; });
    // The first number is the delay before the first call, the second the gap between calls.
    host.InvokeRepeating("Tick", 0.1f, 0.25f, [&] { ++repeats; });
    EXPECT_TRUE(host.IsInvoking("Spawn"));
    host.CancelInvoke("Spawn");
    EXPECT_FALSE(host.IsInvoking("Spawn"));
    m_Scene.Run(60); // one second: ticks at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(once, 0);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(repeats, 4);
    host.CancelInvoke();
    m_Scene.Run(60);
    EXPECT_EQ(repeats, 4);
}

// Calls due in one frame run in the order they were made; one made by a call waits for
// the next frame. A repeating call that makes many others (the list grows under it) still
// runs on, with its own state kept from one run to the next.
TEST_F(SchedulingTest, DelayedCallsDueTogetherRunInOrderAndSurviveTheListGrowing)
{
    Host& host = MakeHost();
    std::vector<std::string> log;
    for (const char* name : {"a", "b", "c"}) host.Invoke(name, 0.1f, [&log, name] { log.push_back(name); });
    host.InvokeRepeating("grow", 0.1f, 0.1f, [&host, &log, runs = 0]() mutable {
        log.push_back("grow" + std::to_string(++runs));
        for (int i = 0; i < 40; ++i) host.Invoke("filler", 100.0f, [] {});
        host.Invoke("late", 0.0f, [&log] { log.push_back("late"); });
    });
    host.Invoke("d", 0.1f, [&log] { log.push_back("d"); });
    m_Scene.Run(6); // 0.1 s: everything made above is due in the same frame
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "grow1", "d"}));
    m_Scene.Step(kFrame);
    EXPECT_EQ(log.back(), "late") << "made by a call: the next frame";
    m_Scene.Run(6);
    EXPECT_EQ(std::count(log.begin(), log.end(), "grow2"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late"), 2);
}

TEST_F(SchedulingTest, DelayedCallsGoOnWhileInactiveAndEndWithTheObject)
{
    Host& host = MakeHost();
    int calls = 0;
    host.Invoke("A", 0.1f, [&] { ++calls; });
    host.GetGameObject().SetActive(false);
    // Ten frames are about 0.167 s, past the 0.1 s delay. Deactivation stops routines but not
    // delayed calls.
    m_Scene.Run(10);
    EXPECT_EQ(calls, 1);
    host.GetGameObject().SetActive(true);
    host.InvokeRepeating("B", 0.0f, 0.05f, [&] { ++calls; });
    // The object goes only at the end of the next frame, which leaves room for the first call, due
    // at once.
    m_Scene.Destroy(host.GetGameObject());
    m_Scene.Run(30);
    EXPECT_EQ(calls, 2) << "the repeating call ran once in the destroy frame, then ended";
}

TEST_F(SchedulingTest, RepeatingCallWithNonPositiveRateIsRefused)
{
    Host& host = MakeHost();
    int calls = 0;
    // With a gap of 0 the next call would never lie later than the last, so not even the first one
    // is made.
    host.InvokeRepeating("Bad", 0.0f, 0.0f, [&] { ++calls; });
    m_Scene.Run(10);
    EXPECT_EQ(calls, 0);
}

TEST_F(SchedulingTest, PhysicsStepRunsEveryFiftiethOfASecondOfScaledTime)
{
    class Counter : public Component {
    public:
        int Steps = 0;

    protected:
        void FixedUpdate() override { ++Steps; }
    };
    Counter& c = m_Scene.CreateObject("c").AddComponent<Counter>();
    m_Scene.Run(60); // one second
    // One second holds 50 steps of 0.02 s. A frame is shorter than a step, so some of the 60
    // frames run none.
    EXPECT_EQ(c.Steps, 50);
    m_Scene.Clock().SetTimeScale(0.5f);
    m_Scene.Run(60);
    // At half speed the second is worth 0.5 s, which adds 25 steps to the 50.
    EXPECT_EQ(c.Steps, 75);
    m_Scene.Clock().SetTimeScale(0.0f);
    m_Scene.Run(60);
    EXPECT_EQ(c.Steps, 75);
}

TEST_F(SchedulingTest, IdOfAnEndedRoutineStopsNothingElse)
{
    Host& host = MakeHost();
    bool first = false, second = false;
    const RoutineId ended = host.StartRoutine(WaitThenSet(0.0f, first));
    m_Scene.Run(2); // ended and released: its slot is free for the next one
    ASSERT_TRUE(first);
    const RoutineId next = host.StartRoutine(WaitThenSet(0.1f, second));
    EXPECT_NE(next, ended);
    host.StopRoutine(ended);
    EXPECT_GT(FramesUntil(second), 0);
}

TEST_F(SchedulingTest, EndOfFrameWaitsAreKeptTrackOfAcrossFramesAndStops)
{
    Host& host = MakeHost();
    std::vector<std::int64_t> ends;
    // Waits for the end of three frames in a row, with a next-frame wait between the
    // second and third: the pass must see the wait come back after a frame without one.
    host.StartRoutine([](Scene& i_Scene, std::vector<std::int64_t>& o_Ends) -> Routine {
        co_await WaitForEndOfFrame();
        o_Ends.push_back(i_Scene.Clock().FrameCount());
        co_await WaitForEndOfFrame();
        o_Ends.push_back(i_Scene.Clock().FrameCount());
        co_await NextFrame();
        co_await NextFrame();
        co_await WaitForEndOfFrame();
        o_Ends.push_back(i_Scene.Clock().FrameCount());
    }(m_Scene, ends));
    const std::int64_t start = m_Scene.Clock().FrameCount();
    m_Scene.Run(6);
    EXPECT_EQ(ends, (std::vector<std::int64_t>{start, start + 1, start + 3}));

    // A routine stopped while it waits for the end of the frame never resumes, and one
    // that waits again afterwards is still resumed.
    bool stoppedRan = false, laterRan = false;
    const std::uint64_t stopped = host.StartRoutine([](bool& o_Ran) -> Routine {
        co_await WaitForEndOfFrame();
        o_Ran = true;
    }(stoppedRan));
    host.StopRoutine(stopped);
    m_Scene.Step(kFrame);
    EXPECT_FALSE(stoppedRan);
    host.StartRoutine([](bool& o_Ran) -> Routine {
        co_await WaitForEndOfFrame();
        o_Ran = true;
    }(laterRan));
    m_Scene.Step(kFrame);
    EXPECT_TRUE(laterRan);
    EXPECT_EQ(m_Scene.GetScheduler().RoutineCount(), 0u);
}

// Waiting for the end of the frame until a condition holds is the loop it stands for:
// the condition read at the routine's turn in each end-of-frame pass, so a routine
// earlier in the pass that makes it true is seen in the same pass.
TEST_F(SchedulingTest, EndOfFrameWaitUntilAConditionIsTheLoopItStandsFor)
{
    struct Case {
        const char* Name;
        bool UseWait; // else the loop
    };
    for (const Case c : {Case{"loop", false}, Case{"wait", true}}) {
        Scene scene;
        Host& host = scene.CreateObject("host").AddComponent<Host>();
        scene.Step(kFrame);
        int frameTrue = 3, reads = 0;
        bool flag = false;
        std::vector<std::string> trace;
        auto frame = [&] { return static_cast<int>(scene.Clock().FrameCount()); };
        // First in the pass: sets the flag at the end of the chosen frame.
        host.StartRoutine([](Scene& i_Scene, int& i_At, bool& o_Flag, std::vector<std::string>& o_Trace) -> Routine {
            for (;;) {
                co_await WaitForEndOfFrame();
                if (static_cast<int>(i_Scene.Clock().FrameCount()) == i_At) {
                    o_Flag = true;
                    o_Trace.push_back("set " + std::to_string(i_At));
                }
            }
        }(scene, frameTrue, flag, trace));
        auto watched = [&] {
            ++reads;
            return flag;
        };
        if (c.UseWait) {
            host.StartRoutine([](std::function<bool()> i_Ready, std::function<int()> i_Frame,
                                 std::vector<std::string>& o_Trace) -> Routine {
                co_await WaitForEndOfFrameUntil(i_Ready);
                o_Trace.push_back("seen " + std::to_string(i_Frame()));
            }(watched, frame, trace));
        } else {
            host.StartRoutine([](std::function<bool()> i_Ready, std::function<int()> i_Frame,
                                 std::vector<std::string>& o_Trace) -> Routine {
                do co_await WaitForEndOfFrame();
                while (!i_Ready());
                o_Trace.push_back("seen " + std::to_string(i_Frame()));
            }(watched, frame, trace));
        }
        const int start = frame();
        frameTrue = start + 2;
        scene.Run(5);
        EXPECT_EQ(trace, (std::vector<std::string>{"set " + std::to_string(start + 2), "seen " + std::to_string(start + 2)}))
            << c.Name;
        EXPECT_EQ(reads, 3) << c.Name << ": read once at the end of each frame until it held";
        EXPECT_EQ(scene.GetScheduler().RoutineCount(), 1u) << c.Name << ": the waiter finished";
    }

    // A waiter whose owner goes before the condition holds never reads it again.
    Host& host = MakeHost();
    int reads = 0;
    host.StartRoutine([](int& o_Reads) -> Routine {
        co_await WaitForEndOfFrameUntil([&o_Reads] { return ++o_Reads > 100; });
    }(reads));
    m_Scene.Run(3);
    EXPECT_EQ(reads, 3);
    // The object goes at the end of the frame it is destroyed in.
    m_Scene.Destroy(host.GetGameObject());
    m_Scene.Run(1);
    const int atDestroy = reads;
    EXPECT_LE(atDestroy, 4);
    m_Scene.Run(3);
    EXPECT_EQ(reads, atDestroy);
}

TEST_F(SchedulingTest, IsInvokingAnswersPerOwnerAsCallsRunAndEnd)
{
    Host& host = MakeHost();
    Host& other = MakeHost();
    host.Invoke("Open", 0.1f, [] {});
    EXPECT_TRUE(host.IsInvoking("Open"));
    EXPECT_FALSE(other.IsInvoking("Open")) << "same name, another owner";
    other.InvokeRepeating("Open", 0.0f, 0.1f, [] {});
    m_Scene.Run(12); // the single call ran; the repeating one goes on
    EXPECT_FALSE(host.IsInvoking("Open"));
    EXPECT_TRUE(other.IsInvoking("Open"));
    host.Invoke("Open", 1.0f, [] {});
    EXPECT_TRUE(host.IsInvoking("Open")) << "asked for again after the first ran";
    other.CancelInvoke();
    m_Scene.Step(kFrame);
    EXPECT_FALSE(other.IsInvoking("Open"));
    EXPECT_TRUE(host.IsInvoking("Open"));
}
