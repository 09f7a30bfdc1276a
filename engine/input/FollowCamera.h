// The follow camera rig: places its object (the camera) at the follow target plus an
// offset and turns it to look at the look-at target plus the tracked-object offset.
// Runs in LateUpdate after the game's movers (execution order 100, as the camera
// behaviour of the managers' order), so it sees where everything ended the frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class Transform;

class FollowCamera : public Component {
  public:
    static constexpr int Order = 100;
    int ExecutionOrder() const override { return Order; }

    // What the camera keeps its offset from, and what it looks at; null for none. A
    // target that is destroyed reads as none.
    Transform* Follow() const;
    void SetFollow(Transform* i_Target);
    Transform* LookAt() const;
    void SetLookAt(Transform* i_Target);

    // From the follow target to the camera, world units (default (0, 10, -10): behind
    // and above, looking along +Z at 45 degrees).
    glm::vec3 FollowOffset{0.0f, 10.0f, -10.0f};
    // Added to the look-at target's position to get the point looked at, world units.
    glm::vec3 TrackedObjectOffset{0.0f};
    // Seconds the position takes to close about 63 % of the way to where it should be;
    // 0 follows at once [Limit: >= 0].
    float Damping = 0.0f;

    // Places the camera where it should be now, with no damping (after a cut).
    void Snap();

  protected:
    void LateUpdate() override;

  private:
    void Place(float i_Delta);

    Handle<GameObject> m_Follow;
    Handle<GameObject> m_LookAt;
    // The last aim: from where, at what, and the local rotation it left. Aiming again from
    // the same place at the same point gives the same rotation, so a camera at rest whose
    // rotation nobody else changed is not aimed again.
    bool m_Aimed = false;
    glm::vec3 m_AimedFrom{0.0f};
    glm::vec3 m_AimedAt{0.0f};
    glm::quat m_AimedRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Engine
