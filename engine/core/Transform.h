// Position, rotation and scale of a scene object within its parent.
//
// Conventions: Y is up, +Z is forward, +X is right; angles are degrees; a positive yaw
// turns forward towards right (clockwise seen from above).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& i_Owner) : m_Owner(&i_Owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *m_Owner; }

    glm::vec3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const glm::vec3& i_Position);
    glm::quat LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const glm::quat& i_Rotation);
    glm::vec3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(const glm::vec3& i_Scale);
    // Local rotation as Euler angles in degrees (pitch about X, yaw about Y, roll about Z).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& i_Degrees);

    // World space. Read from the world pose kept since the last change, so reads are cheap.
    glm::vec3 Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }
    void SetPosition(const glm::vec3& i_Position);
    glm::quat Rotation() const
    {
        if (m_WorldDirty) UpdateWorld();
        return m_WorldRotation;
    }
    void SetRotation(const glm::quat& i_Rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& i_Degrees);
    glm::vec3 LossyScale() const
    {
        if (m_WorldDirty) UpdateWorld();
        return m_WorldScale;
    }

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    // Turns the object so +Z points at the target (world space), keeping world up.
    void LookAt(const glm::vec3& i_Target, const glm::vec3& i_Up = glm::vec3(0, 1, 0));

    const glm::mat4& LocalToWorldMatrix() const
    {
        if (m_WorldDirty) UpdateWorld();
        return m_World;
    }
    // Goes up by one when the world pose changes after the world matrix was last read (a
    // change to this transform or an ancestor): whoever keeps a copy of the matrix and
    // this count knows the copy is current while the count stays the same.
    std::uint32_t ChangeCount() const { return m_Changes; }
    // For one watcher that keeps copies of world poses (physics): while a list is set,
    // the first change after each RearmChangeList() appends i_Key to it, so the watcher
    // reads only the transforms that moved instead of asking every one. Null stops it.
    // Re-keying under the same list keeps whether the key counts as listed: the watcher
    // renames its entry itself.
    void WatchChanges(std::vector<std::uint32_t>* i_List, std::uint32_t i_Key)
    {
        if (i_List != m_ChangeList) m_ChangeListed = false;
        m_ChangeList = i_List;
        m_ChangeKey = i_Key;
    }
    const std::vector<std::uint32_t>* ChangeList() const { return m_ChangeList; }
    std::uint32_t ChangeKey() const { return m_ChangeKey; }
    // Whether the key is in the list since the last rearm.
    bool ChangeListed() const { return m_ChangeListed; }
    void RearmChangeList() { m_ChangeListed = false; }
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& i_Local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& i_World) const;
    glm::vec3 TransformDirection(const glm::vec3& i_Local) const;

    Transform* Parent() const { return m_Parent; }
    // Re-parents; with i_WorldPositionStays the world pose is kept, else the local pose.
    // A null parent makes the object a root. Parenting under a descendant is refused.
    bool SetParent(Transform* i_Parent, bool i_WorldPositionStays = true);
    std::size_t ChildCount() const { return m_Children.size(); }
    Transform* GetChild(std::size_t i_Index) const { return i_Index < m_Children.size() ? m_Children[i_Index] : nullptr; }
    const std::vector<Transform*>& Children() const { return m_Children; }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t i_Index);
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view i_Path) const;
    // Depth-first search of every descendant by name.
    Transform* FindDeep(std::string_view i_Name) const;
    bool IsChildOf(const Transform& i_Ancestor) const;
    Transform& Root();

private:
    void MarkDirty();
    // The world matrix, rotation and scale from the parent's and the local pose.
    void UpdateWorld() const;

    GameObject* m_Owner;
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    glm::vec3 m_LocalPosition{0.0f};
    glm::quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_LocalScale{1.0f};
    mutable glm::mat4 m_World{1.0f};
    mutable glm::quat m_WorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 m_WorldScale{1.0f};
    mutable bool m_WorldDirty = true;
    std::uint32_t m_Changes = 0;
    std::uint32_t m_ChangeKey = 0;
    bool m_ChangeListed = false;
    std::vector<std::uint32_t>* m_ChangeList = nullptr;
};

} // namespace Engine
