// Agents walking the mesh: arrival, clearance, facing, re-planning, enable and disable.
#include "NavTestFloor.h"

#include <cmath>
#include <limits>

using namespace Engine;
using namespace NavTest;

namespace {

// A 20 x 10 room; a wall from the near side up to z = 7 splits it unless left out.
class AgentRoom : public NavFixture {
protected:
    // The bare room without its wall, because several tests need a straight walk; those that need
    // the detour call AddWall first.
    void SetUp() override { ASSERT_NE(m_World.AddFloorArea({{0, 0}, {20, 10}, 0.0f}), 0u); }
    // Has to return void, since the ASSERT macros return from the function they stand in.
    void AddWall() { ASSERT_NE(m_World.AddObstacle(Box(WallMin, WallMax)), 0u); }

    // The wall leaves a gap from z = 7 to the far edge at z = 10. These corners serve both the
    // obstacle and the clearance checks, so the two cannot drift apart.
    static constexpr glm::vec2 WallMin{9.5f, 0.0f};
    static constexpr glm::vec2 WallMax{10.5f, 7.0f};
};

TEST_F(AgentRoom, WalksAroundTheWallInAboutPathLengthOverSpeedKeepingClearOfIt)
{
    AddWall();
    NavMeshAgent& agent = SpawnAgent({2, 0, 2}, 4.0f);
    const glm::vec3 goal{18, 0, 2};
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.HasPath());
    // The path is ready as soon as SetDestination returns; no frame has to pass first.
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    const float length = m_World.FindPath({2, 0, 2}, goal).Length();
    EXPECT_NEAR(agent.RemainingDistance(), length, 1e-3f);

