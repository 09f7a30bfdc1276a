// Sequences: placement of tweens and callbacks, their order, loops, nesting, completion.
#include "TweenFixture.h"

#include <string>

using namespace Engine;
using namespace TweenTest;

namespace {
// Steps a scene at 60 frames a second and checks where a sequence has put its children and in what
// order its callbacks fire. Callbacks made by Mark append to m_Log, and a test compares the whole
// log with an expected list, so order and step number are checked together. Positions are read
// after a known number of steps, mostly with linear easing, so that progress is elapsed time over
// duration. Steps turn into seconds by dividing by 60: step 90 is 1.5 s on the timeline.
class Sequences : public TweenFixture {
protected:
    // Records a callback with the number of the step (from 1) it ran in.
    std::function<void()> Mark(const std::string& i_Name)
    {
        // The name is captured by value because the function outlives the argument. During a step
        // FrameCount still holds the number of finished frames, hence the + 1: a callback in the
        // first step logs @1. One that fires between frames gets the number of the step to come.
        return [this, i_Name] { m_Log.push_back(i_Name + "@" + std::to_string(m_Scene.Clock().FrameCount() + 1)); };
    }
    TweenHandle Linear(TweenHandle i_Tween) { return i_Tween.SetEase(Ease::Linear); }
};
} // namespace

TEST_F(Sequences, CallbacksAndTweensRunInTimelineOrder)
{
    Transform& t = MakeObject();
    Tween::Sequence(m_Scene)
        .AppendCallback(Mark("a"))
        .Append(Linear(Tween::Move(t, glm::vec3(1, 0, 0), 1.0f)).OnStart(Mark("move.start")).OnComplete(Mark("move.complete")))
        .InsertCallback(0.25f, Mark("c"))
        .AppendInterval(0.5f)
        .AppendCallback(Mark("b"))
        .OnStart(Mark("seq.start"))
        .OnComplete(Mark("seq.complete"));
    Frames(120);
    // The move fills [0, 1] and the interval ends at 1.5, so b is due at step 90 and c, at 0.25 s,
    // at step 15. Order within a step counts too: the sequence's own start precedes its first
    // item, and its completion follows b, its last.
    const std::vector<std::string> expected{"seq.start@1",     "a@1",  "move.start@1",     "c@15",
                                            "move.complete@60", "b@90", "seq.complete@90"};
    EXPECT_EQ(m_Log, expected);
    EXPECT_EQ(t.Position(), glm::vec3(1, 0, 0));
}

TEST_F(Sequences, AppendJoinInsertAndPrependIntervalPlaceTweensOnTheTimeline)
{
    // A placement refers to the timeline as it stands at that call: Insert(0.5f) puts z at [0.5,
    // 1.5], and PrependInterval then shifts it with the rest to [1.0, 2.0]. Join starts its tween
    // together with the last appended one.
    Transform& t = MakeObject();
    Transform& z = MakeObject("z");
    // x over [0.5, 1.5], scale over [0.5, 1.0], y over [1.5, 2.5], z over [1.0, 2.0].
    SequenceHandle s = Tween::Sequence(m_Scene)
                           .Append(Linear(Tween::LocalMove(t, glm::vec3(1, 0, 0), 1.0f)))
                           .Join(Linear(Tween::Scale(t, 2.0f, 0.5f)))
                           .Append(Linear(Tween::LocalMove(t, glm::vec3(1, 1, 0), 1.0f)))
                           .Insert(0.5f, Linear(Tween::LocalMove(z, glm::vec3(0, 0, 1), 1.0f)))
                           .PrependInterval(0.5f);
    // Two appended seconds plus the prepended 0.5. The joined and inserted tweens end before the
    // last appended one, so they add nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    struct Sample {
        int Step;
        glm::vec3 Position;
        float Scale;
        float Z;
    };
    // At step 45 the timeline is at 0.75 s: x is 0.25 s into its move, and the scale is half way
    // from 1 to 2, so 1.5.
    const Sample samples[] = {
        {30, {0, 0, 0}, 1.0f, 0.0f},
        {45, {0.25f, 0, 0}, 1.5f, 0.0f},
        {60, {0.5f, 0, 0}, 2.0f, 0.0f},
        {90, {1, 0, 0}, 2.0f, 0.5f},
        {120, {1, 0.5f, 0}, 2.0f, 1.0f},
        {150, {1, 1, 0}, 2.0f, 1.0f},
    };
    int done = 0;
    for (const Sample& sample : samples) {
        // Samples hold absolute steps and must stay in rising order, because just the difference
        // is run: 30, then 15, then 15.
        Frames(sample.Step - done);
        done = sample.Step;
        SCOPED_TRACE(testing::Message() << "step " << sample.Step);
        EXPECT_NEAR(t.LocalPosition().x, sample.Position.x, 1e-3f);
        EXPECT_NEAR(t.LocalPosition().y, sample.Position.y, 1e-3f);
        EXPECT_NEAR(t.LocalScale().x, sample.Scale, 1e-3f);
        EXPECT_NEAR(z.LocalPosition().z, sample.Z, 1e-3f);
    }
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, LoopsReplayChildrenFromTheirStartAndCallbacksOnlyGoingForward)
{
    struct Case {
        LoopType Type;
        float XAtStep90;
        float XAtEnd;
        int StartCallbacks;
        int EndCallbacks;
        int ChildCompletions;
    };
    // Step 90 is half way through the second pass, so x is 5 on the way up with Restart and on the
    // way down with Yoyo. The backward pass fires neither the callbacks nor the child's
    // OnComplete, hence 1 instead of 2.
    const Case cases[] = {{LoopType::Restart, 5.0f, 10.0f, 2, 2, 2}, {LoopType::Yoyo, 5.0f, 0.0f, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type == LoopType::Yoyo ? "yoyo" : "restart");
        Transform& t = MakeObject();
        int startCallbacks = 0, endCallbacks = 0, childCompletions = 0, completions = 0;
        Tween::Sequence(m_Scene)
            .AppendCallback([&] { ++startCallbacks; })
            .Append(Linear(Tween::Move(t, glm::vec3(10, 0, 0), 1.0f)).OnComplete([&] { ++childCompletions; }))
            .AppendCallback([&] { ++endCallbacks; })
            .SetLoops(2, c.Type)
            .OnComplete([&] { ++completions; });
        Frames(90);
        EXPECT_NEAR(t.Position().x, c.XAtStep90, 1e-3f);
        Frames(29);
        // Two passes of 1 s end on step 120. Checking step 119 first pins the end to that step,
        // and OnComplete counts once for the sequence, not once per loop.
        EXPECT_EQ(completions, 0);
        Frame();
        EXPECT_EQ(completions, 1);
        EXPECT_NEAR(t.Position().x, c.XAtEnd, 1e-6f);
        EXPECT_EQ(startCallbacks, c.StartCallbacks);
        EXPECT_EQ(endCallbacks, c.EndCallbacks);
        EXPECT_EQ(childCompletions, c.ChildCompletions);
    }
}

