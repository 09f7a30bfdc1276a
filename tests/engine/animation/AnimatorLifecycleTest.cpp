// Animators in a living scene: enabling, pooling, listeners on the object, and hooks
// that change the scene while the animators are being stepped.
#include "AnimationTestSupport.h"

#include "engine/animation/AnimatorSystem.h"

#include <memory>
#include <string>

using namespace Engine;

namespace {

const char* const EventfulWalker = R"({
  "parameters": [ { "name": "Go", "type": "trigger" }, { "name": "Carry", "type": "bool" } ],
  "states": [
    { "name": "Idle", "length": 1, "loop": true },
    { "name": "Walk", "length": 1, "loop": true, "events": [ { "name": "Step", "time": 0.05 } ] }
  ],
  "transitions": [
    { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "Go", "mode": "trigger" } ] }
  ]
})";

// Hears the animation events of the animator on its own object.
class StepListener : public Component {
public:
    explicit StepListener(std::shared_ptr<int> i_Heard) : m_Heard(std::move(i_Heard)) {}

protected:
    // The Animator must already be on the object when this component is added. Subscribing with
    // Life() ties the handler to this component, so it is dropped when the component is destroyed.
    void Awake() override
    {
        GetComponent<Animator>()->AnimationEvents().Subscribe(Life(), [this](const AnimationEvent& i_Event) {
            if (i_Event.Name == "Step") ++*m_Heard;
        });
    }

private:
    // Shared with the test, which reads the count after this component is gone.
    std::shared_ptr<int> m_Heard;
};

} // namespace

TEST_F(AnimationTest, DeactivatingTheObjectStartsItOverWhileDisablingTheComponentOnlyPauses)
{
    Animator& a = Make(EventfulWalker);
    int idleEntries = 0;
    a.AddStateEnterCallback("Idle", [&idleEntries](Animator&) { ++idleEntries; });
    a.SetBool("Carry", true);
    a.SetTrigger("Go");
    Frames(3);
    ASSERT_EQ(a.CurrentStateName(), "Walk");
    EXPECT_NEAR(a.NormalizedTime(), 0.3, 1e-5);

    a.SetEnabled(false);
    Frames(5);
    EXPECT_NEAR(a.NormalizedTime(), 0.3, 1e-5);
    a.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Walk");
    EXPECT_NEAR(a.NormalizedTime(), 0.4, 1e-5);

    // Back to the pool and out again, as a customer is: a fresh animator.
    a.GetGameObject().SetActive(false);
    Frames(2);
    a.GetGameObject().SetActive(true);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_FALSE(a.GetBool("Carry"));
    EXPECT_EQ(idleEntries, 1);
    Frames(1);
    EXPECT_EQ(idleEntries, 2) << "the default state is entered again";
    a.SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Walk");

    a.SetKeepStateOnDisable(true);
    a.GetGameObject().SetActive(false);
    a.GetGameObject().SetActive(true);
    EXPECT_EQ(a.CurrentStateName(), "Walk");
}

TEST_F(AnimationTest, ComponentsOnTheObjectHearEventsUntilTheyAreDestroyed)
{
    Animator& a = Make(EventfulWalker);
    auto heard = std::make_shared<int>(0);
    StepListener& listener = a.GetGameObject().AddComponent<StepListener>(heard);
    a.Play("Walk");
    Frames(15);
    EXPECT_EQ(*heard, 2);
    m_Scene.Destroy(listener); // gone at the end of the next frame
    Frames(20);
    EXPECT_EQ(*heard, 2);
    EXPECT_EQ(a.AnimationEvents().HandlerCount(), 0u);
}

TEST_F(AnimationTest, SystemStepsEnabledAnimatorsOnly)
{
    Animator& a = Make(EventfulWalker, "a");
    Animator& b = Make(EventfulWalker, "b");
    Make(EventfulWalker, "c");
    AnimatorSystem& system = m_Scene.System<AnimatorSystem>();
    EXPECT_EQ(system.Count(), 3u);
    b.SetEnabled(false);
    a.GetGameObject().SetActive(false);
    EXPECT_EQ(system.Count(), 1u);
    m_Scene.Destroy(b.GetGameObject());
    Frames(1);
    EXPECT_EQ(system.Count(), 1u);
    a.GetGameObject().SetActive(true);
    EXPECT_EQ(system.Count(), 2u);
}

