// A particle step of twenty cash piles of eight bills each: falling, then resting,
// with the player's collider as the trigger of every pile.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include <vector>

using namespace Engine;

namespace {

struct Piles {
    Engine::Scene Sim{11};
    GameObject* Player = nullptr;
    ParticleWorld* World = nullptr;
    std::uint64_t Collected = 0;

    Piles()
    {
        GameObject& floor = Sim.CreateObject("ground");
        Player = &Sim.CreateObject("player");
        Player->AddComponent<Rigidbody>();
        SphereCollider& body = Player->AddComponent<SphereCollider>(0.5f, glm::vec3(0.0f, 1.0f, 0.0f));
        for (int i = 0; i < 20; ++i) {
            GameObject& pile = Sim.CreateObject("pile");
            pile.GetTransform().SetPosition({static_cast<float>(i % 5) * 6.0f, 2.0f, static_cast<float>(i / 5) * 6.0f});
            ParticleSystem& ps = pile.AddComponent<ParticleSystem>();
            ParticleMainSettings main;
            // Millions of frames a run: bills that died meanwhile would leave empty piles.
            main.StartLifetime = {1.0e9f, 1.0e9f};
            main.StartSpeed = {2.0f, 4.0f};
            main.GravityModifier = 1.0f;
            ps.SetMain(main);
            ps.SetBursts({{0.0f, 8}});
            ps.SetCollision({true, 0.4f, 0.3f, 0.5f, 0.0f});
            ps.AddCollisionPlane(floor);
            ps.SetTriggerEnabled(true);
            ps.AddTriggerCollider(body);
            ps.SetTriggerRadiusScale(3.0f);
            ps.SetTriggerCallback([this](ParticleSystem& s, std::span<const std::size_t> inside) {
                const glm::vec3 centre = Player->GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f);
                for (std::size_t k : inside) {
                    const glm::vec3 p = s.Particles()[k].Position;
                    const glm::vec3 next = p + (centre - p) * 0.4f;
                    s.SetParticlePosition(k, next);
                    if (glm::dot(next - centre, next - centre) < 0.3f) {
                        s.KillParticle(k);
                        ++Collected;
                    }
                }
            });
        }
        World = &Sim.System<ParticleWorld>();
        Player->GetTransform().SetPosition({-50.0f, 0.0f, -50.0f});
    }
};

constexpr float k_Frame = 1.0f / 60.0f;

// The first second after each burst: every bill in flight, bouncing. Every 60 frames
// the piles burst again.
void BM_ParticleStep_20Piles8BillsFalling(benchmark::State& state)
{
    Piles piles;
    std::vector<ParticleSystem*> systems = piles.Sim.FindObjectsOfType<ParticleSystem>();
    int frame = 0;
    std::uint64_t flying = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0)
            for (ParticleSystem* s : systems) {
                s->Clear();
                s->Play();
            }
        piles.World->Step(k_Frame);
        if (frame % 16 == 0)
            for (ParticleSystem* s : systems)
                for (const Particle& p : s->Particles()) flying += p.Resting ? 0 : 16;
    }
    state.counters["flying"] = benchmark::Counter(static_cast<double>(flying) / frame);
}
BENCHMARK(BM_ParticleStep_20Piles8BillsFalling);

// Bills at rest, the player far away: the steady state of a floor full of cash.
void BM_ParticleStep_20Piles8BillsResting(benchmark::State& state)
{
    Piles piles;
    for (int f = 0; f < 600; ++f) piles.World->Step(k_Frame);
    for (auto _ : state) piles.World->Step(k_Frame);
}
BENCHMARK(BM_ParticleStep_20Piles8BillsResting);

// The player standing at one pile that bursts again every second, so that its bills
// keep flying in; the other nineteen rest.
void BM_ParticleStep_20PilesPlayerCollecting(benchmark::State& state)
{
    Piles piles;
    for (int f = 0; f < 600; ++f) piles.World->Step(k_Frame);
    ParticleSystem* first = piles.Sim.FindObjectsOfType<ParticleSystem>().front();
    piles.Player->GetTransform().SetPosition({0.0f, 0.0f, 0.5f});
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0) first->Play();
        piles.World->Step(k_Frame);
    }
    state.counters["collected/s"] =
        benchmark::Counter(static_cast<double>(piles.Collected) / (static_cast<double>(frame) * k_Frame));
}
BENCHMARK(BM_ParticleStep_20PilesPlayerCollecting);

// The player standing beside a resting pile, its trigger's box over the pile's bills but
// none of them inside the trigger itself (a sphere), while nineteen other piles rest far
// off: what a magnet range that brushes a pile costs while the player waits nearby.
void BM_ParticleStep_PlayerBrushingAPile(benchmark::State& state)
{
    Engine::Scene sim{5};
    GameObject& player = sim.CreateObject("player");
    SphereCollider& body = player.AddComponent<SphereCollider>(0.5f);
    for (int i = 0; i < 20; ++i) {
        GameObject& pile = sim.CreateObject("pile");
        pile.GetTransform().SetPosition({static_cast<float>(i) * 6.0f, 0.3f, 0.0f});
        ParticleSystem& ps = pile.AddComponent<ParticleSystem>();
        ParticleMainSettings main;
        // Hours of frames at the benchmark's pace: none may die meanwhile.
        main.StartLifetime = {1.0e9f, 1.0e9f};
        main.StartSpeed = {0.0f, 0.0f};
        main.GravityModifier = 1.0f;
        ps.SetMain(main);
        ps.SetBursts({{0.0f, 8}});
        ps.SetCollision({true, 0.0f, 0.5f, 0.5f, 0.0f});
        ps.AddCollisionPlane({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        ps.SetTriggerEnabled(true);
        ps.AddTriggerCollider(body);
        ps.SetTriggerCallback([](ParticleSystem&, std::span<const std::size_t>) {});
    }
    ParticleWorld& world = sim.System<ParticleWorld>();
    player.GetTransform().SetPosition({-50.0f, 0.0f, 0.0f});
    for (int f = 0; f < 600; ++f) world.Step(k_Frame);
    // 0.45 along x and z: inside the sphere's box, 0.64 from its centre.
    player.GetTransform().SetPosition({0.45f, 0.0f, 0.45f});
    for (auto _ : state) world.Step(k_Frame);
    state.counters["awake"] = benchmark::Counter(static_cast<double>(world.AwakeCount()));
}
BENCHMARK(BM_ParticleStep_PlayerBrushingAPile);

} // namespace
