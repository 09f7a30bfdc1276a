// A sphere trigger or collider: a centre and a radius in the object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    // i_Radius in local units [Limit: >= 0].
    explicit SphereCollider(float i_Radius, const glm::vec3& i_Center = glm::vec3(0.0f));

    glm::vec3 Center() const { return m_Center; }
    // Local units; refused with a warning when not finite.
    void SetCenter(const glm::vec3& i_Center);
    float Radius() const { return m_Radius; }
    // Local units [Limit: >= 0]; refused with a warning otherwise. The world radius
    // grows with the largest axis of the object's scale.
    void SetRadius(float i_Radius);

    WorldShape ComputeWorldShape(const glm::mat4& i_LocalToWorld) const override;

private:
    glm::vec3 m_Center{0.0f};
    float m_Radius = 0.5f;
};

} // namespace Engine
