// Bursts under gravity onto a floor plane, lifetimes, limits, pooling and seeds.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

using namespace Engine;

namespace {

// Runs particle systems inside whole scenes and checks particles, play state and settings from
// outside, between runs of frames. Some tests build a Pile, which configures a system, gives it
// the ground as floor and starts it; others configure a bare emitter. RunSeconds then moves the
// clock, so what is read is the state after the last frame. Each scene is local to its test, case
// or lambda call, so none inherits another's clock.
void RunSeconds(Scene& i_Scene, float i_Seconds)
{
    // The added half makes the cast round to the nearest frame instead of cutting off: 0.25 s
    // gives 15.5, so 15 frames.
    i_Scene.Run(static_cast<int>(i_Seconds * 60.0f + 0.5f), 60.0f);
}

// A pile two units above a floor object, bursting five bills.
struct Pile {
    Scene& Sim;
    GameObject& Ground;
    GameObject& Object;
    // Must stay declared after Ground and Object: members are initialised in declaration order,
    // and AddSystem uses both.
    ParticleSystem& System;

    explicit Pile(Scene& i_Scene, float i_Speed = 3.0f)
        : Sim(i_Scene), Ground(i_Scene.CreateObject("ground")), Object(i_Scene.CreateObject("pile")),
          System(AddSystem(Object, Ground, i_Speed))
    {
    }

    static ParticleSystem& AddSystem(GameObject& i_Pile, GameObject& i_Ground, float i_Speed)
    {
        i_Pile.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
        ParticleSystem& ps = i_Pile.AddComponent<ParticleSystem>();
        ParticleMainSettings main;
        main.StartLifetime = {100.0f, 100.0f};
        main.StartSpeed = {i_Speed, i_Speed};
        main.GravityModifier = 1.0f;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // function must return a reference.
        EXPECT_TRUE(ps.SetMain(main));
        EXPECT_TRUE(ps.SetShape({30.0f, 0.2f}));
        EXPECT_TRUE(ps.SetBursts({{0.0f, 5}}));
        EXPECT_TRUE(ps.SetCollision({true, 0.4f, 0.3f, 0.5f, 0.0f}));
        ps.AddCollisionPlane(i_Ground);
        ps.Play();
        return ps;
    }
};

} // namespace

TEST(ParticleSystem, BurstOfFiveFallsUnderGravityAndRestsOnTheFloorPlane)
{
    Scene scene;
    Pile pile(scene);
    RunSeconds(scene, 0.25f);
    ASSERT_EQ(pile.System.ParticleCount(), 5u);
    bool anyFlying = false;
    for (const Particle& p : pile.System.Particles()) anyFlying = anyFlying || (!p.Resting && p.Position.y > 0.1f);
    EXPECT_TRUE(anyFlying);

    RunSeconds(scene, 5.0f);
    ASSERT_EQ(pile.System.ParticleCount(), 5u);
    for (const Particle& p : pile.System.Particles()) {
        EXPECT_TRUE(p.Resting);
        EXPECT_NEAR(p.Position.y, 0.0f, 1e-5f);
        EXPECT_EQ(p.Velocity, glm::vec3(0.0f));
        // Thrown upwards in a 30 degree cone at 3 units a second: they land nearby.
        EXPECT_LT(glm::length(glm::vec2(p.Position.x, p.Position.z)), 3.0f);
    }
    // Lying still is not the end of life: with lifetimes of 100 s the bills are alive and the
    // system still plays.
    EXPECT_TRUE(pile.System.IsPlaying());
}

TEST(ParticleSystem, DroppedParticleFollowsFreeFallUntilItLands)
{
    Scene scene;
    Pile pile(scene, 0.0f);
    // Stops before the landing, since free fall from 2 units takes about 0.64 s. The expected
    // height is 0.774; simple integration in steps of 1/60 s is off by about g t dt / 2 = 0.04,
    // within the tolerance.
    RunSeconds(scene, 0.5f);
    // 2 - g t^2 / 2 at t = 0.5 s; the frame-by-frame integration is a few centimetres off.
    for (const Particle& p : pile.System.Particles()) EXPECT_NEAR(p.Position.y, 2.0f - 0.5f * 9.81f * 0.25f, 0.06f);
}

TEST(ParticleSystem, FloorPlaneFollowsItsObject)
{
    Scene scene;
    Pile pile(scene);
    // The plane was added while the ground stood at height 0, so this passes only if the plane's
    // position is taken from the object later, not fixed when added.
    pile.Ground.GetTransform().SetPosition({0.0f, 0.75f, 0.0f});
    RunSeconds(scene, 5.0f);
    for (const Particle& p : pile.System.Particles()) EXPECT_NEAR(p.Position.y, 0.75f, 1e-5f);
}

