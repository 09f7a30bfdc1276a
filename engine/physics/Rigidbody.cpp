// Bodies tell the physics world to re-attach colliders when they come and go.
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void Rigidbody::OnEnable()
{
    if (auto* world = GetScene().FindSystem<PhysicsWorld>()) world->BodiesChanged(*this);
}

void Rigidbody::OnDisable()
{
    if (auto* world = GetScene().FindSystem<PhysicsWorld>()) world->BodiesChanged(*this);
}

} // namespace Engine
