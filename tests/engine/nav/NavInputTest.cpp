// Bad input to the navigation layer is logged and refused, and the old state kept.
#include "NavTestFloor.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Engine;
using namespace NavTest;

namespace {

// Feeds non-finite, degenerate and out-of-limit values to floor areas, obstacles, queries, agents
// and settings, and checks that they are refused. The fixture starts with one valid room; a test
// makes its bad calls while stderr is captured, looks for the refusal in the log, and then asks
// the room for a path or a walk to show that nothing was lost. Two further tests use a scene of
// their own to cover a world that has no floor and one that has just been cleared.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// One working room, so every refusal can be checked against a floor that must survive it.
class BadInput : public NavFixture {
protected:
    // Id 0 is what a refused area returns, so anything else means the room was accepted. A fatal
    // failure here keeps the test body from running.
    void SetUp() override { ASSERT_NE(m_World.AddFloorArea({{0, 0}, {10, 10}, 0.0f}), 0u); }

    // The room still routes around the middle as before.
    void ExpectRoomIntact()
    {
        // The expected length is the straight diagonal, 8 units along x and 8 along z, so √128 or
        // about 11.31. A stray obstacle on the diagonal or a lost floor would change the length or
        // the status.
        const NavPath path = m_World.FindPath({1, 0, 1}, {9, 0, 9});
        EXPECT_EQ(path.Status, NavPathStatus::Complete);
        EXPECT_NEAR(path.Length(), std::sqrt(128.0f), 1e-3f);
    }