    // The remaining distance may only shrink during the walk. The small allowance is for rounding.
    float last = agent.RemainingDistance();
    const Transform& transform = agent.GetTransform();
    const float seconds = WalkUntilArrived(agent, 20.0f, [&] {
        EXPECT_LE(agent.RemainingDistance(), last + 1e-4f);
        last = agent.RemainingDistance();
        EXPECT_GE(DistanceToBox(transform.Position(), WallMin, WallMax), Clearance(m_World))
            << "at x " << transform.Position().x << " z " << transform.Position().z;
    });
    // The detour is about 19.6 units, or 4.9 seconds at speed 4. Two frames of tolerance leave no
    // room for slowing at corners or for a long start-up.
    EXPECT_NEAR(seconds, length / 4.0f, 2 * Frame);
    EXPECT_NEAR(glm::distance(transform.Position(), goal), 0.0f, 1e-3f);
    // Arriving does not drop the path, so HasPath cannot be used to tell whether the walk is over.
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    // Arrival is stable: further frames neither move it nor change what it reports.
    m_Scene.Run(30);
    EXPECT_NEAR(glm::distance(transform.Position(), goal), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(agent.RemainingDistance(), 0.0f);
}

TEST_F(AgentRoom, TurnsToFaceItsWayAtItsAngularSpeed)
{
    NavMeshAgent& agent = SpawnAgent({2, 0, 5});
    agent.SetAngularSpeed(360.0f);
    ASSERT_TRUE(agent.SetDestination({18, 0, 5})); // along +X; it starts facing +Z
    // An eighth of a second at 360 degrees per second is 45 degrees, half of the quarter turn from
    // +Z to +X, so the agent is caught mid-turn.
    m_Scene.Step(0.125f);                           // 45 degrees of turn
    EXPECT_NEAR(agent.GetTransform().EulerAngles().y, 45.0f, 0.5f);
    // Twenty more frames are ample for the other 45 degrees, and the goal is far enough away that
    // the agent is still walking at full speed.
    m_Scene.Run(20);
    const glm::vec3 forward = agent.GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    EXPECT_NEAR(agent.Velocity().x, agent.Speed(), 1e-3f);
}

TEST_F(AgentRoom, StoppingDistanceEndsTheWalkShortAndReadsAsArrived)
{
    NavMeshAgent& agent = SpawnAgent({2, 0, 5});
    agent.SetStoppingDistance(1.5f);
    ASSERT_TRUE(agent.SetDestination({12, 0, 5}));
    WalkUntilArrived(agent, 10.0f);
    // The extra frames show that the agent does not creep on over the last 1.5 units: it stays
    // near 12 - 1.5 = 10.5.
    m_Scene.Run(10);
    EXPECT_TRUE(Arrived(agent));
    EXPECT_NEAR(agent.GetTransform().Position().x, 10.5f, 0.1f);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
}

TEST_F(AgentRoom, AccelerationRampsUpThenBrakesIntoTheStop)
{
    NavMeshAgent& agent = SpawnAgent({2, 0, 5}, 4.0f);
    agent.SetAcceleration(4.0f);
    ASSERT_TRUE(agent.SetDestination({14, 0, 5}));
    m_Scene.Run(30); // half a second
    // Half a second at 4 units per second squared gives 2, still below the top speed of 4.
    EXPECT_NEAR(glm::length(agent.Velocity()), 2.0f, 0.1f);
    // The half second already run belongs to the walk, so it is added to the time that is left.
    const float seconds = 0.5f + WalkUntilArrived(agent, 10.0f);
    // 12 units at 4/s, plus a second spent speeding up and one slowing down, half lost each.
    EXPECT_NEAR(seconds, 3.0f + 1.0f, 0.1f);
    EXPECT_NEAR(agent.GetTransform().Position().x, 14.0f, 1e-3f);
}

TEST_F(AgentRoom, AgentUnderAMovedParentWalksInWorldSpace)
{
    GameObject& restaurant = m_Scene.CreateObject("restaurant");
    restaurant.GetTransform().SetPosition({5, 0, 0});
    NavMeshAgent& agent = SpawnAgent({0, 0, 0});
    // The local position is set after parenting, so the start is the parent's (5, 0, 0) plus (0,
    // 0, 5), whatever the change of parent did to the old position.
    agent.GetTransform().SetParent(&restaurant.GetTransform(), false);
    agent.GetTransform().SetLocalPosition({0, 0, 5}); // world (5, 0, 5)
    ASSERT_TRUE(agent.SetDestination({15, 0, 5}));
    WalkUntilArrived(agent, 10.0f);
    EXPECT_NEAR(glm::distance(agent.GetTransform().Position(), glm::vec3(15, 0, 5)), 0.0f, 1e-3f);
    // World x = 15 under a parent at x = 5 is local x = 10. Writing the world position into the
    // local one would give 15 here.
    EXPECT_NEAR(agent.GetTransform().LocalPosition().x, 10.0f, 1e-3f);
}

TEST_F(AgentRoom, AgentMovedByOtherCodeWalksOnFromWhereItIsPut)
{
    NavMeshAgent& agent = SpawnAgent({2, 0, 5});
    ASSERT_TRUE(agent.SetDestination({18, 0, 5}));
    m_Scene.Run(10);
    // Puts the agent 6 units before the goal behind its back. One frame later it must be one step
    // beyond x = 12, so each step has to start from the transform and not from a remembered
    // position.
    agent.GetTransform().SetPosition({12, 0, 5});
    m_Scene.Step(Frame);
    EXPECT_NEAR(agent.GetTransform().Position().x, 12.0f + agent.Speed() * Frame, 1e-3f);
    EXPECT_NEAR(agent.RemainingDistance(), 6.0f - agent.Speed() * Frame, 1e-3f);
}

TEST_F(AgentRoom, AgentStartingOffTheMeshWalksOntoItAndOn)
{
    AddWall();
    // Seated right against the wall, inside the clearance the mesh keeps from it.
    NavMeshAgent& agent = SpawnAgent({9.3f, 0, 3});
    // The start is 0.2 from the wall face at x = 9.5. Such a start must still give a path, as a
    // character may be set down that close to furniture.
    ASSERT_TRUE(agent.SetDestination({5, 0, 3}));
    WalkUntilArrived(agent, 5.0f);
    EXPECT_NEAR(glm::distance(agent.GetTransform().Position(), glm::vec3(5, 0, 3)), 0.0f, 1e-3f);
}

TEST_F(AgentRoom, IslandDestinationGivesAPartialPathThatNeverReadsAsComplete)
{
    // A gap of 2 units separates this floor from the room's edge at x = 20, so no path can cross.
    ASSERT_NE(m_World.AddFloorArea({{22, 0}, {30, 10}, 0.0f}), 0u);
    NavMeshAgent& agent = SpawnAgent({2, 0, 5});
    // An unreachable goal on the mesh is accepted; only the status tells it from a reachable one.
    ASSERT_TRUE(agent.SetDestination({26, 0, 5}));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    // The destination stays the one asked for, not the point where the partial path ends.
    EXPECT_NEAR(agent.Destination().x, 26.0f, 1e-3f);
    WalkUntilArrived(agent, 10.0f);
    // It waits at the nearest reachable point; a waiter testing for a complete path waits on.
    EXPECT_NEAR(agent.GetTransform().Position().x, 20.0f - m_World.Settings().AgentRadius, 0.15f);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
}

TEST_F(AgentRoom, FloorPatchJoiningTheIslandLetsTheWaitingAgentWalkOn)
{
    ASSERT_NE(m_World.AddFloorArea({{22, 0}, {30, 10}, 0.0f}), 0u);
    NavMeshAgent& agent = SpawnAgent({2, 0, 5});
    ASSERT_TRUE(agent.SetDestination({26, 0, 5}));
    WalkUntilArrived(agent, 10.0f);
    // The agent has finished its partial walk and is standing at the edge before the floor
    // changes.
    ASSERT_EQ(agent.PathStatus(), NavPathStatus::Partial);

    ASSERT_NE(m_World.AddFloorArea({{20, 3}, {22, 7}, 0.0f}), 0u); // a bridge
    // One frame is enough for the mesh to take in the bridge and for the agent to plan again. The
    // destination is not set a second time.
    m_Scene.Step(Frame);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    WalkUntilArrived(agent, 10.0f);
    EXPECT_NEAR(glm::distance(agent.GetTransform().Position(), glm::vec3(26, 0, 5)), 0.0f, 1e-3f);
}

TEST_F(AgentRoom, TablePlacedOnThePathMakesOnlyTheAgentsCrossingItReplanAround)
{
    NavMeshAgent& crossing = SpawnAgent({2, 0, 5});
    // Walks at z = 9, 3 units beyond the table's far side, so the table never touches its path.
    NavMeshAgent& elsewhere = SpawnAgent({2, 0, 9});
    ASSERT_TRUE(crossing.SetDestination({18, 0, 5}));
    ASSERT_TRUE(elsewhere.SetDestination({18, 0, 9}));
    m_Scene.Run(60); // x is about 5.5 now
    // One corner left means a straight way to the goal, which the table will cut.
    ASSERT_EQ(crossing.RemainingCorners().size(), 1u);

    const glm::vec2 tableMin{9, 4}, tableMax{11, 6};
    ASSERT_NE(m_World.AddObstacle(Box(tableMin, tableMax, 0.8f)), 0u);
    // Rebuilding by hand exposes the moment between the changed mesh and the new plan. A frame
    // would do both, and the pending state could not be seen.
    m_World.Rebuild();
    EXPECT_TRUE(crossing.PathPending());
    EXPECT_FALSE(elsewhere.PathPending());
    EXPECT_EQ(m_World.PendingReplanCount(), 1u);
    EXPECT_FALSE(Arrived(crossing)); // a pending path never reads as arrived

    // The frame carries out the waiting re-plan, and the extra corners are the way around the
    // table.
    m_Scene.Step(Frame);
    EXPECT_FALSE(crossing.PathPending());
    EXPECT_GT(crossing.RemainingCorners().size(), 1u);
    WalkUntilArrived(crossing, 10.0f, [&] {
        const glm::vec3 p = crossing.GetTransform().Position();
        EXPECT_GE(DistanceToBox(p, tableMin, tableMax), Clearance(m_World)) << "at x " << p.x << " z " << p.z;
    });
    EXPECT_NEAR(glm::distance(crossing.GetTransform().Position(), glm::vec3(18, 0, 5)), 0.0f, 1e-3f);
}

TEST_F(AgentRoom, DisabledAgentStaysStillAndStartsCleanWhenEnabledAgain)
{
    NavMeshAgent& agent = SpawnAgent({2, 0, 5});
    ASSERT_TRUE(agent.SetDestination({18, 0, 5}));
    m_Scene.Run(10);
    agent.SetEnabled(false);
    // Read after disabling, so the exact comparison below covers just the frames in which the
    // agent is off.
    const glm::vec3 stoppedAt = agent.GetTransform().Position();
    m_Scene.Run(60);
    EXPECT_EQ(agent.GetTransform().Position(), stoppedAt);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Invalid);
    // Infinity instead of 0, so that an agent without a path cannot be mistaken for one that has
    // arrived.
    EXPECT_EQ(agent.RemainingDistance(), std::numeric_limits<float>::infinity());
    // A disabled agent has left the world and takes no destination; it must be enabled first.
    EXPECT_FALSE(agent.SetDestination({18, 0, 5}));
    EXPECT_EQ(m_World.AgentCount(), 0u);

