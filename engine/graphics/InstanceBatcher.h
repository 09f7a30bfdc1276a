// Groups the visible mesh renderers of a frame into instanced batches, one per
// (mesh, material), plus the floor blobs of the renderers that cast them.
//
// Buffers are kept from frame to frame, so a steady scene allocates nothing.
#pragma once

#include "engine/graphics/MeshLibrary.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

class MeshRenderer;

// What the shaders read per instance.
struct InstanceData {
    glm::mat4 Model{1.0f};
    // Columns of the normal matrix (the cofactor of the model's 3x3 part); w unused.
    glm::vec4 NormalX{1, 0, 0, 0};
    glm::vec4 NormalY{0, 1, 0, 0};
    glm::vec4 NormalZ{0, 0, 1, 0};
    glm::vec4 Color{1.0f};
};

// A material: how the instances are shaded and blended.
struct BatchKey {
    MeshId Mesh = 0;
    bool Unlit = false;
    bool Transparent = false; // base colour opacity below 1

    friend bool operator==(const BatchKey&, const BatchKey&) = default;
};

// Instances [First, First + Count) of InstanceBatcher::Instances() share one key.
struct InstanceBatch {
    BatchKey Key;
    std::uint32_t First = 0;
    std::uint32_t Count = 0;
};

// A floor blob: centre (x, ground height, z) and radius in world units, then opacity.
struct ShadowInstance {
    glm::vec4 CenterRadius{0.0f};
    glm::vec4 Params{0.0f}; // x: opacity at the centre [0, 1]
};

struct ShadowSettings {
    float GroundHeight = 0.0f;
    float Strength = 0.35f;
};

class InstanceBatcher {
  public:
    // Collects every visible renderer. With a view-projection matrix, renderers whose
    // bounds lie wholly outside that view are left out. Opaque batches come first, then
    // transparent ones; within each, batches are ordered by material and mesh.
    void Build(const std::vector<MeshRenderer*>& i_Renderers, const glm::mat4* i_ViewProjection,
               const ShadowSettings& i_Shadows);

    const std::vector<InstanceBatch>& Batches() const { return m_Batches; }
    const std::vector<InstanceData>& Instances() const { return m_Instances; }
    const std::vector<ShadowInstance>& Shadows() const { return m_Shadows; }
    // Renderers left out by the view test in the last build.
    std::size_t CulledCount() const { return m_Culled; }

  private:
    struct Pending {
        std::uint32_t Batch;
        InstanceData Data;
    };
    std::vector<std::int32_t> m_SlotOfKey; // mesh * 4 + material -> batch, or -1
    std::vector<InstanceBatch> m_Batches;
    std::vector<std::uint32_t> m_Order;
    std::vector<std::uint32_t> m_Cursor;
    std::vector<Pending> m_Pending;
    std::vector<InstanceData> m_Instances;
    std::vector<ShadowInstance> m_Shadows;
    std::size_t m_Culled = 0;
};

} // namespace Engine