TEST_F(Sequences, ChainedTweensOnOneTargetStartWhereThePreviousEndedAndRewindInOrder)
{
    struct Case {
        LoopType Type;
        glm::vec3 AtStep150; // half way into the second loop
        glm::vec3 AtEnd;
    };
    // Step 150 is 2.5 s. Restart is then 0.5 s into a new forward pass, with x half way to 2 and y
    // back at 0. Yoyo has run back from 2 s to 1.5 s, the middle of the second move.
    const Case cases[] = {{LoopType::Restart, {1, 0, 0}, {2, 4, 0}}, {LoopType::Yoyo, {2, 2, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type == LoopType::Yoyo ? "yoyo" : "restart");
        Transform& t = MakeObject();
        Tween::Sequence(m_Scene)
            .Append(Linear(Tween::Move(t, glm::vec3(2, 0, 0), 1.0f)))
            .Append(Linear(Tween::Move(t, glm::vec3(2, 4, 0), 1.0f)))
            .SetLoops(2, c.Type);
        Frames(90);
        // The second move takes its start when its turn comes. Had it kept the (0, 0, 0) of its
        // creation, x would be 1 here.
        EXPECT_NEAR(t.Position().x, 2.0f, 1e-3f);
        EXPECT_NEAR(t.Position().y, 2.0f, 1e-3f);
        Frames(60);
        EXPECT_NEAR(t.Position().x, c.AtStep150.x, 1e-3f);
        EXPECT_NEAR(t.Position().y, c.AtStep150.y, 1e-3f);
        // Yoyo has to undo the second move before the first, even within one step; the other way
        // round the object would be left at (2, 0, 0).
        m_Scene.Step(1.5f); // one long frame straight to the end
        EXPECT_EQ(t.Position(), c.AtEnd);
    }
}

TEST_F(Sequences, GotoSkipsTheCallbacksItJumpsOverAndPlaysOnFromThere)
{
    Transform& t = MakeObject();
    SequenceHandle s = Tween::Sequence(m_Scene)
                           .Append(Linear(Tween::Move(t, glm::vec3(1, 0, 0), 1.0f)).OnComplete(Mark("move")))
                           .AppendCallback(Mark("skipped"))
                           .Append(Linear(Tween::Scale(t, 3.0f, 1.0f)))
                           .AppendCallback(Mark("end"));
    // Takes effect without a step: 1.5 s is past the move and half way through the scale from 1 to
    // 3, so 2. The move's own OnComplete is passed over like the callback at 1 s.
    s.Goto(1.5f);
    EXPECT_EQ(t.Position(), glm::vec3(1, 0, 0));
    EXPECT_NEAR(t.LocalScale().x, 2.0f, 1e-4f);
    EXPECT_TRUE(m_Log.empty());
    // 0.5 s is left after the jump, which is 30 steps, and no step ran before it.
    Frames(30);
    const std::vector<std::string> expected{"end@30"};
    EXPECT_EQ(m_Log, expected);
}

TEST_F(Sequences, NestedSequencePlaysInsideItsParentAndRewindsWithIt)
{
    Transform& t = MakeObject();
    // The inner sequence takes 0.5 s as one item of its parent, whose pass lasts 1 s. Its callback
    // is therefore due at 0.5 s and 1.5 s, steps 30 and 90.
    SequenceHandle inner = Tween::Sequence(m_Scene)
                               .Append(Linear(Tween::LocalMove(t, glm::vec3(1, 0, 0), 0.5f)))
                               .AppendCallback(Mark("inner"));
    Tween::Sequence(m_Scene)
        .Append(inner)
        .Append(Linear(Tween::Scale(t, 3.0f, 0.5f)))
        .SetLoops(2)
        .OnComplete(Mark("outer"));
    Frames(45);
    EXPECT_NEAR(t.LocalScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(t.LocalPosition().x, 1.0f, 1e-6f);
    Frames(30); // second loop, half way through the inner move
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-3f);
    // The scale's turn in this pass has not come yet, but the new loop must already have put it
    // back to 1.
    EXPECT_NEAR(t.LocalScale().x, 1.0f, 1e-6f);
    Frames(60);
    const std::vector<std::string> expected{"inner@30", "inner@90", "outer@120"};
    EXPECT_EQ(m_Log, expected);
}

TEST_F(Sequences, CompleteRunsTheRestOfTheTimelineAtOnce)
{
    Transform& t = MakeObject();
    SequenceHandle s = Tween::Sequence(m_Scene)
                           .AppendCallback(Mark("a"))
                           .Append(Tween::Move(t, glm::vec3(3, 0, 0), 1.0f))
                           .AppendCallback(Mark("b"))
                           .Append(Tween::Scale(t, 2.0f, 1.0f))
                           .Append(Tween::DelayedCall(m_Scene, 0.5f, Mark("call")))
                           .OnComplete(Mark("done"));
    Frames(10);
    // Called after step 10, so what it fires is logged as step 11. Unlike Goto it runs the
    // callbacks still ahead, in timeline order and before OnComplete; a has run already and is not
    // repeated.
    s.Complete();
    const std::vector<std::string> expected{"a@1", "b@11", "call@11", "done@11"};
    EXPECT_EQ(m_Log, expected);
    EXPECT_EQ(t.Position(), glm::vec3(3, 0, 0));
    EXPECT_EQ(t.LocalScale(), glm::vec3(2.0f));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, DelayOfTheSequenceAndOfItsTweensShiftTheTimeline)
{
    Transform& t = MakeObject();
    Tween::Sequence(m_Scene)
        .Append(Linear(Tween::Move(t, glm::vec3(1, 0, 0), 0.5f)).SetDelay(0.25f))
        .AppendCallback(Mark("end"))
        .SetDelay(0.5f);
    // Both delays add up: 0.5 + 0.25 s puts the start of the move at step 45. The move's delay
    // also takes room in the sequence, so end is due at 0.75 + 0.5 = 1.25 s, step 75.
    Frames(45);
    EXPECT_NEAR(t.Position().x, 0.0f, 1e-5f);
    Frames(15);
    EXPECT_NEAR(t.Position().x, 0.5f, 1e-3f);
    Frames(30);
    const std::vector<std::string> expected{"end@75"};
    EXPECT_EQ(m_Log, expected);
}

TEST_F(Sequences, BadEditsAreRefusedAndChangeNothing)
{
    Transform& t = MakeObject();
    TweenHandle started = Tween::Move(t, glm::vec3(1, 0, 0), 1.0f);
    // One step makes the tween count as started, after which a sequence no longer takes it.
    Frame();
    TweenHandle owned = Tween::Scale(t, 2.0f, 1.0f);
    SequenceHandle first = Tween::Sequence(m_Scene).Append(owned);
    SequenceHandle second = Tween::Sequence(m_Scene)
                                .Append(started)                    // already playing
                                .Append(owned)                      // already in a sequence
                                .Append(TweenHandle())              // empty
                                .Append(Tween::DelayedCall(m_Scene, 1.0f, {})); // the one good edit
    // A sequence cannot hold itself, and an empty callback is refused too.
    second.Append(second).AppendCallback(nullptr);
    // The delayed call alone gives this 1 s; started or owned would have added a second each.
    EXPECT_FLOAT_EQ(second.Duration(), 1.0f);
    Frame();
    Transform& other = MakeObject("other");
    first.Append(Tween::Move(other, glm::vec3(5, 5, 5), 1.0f)); // started sequences keep their items
    EXPECT_FLOAT_EQ(first.Duration(), 1.0f);
    EXPECT_FALSE(started.IsNested());
    EXPECT_TRUE(owned.IsNested());
    // A refused tween goes on where it was: started gets 61 steps by itself and owned 60 inside
    // first, so both reach their ends.
    Frames(59);
    EXPECT_EQ(t.Position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(t.LocalScale(), glm::vec3(2.0f));
}
