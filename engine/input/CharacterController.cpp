// Joystick-driven running over the walkable floor, relative to the camera's yaw.
#include "engine/input/CharacterController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Joystick.h"
#include "engine/nav/NavMeshWorld.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
// Turns joystick input into movement, facing and animator parameters once a frame. Update asks
// DesiredMove for a camera-relative direction, passes the step through Clamp, then writes
// position, velocity and rotation. The last surface point is carried between frames, so each walk
// over the navigation mesh continues from the previous one. The joystick, camera and animator are
// held by handles and checked for null at each use, while the navigation mesh is a raw pointer
// that must outlive its use here.
constexpr float s_MinAxisLength = 1e-4f;
// How far the character may be from the last surface point before it is looked up again
// (something else moved it), world units.
constexpr float s_SurfaceTolerance = 1e-3f;

glm::vec3 Flat(glm::vec3 i_V)
{
    return glm::vec3(i_V.x, 0.0f, i_V.z);
}
} // namespace

void CharacterController::SetSpeed(float i_Speed)
{
    // Written as a negated comparison so that NaN is refused too; isfinite catches infinity.
    if (!(i_Speed >= 0.0f) || !std::isfinite(i_Speed)) {
        Log::Warning("character speed {} refused; keeping {}", i_Speed, m_Speed);
        return;
    }
    m_Speed = i_Speed;
}

void CharacterController::SetTurnSpeed(float i_DegreesPerSecond)
{
    if (!(i_DegreesPerSecond > 0.0f) || !std::isfinite(i_DegreesPerSecond)) {
        Log::Warning("character turn speed {} refused; keeping {}", i_DegreesPerSecond, m_TurnSpeed);
        return;
    }
    m_TurnSpeed = i_DegreesPerSecond;
}

void CharacterController::SetJoystick(Joystick* i_Joystick)
{
    m_Joystick = i_Joystick ? i_Joystick->GetHandle<Joystick>() : Handle<Joystick>();
    // Set for null as well, so a joystick cleared on purpose is not replaced by the search in
    // Start.
    m_JoystickSet = true;
}

Transform* CharacterController::CameraTransform() const
{
    GameObject* camera = m_Camera.Get();
    return camera ? &camera->GetTransform() : nullptr;
}

void CharacterController::SetCameraTransform(Transform* i_Camera)
{
    m_Camera = i_Camera ? i_Camera->GetGameObject().GetHandle() : Handle<GameObject>();
}

void CharacterController::SetNavMesh(NavMeshWorld* i_World)
{
    m_Nav = i_World;
    // The remembered point belongs to the previous mesh and means nothing on the new one.
    m_Surface = {};
}

void CharacterController::BindAnimator(Animator* i_Animator)
{
    m_Animator = i_Animator ? i_Animator->GetHandle<Animator>() : Handle<Animator>();
    // Ids are looked up once per binding; a negative id makes the later writes skip.
    m_MoveSpeedId = i_Animator ? i_Animator->ParameterId("MoveSpeed") : -1;
    m_WithOrderId = i_Animator ? i_Animator->ParameterId("WithOrder") : -1;
    SetWithOrder(m_WithOrder);
}

void CharacterController::SetWithOrder(bool i_WithOrder)
{
    m_WithOrder = i_WithOrder;
    if (Animator* animator = m_Animator.Get(); animator && m_WithOrderId >= 0)
        animator->SetBool(m_WithOrderId, i_WithOrder);
}

glm::vec3 CharacterController::DesiredMove() const
{
    const Joystick* joystick = m_Joystick.Get();
    if (!joystick) return glm::vec3(0.0f);
    const glm::vec2 value = joystick->Value();
    if (value.x == 0.0f && value.y == 0.0f) return glm::vec3(0.0f);
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    if (const Transform* camera = CameraTransform()) {
        glm::vec3 f = Flat(camera->Forward());
        // A camera looking straight down has no forward on the floor: its up takes that role.
        if (glm::length(f) < s_MinAxisLength) f = Flat(camera->Up());
        if (glm::length(f) >= s_MinAxisLength) forward = glm::normalize(f);
    }
    // Forward turned a quarter about Y: forward (0, 0, 1) gives right (1, 0, 0), and forward (1,
    // 0, 0) gives right (0, 0, -1).
    const glm::vec3 right{forward.z, 0.0f, -forward.x};
    return right * value.x + forward * value.y;
}

