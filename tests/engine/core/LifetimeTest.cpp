// What may outlive what: routines, handlers, delayed calls and tweens of destroyed
// components, and the current scene when scenes die out of order.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;

namespace {
constexpr float kStep = 1.0f / 60.0f;

class Target : public Component {
public:
    int Value = 0;
};

class PlainHost : public Component {};

Event<> s_Ping; // process-wide, as the game's events are

// Subscribes in its creation hook and never unsubscribes.
class Forgetful : public Component {
public:
    explicit Forgetful(int& o_Heard) : m_Heard(o_Heard) {}

protected:
    void Awake() override
    {
        s_Ping.Subscribe(Life(), [this] {
            ++Value;
            ++m_Heard;
        });
    }

private:
    int Value = 0; // touched by the handler: freed memory if it ran after the component died
    int& m_Heard;
};

// Reaches another component across a wait.
Routine Poke(Handle<Target> i_Target, bool& o_Resumed)
{
    co_await WaitForSeconds(0.5f);
    o_Resumed = true;
    if (Target* target = i_Target.Get()) target->Value = 7;
}

Routine SetAfter(float i_Seconds, bool& o_Done)
{
    co_await WaitForSeconds(i_Seconds);
    o_Done = true;
}

class Lifetime : public ::testing::Test {
protected:
    template <class T, class... A> T& Make(const char* i_Name, A&&... i_Args)
    {
        T& made = m_Scene.CreateObject(i_Name).AddComponent<T>(std::forward<A>(i_Args)...);
        m_Scene.Step(kStep);
        return made;
    }
    Scene m_Scene;
};
} // namespace

TEST_F(Lifetime, RoutineReachingADestroyedComponentFindsItsHandleEmpty)
{
    PlainHost& host = Make<PlainHost>("host");
    Target& target = Make<Target>("target");
    bool resumed = false;
    host.StartRoutine(Poke(target.GetHandle<Target>(), resumed));
    m_Scene.Destroy(target.GetGameObject());
    m_Scene.Run(60);
    EXPECT_TRUE(resumed);
}

TEST_F(Lifetime, RoutineWhoseOwnerIsDestroyedMidWaitNeverResumes)
{
    struct Case {
        const char* Name;
        bool WholeObject;
    };
    for (const Case c : {Case{"object destroyed", true}, Case{"component destroyed", false}}) {
        PlainHost& host = Make<PlainHost>("host");
        bool done = false;
        host.StartRoutine(SetAfter(0.25f, done));
        m_Scene.Run(5);
        if (c.WholeObject) m_Scene.Destroy(host.GetGameObject());
        else m_Scene.Destroy(host);
        m_Scene.Run(60);
        EXPECT_FALSE(done) << c.Name;
        EXPECT_EQ(m_Scene.GetScheduler().RoutineCount(), 0u) << c.Name;
    }
}

TEST_F(Lifetime, HandlerOfADestroyedComponentIsNeverCalled)
{
    int heard = 0;
    Forgetful& listener = Make<Forgetful>("listener", heard);
    s_Ping.Raise();
    EXPECT_EQ(heard, 1);
    m_Scene.Destroy(listener.GetGameObject());
    m_Scene.Step(kStep);
    s_Ping.Raise();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(s_Ping.HandlerCount(), 0u);
}

TEST_F(Lifetime, HandlerWithoutAnOwnerIsRefused)
{
    Event<int> e;
    int calls = 0;
    EXPECT_EQ(e.Subscribe(nullptr, [&](int) { ++calls; }), 0u);
    e.Raise(1);
    EXPECT_EQ(calls, 0);
}

TEST(CurrentScene, DestroyingScenesInAnyOrderLeavesALiveSceneOrNone)
{
    struct Case {
        const char* Name;
        bool OlderFirst;
    };
    for (const Case c : {Case{"older first", true}, Case{"newer first", false}}) {
        auto older = std::make_unique<Scene>(1);
        auto newer = std::make_unique<Scene>(2);
        EXPECT_EQ(&Scene::Current(), newer.get()) << c.Name;
        std::unique_ptr<Scene>& first = c.OlderFirst ? older : newer;
        std::unique_ptr<Scene>& second = c.OlderFirst ? newer : older;
        first.reset();
        ASSERT_TRUE(Scene::HasCurrent()) << c.Name;
        EXPECT_EQ(&Scene::Current(), second.get()) << c.Name;
        Scene::Current().Step(kStep); // reaches a live scene
        second.reset();
        EXPECT_FALSE(Scene::HasCurrent()) << c.Name;
    }
}

TEST(CurrentScene, RoutineWaitsOnItsOwnScenesClock)
{
    Scene a(1);
    PlainHost& host = a.CreateObject("host").AddComponent<PlainHost>();
    a.Run(600); // a is 10 s along
    Scene b(2); // current from here on, its clock at 0
    bool done = false;
    host.StartRoutine(SetAfter(5.0f, done));
    int frames = 0;
    while (!done && frames < 1000) {
        b.Step(kStep);
        a.Step(kStep);
        ++frames;
    }
    EXPECT_EQ(frames, 300); // 5 s of a's own time at 60 frames a second
}
