// A box trigger or collider: a centre and a full size in the object's local space,
// turned with the object's world rotation.
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    // i_Size: full edge lengths in local units [Limit: each >= 0].
    explicit BoxCollider(const glm::vec3& i_Size, const glm::vec3& i_Center = glm::vec3(0.0f));

    glm::vec3 Center() const { return m_Center; }
    // Local units; refused with a warning when not finite.
    void SetCenter(const glm::vec3& i_Center);
    glm::vec3 Size() const { return m_Size; }
    // Full edge lengths in local units [Limit: each >= 0]; refused with a warning otherwise.
    void SetSize(const glm::vec3& i_Size);

    WorldShape ComputeWorldShape(const glm::mat4& i_LocalToWorld) const override;

private:
    glm::vec3 m_Center{0.0f};
    glm::vec3 m_Size{1.0f};
};

} // namespace Engine
