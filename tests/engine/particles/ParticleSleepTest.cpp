// Piles at rest leave the per-frame loop, and come back exactly when a step would have
// changed them: a death due, a trigger collider within reach, or any change made to them.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace Engine;

namespace {

constexpr float k_Frame = 1.0f / 60.0f;

// Piles of two particles dropped onto the floor plane, 20 units apart along x, and a
// player collider far away from all of them.
class ParticleSleep : public ::testing::Test {
protected:
    ParticleSystem& MakePile(float i_X, float i_Lifetime = 1000.0f)
    {
        GameObject& pile = m_Scene.CreateObject("pile");
        pile.GetTransform().SetPosition({i_X, 0.2f, 0.0f});
        ParticleSystem& system = pile.AddComponent<ParticleSystem>();
        ParticleMainSettings main;
        main.StartLifetime = {i_Lifetime, i_Lifetime};
        main.StartSpeed = {0.0f, 0.0f};
        main.GravityModifier = 1.0f;
        main.Duration = 0.1f;
        EXPECT_TRUE(system.SetMain(main));
        EXPECT_TRUE(system.SetBursts({{0.0f, 2}}));
        ParticleCollisionSettings collision;
        collision.Enabled = true;
        collision.Bounce = 0.0f;
        collision.Dampen = 0.5f;
        EXPECT_TRUE(system.SetCollision(collision));
        system.AddCollisionPlane({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        system.AddTriggerCollider(m_Collider);
        system.SetTriggerEnabled(true);
        system.SetTriggerCallback([this, &system](ParticleSystem&, std::span<const std::size_t> i_Inside) {
            m_Caught.push_back({&system, i_Inside.size()});
            if (m_Then) m_Then(system);
        });
        return system;
    }
    // Steps until the piles have landed and fallen asleep (at most ten seconds).
    void Settle()
    {
        do {
            m_Scene.Step(k_Frame);
            ++m_Steps;
        } while (World().AwakeCount() > 0 && m_Steps < 600);
    }
    ParticleWorld& World() { return m_Scene.System<ParticleWorld>(); }

    struct Catch {
        ParticleSystem* System;
        std::size_t Count;
    };
    Scene m_Scene;
    GameObject& m_Player = m_Scene.CreateObject("player");
    SphereCollider& m_Collider = [this]() -> SphereCollider& {
        m_Player.GetTransform().SetPosition({-500.0f, 0.0f, 0.0f});
        return m_Player.AddComponent<SphereCollider>(0.5f);
    }();
    std::vector<Catch> m_Caught;
    std::function<void(ParticleSystem&)> m_Then;
    int m_Steps = 0;
};

} // namespace

TEST_F(ParticleSleep, RestingPilesSleepAndKeepTheirClockAndParticles)
{
    ParticleSystem& a = MakePile(0.0f);
    ParticleSystem& b = MakePile(20.0f);
    Settle();
    EXPECT_EQ(World().SystemCount(), 2u);
    EXPECT_EQ(World().AwakeCount(), 0u);
    EXPECT_LT(m_Steps, 60) << "two bills dropped 0.2 units lie still within a second";
    double expected = 0.0;
    for (int i = 0; i < m_Steps + 600; ++i) expected += static_cast<double>(k_Frame);
    for (int i = 0; i < 600; ++i) m_Scene.Step(k_Frame);
    EXPECT_EQ(a.SimulationTime(), expected) << "a sleeper's clock is the sum of the frames it slept through";
    EXPECT_EQ(b.SimulationTime(), expected);
    EXPECT_EQ(a.ParticleCount(), 2u);
    // Emitted at clock 0.
    EXPECT_FLOAT_EQ(a.RemainingLifetime(0), static_cast<float>(1000.0 - expected));
    EXPECT_TRUE(m_Caught.empty());
}

TEST_F(ParticleSleep, SleeperWakesForTheStepInWhichItsParticlesDie)
{
    // Emitted at clock 0, so due at 2 s: 119 frames of 1/60 s make 1.983 s, 120 make 2.0000001.
    ParticleSystem& pile = MakePile(0.0f, 2.0f);
    Settle();
    ASSERT_EQ(World().AwakeCount(), 0u);
    int steps = m_Steps;
    while (pile.ParticleCount() > 0 && steps < 1000) {
        m_Scene.Step(k_Frame);
        ++steps;
    }
    EXPECT_EQ(steps, 120) << "gone in the step whose clock first reaches the death time";
    EXPECT_FALSE(pile.IsPlaying());
    m_Scene.Step(k_Frame);
    EXPECT_EQ(World().AwakeCount(), 0u) << "an empty pile sleeps too";
}

TEST_F(ParticleSleep, ColliderComingWithinReachIsSeenInTheSameStep)
{
    ParticleSystem& near = MakePile(0.0f);
    ParticleSystem& far = MakePile(20.0f);
    Settle();
    ASSERT_EQ(World().AwakeCount(), 0u);
    m_Player.GetTransform().SetPosition(near.Particles()[0].Position);
    m_Scene.Step(k_Frame);
    ASSERT_EQ(m_Caught.size(), 1u);
    EXPECT_EQ(m_Caught[0].System, &near);
    EXPECT_EQ(m_Caught[0].Count, 2u);

    // Scaled triggers reach further: the far pile is 20 units away.
    m_Caught.clear();
    far.SetTriggerRadiusScale(45.0f);
    m_Scene.Step(k_Frame);
    ASSERT_EQ(m_Caught.size(), 2u);
    EXPECT_EQ(m_Caught[1].System, &far);
}

TEST_F(ParticleSleep, ColliderMovedByACallbackReachesSleepersLaterInTheSameStep)
{
    ParticleSystem& first = MakePile(0.0f);
    ParticleSystem& second = MakePile(20.0f);
    ParticleSystem& third = MakePile(40.0f);
    Settle();
    const glm::vec3 atSecond = second.Particles()[0].Position;
    const glm::vec3 atThird = third.Particles()[0].Position;
    m_Then = [&](ParticleSystem& i_System) {
        // Each catch carries the player on: first to second, second to third.
        if (&i_System == &first) m_Player.GetTransform().SetPosition(atSecond);
        if (&i_System == &second) m_Player.GetTransform().SetPosition(atThird);
    };
    m_Player.GetTransform().SetPosition(first.Particles()[0].Position);
    m_Scene.Step(k_Frame);
    ASSERT_EQ(m_Caught.size(), 3u);
    EXPECT_EQ(m_Caught[0].System, &first);
    EXPECT_EQ(m_Caught[1].System, &second);
    EXPECT_EQ(m_Caught[2].System, &third);
}

TEST_F(ParticleSleep, TriggerMovedByItsParentOrResizedReachesThePileAtOnce)
{
    // The collider's world shape is kept between frames: every way its world shape can
    // change without touching its own position must still be seen in the next step.
    GameObject& rig = m_Scene.CreateObject("rig");
    rig.GetTransform().SetPosition({-500.0f, 0.0f, 0.0f});
    m_Player.GetTransform().SetParent(&rig.GetTransform(), false);
    m_Player.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    ParticleSystem& pile = MakePile(0.0f);
    struct Case {
        const char* Name;
        std::function<void()> Change;
        std::function<void()> Undo;
    };
    const Case cases[] = {
        {"the parent carries the collider onto the pile",
         [&] { rig.GetTransform().SetPosition(pile.Particles()[0].Position); },
         [&] { rig.GetTransform().SetPosition({-500.0f, 0.0f, 0.0f}); }},
        {"the parent grows until the collider reaches the pile",
         [&] { rig.GetTransform().SetLocalScale(glm::vec3(1200.0f)); },
         [&] { rig.GetTransform().SetLocalScale(glm::vec3(1.0f)); }},
        {"the collider's radius grows over the pile", [&] { m_Collider.SetRadius(600.0f); },
         [&] { m_Collider.SetRadius(0.5f); }},
        {"the collider's centre moves onto the pile", [&] { m_Collider.SetCenter({500.0f, 0.0f, 0.0f}); },
         [&] { m_Collider.SetCenter({0.0f, 0.0f, 0.0f}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Settle();
        // Read while clean, so the shape is known before the change.
        m_Scene.Step(k_Frame);
        ASSERT_EQ(World().AwakeCount(), 0u);
        m_Caught.clear();
        c.Change();
        m_Scene.Step(k_Frame);
        ASSERT_EQ(m_Caught.size(), 1u);
        EXPECT_EQ(m_Caught[0].System, &pile);
        c.Undo();
        m_Caught.clear();
        m_Scene.Step(k_Frame);
        EXPECT_TRUE(m_Caught.empty()) << "back out of reach";
    }
}

TEST_F(ParticleSleep, CreepingColliderCatchesEachPileInTheStepItArrives)
{
    // Small steps keep the trigger near where it was last looked up, so the grid is not
    // searched again: the piles it creeps onto, and one that lands just ahead of it after
    // that look-up, must still be caught in the very step the trigger reaches them.
    const float radius = m_Collider.Radius();
    // Moves the trigger 0.05 a step from i_FromX; for each pile, the first step in which
    // a bill lies inside the trigger, and the first step in which the pile was caught.
    auto creep = [&](const std::vector<ParticleSystem*>& i_Piles, float i_FromX, int i_Steps) {
        std::vector<std::pair<int, int>> seen(i_Piles.size(), {-1, -1});
        const float y = i_Piles[0]->Particles()[0].Position.y;
        for (int step = 0; step < i_Steps; ++step) {
            const glm::vec3 centre(i_FromX + 0.05f * static_cast<float>(step), y, 0.0f);
            m_Player.GetTransform().SetPosition(centre);
            m_Caught.clear();
            m_Scene.Step(k_Frame);
            for (std::size_t i = 0; i < i_Piles.size(); ++i) {
                const bool inside = WorldShape::Sphere(centre, radius).Contains(i_Piles[i]->Particles()[0].Position);
                const bool caught = std::any_of(m_Caught.begin(), m_Caught.end(),
                                                [&](const Catch& c) { return c.System == i_Piles[i]; });
                if (inside && seen[i].first < 0) seen[i].first = step;
                if (caught && seen[i].second < 0) seen[i].second = step;
            }
        }
        for (std::size_t i = 0; i < i_Piles.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(seen[i].first, 0) << "the trigger passes over every pile";
            EXPECT_EQ(seen[i].second, seen[i].first);
        }
    };
    const std::vector<ParticleSystem*> piles{&MakePile(0.0f), &MakePile(0.7f), &MakePile(1.3f)};
    Settle();
    ASSERT_EQ(World().AwakeCount(), 0u);
    creep(piles, -0.6f, 60);

    // The trigger looks around once where it stands; then a pile lands 0.9 ahead of it.
    m_Player.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    m_Scene.Step(k_Frame);
    ParticleSystem& late = MakePile(10.9f);
    Settle();
    ASSERT_EQ(World().AwakeCount(), 0u);
    creep({&late}, 10.0f, 20);
}

TEST_F(ParticleSleep, PileWithinATriggersBoxButNotItsShapeStaysAwakeUntilItLeaves)
{
    ParticleSystem& pile = MakePile(0.0f);
    Settle();
    const glm::vec3 at = pile.Particles()[0].Position;
    // Within the sphere's bounding box, outside the sphere.
    m_Player.GetTransform().SetPosition(at + glm::vec3(0.45f, 0.0f, 0.45f));
    for (int i = 0; i < 5; ++i) {
        m_Scene.Step(k_Frame);
        EXPECT_EQ(World().AwakeCount(), 1u) << "it would only be woken again in the next step";
    }
    EXPECT_TRUE(m_Caught.empty());
    m_Player.GetTransform().SetPosition(at);
    m_Scene.Step(k_Frame);
    ASSERT_EQ(m_Caught.size(), 1u);
    m_Player.GetTransform().SetPosition({-500.0f, 0.0f, 0.0f});
    Settle();
    EXPECT_EQ(World().AwakeCount(), 0u) << "out of reach it sleeps again";
}

TEST_F(ParticleSleep, AnyChangeWakesASleeper)
{
    ParticleSystem& pile = MakePile(0.0f);
    struct Case {
        const char* Name;
        std::function<void()> Change;
        std::function<bool()> Seen;
    };
    const glm::vec3 rest = [&] {
        Settle();
        return pile.Particles()[0].Position;
    }();
    const Case cases[] = {
        {"a particle given a velocity moves", [&] { pile.SetParticleVelocity(0, {0.0f, 0.0f, 6.0f}); },
         [&] { return pile.Particles()[0].Position.z > rest.z; }},
        {"a killed particle is removed", [&] { pile.KillParticle(1); }, [&] { return pile.Particles().size() == 1; }},
        {"a new burst is emitted", [&] { pile.Emit(3); }, [&] { return pile.ParticleCount() == 4; }},
        {"a cleared pile empties", [&] { pile.Clear(); }, [&] { return pile.ParticleCount() == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Settle();
        ASSERT_EQ(World().AwakeCount(), 0u);
        c.Change();
        m_Scene.Step(k_Frame);
        EXPECT_TRUE(c.Seen());
    }
}

TEST_F(ParticleSleep, DisabledAndDestroyedSleepersLeaveTheWorld)
{
    ParticleSystem& a = MakePile(0.0f);
    ParticleSystem& b = MakePile(20.0f);
    Settle();
    a.SetEnabled(false);
    EXPECT_EQ(World().SystemCount(), 1u);
    m_Scene.Destroy(b.GetGameObject());
    m_Scene.Step(k_Frame);
    EXPECT_EQ(World().SystemCount(), 0u);
    a.SetEnabled(true);
    Settle();
    EXPECT_EQ(World().SystemCount(), 1u);
    EXPECT_EQ(a.ParticleCount(), 2u) << "enabled again, it bursts afresh";
}

TEST_F(ParticleSleep, APileWokenOverAndOverKeepsFewPendingDeaths)
{
    // Bills that live for hours, a pile woken a thousand times before any of them dies:
    // what waits for those deaths stays in proportion to the sleepers.
    ParticleSystem& pile = MakePile(0.0f, 100000.0f);
    MakePile(20.0f, 100000.0f);
    Settle();
    for (int i = 0; i < 1000; ++i) {
        pile.SetParticleVelocity(0, {0.0f, 0.0f, 0.0f});
        m_Scene.Step(k_Frame);
    }
    Settle();
    EXPECT_EQ(World().AwakeCount(), 0u);
    EXPECT_LE(World().PendingDeaths(), 2u * 2u + 64u);
    EXPECT_EQ(pile.ParticleCount(), 2u);
}
