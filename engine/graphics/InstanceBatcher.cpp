// Counting-sort batching of mesh renderers by (mesh, material), with view culling.
#include "engine/graphics/InstanceBatcher.h"

#include "engine/graphics/MeshRenderer.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {

using Planes = std::array<glm::vec4, 6>;

// The six clip planes of a view-projection matrix (OpenGL clip space), inside >= 0.
Planes FrustumPlanes(const glm::mat4& i_M)
{
    // GLM indexes matrices as [column][row], so each row has to be gathered across the four
    // columns.
    const glm::vec4 r0(i_M[0][0], i_M[1][0], i_M[2][0], i_M[3][0]);
    const glm::vec4 r1(i_M[0][1], i_M[1][1], i_M[2][1], i_M[3][1]);
    const glm::vec4 r2(i_M[0][2], i_M[1][2], i_M[2][2], i_M[3][2]);
    const glm::vec4 r3(i_M[0][3], i_M[1][3], i_M[2][3], i_M[3][3]);
    // A point is inside when -w <= x <= w, and likewise for y and z. The left plane is thus w + x
    // >= 0, row 3 plus row 0, and the right plane is row 3 minus row 0.
    Planes p{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // With unit normals the plane equation yields a distance in world units, which SphereOutside
    // compares with a radius.
    for (glm::vec4& plane : p)
        plane /= std::max(1e-12f, glm::length(glm::vec3(plane)));
    return p;
}

// Conservative: a sphere near a frustum corner can be outside the view yet behind no single plane,
// and is then kept.
bool SphereOutside(const Planes& i_Planes, const glm::vec3& i_Center, float i_Radius)
{
    for (const glm::vec4& plane : i_Planes)
        if (glm::dot(glm::vec3(plane), i_Center) + plane.w < -i_Radius) return true;
    return false;
}

// Yields 0 to 3, which is why every mesh owns four consecutive entries in m_SlotOfKey.
std::uint32_t MaterialIndex(bool i_Unlit, bool i_Transparent)
{
    return (i_Unlit ? 1u : 0u) | (i_Transparent ? 2u : 0u);
}

} // namespace

