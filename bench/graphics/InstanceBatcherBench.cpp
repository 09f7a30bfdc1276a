// Per-frame CPU cost of batching a scene's mesh renderers, with and without view culling.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/InstanceBatcher.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderRegistry.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

// i_Count renderers of four meshes over a 40 x 40 floor; one in three casts a blob.
void Populate(Scene& o_Scene, int i_Count)
{
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Cone};
    for (int i = 0; i < i_Count; ++i) {
        GameObject& go = o_Scene.CreateObject("R");
        // Columns run along x from -20 to 19 and rows along z from -10 to 29, so i = 85 stands at
        // x = -15, z = -8. After 1600 cells the grid starts over, so in the 5000 case renderer
        // 1600 shares renderer 0's position.
        go.GetTransform().SetPosition(
            {static_cast<float>(i % 40) - 20.0f, 0.5f, static_cast<float>(i / 40 % 40) - 10.0f});
        // The unsigned product wraps instead of overflowing, and because the multiplier is odd
        // each index hands Hex a different value.
        MeshRenderer& r =
            go.AddComponent<MeshRenderer>(kinds[i % 4], Color::Hex(static_cast<std::uint32_t>(i) * 2654435761u));
        r.SetCastShadow(i % 3 == 0);
    }
}

void BM_BatchScene(benchmark::State& i_State)
{
    Scene scene;
    Populate(scene, static_cast<int>(i_State.range(0)));
    const bool cull = i_State.range(1) != 0;
    GameObject& camObject = scene.CreateObject("Cam");
    Camera& cam = camObject.AddComponent<Camera>();
    camObject.GetTransform().SetPosition({0, 11, -10});
    camObject.GetTransform().LookAt({0, 1, 0});
    // Worked out once, after the camera has its position and direction, so the timed loop holds
    // only the batching.
    const glm::mat4 viewProjection = cam.ProjectionMatrix(540.0f / 960.0f) * cam.ViewMatrix();
    InstanceBatcher batcher;
    const auto& renderers = RenderRegistry::Of(scene).Renderers();
    for (auto _ : i_State) {
        batcher.Build(renderers, cull ? &viewProjection : nullptr, ShadowSettings{});
        benchmark::DoNotOptimize(batcher.Instances().data());
    }
    i_State.counters["batches"] = static_cast<double>(batcher.Batches().size());
    i_State.counters["drawn"] = static_cast<double>(batcher.Instances().size());
    // Counts the renderers handed in, not those left after culling, so the rates with and without
    // culling compare directly.
    i_State.SetItemsProcessed(i_State.iterations() * i_State.range(0));
}

} // namespace

BENCHMARK(BM_BatchScene)->ArgsProduct({{100, 1000, 5000}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
