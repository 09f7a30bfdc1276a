// Collider registration and world-space shape.
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

// Links a collider to the physics world that tracks it. Enabling adds it, disabling or destroying
// removes it, and changes to the trigger flag or shape are passed on while m_World is set. An
// unregistered collider just keeps its new values, which the world reads when it is added.
void Collider::SetIsTrigger(bool i_IsTrigger)
{
    if (m_IsTrigger == i_IsTrigger) return;
    m_IsTrigger = i_IsTrigger;
    if (m_World) m_World->AttachmentChanged(*this);
}

WorldShape Collider::GetWorldShape() const { return ComputeWorldShape(GetTransform().LocalToWorldMatrix()); }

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
    // Does nothing after OnDisable, since Remove has already nulled m_World.
    if (m_World) m_World->Remove(*this);
}

void Collider::ShapeChanged()
{
    if (m_World) m_World->ShapeChanged(*this);
}

} // namespace Engine
