// Agent planning through the world's queries and the cheap per-frame corner following.
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshWorld.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Closer than this to a corner counts as standing on it, world units.
constexpr float CornerReached = 1e-3f;

bool Finite(const glm::vec3& i_V) { return std::isfinite(i_V.x) && std::isfinite(i_V.y) && std::isfinite(i_V.z); }

// Brings an angle into [-180, 180), so a difference of yaws is the shorter way round: 270 gives
// fmod(450, 360) - 180 = -90. fmod keeps the sign of its input, so -200 gives -20, is lifted to
// 340 and ends as 160.
float WrapDegrees(float i_Angle)
{
    i_Angle = std::fmod(i_Angle + 180.0f, 360.0f);
    if (i_Angle < 0.0f) i_Angle += 360.0f;
    return i_Angle - 180.0f;
}

bool AcceptTuning(const char* i_Name, float i_Value, const GameObject& i_Object)
{
    if (std::isfinite(i_Value) && i_Value >= 0.0f) return true;
    Log::Warning("agent '{}': {} {} refused, it must be finite and >= 0", i_Object.Name(), i_Name, i_Value);
    return false;
}

} // namespace

NavMeshAgent::NavMeshAgent() = default;

NavMeshAgent::~NavMeshAgent()
{
    // The world holds a raw pointer to each registered agent, so the agent must leave its lists
    // before the memory goes.
    if (m_World) m_World->Unregister(*this);
}

void NavMeshAgent::SetSpeed(float i_Speed)
{
    if (AcceptTuning("speed", i_Speed, GetGameObject())) m_Speed = i_Speed;
}

void NavMeshAgent::SetAngularSpeed(float i_DegreesPerSecond)
{
    if (AcceptTuning("angular speed", i_DegreesPerSecond, GetGameObject())) m_AngularSpeed = i_DegreesPerSecond;
}

void NavMeshAgent::SetAcceleration(float i_Acceleration)
{
    if (AcceptTuning("acceleration", i_Acceleration, GetGameObject())) m_Acceleration = i_Acceleration;
}

void NavMeshAgent::SetStoppingDistance(float i_Distance)
{
    if (AcceptTuning("stopping distance", i_Distance, GetGameObject())) m_StoppingDistance = i_Distance;
}

void NavMeshAgent::SetIsStopped(bool i_Stopped)
{
    m_IsStopped = i_Stopped;
    if (i_Stopped) {
        m_Velocity = glm::vec3(0.0f);
        // Clearing the speed makes an agent with acceleration start from rest when it is let go
        // again.
        m_CurrentSpeed = 0.0f;
    }
}

bool NavMeshAgent::SetDestination(const glm::vec3& i_Destination)
{
    if (!Finite(i_Destination)) {
        Log::Warning("agent '{}': destination ({}, {}, {}) refused, it is not finite", GetGameObject().Name(),
                     i_Destination.x, i_Destination.y, i_Destination.z);
        return false;
    }
    // A world cleared under an enabled agent is joined again.
    if (IsActiveAndEnabled() && !m_World) GetScene().System<NavMeshWorld>().Register(*this);
    if (!IsActiveAndEnabled() || !m_World) {
        Log::Warning("agent '{}': destination refused, the agent is disabled", GetGameObject().Name());
        return false;
    }
    // The raw request is kept apart from m_Destination, which Plan replaces with the projected
    // point, so each re-plan projects the original request on the mesh as it then is.
    m_Requested = i_Destination;
    m_Destination = i_Destination;
    return Plan(*m_World);
}

void NavMeshAgent::ResetPath() { DropPath(); }

bool NavMeshAgent::Warp(const glm::vec3& i_Position)
{
    if (!Finite(i_Position)) {
        Log::Warning("agent '{}': warp to ({}, {}, {}) refused, it is not finite", GetGameObject().Name(), i_Position.x,
                     i_Position.y, i_Position.z);
        return false;
    }
    // An agent that has not joined a world can still be warped, through the scene's world.
    NavMeshWorld& world = m_World ? *m_World : GetScene().System<NavMeshWorld>();
    const std::optional<glm::vec3> onMesh = world.NearestPoint(i_Position);
    if (!onMesh) return false;
    DropPath();
    GetTransform().SetPosition(*onMesh);
    m_Position = *onMesh;
    m_WrittenLocal = GetTransform().LocalPosition();
    return true;
}

std::span<const glm::vec3> NavMeshAgent::RemainingCorners() const
{
    if (!m_HasPath || m_Next >= m_Path.Corners.size()) return {};
    // The span views m_Path.Corners, so it is valid only until the next plan or drop of the path.
    return std::span<const glm::vec3>(m_Path.Corners).subspan(m_Next);
}

void NavMeshAgent::OnEnable() { GetScene().System<NavMeshWorld>().Register(*this); }

void NavMeshAgent::OnDisable()
{
    // A disabled agent keeps nothing that could confuse its next destination.
    DropPath();
    if (m_World) m_World->Unregister(*this);
}