    // Moved while disabled (seated by a tween), then sent elsewhere.
    agent.GetTransform().SetPosition({6, 0, 8});
    agent.SetEnabled(true);
    ASSERT_TRUE(agent.SetDestination({6, 0, 2}));
    // Six units from (6, 8) to (6, 2): the plan starts at the new place, not where the agent was
    // disabled.
    EXPECT_NEAR(agent.RemainingDistance(), 6.0f, 1e-3f);
    WalkUntilArrived(agent, 5.0f);
    EXPECT_NEAR(glm::distance(agent.GetTransform().Position(), glm::vec3(6, 0, 2)), 0.0f, 1e-3f);
}

TEST_F(AgentRoom, DeactivatedOrDestroyedAgentsLeaveTheWorld)
{
    NavMeshAgent& a = SpawnAgent({2, 0, 5});
    NavMeshAgent& b = SpawnAgent({3, 0, 5});
    ASSERT_TRUE(a.SetDestination({18, 0, 5}));
    EXPECT_EQ(m_World.AgentCount(), 2u);
    // The count drops at once here, while for the destroyed object it is read after a frame. b
    // must not be used once its object is destroyed.
    a.GetGameObject().SetActive(false);
    EXPECT_EQ(m_World.AgentCount(), 1u);
    m_Scene.Destroy(b.GetGameObject());
    m_Scene.Step(Frame);
    EXPECT_EQ(m_World.AgentCount(), 0u);
    a.GetGameObject().SetActive(true);
    EXPECT_EQ(m_World.AgentCount(), 1u);
    // Coming back registers the agent again but does not bring back the walk it had.
    EXPECT_FALSE(a.HasPath());
}

