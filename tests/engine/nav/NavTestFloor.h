// Shared set-up of the navigation tests: a scene, its navigation world and small floors.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace NavTest {

constexpr float Frame = 1.0f / 60.0f;

// An upright box obstacle given by its footprint corners on the XZ plane.
inline Engine::NavObstacle Box(glm::vec2 i_Min, glm::vec2 i_Max, float i_Height = 1.0f)
{
    Engine::NavObstacle o;
    o.Center = glm::vec3((i_Min.x + i_Max.x) * 0.5f, i_Height * 0.5f, (i_Min.y + i_Max.y) * 0.5f);
    o.HalfExtents = glm::vec3((i_Max.x - i_Min.x) * 0.5f, i_Height * 0.5f, (i_Max.y - i_Min.y) * 0.5f);
    return o;
}

// Distance on the XZ plane from the point to an axis-aligned box footprint; 0 inside.
inline float DistanceToBox(const glm::vec3& i_P, glm::vec2 i_Min, glm::vec2 i_Max)
{
    const glm::vec2 p{i_P.x, i_P.z};
    return glm::length(glm::max(glm::max(i_Min - p, p - i_Max), glm::vec2(0.0f)));
}

// The clearance an agent keeps from obstacles, less the rasterisation and contour error.
inline float Clearance(const Engine::NavMeshWorld& i_World)
{
    return i_World.Settings().AgentRadius - 0.75f * i_World.Settings().CellSize;
}

class NavFixture : public ::testing::Test {
protected:
    Engine::NavMeshAgent& SpawnAgent(const glm::vec3& i_Position, float i_Speed = 3.5f)
    {
        Engine::GameObject& object = m_Scene.CreateObject("walker");
        object.GetTransform().SetPosition(i_Position);
        auto& agent = object.AddComponent<Engine::NavMeshAgent>();
        agent.SetSpeed(i_Speed);
        return agent;
    }

    static bool Arrived(const Engine::NavMeshAgent& i_Agent)
    {
        return !i_Agent.PathPending() && i_Agent.RemainingDistance() <= i_Agent.StoppingDistance();
    }

    // Steps frames until the agent arrives or i_MaxSeconds pass, calling i_EachFrame after
    // every frame; returns the game seconds it took (or more than i_MaxSeconds).
    template <class F> float WalkUntilArrived(Engine::NavMeshAgent& i_Agent, float i_MaxSeconds, F&& i_EachFrame)
    {
        float elapsed = 0.0f;
        while (elapsed <= i_MaxSeconds) {
            m_Scene.Step(Frame);
            elapsed += Frame;
            i_EachFrame();
            if (Arrived(i_Agent)) return elapsed;
        }
        return elapsed;
    }
    float WalkUntilArrived(Engine::NavMeshAgent& i_Agent, float i_MaxSeconds)
    {
        return WalkUntilArrived(i_Agent, i_MaxSeconds, [] {});
    }

    Engine::Scene m_Scene{7};
    Engine::NavMeshWorld& m_World = m_Scene.System<Engine::NavMeshWorld>();
};

} // namespace NavTest
