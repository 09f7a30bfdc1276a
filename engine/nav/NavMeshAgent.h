// A walker on the navigation mesh: give it a destination and the scene's NavMeshWorld
// moves its object there along the path's corners, turning it to face its way.
//
// The path is computed once per SetDestination (and again when a mesh rebuild touches
// it); following it costs no Detour call, so a walking agent costs a few tens of
// nanoseconds a frame. There is no local avoidance between agents: customers and
// waiters walk to distinct places and the few crossings are accepted.
//
// "Arrived" reads `!PathPending() && RemainingDistance() <= StoppingDistance()`. An agent
// without a path reports an infinite remaining distance, so it never reads as arrived.
#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavTypes.h"

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

namespace Engine {

class NavMeshWorld;

class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // Top speed, world units per second of scaled time [Limit: >= 0]. Bad values are refused (logged).
    float Speed() const { return m_Speed; }
    void SetSpeed(float i_Speed);
    // Turn rate towards the walking direction, degrees per second [Limit: >= 0; 0 turns at once].
    float AngularSpeed() const { return m_AngularSpeed; }
    void SetAngularSpeed(float i_DegreesPerSecond);
    // Speed gained per second, world units per second squared [Limit: >= 0; 0 starts and
    // stops at full speed]. With acceleration the agent also brakes into its stop.
    float Acceleration() const { return m_Acceleration; }
    void SetAcceleration(float i_Acceleration);
    // The agent stops this far from the end of its path, world units [Limit: >= 0].
    float StoppingDistance() const { return m_StoppingDistance; }
    void SetStoppingDistance(float i_Distance);
    // Whether the agent turns its object to face its movement (default true).
    bool UpdateRotation() const { return m_UpdateRotation; }
    void SetUpdateRotation(bool i_Update) { m_UpdateRotation = i_Update; }
    // A stopped agent keeps its path but does not move.
    bool IsStopped() const { return m_IsStopped; }
    void SetIsStopped(bool i_Stopped);

    // Plans a path from where the object stands to i_Destination (projected on the mesh).
    // False, with no path kept, when the agent is disabled, either end is off the mesh
    // or the point is not finite (logged). An unreachable destination still gives a
    // (partial) path and true.
    bool SetDestination(const glm::vec3& i_Destination);
    // The destination projected on the mesh (the last one asked when no path is held).
    glm::vec3 Destination() const { return m_Destination; }
    // A path is held: from SetDestination until ResetPath, a failed plan or disabling.
    // It stays held after arrival.
    bool HasPath() const { return m_HasPath; }
    // The mesh changed under the path and the new one is not planned yet; the agent
    // keeps walking the old one meanwhile.
    bool PathPending() const { return m_Pending; }
    NavPathStatus PathStatus() const { return m_Status; }
    // Distance left along the path, world units; infinite when no path is held.
    float RemainingDistance() const { return m_HasPath ? m_Remaining : std::numeric_limits<float>::infinity(); }
    // Drops the path; the agent stands still.
    void ResetPath();
    // Puts the object on the mesh point nearest i_Position and drops the path. False
    // (object left where it is) when no mesh lies near.
    bool Warp(const glm::vec3& i_Position);
    // World units per second, as moved in the last frame.
    glm::vec3 Velocity() const { return m_Velocity; }
    // The corners still ahead, the next one first.
    std::span<const glm::vec3> RemainingCorners() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;

    static constexpr std::size_t NoIndex = static_cast<std::size_t>(-1);

    bool Plan(NavMeshWorld& i_World);
    void Replan();
    void DropPath();
    // Starts walking from m_Position towards corner m_Next.
    void BeginSegment();
    void Turn(float i_DeltaTime);
    // One frame of walking; called by the world for every enabled agent.
    void Advance(float i_DeltaTime);

    float m_Speed = 3.5f;
    float m_AngularSpeed = 720.0f;
    float m_Acceleration = 0.0f;
    float m_StoppingDistance = 0.0f;
    bool m_UpdateRotation = true;
    bool m_IsStopped = false;

    NavPath m_Path;           // corners of the current path
    std::vector<float> m_Rest; // path length from corner i to the end
    std::size_t m_Next = 0;    // the corner walked towards
    NavPathStatus m_Status = NavPathStatus::Invalid;
    bool m_HasPath = false;
    bool m_Pending = false;
    bool m_Queued = false; // in the world's re-plan queue
    glm::vec3 m_Requested{0.0f};
    glm::vec3 m_Destination{0.0f};
    float m_Remaining = 0.0f;

    glm::vec3 m_Position{0.0f};     // world position being walked
    glm::vec3 m_Direction{0.0f};    // unit direction towards the next corner
    float m_ToCorner = 0.0f;        // distance to the next corner
    glm::vec3 m_WrittenLocal{0.0f}; // local position last written, to notice outside moves
    glm::vec3 m_Velocity{0.0f};
    float m_CurrentSpeed = 0.0f;
    float m_Yaw = 0.0f;       // degrees
    float m_TargetYaw = 0.0f; // degrees

    NavMeshWorld* m_World = nullptr;
    std::size_t m_Index = NoIndex; // in the world's agent list
};

} // namespace Engine
