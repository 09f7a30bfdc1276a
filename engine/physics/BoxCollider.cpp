// Box collider: local centre and size, checked on the way in.
#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cmath>

namespace Engine {
namespace {
// Keeps a box's local centre and size and builds its world shape on request. The setters test a
// value before storing it, then call ShapeChanged so that a registered collider is measured again.
// A refused value leaves the old one in place.
bool Finite(const glm::vec3& i_V) { return std::isfinite(i_V.x) && std::isfinite(i_V.y) && std::isfinite(i_V.z); }
} // namespace

BoxCollider::BoxCollider(const glm::vec3& i_Size, const glm::vec3& i_Center)
{
    // Going through the setters means a refused size stays at the default 1 per edge.
    SetSize(i_Size);
    SetCenter(i_Center);
}

void BoxCollider::SetCenter(const glm::vec3& i_Center)
{
    if (!Finite(i_Center)) {
        Log::Warning("box collider centre ({}, {}, {}) refused: not finite", i_Center.x, i_Center.y, i_Center.z);
        return;
    }
    m_Center = i_Center;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& i_Size)
{
    // Zero edges pass: (2, 0, 2) is a flat box.
    if (!Finite(i_Size) || !(i_Size.x >= 0.0f && i_Size.y >= 0.0f && i_Size.z >= 0.0f)) {
        Log::Warning("box collider size ({}, {}, {}) refused: must be finite and >= 0", i_Size.x, i_Size.y, i_Size.z);
        return;
    }
    m_Size = i_Size;
    ShapeChanged();
}

WorldShape BoxCollider::ComputeWorldShape(const glm::mat4& i_LocalToWorld) const
{
    return WorldShape::FromBox(i_LocalToWorld, m_Center, m_Size);
}

} // namespace Engine