TEST(ParticleSystem, LifetimeEndsParticlesAndANonLoopingSystemStopsPlaying)
{
    struct Case {
        const char* Name;
        bool Looping;
        float At;             // seconds after play
        std::size_t Expected; // living particles then
        bool Playing;
    };
    // One burst per 2 s cycle, each particle living 1 s. Without looping, the system plays on
    // empty from 1 s to 2 s. With looping, the burst at 2 s is alive at 2.5 s, gone at 3.6 s, and
    // the next is due at 4 s. The sample times keep at least 0.1 s, six frames, from these limits.
    const Case cases[] = {
        {"before the end of life", false, 0.9f, 3, true},
        {"after the end of life, cycle still running", false, 1.1f, 0, true},
        {"after the cycle", false, 2.1f, 0, false},
        {"looping, second burst alive", true, 2.5f, 3, true},
        {"looping, between bursts", true, 3.6f, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Scene scene;
        ParticleSystem& ps = scene.CreateObject("emitter").AddComponent<ParticleSystem>();
        ParticleMainSettings main;
        main.Duration = 2.0f;
        main.Looping = c.Looping;
        main.StartLifetime = {1.0f, 1.0f};
        ASSERT_TRUE(ps.SetMain(main));
        ASSERT_TRUE(ps.SetBursts({{0.0f, 3}}));
        ps.Play();
        RunSeconds(scene, c.At);
        EXPECT_EQ(ps.ParticleCount(), c.Expected);
        EXPECT_EQ(ps.Particles().size(), c.Expected);
        EXPECT_EQ(ps.IsPlaying(), c.Playing);
    }
}

TEST(ParticleSystem, EmissionStopsAtMaxParticles)
{
    Scene scene;
    ParticleSystem& ps = scene.CreateObject("emitter").AddComponent<ParticleSystem>();
    ParticleMainSettings main;
    main.MaxParticles = 3;
    ASSERT_TRUE(ps.SetMain(main));
    // The first burst is cut from 5 to 3, and the second finds no room: the default lifetime
    // starts at 5 s, so nothing dies within the half second.
    ASSERT_TRUE(ps.SetBursts({{0.0f, 5}, {0.1f, 2}}));
    ps.Play();
    RunSeconds(scene, 0.5f);
    EXPECT_EQ(ps.ParticleCount(), 3u);
}

TEST(ParticleSystem, DeactivationClearsAndReactivationBurstsAfresh)
{
    Scene scene;
    Pile pile(scene);
    RunSeconds(scene, 0.5f);
    ASSERT_EQ(pile.System.ParticleCount(), 5u);
    pile.Object.SetActive(false);
    EXPECT_EQ(pile.System.ParticleCount(), 0u);
    EXPECT_FALSE(pile.System.IsPlaying());
    RunSeconds(scene, 0.5f);
    pile.Object.SetActive(true);
    RunSeconds(scene, 0.1f);
    EXPECT_EQ(pile.System.ParticleCount(), 5u);
    // Ids run on across the clearing: the first five bills used up five of them, so an id of 5 or
    // more proves a new burst and not the old bills brought back.
    EXPECT_GE(pile.System.Particles().front().Id, 5u);
}

TEST(ParticleSystem, SameSeedGivesTheSamePileAndAnotherSeedAnother)
{
    auto landing = [](std::uint64_t i_Seed) {
        Scene scene(i_Seed);
        Pile pile(scene);
        RunSeconds(scene, 3.0f);
        std::vector<glm::vec3> at;
        for (const Particle& p : pile.System.Particles()) at.push_back(p.Position);
        return at;
    };
    // Compared exactly, without tolerance: the same seed must repeat each position bit for bit and
    // in the same order.
    const auto first = landing(42);
    EXPECT_EQ(first, landing(42));
    EXPECT_NE(first, landing(43));
}

TEST(ParticleSystem, BadSettingsAreRefusedAndTheOldOnesKept)
{
    Scene scene;
    ParticleSystem& ps = scene.CreateObject("emitter").AddComponent<ParticleSystem>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ParticleMainSettings main;
    main.StartLifetime = {0.0f, 1.0f};
    ParticleMainSettings negativeMax;
    negativeMax.MaxParticles = -1;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(ps.SetMain(main));
    EXPECT_FALSE(ps.SetMain(negativeMax));
    EXPECT_FALSE(ps.SetShape({200.0f, 0.0f}));
    // One bad burst refuses the whole list, so the valid first entry must not be kept either.
    EXPECT_FALSE(ps.SetBursts({{0.0f, 2}, {1.0f, -4}}));
    EXPECT_FALSE(ps.SetCollision({true, 1.5f, 0.0f, 0.5f, 0.0f}));
    // NaN compares false with any number, so a plain "less than zero" check would let it through.
    ps.SetTriggerRadiusScale(nan);
    ps.AddCollisionPlane(glm::vec3(0.0f), glm::vec3(0.0f));
    ps.SetParticlePosition(7, glm::vec3(1.0f));
    ps.KillParticle(7);
    const std::string log = ::testing::internal::GetCapturedStderr();
    for (const char* line : {"start lifetime must be > 0", "max particles must be >= 0", "shape angle 200",
                             "burst at 1 s of -4 refused", "bounce 1.5", "trigger radius scale nan refused",
                             "collision plane refused", "position of particle 7 refused"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_FLOAT_EQ(ps.Main().StartLifetime.Min, 5.0f);
    EXPECT_EQ(ps.Main().MaxParticles, 1000);
    EXPECT_TRUE(ps.Bursts().empty());
    EXPECT_FLOAT_EQ(ps.Collision().Bounce, 0.5f);
    EXPECT_FLOAT_EQ(ps.TriggerRadiusScale(), 1.0f);
    EXPECT_EQ(ps.CollisionPlaneCount(), 0u);
}
