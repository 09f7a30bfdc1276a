// The rotation animator: local or world rotation to Euler angles (spinning rays, wobbles).
#pragma once

#include "framework/core/ExecutionOrder.h"
#include "framework/ui/AnimatorBase.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace BrindleKit {

class Rotator : public AnimatorBase {
public:
    int ExecutionOrder() const override { return eExecutionOrder::Animator; }

    bool IsLocal = true;
    // Degrees (pitch about X, yaw about Y, roll about Z).
    glm::vec3 FinalLocalRotation{0.0f};
    // Beyond360 turns by the numbers (360 is a full turn, as spinning elements want);
    // Shortest takes the short way to the orientation.
    Engine::RotateMode Mode = Engine::RotateMode::Beyond360;

    void ResetValues() override;
    void StartAnimation() override;

protected:
    void Awake() override;

private:
    glm::quat m_InitialRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace BrindleKit
