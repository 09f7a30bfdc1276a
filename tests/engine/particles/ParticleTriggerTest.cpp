// The trigger module: which particles the callback sees, and what the callback may do
// to them and to the pile.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Engine;

namespace {

// Places particles near colliders and checks which of them a step hands to the trigger callback,
// and what that callback may do. In the fixture, SetUp emits four particles, moves them to known
// places and installs a callback that counts its calls, records positions and then runs m_Then,
// the hook for a test's own action. No collider is listed yet: a test adds one before it steps the
// scene. Tests that destroy the pile or need falling bills build a scene of their own.
constexpr float k_Step = 1.0f / 60.0f;

// Four motionless particles at x = 0.4, 0.9, 1.4, 1.9 (y = 1), next to a player whose
// collider centre sits at (0, 1, 0).
class ParticleTrigger : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Player.AddComponent<SphereCollider>(0.5f, glm::vec3(0.0f, 1.0f, 0.0f));
        ParticleMainSettings main;
        main.StartLifetime = {100.0f, 100.0f};
        main.StartSpeed = {0.0f, 0.0f};
        ASSERT_TRUE(m_System.SetMain(main));
        ASSERT_TRUE(m_System.SetBursts({{0.0f, 4}}));
        m_System.Play();
        // The burst is emitted during a step, so one must pass before there are particles to
        // place. The trigger is switched on only afterwards, which keeps this step out of m_Calls.
        m_Scene.Step(k_Step);
        ASSERT_EQ(m_System.ParticleCount(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
            m_System.SetParticlePosition(i, {0.4f + 0.5f * static_cast<float>(i), 1.0f, 0.0f});
        m_System.SetTriggerEnabled(true);
        m_System.SetTriggerCallback([this](ParticleSystem& i_System, std::span<const std::size_t> i_Inside) {
            ++m_Calls;
            for (std::size_t i : i_Inside) m_SeenX.push_back(i_System.Particles()[i].Position.x);
            // Runs last, so m_SeenX holds the positions as they were before a test's action moves
            // or kills anything.
            if (m_Then) m_Then(i_System, i_Inside);
        });
    }

    Scene m_Scene;
    // The references below depend on declaration order: the scene must exist before its objects,
    // and the pile before its system.
    GameObject& m_Player = m_Scene.CreateObject("player");
    GameObject& m_Pile = m_Scene.CreateObject("pile");
    ParticleSystem& m_System = m_Pile.AddComponent<ParticleSystem>();
    int m_Calls = 0;
    std::vector<float> m_SeenX;
    std::function<void(ParticleSystem&, std::span<const std::size_t>)> m_Then;
};

} // namespace