void CharacterController::Start()
{
    if (!m_JoystickSet && !m_Joystick.Get())
        if (Joystick* found = GetScene().FindObjectOfType<Joystick>(true)) m_Joystick = found->GetHandle<Joystick>();
}

void CharacterController::Update()
{
    const float delta = GetScene().Clock().DeltaTime();
    // A zero delta also ends here, which keeps the velocity division below valid. In that case
    // MoveSpeed keeps its last value; only StopMovement zeroes it.
    if (m_StopMovement || delta <= 0.0f) {
        m_Velocity = glm::vec3(0.0f);
        if (m_StopMovement) WriteMoveSpeed(0.0f);
        return;
    }
    const glm::vec3 move = DesiredMove();
    const float magnitude = std::min(glm::length(move), 1.0f);
    WriteMoveSpeed(magnitude);
    // Without a direction there is nothing to normalize, so the character keeps its facing.
    if (magnitude <= 0.0f) {
        m_Velocity = glm::vec3(0.0f);
        return;
    }
    Transform& self = GetTransform();
    const glm::vec3 from = self.Position();
    const glm::vec3 to = Clamp(from, from + move * (m_Speed * delta));
    self.SetPosition(to);
    // Taken from the clamped position, so running straight into a wall reads as little or no
    // velocity.
    m_Velocity = (to - from) / delta;

    const glm::vec3 heading = move / glm::length(move);
    // Yaw is measured from +Z towards +X: heading (1, 0, 0) gives atan2(1, 0), a quarter turn. The
    // facing follows the input direction, even where the clamp bends or blocks the move.
    const glm::quat target = glm::angleAxis(std::atan2(heading.x, heading.z), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat current = self.Rotation();
    // A quaternion and its negative are the same rotation, so abs picks the shorter way round. The
    // min keeps rounding from pushing acos out of its domain.
    const float dot = std::min(std::abs(glm::dot(current, target)), 1.0f);
    const float angle = glm::degrees(2.0f * std::acos(dot));
    const float step = m_TurnSpeed * delta;
    // At 720 degrees a second and a delta of 1/60 the step is 12 degrees, so a 90 degree turn
    // advances by 12 / 90 of the way. Snapping when the angle fits in the step prevents overshoot
    // and a division by zero.
    self.SetRotation(angle <= step ? target : glm::slerp(current, target, step / angle));
}

glm::vec3 CharacterController::Clamp(const glm::vec3& i_From, const glm::vec3& i_To)
{
    if (m_Nav) {
        // Reusing the stored point is only right while the character still stands on it; a
        // teleport starts afresh from the actual position.
        if (!m_Surface.Valid() || glm::length(m_Surface.Position - i_From) > s_SurfaceTolerance)
            m_Surface = NavSurfacePoint{i_From, 0};
        const NavSurfacePoint moved = m_Nav->MoveAlongSurface(m_Surface, i_To);
        if (!moved.Valid()) {
            // Off the walkable floor (or no floor built yet): standing still is the safe answer.
            m_Surface = {};
            // Returning the start makes Update's velocity zero, though the character still turns.
            return i_From;
        }
        m_Surface = moved;
        return moved.Position;
    }
    // The callback is consulted only when no navigation mesh is set.
    if (m_Clamp) return m_Clamp(i_From, i_To);
    return i_To;
}

void CharacterController::WriteMoveSpeed(float i_Value)
{
    Animator* animator = m_Animator.Get();
    if (!animator || m_MoveSpeedId < 0) return;
    // An unchanged parameter is not written, so an idle animator stays on its cheap path.
    if (animator->GetFloat(m_MoveSpeedId) != i_Value) animator->SetFloat(m_MoveSpeedId, i_Value);
}

} // namespace Engine
