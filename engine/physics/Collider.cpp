// Collider registration and world-space shape.
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstring>

namespace Engine {

// Ties a collider to the physics world and caches its world-space shape. The enable and disable
// hooks add and remove it; the world sets and clears m_World, which decides whether later changes
// are passed on. The shape is computed on demand and kept against the transform's change count,
// with one scaled copy derived from it.
void Collider::SetIsTrigger(bool i_IsTrigger)
{
    if (m_IsTrigger == i_IsTrigger) return;
    m_IsTrigger = i_IsTrigger;
    if (m_World) m_World->AttachmentChanged(*this);
}

const WorldShape& Collider::GetWorldShape() const
{
    const Transform& transform = GetTransform();
    if (m_ShapeKnown && m_ShapeAt == transform.ChangeCount()) return m_Shape;
    // Reading the matrix first leaves the transform clean, so its next change counts.
    const glm::mat4& matrix = transform.LocalToWorldMatrix();
    m_Shape = ComputeWorldShape(matrix);
    m_ShapeAt = transform.ChangeCount();
    m_ShapeKnown = true;
    m_ScaledKnown = false;
    return m_Shape;
}

void Collider::RefreshScaled(float i_Scale) const
{
    // Must come before the test below: after a transform change GetWorldShape clears
    // m_ScaledKnown. The scale is compared bit by bit, so a NaN scale matches itself.
    const WorldShape& shape = GetWorldShape();
    if (m_ScaledKnown && std::memcmp(&m_ScaledBy, &i_Scale, sizeof(float)) == 0) return;
    m_Scaled = shape.Scaled(i_Scale);
    m_ScaledBounds = m_Scaled.Bounds();
    m_ScaledBy = i_Scale;
    m_ScaledKnown = true;
}

const WorldShape& Collider::ScaledWorldShape(float i_Scale) const
{
    RefreshScaled(i_Scale);
    return m_Scaled;
}

const Aabb& Collider::ScaledBounds(float i_Scale) const
{
    RefreshScaled(i_Scale);
    return m_ScaledBounds;
}

bool Collider::ContainsPoint(const glm::vec3& i_Point, float i_Scale) const
{
    return GetWorldShape().Scaled(i_Scale).Contains(i_Point);
}

Rigidbody* Collider::AttachedRigidbody() const { return m_World ? m_World->m_Proxies[m_ProxyId].Body : nullptr; }

void Collider::OnEnable() { GetScene().System<PhysicsWorld>().Add(*this); }

void Collider::OnDisable()
{
    if (m_World) m_World->Remove(*this);
}

void Collider::OnDestroy()
{
    // Does nothing after OnDisable, since Remove has already set m_World to null.
    if (m_World) m_World->Remove(*this);
}

void Collider::ShapeChanged()
{
    m_ShapeKnown = false;
    m_ScaledKnown = false;
    if (m_World) m_World->ShapeChanged(*this);
}

} // namespace Engine