    // Runs i_Call and returns what it wrote to stderr. GoogleTest allows one stderr capture at a
    // time, so i_Call must not use Logged itself.
    template <class F> std::string Logged(F&& i_Call)
    {
        testing::internal::CaptureStderr();
        i_Call();
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(BadInput, BadFloorAreasAreRefusedWithALogLine)
{
    struct Case {
        const char* Name;
        NavFloorArea Area;
    };
    // An area needs finite values and a minimum corner below the maximum on both axes: (5, 0) to
    // (5, 10) has no width, and (20, 10) to (0, 0) runs backwards. The 1e7 corner is finite and in
    // order, so it tests the size limit alone.
    const Case cases[] = {
        {"NaN corner", {{NaN, 0}, {20, 10}, 0.0f}},
        {"infinite corner", {{0, 0}, {Inf, 10}, 0.0f}},
        {"NaN height", {{0, 0}, {20, 10}, NaN}},
        {"no width", {{5, 0}, {5, 10}, 0.0f}},
        {"corners swapped", {{20, 10}, {0, 0}, 0.0f}},
        {"beyond the world", {{0, 0}, {1e7f, 10}, 0.0f}},
    };
    for (const Case& c : cases) {
        // Starts at a non-zero id so that the check for 0 passes only if the call returned it.
        NavAreaId id = 1;
        const std::string log = Logged([&] { id = m_World.AddFloorArea(c.Area); });
        EXPECT_EQ(id, 0u) << c.Name;
        EXPECT_NE(log.find("floor area refused"), std::string::npos) << c.Name << ": " << log;
    }
    EXPECT_EQ(m_World.FloorAreaCount(), 1u);
    ExpectRoomIntact();
}

TEST_F(BadInput, EmptyOrPartlyBadFloorListsAreRefusedAsAWhole)
{
    // Starts non-empty, so an empty result must come from the call. An empty list is refused and
    // does not act as a way to clear the floor.
    std::vector<NavAreaId> ids{1};
    std::string log = Logged([&] { ids = m_World.SetFloorAreas({}); });
    EXPECT_TRUE(ids.empty());
    EXPECT_NE(log.find("empty"), std::string::npos) << log;

    // The first area is valid and would reach (20, 20), outside the 10 x 10 room. That point
    // staying unwalkable shows that the good entry was not taken without the bad one.
    const NavFloorArea mixed[] = {{{0, 0}, {30, 30}, 0.0f}, {{NaN, 0}, {1, 1}, 0.0f}};
    log = Logged([&] { ids = m_World.SetFloorAreas(mixed); });
    EXPECT_TRUE(ids.empty());
    EXPECT_NE(log.find("refused as a whole"), std::string::npos) << log;
    EXPECT_FALSE(m_World.IsWalkable({20, 0, 20}));
    ExpectRoomIntact();
}

TEST_F(BadInput, BadObstaclesAreRefusedAndAGoodOneKeptWhenReplacedBadly)
{
    struct Case {
        const char* Name;
        NavObstacle Obstacle;
    };
    // Each case spoils one value of an otherwise valid box. The flat one has no height, though its
    // footprint is fine.
    const Case cases[] = {
        {"NaN centre", {{NaN, 0, 5}, {1, 1, 1}, 0}},
        {"infinite size", {{5, 0, 5}, {Inf, 1, 1}, 0}},
        {"flat", {{5, 0, 5}, {1, 0, 1}, 0}},
        {"negative size", {{5, 0, 5}, {-1, 1, 1}, 0}},
        {"NaN yaw", {{5, 0, 5}, {1, 1, 1}, NaN}},
    };
    for (const Case& c : cases) {
        NavAreaId id = 1;
        const std::string log = Logged([&] { id = m_World.AddObstacle(c.Obstacle); });
        EXPECT_EQ(id, 0u) << c.Name;
        EXPECT_NE(log.find("obstacle refused"), std::string::npos) << c.Name << ": " << log;
    }
    EXPECT_EQ(m_World.ObstacleCount(), 0u);
    ExpectRoomIntact();

    // A good obstacle in the middle of the room. Replacing it with the NaN box must fail and leave
    // it in place, which the blocked point (5, 5) shows.
    const NavAreaId table = m_World.AddObstacle(Box({4, 4}, {6, 6}));
    ASSERT_NE(table, 0u);
    EXPECT_FALSE(m_World.SetObstacle(table, cases[0].Obstacle));
    EXPECT_FALSE(m_World.IsWalkable({5, 0, 5}));
    // An id that was never handed out is reported with false by both removal calls.
    EXPECT_FALSE(m_World.RemoveObstacle(table + 100));
    EXPECT_FALSE(m_World.RemoveFloorArea(table + 100));
}

TEST_F(BadInput, NonFiniteQueriesAreRefusedWithoutResults)
{
    const glm::vec3 bad{NaN, 0, 5};
    const std::string log = Logged([&] {
        // A bad point is refused at either end of the path.
        EXPECT_EQ(m_World.FindPath(bad, {5, 0, 5}).Status, NavPathStatus::Invalid);
        EXPECT_EQ(m_World.FindPath({5, 0, 5}, bad).Status, NavPathStatus::Invalid);
        EXPECT_FALSE(m_World.NearestPoint(bad).has_value());
        EXPECT_FALSE(m_World.Locate(bad).Valid());
        EXPECT_FALSE(m_World.IsWalkable(bad));
        EXPECT_FALSE(m_World.MoveAlongSurface(NavSurfacePoint{bad, 0}, {5, 0, 5}).Valid());
        // This overload returns a bare position and has no invalid value to give, so a refused
        // move answers with its starting point. The overload above returns an invalid surface
        // point instead.
        const glm::vec3 kept = m_World.MoveAlongSurface(glm::vec3(5, 0, 5), glm::vec3(Inf, 0, 5));
        EXPECT_EQ(kept, glm::vec3(5, 0, 5));
        // Hit is false for a refused ray as well as for one that meets nothing.
        EXPECT_FALSE(m_World.Raycast({5, 0, 5}, bad).Hit);
    });
    EXPECT_NE(log.find("refused"), std::string::npos);
    ExpectRoomIntact();
}

TEST_F(BadInput, AgentRefusesNonFiniteDestinationsWarpsAndTuning)
{
    NavMeshAgent& agent = SpawnAgent({2, 0, 2}, 3.0f);
    // A valid walk is under way before the bad calls, so there is a path for them to damage.
    ASSERT_TRUE(agent.SetDestination({8, 0, 8}));
    const std::string log = Logged([&] {
        EXPECT_FALSE(agent.SetDestination({NaN, 0, 0}));
        EXPECT_FALSE(agent.Warp({0, Inf, 0}));
        agent.SetSpeed(-1.0f);
        agent.SetSpeed(NaN);
        agent.SetStoppingDistance(-2.0f);
        agent.SetAngularSpeed(Inf);
        agent.SetAcceleration(NaN);
    });
    EXPECT_NE(log.find("refused"), std::string::npos);
    EXPECT_FLOAT_EQ(agent.Speed(), 3.0f);
    EXPECT_FLOAT_EQ(agent.StoppingDistance(), 0.0f);
    // The refused destination left the earlier walk as it was.
    EXPECT_TRUE(agent.HasPath());
    // The agent still finishes the first walk: √72, about 8.49 units, at the kept speed of 3.
    WalkUntilArrived(agent, 10.0f);
    EXPECT_NEAR(glm::distance(agent.GetTransform().Position(), glm::vec3(8, 0, 8)), 0.0f, 1e-3f);
}

TEST_F(BadInput, OutOfLimitSettingsAreRefused)
{
    NavMeshSettings bad;
    bad.CellSize = 0.0f;
    EXPECT_FALSE(m_World.SetSettings(bad));
    // Reset to the defaults before each case, so that just one field is out of limits at a time.
    bad = NavMeshSettings{};
    bad.TileSize = 4;
    EXPECT_FALSE(m_World.SetSettings(bad));
    bad = NavMeshSettings{};
    bad.AgentRadius = NaN;
    EXPECT_FALSE(m_World.SetSettings(bad));
    EXPECT_FLOAT_EQ(m_World.Settings().CellSize, NavMeshSettings{}.CellSize);
    ExpectRoomIntact();

    // A valid change is applied to the floor already there, without adding it again. With a radius
    // of 1, x = 0.7 is too close to the edge at x = 0 and x = 1.3 is clear of it.
    NavMeshSettings wider;
    wider.AgentRadius = 1.0f;
    ASSERT_TRUE(m_World.SetSettings(wider));
    EXPECT_FALSE(m_World.IsWalkable({0.7f, 0, 5}));
    EXPECT_TRUE(m_World.IsWalkable({1.3f, 0, 5}));
}

TEST(NavEmptyWorld, QueriesAndAgentsOnAWorldWithoutFloorFindNothing)
{
    Scene scene;
    NavMeshWorld& world = scene.System<NavMeshWorld>();
    EXPECT_EQ(world.FindPath({0, 0, 0}, {1, 0, 1}).Status, NavPathStatus::Invalid);
    EXPECT_FALSE(world.NearestPoint({0, 0, 0}).has_value());
    EXPECT_FALSE(world.IsWalkable({0, 0, 0}));
    EXPECT_FALSE(world.RandomPoint().has_value());
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}).Hit);
    // With no surface to move on, the starting point comes back unchanged.
    EXPECT_EQ(world.MoveAlongSurface(glm::vec3(0, 0, 0), glm::vec3(1, 0, 0)), glm::vec3(0, 0, 0));

