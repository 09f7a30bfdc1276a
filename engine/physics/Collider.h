// Base of the collider components: the trigger flag, the world-space shape and the
// registration with the scene's physics world.
//
// Contacts: a pair of colliders touches when at least one is a trigger and at least one
// is attached to a Rigidbody (on its object or an ancestor), they sit on different
// objects and not on the same Rigidbody. Two plain (non-trigger) colliders never report
// anything: there is no collision response, only trigger volumes.
//
// Enter and exit: every component of both objects (and of the Rigidbody's object, when
// the Rigidbody sits on an ancestor) hears OnTriggerEnter(other) in the first physics
// step in which the pair touches, and OnTriggerExit(other) exactly once afterwards:
// in the step in which they part, or at once when either collider is disabled, its
// object deactivated or destroyed. Only components that are enabled on an active
// object hear them: a deactivated or destroyed object hears no exits (its own disable
// hook is its cue to forget its contacts), while a collider disabled on an active
// object lets that object hear the exit too. Re-enabling a collider that still
// touches sends a fresh enter at the next step. A hook may switch colliders on or off
// or destroy objects; an enter that a hook cuts short reaches neither half of its pair
// further, and whoever heard the enter hears the exit.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Shapes.h"

#include <cstdint>

namespace Engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    bool IsTrigger() const { return m_IsTrigger; }
    // A trigger reports contacts; a plain collider only reports them against triggers.
    void SetIsTrigger(bool i_IsTrigger);

    // The shape in world space now, from the object's transform (scale included). Kept
    // from one call to the next while neither the transform nor the local shape changes.
    const WorldShape& GetWorldShape() const;
    // The world shape grown about its centre by i_Scale [Limit: >= 0], and its bounds:
    // the particle triggers ask for the same scale every frame, so the last one is kept.
    const WorldShape& ScaledWorldShape(float i_Scale) const;
    const Aabb& ScaledBounds(float i_Scale) const;
    // i_LocalToWorld: the matrix that places the collider's local shape.
    virtual WorldShape ComputeWorldShape(const glm::mat4& i_LocalToWorld) const = 0;
    Aabb Bounds() const { return GetWorldShape().Bounds(); }
    // Whether the point lies in the shape grown about its centre by i_Scale [Limit: >= 0].
    bool ContainsPoint(const glm::vec3& i_Point, float i_Scale = 1.0f) const;
    glm::vec3 ClosestPoint(const glm::vec3& i_Point) const { return GetWorldShape().ClosestPoint(i_Point); }

    // The Rigidbody that carries this collider while it is registered, or null.
    Rigidbody* AttachedRigidbody() const;
    // Enabled on an active object, hence present in the physics world.
    bool IsRegistered() const { return m_World != nullptr; }

protected:
    // Colliders register with the world when enabled and leave when disabled; the
    // hooks are final so that no subclass can skip that.
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

    // Subclasses call this whenever their local shape changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    void RefreshScaled(float i_Scale) const;

    PhysicsWorld* m_World = nullptr;
    std::uint32_t m_ProxyId = 0;
    bool m_IsTrigger = false;
    // The world shape as of the transform's change count m_ShapeAt; the transform counts
    // every change after its matrix was read, so an equal count means the same matrix.
    mutable WorldShape m_Shape;
    mutable WorldShape m_Scaled;
    mutable Aabb m_ScaledBounds;
    mutable std::uint32_t m_ShapeAt = 0;
    mutable float m_ScaledBy = 0.0f;
    mutable bool m_ShapeKnown = false;
    mutable bool m_ScaledKnown = false;
};

} // namespace Engine