void InstanceBatcher::Build(const std::vector<MeshRenderer*>& i_Renderers, const glm::mat4* i_ViewProjection,
                            const ShadowSettings& i_Shadows)
{
    const MeshLibrary& library = MeshLibrary::Shared();
    const std::size_t slotCount = library.Count() * 4;
    // Entries are -1 between builds, because each build resets those it used; only newly added
    // ones need filling here.
    if (m_SlotOfKey.size() < slotCount) m_SlotOfKey.resize(slotCount, -1);
    m_Batches.clear();
    m_Pending.clear();
    m_Shadows.clear();
    m_Culled = 0;

    Planes planes{};
    if (i_ViewProjection) planes = FrustumPlanes(*i_ViewProjection);

    for (MeshRenderer* r : i_Renderers) {
        if (!r->Visible() || !library.IsValid(r->Mesh())) continue;
        const glm::mat4 model = r->MeshToWorld();
        const Bounds world = library.LocalBounds(r->Mesh()).Transformed(model);

        // Comes before the view test, so an object just off screen still drops its blob into the
        // picture.
        if (r->CastShadow()) {
            const glm::vec3 size = world.Size();
            const float radius = r->ShadowRadius() > 0 ? r->ShadowRadius() : 0.55f * std::max(size.x, size.z);
            // Blobs fade as the object rises off the floor, and vanish 3 units up.
            const float height = std::max(0.0f, world.Min.y - i_Shadows.GroundHeight);
            // With a strength of 0.35, an object whose lowest point is 1.5 above the ground gets
            // 0.35 * 0.5 = 0.175.
            const float strength = i_Shadows.Strength * std::clamp(1.0f - height / 3.0f, 0.0f, 1.0f);
            if (radius > 0 && strength > 0) {
                const glm::vec3 c = world.Center();
                m_Shadows.push_back(
                    {glm::vec4(c.x, i_Shadows.GroundHeight, c.z, radius), glm::vec4(strength, 0, 0, 0)});
            }
        }

        // Half the diagonal of the world box is the radius of a sphere enclosing it, so the test
        // cannot drop a box that reaches into the view.
        if (i_ViewProjection && SphereOutside(planes, world.Center(), 0.5f * glm::length(world.Size()))) {
            ++m_Culled;
            continue;
        }

        const BatchKey key{r->Mesh(), r->Unlit(), r->BaseColor().A < 0.999f};
        const std::size_t slot = static_cast<std::size_t>(key.Mesh) * 4 + MaterialIndex(key.Unlit, key.Transparent);
        // The first renderer with this key opens its batch; later ones find its index in the slot
        // and only raise the count.
        if (m_SlotOfKey[slot] < 0) {
            m_SlotOfKey[slot] = static_cast<std::int32_t>(m_Batches.size());
            m_Batches.push_back(InstanceBatch{key, 0, 0});
        }
        const auto batch = static_cast<std::uint32_t>(m_SlotOfKey[slot]);
        ++m_Batches[batch].Count;

        Pending p{batch, {}};
        p.Data.Model = model;
        // The cofactor keeps normals right under non-uniform and even zero scales,
        // where the inverse transpose would divide by zero; the shader normalises.
        const glm::vec3 a(model[0]), b(model[1]), c(model[2]);
        // The cofactor equals the inverse transpose times the determinant, so a mirroring model,
        // whose determinant is negative, would turn the normals inside out without this sign.
        const float sign = glm::dot(a, glm::cross(b, c)) < 0.0f ? -1.0f : 1.0f;
        p.Data.NormalX = glm::vec4(glm::cross(b, c) * sign, 0.0f);
        p.Data.NormalY = glm::vec4(glm::cross(c, a) * sign, 0.0f);
        p.Data.NormalZ = glm::vec4(glm::cross(a, b) * sign, 0.0f);
        p.Data.Color = r->BaseColor().ToVec4();
        m_Pending.push_back(p);
    }

    // Order the batches: opaque before transparent, lit before unlit, then by mesh.
    m_Order.resize(m_Batches.size());
    // Indices are sorted instead of the batches, because the pending instances still refer to
    // batches by their position in m_Batches.
    for (std::uint32_t i = 0; i < m_Order.size(); ++i)
        m_Order[i] = i;
    // Transparency sits in a higher bit than the unlit flag, so a transparent lit batch (1 << 40)
    // sorts after an opaque unlit one (1 << 32).
    const auto rank = [this](std::uint32_t i) {
        const BatchKey& k = m_Batches[i].Key;
        return static_cast<std::uint64_t>(k.Transparent) << 40 | static_cast<std::uint64_t>(k.Unlit) << 32 | k.Mesh;
    };
    std::sort(m_Order.begin(), m_Order.end(), [&](std::uint32_t a, std::uint32_t b) { return rank(a) < rank(b); });

    m_Cursor.resize(m_Batches.size());
    std::uint32_t first = 0;
    // Running sum over the counts in drawing order: counts 3, 2, 4 give First 0, 3, 5 and 9
    // instances in all.
    for (const std::uint32_t index : m_Order) {
        m_Batches[index].First = first;
        m_Cursor[index] = first;
        first += m_Batches[index].Count;
    }
    m_Instances.resize(first);
    // Each batch's cursor advances through its own range, so instances keep the renderer order
    // within a batch.
    for (const Pending& p : m_Pending)
        m_Instances[m_Cursor[p.Batch]++] = p.Data;

    // Reset only the slots this frame used, then put the batches in drawing order.
    for (const InstanceBatch& b : m_Batches)
        m_SlotOfKey[static_cast<std::size_t>(b.Key.Mesh) * 4 + MaterialIndex(b.Key.Unlit, b.Key.Transparent)] = -1;
    // Safe for the ranges only after the scatter above, which looks batches up by their old
    // positions. No two First values are equal, since every batch holds at least one instance.
    std::sort(m_Batches.begin(), m_Batches.end(),
              [](const InstanceBatch& a, const InstanceBatch& b) { return a.First < b.First; });
}

} // namespace Engine