    GameObject& walker = scene.CreateObject("walker");
    auto& agent = walker.AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent.SetDestination({3, 0, 3}));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Invalid);
    // The position is compared exactly: an agent without a path must not drift, not even by
    // rounding.
    scene.Run(10);
    EXPECT_EQ(walker.GetTransform().Position(), glm::vec3(0.0f));
}

TEST(NavEmptyWorld, ClearDropsFloorObstaclesAndAgentPaths)
{
    Scene scene;
    NavMeshWorld& world = scene.System<NavMeshWorld>();
    ASSERT_NE(world.AddFloorArea({{0, 0}, {10, 10}, 0.0f}), 0u);
    ASSERT_NE(world.AddObstacle(Box({4, 4}, {6, 6})), 0u);
    GameObject& walker = scene.CreateObject("walker");
    auto& agent = walker.AddComponent<NavMeshAgent>();
    // The agent is placed after its component was added; the destination call plans from where the
    // object stands at that moment.
    walker.GetTransform().SetPosition({1, 0, 1});
    ASSERT_TRUE(agent.SetDestination({9, 0, 9}));

    world.Clear();
    EXPECT_EQ(world.FloorAreaCount(), 0u);
    EXPECT_EQ(world.ObstacleCount(), 0u);
    EXPECT_EQ(world.TileCount(), 0);
    // The component still exists and is enabled, but the cleared world no longer counts it.
    EXPECT_EQ(world.AgentCount(), 0u);
    EXPECT_FALSE(agent.HasPath());
    scene.Run(10);
    EXPECT_EQ(walker.GetTransform().Position(), glm::vec3(1, 0, 1));
}

} // namespace
