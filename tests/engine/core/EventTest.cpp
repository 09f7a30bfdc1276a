// Process-wide events changed while they are raised, and owners that go away.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

// The first handler changes the event from inside its own call, so the test fixes what a raise in
// progress does with handlers removed or added meanwhile.
TEST(Event, HandlersRunInOrderAndSurviveChangesDuringRaise)
{
    const auto owner = std::make_shared<LifeToken>();
    Event<int> e;
    std::vector<int> calls;
    // Captured by reference, because the first handler is subscribed before this id exists and
    // reads it only when raised.
    SubscriptionId second = 0;
    e.Subscribe(owner, [&](int v) {
        calls.push_back(1 * v);
        e.Unsubscribe(second);                                    // removed: not called in this raise
        e.Subscribe(owner, [&](int w) { calls.push_back(9 * w); }); // added: called from the next raise
    });
    second = e.Subscribe(owner, [&](int v) { calls.push_back(2 * v); });
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    e.Raise(1);
    // The first handler gives 1 and the one added in the first raise gives 9. The copy added
    // during this raise has to wait, or a second 9 would follow.
    EXPECT_EQ(calls, (std::vector<int>{1, 9}));
}

TEST(Event, HandlerThatUnsubscribesItselfRunsOnce)
{
    const auto owner = std::make_shared<LifeToken>();
    Event<> e;
    int runs = 0;
    SubscriptionId self = 0;
    // The handler reads self by reference, since the id is known only once Subscribe has returned.
    self = e.Subscribe(owner, [&] {
        ++runs;
        e.Unsubscribe(self);
    });
    e.Raise();
    e.Raise();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(e.HandlerCount(), 0u);
}

TEST(Event, OwnedHandlerEndsWithItsComponent)
{
    static Event<> s_Event; // process-wide, as game events are
    const auto outlivesTheWorld = std::make_shared<LifeToken>();
    int runs = 0;
    {
        Scene scene;
        class Listener : public Component {};
        GameObject& obj = scene.CreateObject("listener");
        Listener& l = obj.AddComponent<Listener>();
        s_Event.Subscribe(l.Life(), [&] { ++runs; });
        s_Event.Raise();
        scene.Destroy(obj);
        scene.Step(0.016f);
        s_Event.Raise();
        EXPECT_EQ(runs, 1);
        // This owner is still alive after the block, so only the scene's teardown can remove the
        // handler. Had it stayed, the last raise would make runs 2.
        s_Event.Subscribe(outlivesTheWorld, [&] { ++runs; });
    }
    // Tearing the world down clears every event.
    s_Event.Raise();
    EXPECT_EQ(runs, 1);
}

TEST(Event, RaisingWithNoHandlersIsSafe)
{
    Event<int, float> e;
    e.Raise(1, 2.0f);
    e.Clear();
    e.Raise(1, 2.0f);
    EXPECT_EQ(e.HandlerCount(), 0u);
}
