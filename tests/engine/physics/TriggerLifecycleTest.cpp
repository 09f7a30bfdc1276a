// Exits on disable, deactivation and destruction; fresh enters after re-activation;
// hooks that switch colliders off while the world is sending hooks.
#include "PhysicsTestKit.h"

using namespace Engine;
using namespace PhysicsTest;

TEST(TriggerLifecycle, SwitchingEitherSideOffSendsExitAtOnceAndOnToEnterAgain)
{
    struct Case {
        const char* Name;
        bool MoverSide;   // the mover is switched off, else the trigger
        bool WholeObject; // the object is deactivated, else only its collider disabled
    };
    const Case cases[] = {
        {"trigger deactivated", false, true},
        {"trigger collider disabled", false, false},
        {"mover deactivated", true, true},
        {"mover collider disabled", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Scene scene;
        GameObject& trigger = MakeSphereTrigger(scene, glm::vec3(0.0f), 1.0f);
        GameObject& mover = MakeMover(scene, {0.5f, 0.0f, 0.0f});
        StepPhysics(scene);
        ASSERT_EQ(Recorder(mover).Enters, 1);

        GameObject& off = c.MoverSide ? mover : trigger;
        GameObject& on = c.MoverSide ? trigger : mover;
        auto switchTo = [&](bool i_On) {
            if (c.WholeObject) off.SetActive(i_On);
            else off.GetComponent<Collider>()->SetEnabled(i_On);
        };
        switchTo(false);
        // At once, before any further step: the side left standing is told.
        EXPECT_EQ(Recorder(on).Exits, 1);
        EXPECT_TRUE(Recorder(on).Inside.empty());
        // A deactivated object hears nothing; one whose collider alone was disabled does.
        EXPECT_EQ(Recorder(off).Exits, c.WholeObject ? 0 : 1);
        StepPhysics(scene, 5);
        EXPECT_EQ(Recorder(on).Exits, 1);
        EXPECT_EQ(Recorder(on).Enters, 1);

        switchTo(true);
        StepPhysics(scene);
        EXPECT_EQ(Recorder(on).Enters, 2);
        EXPECT_EQ(Recorder(on).Faults, 0);
        EXPECT_EQ(Recorder(off).Faults, 0);
    }
}

TEST(TriggerLifecycle, DestroyingEitherSideSendsExitToTheOtherAndForgetsIt)
{
    struct Case {
        const char* Name;
        bool MoverSide;
        std::function<void(Scene&, GameObject&)> Destroy;
    };
    const Case cases[] = {
        {"trigger destroyed", false, [](Scene& s, GameObject& o) { s.Destroy(o); }},
        {"trigger destroyed now", false, [](Scene& s, GameObject& o) { s.DestroyImmediate(o); }},
        {"trigger collider destroyed", false, [](Scene& s, GameObject& o) { s.Destroy(*o.GetComponent<Collider>()); }},
        {"mover destroyed", true, [](Scene& s, GameObject& o) { s.Destroy(o); }},
        {"mover destroyed now", true, [](Scene& s, GameObject& o) { s.DestroyImmediate(o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Scene scene;
        GameObject& trigger = MakeSphereTrigger(scene, glm::vec3(0.0f), 1.0f);
        GameObject& mover = MakeMover(scene, {0.5f, 0.0f, 0.0f});
        GameObject& other = MakeMover(scene, {10.0f, 0.0f, 0.0f}, 0.5f, "other mover");
        StepPhysics(scene);
        GameObject& survivor = c.MoverSide ? trigger : mover;
        ASSERT_EQ(Recorder(survivor).Enters, 1);

        c.Destroy(scene, c.MoverSide ? mover : trigger);
        StepPhysics(scene); // a deferred destroy happens at the end of this frame
        EXPECT_EQ(Recorder(survivor).Exits, 1);
        EXPECT_EQ(Recorder(survivor).Faults, 0);

        // A second mover walks across: it meets the trigger only if the trigger is left.
        for (int i = 0; i <= 30; ++i) {
            other.GetTransform().SetPosition({static_cast<float>(i) * 0.2f - 3.0f, 0.0f, 0.0f});
            StepPhysics(scene);
        }
        EXPECT_EQ(Recorder(other).Enters, c.MoverSide ? 1 : 0);
        EXPECT_EQ(Recorder(other).Exits, Recorder(other).Enters);
        EXPECT_EQ(Recorder(survivor).Faults, 0);
        EXPECT_EQ(scene.System<PhysicsWorld>().ColliderCount(), 2u);
    }
}

TEST(TriggerLifecycle, EnterHandlerThatSwitchesTheTriggerOffYieldsOneEnterAndOneExit)
{
    Scene scene;
    GameObject& trigger = MakeSphereTrigger(scene, glm::vec3(0.0f), 1.0f);
    GameObject& mover = MakeMover(scene, {5.0f, 0.0f, 0.0f});
    Recorder(mover).OnEnter = [&](Collider&) { trigger.SetActive(false); };
    mover.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    StepPhysics(scene);
    EXPECT_EQ(Recorder(mover).Enters, 1);
    EXPECT_EQ(Recorder(mover).Exits, 1);
    EXPECT_EQ(Recorder(mover).Faults, 0);
    // The trigger heard its enter first, then went inactive: an inactive object hears no
    // exit, its own disable hook is its cue.
    EXPECT_EQ(Recorder(trigger).Enters, 1);
    EXPECT_EQ(Recorder(trigger).Exits, 0);
}

TEST(TriggerLifecycle, EnterCutShortBeforeTheSecondSideHearsItSendsThatSideNothing)
{
    Scene scene;
    GameObject& trigger = MakeSphereTrigger(scene, glm::vec3(0.0f), 1.0f); // registered first: told first
    GameObject& mover = MakeMover(scene, {5.0f, 0.0f, 0.0f});
    Recorder(trigger).OnEnter = [&](Collider&) { mover.GetComponent<Collider>()->SetEnabled(false); };
    mover.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    StepPhysics(scene);
    EXPECT_EQ(Recorder(trigger).Enters, 1);
    EXPECT_EQ(Recorder(trigger).Exits, 1);
    // The mover's object stays active and listening, yet heard neither half.
    EXPECT_EQ(Recorder(mover).Enters, 0);
    EXPECT_EQ(Recorder(mover).Exits, 0);
    EXPECT_EQ(Recorder(mover).Faults, 0);
}

TEST(TriggerLifecycle, EnterHandlerThatDestroysTheTriggerNowIsSafe)
{
    Scene scene;
    GameObject& trigger = MakeSphereTrigger(scene, glm::vec3(0.0f), 1.0f);
    GameObject& mover = MakeMover(scene, {5.0f, 0.0f, 0.0f});
    Recorder(mover).OnEnter = [&](Collider& i_Other) { scene.DestroyImmediate(i_Other.GetGameObject()); };
    mover.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    (void)trigger;
    StepPhysics(scene, 3);
    EXPECT_EQ(Recorder(mover).Enters, 1);
    EXPECT_EQ(Recorder(mover).Exits, 1);
    EXPECT_EQ(Recorder(mover).Faults, 0);
    EXPECT_EQ(scene.System<PhysicsWorld>().ColliderCount(), 1u);
}

TEST(TriggerLifecycle, TriggerSwitchedOffByAnEarlierEnterOfTheSameStepIsNeverEntered)
{
    Scene scene;
    GameObject& first = MakeSphereTrigger(scene, glm::vec3(0.0f), 1.0f, "first");
    GameObject& second = MakeSphereTrigger(scene, {1.0f, 0.0f, 0.0f}, 1.0f, "second");
    GameObject& mover = MakeMover(scene, {20.0f, 0.0f, 0.0f});
    Recorder(first).OnEnter = [&](Collider&) { second.SetActive(false); };
    Recorder(second).OnEnter = [&](Collider&) { first.SetActive(false); };
    mover.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    StepPhysics(scene);
    // Whichever trigger is told first switches the other off before its enter is sent.
    const int entered = Recorder(first).Enters + Recorder(second).Enters;
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(Recorder(mover).Enters, 1);
    EXPECT_EQ(Recorder(mover).Exits, 0);
    EXPECT_EQ(Recorder(mover).Faults, 0);
    EXPECT_EQ(Recorder(mover).Inside.size(), 1u);
}

TEST(TriggerLifecycle, TearingTheSceneDownSendsNoHooks)
{
    Scene scene;
    GameObject& oldTrigger = MakeSphereTrigger(scene, glm::vec3(0.0f), 1.0f);
    GameObject& oldMover = MakeMover(scene, {0.5f, 0.0f, 0.0f});
    StepPhysics(scene);
    ASSERT_EQ(Recorder(oldMover).Enters, 1);
    int heard = 0;
    Recorder(oldMover).OnExit = [&](Collider&) { ++heard; };
    Recorder(oldTrigger).OnExit = [&](Collider&) { ++heard; };
    scene.Clear();
    EXPECT_EQ(heard, 0);
    // The world comes back empty and works for new objects.
    GameObject& trigger = MakeSphereTrigger(scene, glm::vec3(0.0f), 1.0f);
    MakeMover(scene, glm::vec3(0.0f));
    StepPhysics(scene);
    EXPECT_EQ(Recorder(trigger).Enters, 1);
    EXPECT_EQ(scene.System<PhysicsWorld>().ColliderCount(), 2u);
}
