// Cost of one frame of 300 animators: idle, busy with triggers, and inside a whole scene step.
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Counts heap allocations, to show a frame of animators makes none.
std::atomic<long long> g_Allocations{0};

} // namespace

void* operator new(std::size_t i_Size)
{
    ++g_Allocations;
    if (void* p = std::malloc(i_Size ? i_Size : 1)) return p;
    throw std::bad_alloc();
}
// GCC pairs the replaced operators with the standard ones it knows and warns about free();
// the replacement pair here is malloc/free throughout.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* i_P) noexcept
{
    std::free(i_P);
}
void operator delete(void* i_P, std::size_t) noexcept
{
    std::free(i_P);
}
#pragma GCC diagnostic pop

namespace {

using namespace Engine;

constexpr float Frame = 1.0f / 60.0f;

// A restaurant's worth of animators: customers, waiters, the player, panels, labels.
struct World {
    Scene Game{7};
    std::vector<Animator*> Customers;
    std::vector<Animator*> Waiters;
    Animator* Player = nullptr;

    // Plain objects with no animator, for the comparison.
    World(int i_Count, bool i_Animated)
    {
        if (!i_Animated) {
            for (int i = 0; i < i_Count; ++i)
                Game.CreateObject("plain");
            return;
        }
        Resources::SetRoot(RESTAURANT_ASSETS_DIR);
        const auto customer = AnimatorController::Load("animation/Customer.json");
        const auto waiter = AnimatorController::Load("animation/Waiter.json");
        const auto player = AnimatorController::Load("animation/Player.json");
        const auto panel = AnimatorController::Load("animation/Panel.json");
        const auto label = AnimatorController::Load("animation/PlayerLabel.json");
        Player = &Game.CreateObject("player").AddComponent<Animator>(player);
        Game.CreateObject("label").AddComponent<Animator>(label);
        for (int i = 0; i < 20; ++i)
            Game.CreateObject("panel").AddComponent<Animator>(panel);
        for (int i = 0; i < 30; ++i)
            Waiters.push_back(&Game.CreateObject("waiter").AddComponent<Animator>(waiter));
        const char* const triggers[] = {"Walk", "SitDown", "Eating", "Walk", "Idle"};
        while (static_cast<int>(Customers.size()) + 52 < i_Count) {
            Animator& a = Game.CreateObject("customer").AddComponent<Animator>(customer);
            a.SetSpeed(1.5f);
            a.SetTrigger(triggers[Customers.size() % 5]); // spread over the states
            Customers.push_back(&a);
        }
        Game.Run(2, 60.0f);
    }
};

void BM_IdleAnimators(benchmark::State& state)
{
    World world(static_cast<int>(state.range(0)), true);
    AnimatorSystem& system = world.Game.System<AnimatorSystem>();
    const long long before = g_Allocations;
    for (auto _ : state)
        system.Step(Frame, Frame);
    state.counters["animators"] = static_cast<double>(system.Count());
    state.counters["ns_per_animator"] =
        benchmark::Counter(static_cast<double>(system.Count()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_Allocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleAnimators)->Arg(300);

// Many idle animators scattered over the heap, as a long-running game leaves them (each
// object made between other allocations): the step walks the system's array, not the
// animators, so the cost per animator should stay near the packed case above.
void BM_IdleAnimatorsScattered(benchmark::State& state)
{
    Scene scene(7);
    const auto loop = AnimatorController::FromJsonText(R"({ "states": [ { "name": "Idle", "length": 2, "loop": true } ] })");
    std::vector<std::vector<char>> between;
    for (int i = 0; i < state.range(0); ++i) {
        scene.CreateObject("idle").AddComponent<Animator>(loop);
        between.emplace_back(4096);
    }
    scene.Run(2, 60.0f);
    AnimatorSystem& system = scene.System<AnimatorSystem>();
    for (auto _ : state)
        system.Step(Frame, Frame);
    state.counters["ns_per_animator"] =
        benchmark::Counter(static_cast<double>(system.Count()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IdleAnimatorsScattered)->Arg(300)->Arg(20000);

// Sleeping idle animators the game still touches: each frame one gets a parameter written
// (as the player's run speed is) and range(1) others have their clip time read; both bring
// a sleeper up to date from the frames it slept through.
void BM_SleepersWokenAndRead(benchmark::State& state)
{
    Scene scene(7);
    const auto loop = AnimatorController::FromJsonText(
        R"({ "parameters": [ { "name": "Speed", "type": "float" } ],
             "states": [ { "name": "Idle", "length": 2, "loop": true } ] })");
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i)
        animators.push_back(&scene.CreateObject("idle").AddComponent<Animator>(loop));
    scene.Run(2, 60.0f);
    AnimatorSystem& system = scene.System<AnimatorSystem>();
    std::size_t next = 0;
    float speed = 0.0f, read = 0.0f;
    for (auto _ : state) {
        system.Step(Frame, Frame);
        animators[next % animators.size()]->SetFloat("Speed", speed += 0.01f);
        for (std::int64_t r = 0; r < state.range(1); ++r)
            read += animators[(next * 7 + static_cast<std::size_t>(r)) % animators.size()]->NormalizedTime();
        ++next;
    }
    benchmark::DoNotOptimize(read);
    state.counters["ns_per_animator"] =
        benchmark::Counter(static_cast<double>(system.Count()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SleepersWokenAndRead)->Args({300, 0})->Args({300, 8});

// Every frame: the player's joystick value changes, and each frame a tenth of the customers
// and a few waiters get a trigger, far busier than the game.
void BM_BusyAnimators(benchmark::State& state)
{
    World world(static_cast<int>(state.range(0)), true);
    AnimatorSystem& system = world.Game.System<AnimatorSystem>();
    const int move = world.Player->ParameterId("MoveSpeed");
    const int carry = world.Player->ParameterId("WithOrder");
    const int customerTriggers[] = {world.Customers[0]->ParameterId("Walk"), world.Customers[0]->ParameterId("SitDown"),
                                    world.Customers[0]->ParameterId("Eating"), world.Customers[0]->ParameterId("Idle")};
    const int waiterTriggers[] = {world.Waiters[0]->ParameterId("Walk"), world.Waiters[0]->ParameterId("Idle")};
    std::size_t next = 0;
    long long frame = 0;
    const long long before = g_Allocations;
    for (auto _ : state) {
        world.Player->SetFloat(move, static_cast<float>(frame % 7) * 0.1f);
        world.Player->SetBool(carry, (frame / 30) % 2 == 0);
        for (std::size_t i = 0; i < world.Customers.size() / 10; ++i, ++next)
            world.Customers[next % world.Customers.size()]->SetTrigger(customerTriggers[next % 4]);
        world.Waiters[static_cast<std::size_t>(frame) % world.Waiters.size()]->SetTrigger(waiterTriggers[frame % 2]);
        system.Step(Frame, Frame);
        ++frame;
    }
    state.counters["ns_per_animator"] =
        benchmark::Counter(static_cast<double>(system.Count()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_Allocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BusyAnimators)->Arg(300);

// Every animator in a looping 0.5 s walk with two footstep events and a listener: the
// step that cannot skip its event check, with two events a second to deliver.
void BM_AnimatorsWithEvents(benchmark::State& state)
{
    Scene scene(7);
    const auto walk = AnimatorController::FromJsonText(R"({ "states": [ { "name": "Walk", "length": 0.5, "loop": true,
        "events": [ { "name": "StepL", "time": 0.25 }, { "name": "StepR", "time": 0.75 } ] } ] })");
    long long heard = 0;
    for (int i = 0; i < state.range(0); ++i) {
        Animator& a = scene.CreateObject("walker").AddComponent<Animator>(walk);
        a.Advance(0.5f * static_cast<float>(i) / static_cast<float>(state.range(0))); // spread the footsteps
        a.AnimationEvents().Subscribe(scene.Life(), [&heard](const AnimationEvent&) { ++heard; });
    }
    AnimatorSystem& system = scene.System<AnimatorSystem>();
    const long long before = g_Allocations;
    for (auto _ : state)
        system.Step(Frame, Frame);
    benchmark::DoNotOptimize(heard);
    state.counters["ns_per_animator"] =
        benchmark::Counter(static_cast<double>(system.Count()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_Allocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnimatorsWithEvents)->Arg(300);

// Does nothing: what any component costs the scene's frame loop by being there.
class EmptyComponent : public Component {};

// A whole scene frame: with the 300 animators (1), with 300 bare objects (0), and with
// 300 objects carrying an empty component (2), to separate what animation adds from what
// every component costs the scene loop.
void BM_SceneStep(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(1));
    World world(static_cast<int>(state.range(0)), kind == 1);
    if (kind == 2)
        for (GameObject* o : world.Game.RootObjects())
            o->AddComponent<EmptyComponent>();
    for (auto _ : state)
        world.Game.Step(Frame);
}
BENCHMARK(BM_SceneStep)->Args({300, 1})->Args({300, 0})->Args({300, 2});

} // namespace

int main(int argc, char** argv)
{
    Log::SetEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