TEST_F(AgentRoom, StoppedResetAndWarpedAgentsDoNotWalk)
{
    NavMeshAgent& agent = SpawnAgent({2, 0, 5});
    ASSERT_TRUE(agent.SetDestination({18, 0, 5}));
    // Stopping pauses the walk and keeps the path, so clearing the flag resumes it without a new
    // destination. ResetPath below drops the path for good.
    agent.SetIsStopped(true);
    m_Scene.Run(30);
    EXPECT_EQ(agent.GetTransform().Position(), glm::vec3(2, 0, 5));
    EXPECT_TRUE(agent.HasPath());
    agent.SetIsStopped(false);
    m_Scene.Run(30);
    EXPECT_GT(agent.GetTransform().Position().x, 3.0f);

    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    const glm::vec3 at = agent.GetTransform().Position();
    m_Scene.Run(30);
    EXPECT_EQ(agent.GetTransform().Position(), at);

    // Warp moves the agent to the nearest point of the mesh, so z = 9.9 becomes the far edge at 10
    // less the agent radius.
    EXPECT_TRUE(agent.Warp({15, 0, 9.9f})); // onto the mesh, inside the edge clearance
    EXPECT_NEAR(agent.GetTransform().Position().z, 10.0f - m_World.Settings().AgentRadius, 0.15f);
    // Too far from the floor to have a nearest point, so the warp fails and the agent stays at x =
    // 15.
    EXPECT_FALSE(agent.Warp({60, 0, 60}));
    EXPECT_NEAR(agent.GetTransform().Position().x, 15.0f, 1e-3f);
}

} // namespace
