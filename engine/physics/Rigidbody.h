// Marks an object as a mover (the player, a waiter): its colliders, and those of its
// descendants, report contacts with trigger volumes.
//
// No dynamics are simulated: a body moves only when its transform is moved. The
// kinematic flag is kept for authored content that sets it. A collider finds its body
// when it is enabled and whenever a body at or above it is enabled or disabled; moving
// a collider under another body by re-parenting alone is not noticed until then.
#pragma once

#include "engine/core/Component.h"

namespace Engine {

class Rigidbody final : public Component {
public:
    bool IsKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool i_IsKinematic) { m_IsKinematic = i_IsKinematic; }

protected:
    // Enabling or disabling a body re-attaches the colliders under it; contacts that
    // no longer qualify end at the next physics step.
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_IsKinematic = true;
};

} // namespace Engine