bool NavMeshAgent::Plan(NavMeshWorld& i_World)
{
    Transform& transform = GetTransform();
    const glm::vec3 position = transform.Position();
    m_Pending = false;
    if (i_World.FindPath(position, m_Requested, m_Path) == NavPathStatus::Invalid) {
        DropPath();
        return false;
    }
    m_Status = m_Path.Status;
    m_HasPath = true;
    m_Destination = m_Path.Target;

    const auto& corners = m_Path.Corners;
    m_Rest.resize(corners.size());
    // FindPath reports a path without corners as Invalid, so back() has an element here. Filled
    // from the end: corners at 0, 3 and 7 on a line give 7, 4, 0.
    m_Rest.back() = 0.0f;
    for (std::size_t i = corners.size() - 1; i-- > 0;) m_Rest[i] = m_Rest[i + 1] + glm::distance(corners[i], corners[i + 1]);

    m_Position = position;
    m_WrittenLocal = transform.LocalPosition();
    // Corner 0 is the object's position projected on the mesh; it is skipped when the object
    // already stands there, else the agent walks to it first.
    m_Next = 0;
    while (m_Next < corners.size() && glm::distance(m_Position, corners[m_Next]) < CornerReached) ++m_Next;

    const glm::vec3 forward = transform.Forward();
    // Yaw 0 faces +Z and 90 faces +X, the convention BeginSegment and Turn share.
    m_Yaw = glm::degrees(std::atan2(forward.x, forward.z));
    m_TargetYaw = m_Yaw;
    if (m_Next < corners.size()) BeginSegment();
    else m_Remaining = 0.0f;
    return true;
}

void NavMeshAgent::Replan()
{
    // The path may have been dropped while the agent waited in the queue.
    if (!m_HasPath || !m_World) {
        m_Pending = false;
        return;
    }
    if (!Plan(*m_World))
        Log::Debug("agent '{}': no path any more after the mesh changed", GetGameObject().Name());
}

// Leaves m_Queued alone, because the world's queue may still hold the agent; Replan then finds no
// path and does nothing.
void NavMeshAgent::DropPath()
{
    m_Path.Corners.clear();
    m_Rest.clear();
    m_Next = 0;
    m_Status = NavPathStatus::Invalid;
    m_HasPath = false;
    m_Pending = false;
    m_Remaining = 0.0f;
    m_Velocity = glm::vec3(0.0f);
    m_CurrentSpeed = 0.0f;
}

void NavMeshAgent::BeginSegment()
{
    const glm::vec3 to = m_Path.Corners[m_Next] - m_Position;
    m_ToCorner = glm::length(to);
    m_Direction = m_ToCorner > 0.0f ? to / m_ToCorner : glm::vec3(0.0f);
    m_Remaining = m_ToCorner + m_Rest[m_Next];
    // A segment that is nearly vertical has no heading, so the old target yaw stays.
    if (to.x * to.x + to.z * to.z > 1e-8f) m_TargetYaw = glm::degrees(std::atan2(to.x, to.z));
}

void NavMeshAgent::Turn(float i_DeltaTime)
{
    if (!m_UpdateRotation || m_Yaw == m_TargetYaw) return;
    const float delta = WrapDegrees(m_TargetYaw - m_Yaw);
    const float step = m_AngularSpeed * i_DeltaTime;
    // From yaw 170 to -170 the delta wraps to 20, so a step of 7.2 degrees gives 177.2 and not a
    // turn back through 0.
    m_Yaw = (m_AngularSpeed <= 0.0f || std::abs(delta) <= step) ? m_TargetYaw : WrapDegrees(m_Yaw + std::copysign(step, delta));
    GetTransform().SetRotation(glm::angleAxis(glm::radians(m_Yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void NavMeshAgent::Advance(float i_DeltaTime)
{
    const auto& corners = m_Path.Corners;
    // Standing agents still finish their turn.
    if (m_IsStopped || m_Next >= corners.size()) {
        Turn(i_DeltaTime);
        return;
    }
    Transform& transform = GetTransform();
    // Something else (a tween, game code) moved the object: walk on from where it is.
    if (transform.LocalPosition() != m_WrittenLocal) {
        m_Position = transform.Position();
        BeginSegment();
    }
    const float allowed = m_Remaining - m_StoppingDistance;
    if (allowed <= 0.0f) {
        m_Velocity = glm::vec3(0.0f);
        m_CurrentSpeed = 0.0f;
        Turn(i_DeltaTime);
        return;
    }
    // The last term is the speed from which braking at m_Acceleration stops in the allowed
    // distance, from v^2 = 2ad: 8 units/s^2 with 1 unit left caps the speed at 4.
    if (m_Acceleration > 0.0f)
        m_CurrentSpeed = std::min({m_Speed, m_CurrentSpeed + m_Acceleration * i_DeltaTime,
                                   std::sqrt(2.0f * m_Acceleration * allowed)});
    else
        m_CurrentSpeed = m_Speed;

    const float moved = std::min(m_CurrentSpeed * i_DeltaTime, allowed);
    float step = moved;
    // One frame may pass several corners: with 3 units to move and a corner 2 away, the agent
    // lands on the corner and goes 1 unit into the next segment. Zero-length segments are used up
    // here too.
    while (step >= m_ToCorner) {
        step -= m_ToCorner;
        m_Position = corners[m_Next];
        if (++m_Next >= corners.size()) break;
        BeginSegment();
    }
    if (m_Next < corners.size()) {
        m_Position += m_Direction * step;
        m_ToCorner -= step;
        m_Remaining = m_ToCorner + m_Rest[m_Next];
        m_Velocity = m_Direction * (moved / i_DeltaTime);
    } else {
        m_Remaining = 0.0f;
        m_Velocity = glm::vec3(0.0f);
        m_CurrentSpeed = 0.0f;
    }
    transform.SetPosition(m_Position);
    // Read back instead of reusing m_Position, because under a parent the local position differs
    // from the world one.
    m_WrittenLocal = transform.LocalPosition();
    Turn(i_DeltaTime);
}

} // namespace Engine
