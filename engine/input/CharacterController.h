// A third-person character controller: the joystick runs the character over the floor
// at its speed, relative to the camera's yaw, turning it smoothly to face where it goes.
//
// Each frame (Update, scaled time): the joystick's value v (length <= 1) is turned into
// a world direction on the XZ plane through the camera's yaw, with screen-up along the
// camera's forward and screen-right along its right (a camera looking along +Z: up is
// +Z, right is +X). The character moves by direction x |v| x Speed x delta, then the
// move is clamped to the walkable floor: along the navigation mesh's surface when one
// is set, else through a clamp callback when one is set, else not at all. It turns
// towards the direction of travel at up to TurnSpeed degrees a second. The animator's
// float "MoveSpeed" gets |v| (0 while stopped) and its bool "WithOrder" the carrying flag.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/nav/NavTypes.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>

namespace Engine {

class Animator;
class Joystick;
class NavMeshWorld;
class Transform;

class CharacterController : public Component {
  public:
    // Takes where the character was and where it would go (world units) and returns
    // where it may stand.
    using FloorClamp = std::function<glm::vec3(const glm::vec3& i_From, const glm::vec3& i_To)>;

    // Running speed at full deflection, world units per second [Limit: >= 0].
    float Speed() const { return m_Speed; }
    void SetSpeed(float i_Speed);
    // Fastest turn, degrees per second [Limit: > 0].
    float TurnSpeed() const { return m_TurnSpeed; }
    void SetTurnSpeed(float i_DegreesPerSecond);

    // The joystick read each frame. When none is set at start, the first one in the
    // scene (hidden ones included) is taken.
    Joystick* GetJoystick() const { return m_Joystick.Get(); }
    void SetJoystick(Joystick* i_Joystick);
    // The camera whose yaw turns the joystick's directions; when none is set, world
    // axes are used (up = +Z).
    Transform* CameraTransform() const;
    void SetCameraTransform(Transform* i_Camera);

    // Keeps the character on the walkable floor of this navigation mesh (null for none).
    void SetNavMesh(NavMeshWorld* i_World);
    void SetFloorClamp(FloorClamp i_Clamp) { m_Clamp = std::move(i_Clamp); }

    // While set the character neither moves nor turns and "MoveSpeed" reads 0.
    bool StopMovement() const { return m_StopMovement; }
    void SetStopMovement(bool i_Stop) { m_StopMovement = i_Stop; }

    // The animator driven with "MoveSpeed" and "WithOrder"; null for none. The carrying
    // flag is written to a newly bound animator at once.
    Animator* GetAnimator() const { return m_Animator.Get(); }
    void BindAnimator(Animator* i_Animator);
    // The carrying pose flag, kept across re-binds.
    bool WithOrder() const { return m_WithOrder; }
    void SetWithOrder(bool i_WithOrder);

    // The world velocity of the last frame's move, world units per second (after the clamp).
    glm::vec3 Velocity() const { return m_Velocity; }
    // The world direction the joystick asks for now (length <= 1), before the clamp.
    glm::vec3 DesiredMove() const;

  protected:
    void Start() override;
    void Update() override;

  private:
    glm::vec3 Clamp(const glm::vec3& i_From, const glm::vec3& i_To);
    void WriteMoveSpeed(float i_Value);

    Handle<Joystick> m_Joystick;
    Handle<GameObject> m_Camera;
    Handle<Animator> m_Animator;
    NavMeshWorld* m_Nav = nullptr;
    NavSurfacePoint m_Surface;
    FloorClamp m_Clamp;
    glm::vec3 m_Velocity{0.0f};
    float m_Speed = 6.0f;
    float m_TurnSpeed = 720.0f;
    int m_MoveSpeedId = -1;
    int m_WithOrderId = -1;
    bool m_StopMovement = false;
    bool m_WithOrder = false;
    bool m_JoystickSet = false;
};

} // namespace Engine
