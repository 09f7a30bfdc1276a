// Follow camera rig: offset from its follow target, looking at its look-at target.
#include "engine/input/FollowCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstring>

namespace Engine {
namespace {
Handle<GameObject> HandleOf(Transform* i_Target)
{
    return i_Target ? i_Target->GetGameObject().GetHandle() : Handle<GameObject>();
}
template <class T> bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
Transform* TransformOf(const Handle<GameObject>& i_Handle)
{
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
            if (!SameBits(i_Delta, m_ShareDelta) || !SameBits(Damping, m_ShareDamping)) {
                m_Share = 1.0f - std::exp(-i_Delta / Damping);
                m_ShareDelta = i_Delta;
                m_ShareDamping = Damping;
            }
            self.SetPosition(self.Position() + (wanted - self.Position()) * m_Share);
        } else {
            self.SetPosition(wanted);
        }
    }
    if (const Transform* lookAt = LookAt()) {
        const glm::vec3 point = lookAt->Position() + TrackedObjectOffset;
        // Looking at a point on the camera itself has no direction: keep the old one.
        if (glm::length(point - self.Position()) > 1e-5f) Look(self, point);
    }
}

void FollowCamera::Look(Transform& io_Self, const glm::vec3& i_Point)
{
    // The look is a function of where the camera stands and the point alone, for a camera
    // with no parent; unless something else turned it since, it already has that rotation.
    const glm::vec3 from = io_Self.Position();
    const bool root = io_Self.Parent() == nullptr;
    if (root && m_Looked && SameBits(from, m_LookedFrom) && SameBits(i_Point, m_LookedAt) &&
        SameBits(io_Self.LocalRotation(), m_LookedRotation))
        return;
    io_Self.LookAt(i_Point);
    m_Looked = root;
    m_LookedFrom = from;
    m_LookedAt = i_Point;
    m_LookedRotation = io_Self.LocalRotation();
}

} // namespace Engine