TEST_F(ParticleTrigger, CallbackSeesOnlyParticlesInsideTheCollidersGrownByTheRadiusScale)
{
    GameObject& crate = m_Scene.CreateObject("crate");
    crate.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    crate.GetTransform().SetLocalScale(glm::vec3(2.0f));
    BoxCollider& box = crate.AddComponent<BoxCollider>(glm::vec3(1.0f));
    struct Case {
        const char* Name;
        bool UseBox;
        float Scale;
        std::vector<float> Expected;
    };
    // The sphere's radius of 0.5 becomes 1.0 at scale 2 and 1.5 at scale 3, which takes in x = 1.4
    // but not 1.9. The box has size 1 on an object scaled by 2, so it reaches 1 from its centre,
    // and 2 when doubled, enough for x = 1.9.
    const Case cases[] = {
        {"sphere as authored", false, 1.0f, {0.4f}},
        {"sphere doubled", false, 2.0f, {0.4f, 0.9f}},
        {"sphere tripled", false, 3.0f, {0.4f, 0.9f, 1.4f}},
        {"sphere shrunk to nothing", false, 0.0f, {}},
        {"scaled box as authored", true, 1.0f, {0.4f, 0.9f}},
        {"scaled box doubled", true, 2.0f, {0.4f, 0.9f, 1.4f, 1.9f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The list outlives a step, so without this the sphere would still catch particles in the
        // box cases.
        m_System.ClearTriggerColliders();
        m_System.AddTriggerCollider(c.UseBox ? static_cast<Collider&>(box) : *m_Player.GetComponent<Collider>());
        m_System.SetTriggerRadiusScale(c.Scale);
        m_Calls = 0;
        m_SeenX.clear();
        m_Scene.Step(k_Step);
        // With nothing inside, the callback is not called at all, rather than called with an empty
        // span; callbacks below rely on this when they read i_Inside.front().
        EXPECT_EQ(m_Calls, c.Expected.empty() ? 0 : 1);
        ASSERT_EQ(m_SeenX.size(), c.Expected.size());
        for (std::size_t i = 0; i < c.Expected.size(); ++i) EXPECT_NEAR(m_SeenX[i], c.Expected[i], 1e-5f);
    }
}

TEST_F(ParticleTrigger, ParticleInsideTwoListedCollidersIsHandedOverOnce)
{
    GameObject& other = m_Scene.CreateObject("other");
    // Radii 0.5 and 0.6 around the same centre both hold the particle at 0.4 and both miss the one
    // at 0.9.
    other.AddComponent<SphereCollider>(0.6f, glm::vec3(0.0f, 1.0f, 0.0f));
    m_System.AddTriggerCollider(*m_Player.GetComponent<Collider>());
    m_System.AddTriggerCollider(*other.GetComponent<Collider>());
    m_Scene.Step(k_Step);
    EXPECT_EQ(m_SeenX, std::vector<float>{0.4f});
}

TEST_F(ParticleTrigger, DisabledOrDestroyedCollidersCatchNothing)
{
    m_System.AddTriggerCollider(*m_Player.GetComponent<Collider>());
    // A radius of 0.5 * 4 = 2 covers all four particles, so a missing call can't be put down to
    // distance.
    m_System.SetTriggerRadiusScale(4.0f);
    m_Player.GetComponent<Collider>()->SetEnabled(false);
    m_Scene.Step(k_Step);
    EXPECT_EQ(m_Calls, 0);
    // The collider stayed in the list while disabled, so enabling it is enough; it is not added
    // again.
    m_Player.GetComponent<Collider>()->SetEnabled(true);
    m_Scene.Step(k_Step);
    EXPECT_EQ(m_Calls, 1);
    // m_Player dangles from here on and must not be used, while the system still has to step with
    // the collider gone.
    m_Scene.DestroyImmediate(m_Player);
    m_Scene.Step(k_Step);
    EXPECT_EQ(m_Calls, 1);
}

TEST_F(ParticleTrigger, KillingFromTheCallbackRemovesExactlyThoseParticles)
{
    m_System.AddTriggerCollider(*m_Player.GetComponent<Collider>());
    m_System.SetTriggerRadiusScale(2.0f);
    std::size_t countInside = 0;
    m_Then = [&](ParticleSystem& i_System, std::span<const std::size_t> i_Inside) {
        for (std::size_t i : i_Inside) {
            i_System.KillParticle(i);
            i_System.KillParticle(i); // a second kill changes nothing
        }
        countInside = i_System.ParticleCount();
        // Killed particles stay readable, marked dead, until the callback returns.
        EXPECT_EQ(i_System.Particles().size(), 4u);
        EXPECT_FALSE(i_System.Particles()[i_Inside.front()].Alive);
        EXPECT_FLOAT_EQ(i_System.RemainingLifetime(i_Inside.front()), -1.0f);
    };
    m_Scene.Step(k_Step);
    // Holds the living count after the kills: 4 - 2 = 2. Had the repeated kills counted too, it
    // would be 0.
    EXPECT_EQ(countInside, 2u);
    // Removal waits until the callback is over, so the indices in i_Inside stay valid throughout;
    // the survivors then close up in their old order.
    ASSERT_EQ(m_System.Particles().size(), 2u);
    EXPECT_NEAR(m_System.Particles()[0].Position.x, 1.4f, 1e-5f);
    EXPECT_NEAR(m_System.Particles()[1].Position.x, 1.9f, 1e-5f);
}

TEST_F(ParticleTrigger, CallbackMayReturnOrDestroyThePileItself)
{
    struct Case {
        const char* Name;
        std::function<void(Scene&, GameObject&)> Action;
    };
    const Case cases[] = {
        {"deactivated, as a pool does", [](Scene&, GameObject& i_Pile) { i_Pile.SetActive(false); }},
        {"destroyed at the end of the frame", [](Scene& i_Scene, GameObject& i_Pile) { i_Scene.Destroy(i_Pile); }},
        {"destroyed at once", [](Scene& i_Scene, GameObject& i_Pile) { i_Scene.DestroyImmediate(i_Pile); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Scene scene;
        GameObject& player = scene.CreateObject("player");
        SphereCollider& body = player.AddComponent<SphereCollider>(1.0f);
        GameObject& pile = scene.CreateObject("pile");
        ParticleSystem& ps = pile.AddComponent<ParticleSystem>();
        ParticleMainSettings main;
        main.StartSpeed = {0.0f, 0.0f};
        ASSERT_TRUE(ps.SetMain(main));
        ASSERT_TRUE(ps.SetBursts({{0.0f, 3}}));
        ps.SetTriggerEnabled(true);
        ps.AddTriggerCollider(body);
        int calls = 0;
        ps.SetTriggerCallback([&](ParticleSystem& i_System, std::span<const std::size_t> i_Inside) {
            ++calls;
            i_System.KillParticle(i_Inside.front());
            // Must stay the last statement: in the third case the pile and its system are gone
            // when it returns, so neither i_System nor ps may be touched afterwards.
            c.Action(scene, pile);
        });
        ps.Play();
        scene.Run(10);
        // Ten frames but a single call: a pile that was deactivated or destroyed gets no further
        // callbacks, though two of its particles were not killed.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(scene.System<ParticleWorld>().SystemCount(), 0u);
    }
}

TEST_F(ParticleTrigger, CallbackTiedToAnOwnerStopsWhenTheOwnerIsDestroyed)
{
    class Owner : public Component {};
    Owner& owner = m_Pile.AddComponent<Owner>();
    m_System.AddTriggerCollider(*m_Player.GetComponent<Collider>());
    int calls = 0;
    // Replaces the fixture's callback. The second argument ties the callback's life to that
    // component.
    m_System.SetTriggerCallback([&](ParticleSystem&, std::span<const std::size_t>) { ++calls; }, &owner);
    m_Scene.Step(k_Step);
    EXPECT_EQ(calls, 1);
    m_Scene.Destroy(owner); // gone at the end of the next frame
    m_Scene.Step(k_Step);
    // Whether the owner's last frame still makes a call is left open; only the frames after it
    // must add none.
    const int callsWhileAlive = calls;
    m_Scene.Run(3);
    EXPECT_EQ(calls, callsWhileAlive);
    // Only the owner component was destroyed, so the pile and its particles live on.
    EXPECT_EQ(m_System.ParticleCount(), 4u);
}

// The cash pile's own use: bills landed on the floor are pulled towards the player
// and counted when they arrive.
TEST(ParticleMagnet, PullingLandedBillsInCollectsEveryOne)
{
    Scene scene(5);
    GameObject& ground = scene.CreateObject("ground");
    GameObject& player = scene.CreateObject("player");
    player.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    SphereCollider& body = player.AddComponent<SphereCollider>(0.5f, glm::vec3(0.0f, 1.0f, 0.0f));
    GameObject& pile = scene.CreateObject("pile");
    pile.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    ParticleSystem& ps = pile.AddComponent<ParticleSystem>();
    ParticleMainSettings main;
    main.StartLifetime = {1000.0f, 1000.0f};
    main.StartSpeed = {2.0f, 3.0f};
    main.GravityModifier = 1.0f;
    ASSERT_TRUE(ps.SetMain(main));
    ASSERT_TRUE(ps.SetBursts({{0.0f, 5}}));
    ASSERT_TRUE(ps.SetCollision({true, 0.4f, 0.3f, 0.5f, 0.0f}));
    ps.AddCollisionPlane(ground);
    ps.SetTriggerEnabled(true);
    ps.AddTriggerCollider(body);
    // Reach is 0.5 * 6 = 3 units: too short while the player stands at x = 10, enough for the
    // landed bills once it moves to x = 0.5.
    ps.SetTriggerRadiusScale(6.0f);
    int collected = 0;
    ps.SetTriggerCallback([&](ParticleSystem& i_System, std::span<const std::size_t> i_Inside) {
        const glm::vec3 centre = player.GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f);
        for (std::size_t i : i_Inside) {
            const glm::vec3 p = i_System.Particles()[i].Position;
            // Each call closes 40 % of the gap, leaving 0.6 of it. From 3 units away that gives
            // 1.8, 1.08, 0.65 and 0.39, so about four calls bring a bill in.
            const glm::vec3 next = p + (centre - p) * 0.4f;
            i_System.SetParticlePosition(i, next);
            // Compares the squared distance, so 0.3 means about 0.55 units from the centre.
            if (glm::dot(next - centre, next - centre) < 0.3f) {
                i_System.KillParticle(i);
                ++collected;
            }
        }
    });
    ps.Play();
    scene.Run(300);
    ASSERT_EQ(ps.ParticleCount(), 5u);
    EXPECT_EQ(collected, 0);

    player.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    scene.Run(120);
    // Lifetimes of 1000 s rule out natural deaths, so an empty pile and a count of 5 together show
    // that each bill was collected exactly once.
    EXPECT_EQ(collected, 5);
    EXPECT_EQ(ps.ParticleCount(), 0u);
}
