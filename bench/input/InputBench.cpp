// Per-frame cost of the player's input side: a character running under a pressed
// joystick, free or kept on a navigation floor, with the follow camera framing it; and
// the frame of the same scene with nobody touching the joystick.
//
//   build/bench/bench_input --benchmark_min_time=0.5
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/CharacterController.h"
#include "engine/input/FollowCamera.h"
#include "engine/input/Joystick.h"
#include "engine/nav/NavMeshWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Engine;

namespace {

constexpr float Frame = 1.0f / 60.0f;

enum class Mode { Idle, Free, NavFloor };

void RunFrames(benchmark::State& i_State, Mode i_Mode)
{
    Log::SetEnabled(false);
    Scene scene;
    Joystick* joystick = nullptr;
    GameObject* character = nullptr;
    {
        Scene::BuildScope scope(scene);
        joystick = &scene.CreateObject("Joystick").AddComponent<Joystick>();
        joystick->SetPixelsPerReferencePixel(0.5f);
        character = &scene.CreateObject("Character");
        auto& controller = character->AddComponent<CharacterController>();
        controller.SetJoystick(joystick);
        GameObject& camera = scene.CreateObject("Camera");
        controller.SetCameraTransform(&camera.GetTransform());
        auto& rig = camera.AddComponent<FollowCamera>();
        rig.SetFollow(&character->GetTransform());
        rig.SetLookAt(&character->GetTransform());
        if (i_Mode == Mode::NavFloor) {
            NavMeshWorld& nav = scene.System<NavMeshWorld>();
            nav.AddFloorArea({{-20.0f, -10.0f}, {20.0f, 10.0f}, 0.0f});
            nav.AddObstacle({{0.0f, 0.5f, 4.0f}, {1.25f, 0.5f, 0.65f}, 0.0f});
            nav.Rebuild();
            controller.SetNavMesh(&nav);
        }
    }
    scene.Step(Frame);
    int frame = 0;
    for (auto _ : i_State) {
        // A finger circling the joystick once every two seconds, so the runner turns and
        // meets the floor's edges and the obstacle.
        if (i_Mode != Mode::Idle && frame % 120 == 0) joystick->PointerDown({270.0f, 700.0f});
        if (i_Mode != Mode::Idle) {
            const float angle = static_cast<float>(frame % 120) / 120.0f * 6.2831853f;
            joystick->PointerDrag({270.0f + 80.0f * std::cos(angle), 700.0f + 80.0f * std::sin(angle)});
        }
        scene.Step(Frame);
        ++frame;
    }
    benchmark::DoNotOptimize(character->GetTransform().Position());
    i_State.SetItemsProcessed(i_State.iterations());
}

void BM_FrameIdleJoystick(benchmark::State& i_State)
{
    RunFrames(i_State, Mode::Idle);
}
void BM_FrameRunningFree(benchmark::State& i_State)
{
    RunFrames(i_State, Mode::Free);
}
void BM_FrameRunningOnNavFloor(benchmark::State& i_State)
{
    RunFrames(i_State, Mode::NavFloor);
}

// The walker's read of a held joystick: a finger resting (range 0) or moving every read (1).
void BM_JoystickValueHeld(benchmark::State& i_State)
{
    Log::SetEnabled(false);
    Scene scene;
    Joystick* joystick = nullptr;
    {
        Scene::BuildScope scope(scene);
        joystick = &scene.CreateObject("Joystick").AddComponent<Joystick>();
        joystick->SetPixelsPerReferencePixel(0.5f);
    }
    scene.Step(Frame);
    joystick->PointerDown({270.0f, 700.0f});
    joystick->PointerDrag({300.0f, 660.0f});
    const bool moving = i_State.range(0) != 0;
    int read = 0;
    for (auto _ : i_State) {
        if (moving) joystick->PointerDrag({300.0f + static_cast<float>(read % 64), 660.0f});
        benchmark::DoNotOptimize(joystick->Value());
        ++read;
    }
    i_State.SetItemsProcessed(i_State.iterations());
}

BENCHMARK(BM_FrameIdleJoystick);
BENCHMARK(BM_JoystickValueHeld)->Arg(0)->Arg(1);
BENCHMARK(BM_FrameRunningFree);
BENCHMARK(BM_FrameRunningOnNavFloor);

} // namespace

BENCHMARK_MAIN();
