// One physics step at the game's scale: five restaurants of twenty trigger volumes
// each and five movers (the player and four waiters).
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Engine;

namespace {

// Measures physics steps for five movers among a hundred trigger colliders, and the cost of moving
// them on its own. Floor owns the scene, lays it out from seeded random numbers and runs one step
// before timing begins. The walking benchmarks place the movers through Walk first and step
// afterwards, so each step sees new positions; the standing one leaves them where they were built.
// Each mover carries a component that receives its trigger events.
class ContactCounter : public Component {
public:
    // Net count of enters minus exits: three enters and one exit leave 2.
    int Contacts = 0;

protected:
    void OnTriggerEnter(Collider&) override { ++Contacts; }
    void OnTriggerExit(Collider&) override { --Contacts; }
};

struct Floor {
    // The fixed seed repeats the same layout for every benchmark, so their timings can be
    // compared. Adding or reordering random draws in the constructor changes the whole layout
    // after that point.
    Engine::Scene Sim{7};
    std::vector<GameObject*> Movers;
    PhysicsWorld* World = nullptr;

    Floor()
    {
        RandomSource& rng = Sim.Rng();
        // Restaurants 30 units apart along x; counters, seats and spots scattered in each.
        for (int unit = 0; unit < 5; ++unit) {
            // Trigger centres stay within 10 units of this x, so unit 0 spans -10 to 10 and unit 1
            // spans 20 to 40, leaving a gap between neighbours.
            const float ox = 30.0f * static_cast<float>(unit);
            for (int i = 0; i < 20; ++i) {
                GameObject& t = Sim.CreateObject("trigger");
                t.SetTag("Trigger");
                t.GetTransform().SetPosition({ox + rng.Range(-10.0f, 10.0f), 0.0f, rng.Range(-10.0f, 10.0f)});
                // Even indices become boxes turned by up to 90 degrees and odd ones spheres, ten
                // of each per unit.
                if (i % 2 == 0) {
                    t.AddComponent<BoxCollider>(glm::vec3(rng.Range(1.0f, 3.0f), 1.0f, rng.Range(1.0f, 3.0f)))
                        .SetIsTrigger(true);
                    t.GetTransform().SetEulerAngles({0.0f, rng.Range(0.0f, 90.0f), 0.0f});
                } else {
                    t.AddComponent<SphereCollider>(rng.Range(0.5f, 1.5f)).SetIsTrigger(true);
                }
            }
            GameObject& m = Sim.CreateObject("mover");
            m.GetTransform().SetPosition({ox, 0.0f, 0.0f});
            m.AddComponent<Rigidbody>();
            m.AddComponent<SphereCollider>(0.5f);
            m.AddComponent<ContactCounter>();
            // The index in this list equals the unit number, and Walk relies on that to find each
            // circle's centre.
            Movers.push_back(&m);
        }
        World = &Sim.System<PhysicsWorld>();
        // Keeps whatever the first step does for newly added colliders out of the timed loops.
        World->FixedStep();
    }

    // Each mover runs a circle of radius 8 at 5 units a second.
    void Walk(int i_Step)
    {
        const float t = 0.02f * static_cast<float>(i_Step);
        for (std::size_t i = 0; i < Movers.size(); ++i) {
            // Distance over radius gives the angle: at step 50, t is 1 and mover 0 has turned
            // 0.625 radians. Adding the index starts each mover a radian further round.
            const float a = t * 5.0f / 8.0f + static_cast<float>(i);
            Movers[i]->GetTransform().SetPosition(
                {30.0f * static_cast<float>(i) + 8.0f * std::cos(a), 0.0f, 8.0f * std::sin(a)});
        }
    }
};

void BM_PhysicsStep_100Triggers5MoversWalking(benchmark::State& state)
{
    Floor floor;
    int step = 0;
    std::uint64_t pairs = 0, events = 0;
    for (auto _ : state) {
        floor.Walk(++step);
        floor.World->FixedStep();
        // The stats cover one step, so they are summed here after each one. As step rises once per
        // iteration, dividing by it below gives the averages.
        pairs += floor.World->LastStepStats().PairsTested;
        events += floor.World->LastStepStats().Enters + floor.World->LastStepStats().Exits;
    }
    state.counters["pairs/step"] = benchmark::Counter(static_cast<double>(pairs) / static_cast<double>(step));
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(events) / static_cast<double>(step));
}
BENCHMARK(BM_PhysicsStep_100Triggers5MoversWalking);

// Only the moving itself, to subtract from the step above.
void BM_PhysicsStep_WalkOnly(benchmark::State& state)
{
    Floor floor;
    int step = 0;
    for (auto _ : state) {
        floor.Walk(++step);
        // Reading the matrix includes the cost of any transform work done on request, and
        // DoNotOptimize stops the compiler from dropping the result.
        for (GameObject* m : floor.Movers) benchmark::DoNotOptimize(m->GetTransform().LocalToWorldMatrix());
    }
}
BENCHMARK(BM_PhysicsStep_WalkOnly);

void BM_PhysicsStep_100Triggers5MoversStanding(benchmark::State& state)
{
    Floor floor;
    for (auto _ : state) floor.World->FixedStep();
}
BENCHMARK(BM_PhysicsStep_100Triggers5MoversStanding);

// Many colliders that never move (tables, seats, spots of a long floor), scattered over
// the heap, and the five walking movers: a step should cost what the movers cost, not
// a read of every still collider's transform.
void BM_PhysicsStep_StillCollidersScattered5MoversWalking(benchmark::State& state)
{
    Floor floor;
    std::vector<std::vector<char>> between;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& still = floor.Sim.CreateObject("still");
        const float x = static_cast<float>(i % 100) * 3.0f, z = 40.0f + static_cast<float>(i / 100) * 3.0f;
        still.GetTransform().SetPosition({x, 0.0f, z});
        still.AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
        between.emplace_back(4096);
    }
    floor.World->FixedStep();
    int step = 0;
    for (auto _ : state) {
        floor.Walk(++step);
        floor.World->FixedStep();
    }
    state.counters["colliders"] = static_cast<double>(floor.World->ColliderCount());
}
BENCHMARK(BM_PhysicsStep_StillCollidersScattered5MoversWalking)->Arg(100)->Arg(5000);

// The whole frame loop's share: a scene step of one physics step with the same floor.
void BM_SceneFrame_100Triggers5MoversWalking(benchmark::State& state)
{
    Floor floor;
    int step = 0;
    for (auto _ : state) {
        floor.Walk(++step);
        floor.Sim.Step(GameClock::FixedDeltaTime);
    }
}
BENCHMARK(BM_SceneFrame_100Triggers5MoversWalking);

} // namespace
