// Follow camera rig: offset from its follow target, looking at its look-at target.
#include "engine/input/FollowCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/SameBits.h"
#include "engine/core/Scene.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Engine {
namespace {
Handle<GameObject> HandleOf(Transform* i_Target)
{
    return i_Target ? i_Target->GetGameObject().GetHandle() : Handle<GameObject>();
}
Transform* TransformOf(const Handle<GameObject>& i_Handle)
{
    // The handle is resolved anew on each call, so a target destroyed since SetFollow or SetLookAt
    // gives null here instead of a dangling Transform.
    GameObject* object = i_Handle.Get();
    return object ? &object->GetTransform() : nullptr;
}
} // namespace

Transform* FollowCamera::Follow() const
{
    return TransformOf(m_Follow);
}
void FollowCamera::SetFollow(Transform* i_Target)
{
    m_Follow = HandleOf(i_Target);
}
Transform* FollowCamera::LookAt() const
{
    return TransformOf(m_LookAt);
}
void FollowCamera::SetLookAt(Transform* i_Target)
{
    m_LookAt = HandleOf(i_Target);
}

void FollowCamera::Snap()
{
    // A delta of 0 fails the damping test in Place, so the position jumps the whole way whatever
    // Damping is.
    Place(0.0f);
}

void FollowCamera::LateUpdate()
{
    Place(GetScene().Clock().DeltaTime());
}

void FollowCamera::Place(float i_Delta)
{
    Transform& self = GetTransform();
    if (const Transform* follow = Follow()) {
        const glm::vec3 wanted = follow->Position() + FollowOffset;
        if (Damping > 0.0f && i_Delta > 0.0f) {
            const float share = 1.0f - std::exp(-i_Delta / Damping);
            self.SetPosition(self.Position() + (wanted - self.Position()) * share);
        } else {
            self.SetPosition(wanted);
        }
    }
    if (const Transform* lookAt = LookAt()) {
        const glm::vec3 point = lookAt->Position() + TrackedObjectOffset;
        const glm::vec3 from = self.Position();
        // Under a parent the aim also depends on the parent's rotation: always aim there.
        if (m_Aimed && !self.Parent() && SameBits(from, m_AimedFrom) && SameBits(point, m_AimedAt) &&
            SameBits(self.LocalRotation(), m_AimedRotation))
            return;
        // Looking at a point on the camera itself has no direction: keep the old one.
        if (glm::length(point - from) > 1e-5f) self.LookAt(point);
        m_Aimed = !self.Parent();
        m_AimedFrom = from;
        m_AimedAt = point;
        m_AimedRotation = self.LocalRotation();
    }
}

} // namespace Engine