TEST_F(AnimationTest, ListenersMayDeactivateAnimatorsAndSwapControllersWhileAnimatorsStep)
{
    Animator& first = Make(EventfulWalker, "first");
    Animator& second = Make(EventfulWalker, "second");
    Animator& third = Make(EventfulWalker, "third");
    const auto other = AnimatorController::FromJsonText(R"({ "states": [ { "name": "Other", "loop": true } ] })");
    first.Play("Walk");
    second.Play("Walk");
    third.Play("Walk");
    int calls = 0;
    first.AnimationEvents().Subscribe(m_Scene.Life(), [&](const AnimationEvent&) {
        ++calls;
        third.GetGameObject().SetActive(false); // later in the list: not stepped this frame
        first.SetController(other);             // the one being stepped: swapped after its step
        second.GetGameObject().SetActive(false);
        second.GetGameObject().SetActive(true); // left and joined again in the same step
    });
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(first.CurrentStateName(), "Other");
    EXPECT_EQ(third.CurrentStateName(), "Idle");
    EXPECT_EQ(m_Scene.System<AnimatorSystem>().Count(), 2u);
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second.CurrentStateName(), "Idle");
    EXPECT_NEAR(second.NormalizedTime(), 0.3, 1e-5);
}

TEST_F(AnimationTest, ListenerDeactivatingItsOwnObjectEndsTheStepCleanly)
{
    Animator& a = Make(R"({
      "states": [ { "name": "Once", "length": 1, "loop": true,
                    "events": [ { "name": "A", "time": 0.05 }, { "name": "B", "time": 0.06 } ] } ]
    })");
    Record(a);
    bool done = false;
    a.AnimationEvents().Subscribe(m_Scene.Life(), [&a, &done](const AnimationEvent& i_Event) {
        if (i_Event.Name != "A" || done) return;
        done = true;
        a.GetGameObject().SetActive(false);
    });
    Frames(1);
    ASSERT_EQ(m_Events.size(), 1u) << "B belongs to a state the animator has left";
    EXPECT_EQ(m_Events[0].second, "A");
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.0f);
    a.GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(m_Events.size(), 3u);
}

// The system keeps every animator's clip time in one array: leaving moves the last one
// into the gap, joining may move the whole array, and neither may lose or swap a time.
TEST_F(AnimationTest, EachAnimatorKeepsItsOwnClipTimeWhileOthersLeaveAndJoin)
{
    const char* const names[] = {"a", "b", "c", "d"};
    std::vector<Animator*> animators;
    for (std::size_t i = 0; i < 4; ++i) {
        animators.push_back(&Make(EventfulWalker, names[i]));
        animators.back()->Play("Idle", 0.1f * static_cast<float>(i + 1));
    }
    animators[3]->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    auto expectTimes = [&](const std::vector<double>& i_Times, const char* i_When) {
        for (std::size_t i = 0; i < animators.size(); ++i)
            EXPECT_NEAR(animators[i]->NormalizedTime(), i_Times[i], 1e-5) << names[i] << " " << i_When;
    };

    animators[0]->SetEnabled(false); // the last one moves into its place
    Frames(1);
    expectTimes({0.1, 0.3, 0.4, 0.5}, "after the first left");
    animators[0]->SetEnabled(true);
    animators[2]->GetGameObject().SetActive(false); // back to its default state
    m_Scene.Clock().SetTimeScale(0.0f);
    Frames(1);
    expectTimes({0.1, 0.3, 0.0, 0.6}, "frozen, the unscaled one going on");
    EXPECT_EQ(animators[3]->UpdateMode(), AnimatorUpdateMode::UnscaledTime);
    m_Scene.Clock().SetTimeScale(1.0f);

    // A listener that makes many animators mid-step moves the array under the stepping loop.
    Animator& walker = Make(EventfulWalker, "walker");
    walker.Play("Walk");
    int made = 0;
    walker.AnimationEvents().Subscribe(m_Scene.Life(), [&](const AnimationEvent&) {
        for (int i = 0; i < 64; ++i, ++made) Make(EventfulWalker, "joined");
    });
    Frames(1);
    EXPECT_EQ(made, 64);
    EXPECT_NEAR(walker.NormalizedTime(), 0.1, 1e-5);
    expectTimes({0.2, 0.4, 0.0, 0.7}, "after the array moved");
    Frames(1);
    EXPECT_NEAR(walker.NormalizedTime(), 0.2, 1e-5);
    EXPECT_EQ(m_Scene.System<AnimatorSystem>().Count(), 4u + 64u);
}
