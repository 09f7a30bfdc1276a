// Transform hierarchy with a cached world matrix.
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/SameBits.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {
// Writing a value again with the same bits (SameBits) changes nothing, so the world pose,
// the change count and the children's poses stay as they are (a layout pass or a camera rig
// writes most values again unchanged).

// glm's normalize and inverse divide by the squared length (or its root); when that is
// exactly 1 the division changes no bit, so it is skipped. Most rotations written here
// are already unit to the last bit, and the divisions were the costliest part of a move.
glm::quat Normalized(const glm::quat& i_Rotation)
{
    return glm::dot(i_Rotation, i_Rotation) == 1.0f ? i_Rotation : glm::normalize(i_Rotation);
}

glm::quat Inverted(const glm::quat& i_Rotation)
{
    return glm::dot(i_Rotation, i_Rotation) == 1.0f ? glm::conjugate(i_Rotation) : glm::inverse(i_Rotation);
}

// glm's mat4 product, four lanes at a time. Each column sums its four terms in glm's
// order, and a lane does exactly one scalar's multiplies and additions, so the bits
// match glm's scalar code; the compiler leaves that code unvectorised.
using Lanes = float __attribute__((vector_size(16)));

Lanes Load(const glm::vec4& i_Column)
{
    Lanes lanes;
    std::memcpy(&lanes, &i_Column, sizeof(lanes));
    return lanes;
}

glm::mat4 Multiply(const glm::mat4& i_A, const glm::mat4& i_B)
{
    const Lanes a0 = Load(i_A[0]), a1 = Load(i_A[1]), a2 = Load(i_A[2]), a3 = Load(i_A[3]);
    glm::mat4 result;
    for (glm::length_t j = 0; j < 4; ++j) {
        const Lanes column = a0 * i_B[j][0] + a1 * i_B[j][1] + a2 * i_B[j][2] + a3 * i_B[j][3];
        std::memcpy(&result[j], &column, sizeof(column));
    }
    return result;
}

// Undoes a parent's scale on one axis; a scale of exactly 1 divides to the same bits.
float Unscaled(float i_Value, float i_Scale)
{
    if (i_Scale == 1.0f) return i_Value;
    return i_Scale != 0 ? i_Value / i_Scale : 0;
}
} // namespace

void Transform::MarkDirty()
{
    if (m_WorldDirty) return;
    m_WorldDirty = true;
    ++m_Changes;
    if (m_ChangeList && !m_ChangeListed) {
        m_ChangeListed = true;
        m_ChangeList->push_back(m_ChangeKey);
    }
    for (Transform* child : m_Children) child->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& i_Position)
{
    if (SameBits(i_Position, m_LocalPosition)) return;
    m_LocalPosition = i_Position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& i_Rotation)
{
    const glm::quat rotation = Normalized(i_Rotation);
    if (SameBits(rotation, m_LocalRotation)) return;
    m_LocalRotation = rotation;
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& i_Scale)
{
    if (SameBits(i_Scale, m_LocalScale)) return;
    m_LocalScale = i_Scale;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return glm::degrees(glm::eulerAngles(m_LocalRotation)); }

void Transform::SetLocalEulerAngles(const glm::vec3& i_Degrees) { SetLocalRotation(glm::quat(glm::radians(i_Degrees))); }

void Transform::UpdateWorld() const
{
    const glm::mat4 local = Multiply(Multiply(glm::translate(glm::mat4(1.0f), m_LocalPosition), glm::toMat4(m_LocalRotation)),
                                     glm::scale(glm::mat4(1.0f), m_LocalScale));
    if (m_Parent) {
        m_World = Multiply(m_Parent->LocalToWorldMatrix(), local);
        m_WorldRotation = m_Parent->m_WorldRotation * m_LocalRotation;
        m_WorldScale = m_Parent->m_WorldScale * m_LocalScale;
    } else {
        m_World = local;
        m_WorldRotation = m_LocalRotation;
        m_WorldScale = m_LocalScale;
    }
    m_WorldDirty = false;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }


void Transform::SetPosition(const glm::vec3& i_Position)
{
    if (!m_Parent) {
        SetLocalPosition(i_Position);
        return;
    }
    // Undo the parent's translation, rotation and scale in turn: cheaper than inverting
    // its matrix, and exact for the translate-rotate-scale hierarchies the game builds.
    const glm::vec3 scale = m_Parent->LossyScale();
    const glm::vec3 local = Inverted(m_Parent->Rotation()) * (i_Position - m_Parent->Position());
    SetLocalPosition(glm::vec3(Unscaled(local.x, scale.x), Unscaled(local.y, scale.y), Unscaled(local.z, scale.z)));
}


void Transform::SetRotation(const glm::quat& i_Rotation)
{
    SetLocalRotation(m_Parent ? Inverted(m_Parent->Rotation()) * i_Rotation : i_Rotation);
}

glm::vec3 Transform::EulerAngles() const { return glm::degrees(glm::eulerAngles(Rotation())); }

void Transform::SetEulerAngles(const glm::vec3& i_Degrees) { SetRotation(glm::quat(glm::radians(i_Degrees))); }


glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& i_Target, const glm::vec3& i_Up)
{
    const glm::vec3 dir = i_Target - Position();
    // A target at practically the same point gives no direction; the rotation is left unchanged.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), i_Up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& i_Local) const
{
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(i_Local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& i_World) const
{
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(i_World, 1.0f));
}

// Applies rotation alone, so position and scale have no effect and the length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& i_Local) const { return Rotation() * i_Local; }

bool Transform::IsChildOf(const Transform& i_Ancestor) const
{
    // Starts at this transform, so a transform counts as a child of itself; SetParent relies on
    // that to refuse itself as parent.
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == &i_Ancestor) return true;
    return false;
}

Transform& Transform::Root()
{
    Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return *t;
}

bool Transform::SetParent(Transform* i_Parent, bool i_WorldPositionStays)
{
    if (i_Parent == m_Parent) return true;
    // A cycle would make the recursive walks through parents and children endless.
    if (i_Parent && i_Parent->IsChildOf(*this)) return false;

    // Read before the links change, since world values are computed through the current parent.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();

    if (m_Parent) {
        auto& siblings = m_Parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_Parent = i_Parent;
    if (m_Parent) m_Parent->m_Children.push_back(this);
    m_WorldDirty = false; // force MarkDirty to reach the children
    MarkDirty();

    // Without this the local values stay, and the object moves with its new parent's frame. With
    // it, a world scale of 6 under a parent of scale 2 becomes a local scale of 3.
    if (i_WorldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = m_Parent ? m_Parent->LossyScale() : glm::vec3(1.0f);
        SetLocalScale(glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : 0));
    }
    // Comes last, so the owner sees the final links and local values.
    m_Owner->OnParentChanged();
    return true;
}

std::size_t Transform::SiblingIndex() const
{
    if (!m_Parent) return 0;
    const auto& s = m_Parent->m_Children;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(std::size_t i_Index)
{
    if (!m_Parent) return;
    auto& s = m_Parent->m_Children;
    // Removed before inserting, so the index counts the other siblings: moving A to 1 in A, B, C
    // gives B, A, C. A larger index means the end.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(i_Index, s.size())), this);
}

Transform* Transform::Find(std::string_view i_Path) const
{
    const Transform* current = this;
    // Consumes one name per level, so "Body/Arm" looks for Body among the children, then Arm below
    // it. An empty path returns this transform, and a trailing slash is ignored. The first child
    // with a matching name is taken without backtracking to a later namesake.
    while (!i_Path.empty()) {
        const auto slash = i_Path.find('/');
        const std::string_view name = i_Path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_Children)
            if (child->m_Owner->Name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        i_Path = slash == std::string_view::npos ? std::string_view{} : i_Path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::FindDeep(std::string_view i_Name) const
{
    // Depth first: a match below the first child wins over a second child that matches directly.
    // This transform itself is not tested.
    for (Transform* child : m_Children) {
        if (child->m_Owner->Name() == i_Name) return child;
        if (Transform* found = child->FindDeep(i_Name)) return found;
    }
    return nullptr;
}

} // namespace Engine
