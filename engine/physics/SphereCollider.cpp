// Sphere collider: local centre and radius, checked on the way in.
#include "engine/physics/SphereCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cmath>

namespace Engine {
namespace {
bool Finite(const glm::vec3& i_V) { return std::isfinite(i_V.x) && std::isfinite(i_V.y) && std::isfinite(i_V.z); }
} // namespace

// Goes through the setters, so a bad argument is refused with a warning and that member keeps its
// initial value.
SphereCollider::SphereCollider(float i_Radius, const glm::vec3& i_Center)
{
    SetRadius(i_Radius);
    SetCenter(i_Center);
}

void SphereCollider::SetCenter(const glm::vec3& i_Center)
{
    if (!Finite(i_Center)) {
        Log::Warning("sphere collider centre ({}, {}, {}) refused: not finite", i_Center.x, i_Center.y, i_Center.z);
        return;
    }
    m_Center = i_Center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float i_Radius)
{
    // The negated comparison also catches NaN, which fails every ordering test; infinity passes it
    // and needs the second check. Zero is accepted.
    if (!(i_Radius >= 0.0f) || !std::isfinite(i_Radius)) {
        Log::Warning("sphere collider radius {} refused: must be finite and >= 0", i_Radius);
        return;
    }
    m_Radius = i_Radius;
    // Runs after the store and only for an accepted value, so a refused radius leaves the shape as
    // it was.
    ShapeChanged();
}

WorldShape SphereCollider::ComputeWorldShape(const glm::mat4& i_LocalToWorld) const
{
    return WorldShape::FromSphere(i_LocalToWorld, m_Center, m_Radius);
}

} // namespace Engine
