// The navigation mesh built from floor rectangles and boxes, and the queries on it.
#include "NavTestFloor.h"

#include "engine/core/Random.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace Engine;
using namespace NavTest;

namespace {

// A 20 x 10 room with a wall from the near side up to z = 7, between x = 9.5 and 10.5.
class WalledRoom : public NavFixture {
protected:
    // A failed ASSERT in the set-up keeps the test body from running, so the tests can rely on
    // both areas having been accepted. An id of 0 stands for a refused area. The wall starts at
    // the near edge, which leaves z = 7 to 10 as the only way across.
    void SetUp() override
    {
        ASSERT_NE(m_World.AddFloorArea({{0, 0}, {20, 10}, 0.0f}), 0u);
        ASSERT_NE(m_World.AddObstacle(Box(WallMin, WallMax)), 0u);
    }
    // Shared by the set-up and the distance checks. The path length and several points in the
    // tests are written out as numbers and have to be changed along with the wall.
    static constexpr glm::vec2 WallMin{9.5f, 0.0f};
    static constexpr glm::vec2 WallMax{10.5f, 7.0f};
};

TEST_F(WalledRoom, PathGoesAroundTheWallWithEveryPointClearOfIt)
{
    const glm::vec3 from{2, 0, 2}, to{18, 0, 2};
    const NavPath path = m_World.FindPath(from, to);
    ASSERT_EQ(path.Status, NavPathStatus::Complete);
    // Start, end and at least one bend; a straight line would have two corners and cross the wall.
    ASSERT_GE(path.Corners.size(), 3u);
    EXPECT_NEAR(glm::distance(path.Corners.front(), from), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(path.Corners.back(), to), 0.0f, 1e-3f);
    // It has to pass beyond the wall's end at z = 7, keeping the agent's clearance: two
    // diagonals to (9.1, 7.4) and from (10.9, 7.4), and the way across.
    EXPECT_GT(path.Length(), glm::distance(from, to) + 3.0f);
    // From (2, 2) to (9.1, 7.4) is 7.1 by 5.4, about 8.92. Twice that plus 10.9 - 9.1 = 1.8 gives
    // about 19.64, against 16 straight through.
    EXPECT_NEAR(path.Length(), 2.0f * std::hypot(7.1f, 5.4f) + 1.8f, 0.3f);
    for (std::size_t i = 1; i < path.Corners.size(); ++i)
        for (int s = 0; s <= 20; ++s) {
            // Corners clear of the wall do not prove that the line between them is, so 21 points
            // along the segment are tested.
            const glm::vec3 p = glm::mix(path.Corners[i - 1], path.Corners[i], static_cast<float>(s) / 20.0f);
            EXPECT_GE(DistanceToBox(p, WallMin, WallMax), Clearance(m_World))
                << "segment " << i << " passes the wall at x " << p.x << " z " << p.z;
        }
}

TEST_F(WalledRoom, WalkableOnOpenFloorOnlyNotInsideOrBesideTheWallOrOffTheFloor)
{
    struct Case {
        const char* Name;
        glm::vec3 Point;
        bool Walkable;
    };
    // The near misses sit 0.2 from the wall and 0.1 from the floor edge, and the clear one 0.6
    // from the wall. They hold only while the agent radius lies between 0.2 and 0.6.
    const Case cases[] = {
        {"open floor", {5, 0, 5}, true},
        {"inside the wall", {10, 0, 3}, false},
        {"closer to the wall than the agent radius", {9.3f, 0, 3}, false},
        {"clear of the wall", {8.9f, 0, 3}, true},
        {"closer to the floor edge than the radius", {19.9f, 0, 5}, false},
        {"off the floor", {25, 0, 5}, false},
        {"high above the floor", {5, 2, 5}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(m_World.IsWalkable(c.Point), c.Walkable) << c.Name;
}

TEST_F(WalledRoom, NearestPointOfAPointInsideTheWallIsOutsideItOnTheMesh)
{
    const std::optional<glm::vec3> p = m_World.NearestPoint({10.2f, 0, 3});
    ASSERT_TRUE(p.has_value());
    // The test accepts an answer on either side of the wall, as long as it keeps the clearance.
    EXPECT_GE(DistanceToBox(*p, WallMin, WallMax), Clearance(m_World));
    EXPECT_TRUE(m_World.IsWalkable(*p));
}

TEST_F(WalledRoom, MoveAlongSurfaceClampsMovesThatWouldLeaveTheFloor)
{
    const float radius = m_World.Settings().AgentRadius;
    struct Case {
        const char* Name;
        glm::vec3 From, To;
        glm::vec3 Expected;
        float Tolerance;
    };
    // A move that ends on open floor must arrive almost exactly. The others end on the border of
    // the mesh, which is only roughly one agent radius inside the real edge, so they get 0.15. In
    // the sliding case x is held back while z still completes its way from 5 to 7.
    const Case cases[] = {
        {"a move on open floor is kept", {3, 0, 5}, {4, 0, 5.5f}, {4, 0, 5.5f}, 1e-3f},
        {"stops at the floor edge", {17, 0, 5}, {25, 0, 5}, {20 - radius, 0, 5}, 0.15f},
        {"slides along the floor edge", {19, 0, 5}, {21, 0, 7}, {20 - radius, 0, 7}, 0.15f},
        {"stops at the wall", {7, 0, 3}, {12, 0, 3}, {WallMin.x - radius, 0, 3}, 0.15f},
    };
    for (const Case& c : cases) {
        const glm::vec3 moved = m_World.MoveAlongSurface(c.From, c.To);
        EXPECT_NEAR(moved.x, c.Expected.x, c.Tolerance) << c.Name;
        EXPECT_NEAR(moved.y, c.Expected.y, 0.05f) << c.Name;
        EXPECT_NEAR(moved.z, c.Expected.z, c.Tolerance) << c.Name;
        EXPECT_TRUE(m_World.IsWalkable(moved)) << c.Name;
    }
}

TEST_F(WalledRoom, RepeatedSurfaceMovesFromAPointKeepTheCharacterOnTheFloor)
{
    // The character controller's use: many small steps pushing into the floor's corner.
    NavSurfacePoint at = m_World.Locate({15, 0, 5});
    ASSERT_TRUE(at.Valid());
    for (int i = 0; i < 200; ++i) {
        // The next goal is measured from the point reached, so pushing does not pile up distance
        // beyond the edge. Some 46 steps of 0.1 cover the 4.6 units to the corner, and the rest of
        // the 200 only push against it.
        at = m_World.MoveAlongSurface(at, at.Position + glm::vec3(0.1f, 0, 0.1f));
        ASSERT_TRUE(at.Valid());
    }
    EXPECT_NEAR(at.Position.x, 20 - m_World.Settings().AgentRadius, 0.15f);
    EXPECT_NEAR(at.Position.z, 10 - m_World.Settings().AgentRadius, 0.15f);
    EXPECT_TRUE(m_World.IsWalkable(at.Position));
}

TEST_F(WalledRoom, RaycastStopsAtTheWallAndPassesOverOpenFloor)
{
    const NavRaycastHit blocked = m_World.Raycast({5, 0, 3}, {15, 0, 3});
    EXPECT_TRUE(blocked.Hit);
    // The ray ends where the mesh ends, one agent radius before the wall's face, and the normal
    // points back against the ray.
    EXPECT_NEAR(blocked.Position.x, WallMin.x - m_World.Settings().AgentRadius, 0.15f);
    EXPECT_NEAR(blocked.Normal.x, -1.0f, 0.05f);

    const NavRaycastHit open = m_World.Raycast({5, 0, 9}, {15, 0, 9});
    // At z = 9 the ray passes beyond the wall's end at z = 7, so it arrives with a fraction of 1.
    EXPECT_FALSE(open.Hit);
    EXPECT_NEAR(open.Position.x, 15.0f, 1e-3f);
    EXPECT_FLOAT_EQ(open.Fraction, 1.0f);
}

TEST_F(WalledRoom, RandomPointsAreWalkableSpreadAndRepeatableFromTheSameSeed)
{
    // Two sources with the same seed, drawn from in step, must give the same point in each round.
    RandomSource a(42), b(42);
    int left = 0, right = 0;
    for (int i = 0; i < 200; ++i) {
        const std::optional<glm::vec3> p = m_World.RandomPoint(a);
        const std::optional<glm::vec3> q = m_World.RandomPoint(b);
        ASSERT_TRUE(p && q);
        EXPECT_EQ(*p, *q);
        EXPECT_TRUE(m_World.IsWalkable(*p)) << p->x << ", " << p->z;
        (p->x < 10 ? left : right)++;
    }
    // The wall is centred on x = 10, so both halves have the same area and about 100 of the 200
    // points are expected in each. The bound of 60 leaves room for chance but catches points
    // crowding on one side.
    EXPECT_GT(left, 60);
    EXPECT_GT(right, 60);
}

// --- floors made of patches -----------------------------------------------------------

class PatchedFloor : public NavFixture {};

TEST_F(PatchedFloor, CornersLieOnTheFloorHeight)
{
    // A raised floor at a height that is no multiple of the cell height.
    ASSERT_NE(m_World.AddFloorArea({{0, 0}, {10, 10}, 1.27f}), 0u);
    const NavPath path = m_World.FindPath({1, 1.27f, 1}, {9, 1.27f, 9});
    ASSERT_EQ(path.Status, NavPathStatus::Complete);
    // Heights on the mesh may be off by the cell height, so that is the tolerance here.
    for (const glm::vec3& c : path.Corners) EXPECT_NEAR(c.y, 1.27f, m_World.Settings().CellHeight);
}

TEST_F(PatchedFloor, SurfaceMovesLandOnTheHeightOfTheFloorTheyMoveOn)
{
    // Floors at three heights, one no multiple of the cell height.
    ASSERT_NE(m_World.AddFloorArea({{0, 0}, {10, 10}, 0.0f}), 0u);
    ASSERT_NE(m_World.AddFloorArea({{12, 0}, {20, 10}, 0.25f}), 0u);
    ASSERT_NE(m_World.AddFloorArea({{30, 0}, {40, 10}, 1.27f}), 0u);
    const float cell = m_World.Settings().CellHeight;
    struct Case {
        const char* Name;
        glm::vec3 From, To;
        float Height;
    };
    // The gaps between the floors are 2 and 10 units wide. The two stopped cases aim at x = 11 and
    // x = 23, past the edges at 10 and 20, so the height must stay that of the floor being left.
    const Case cases[] = {
        {"on the low floor, asked from above it", {3, 0.3f, 5}, {4, 0.3f, 5}, 0.0f},
        {"stopped at the low floor's edge", {8, 0, 5}, {11, 0, 5}, 0.0f},
        {"across the middle floor", {13, 0.25f, 2}, {19, 0.25f, 8}, 0.25f},
        {"stopped at the middle floor's edge", {17, 0.25f, 5}, {23, 0.25f, 5}, 0.25f},
        {"on the raised floor, asked from below it", {33, 1.0f, 5}, {35, 1.0f, 6}, 1.27f},
    };
    for (const Case& c : cases) {
        NavSurfacePoint at = m_World.Locate(c.From);
        ASSERT_TRUE(at.Valid()) << c.Name;
        // Small steps, as the character controller takes them.
        for (int i = 1; i <= 20; ++i) {
            // The goals run along the line from From to To, wherever the character has got to. At
            // an edge they move on ahead while it stays behind.
            at = m_World.MoveAlongSurface(at, glm::mix(c.From, c.To, static_cast<float>(i) / 20.0f));
            ASSERT_TRUE(at.Valid()) << c.Name << ", step " << i;
            EXPECT_NEAR(at.Position.y, c.Height, cell) << c.Name << ", step " << i;
        }
        EXPECT_TRUE(m_World.IsWalkable(at.Position)) << c.Name;
    }
}

TEST_F(PatchedFloor, RemovingTheWallOpensTheStraightWay)
{
    ASSERT_NE(m_World.AddFloorArea({{0, 0}, {20, 10}, 0.0f}), 0u);
    const NavAreaId wall = m_World.AddObstacle(Box({9.5f, 0.0f}, {10.5f, 7.0f}));
    // This query also builds the mesh with the wall in it, so the path after the removal has to
    // come from a changed mesh.
    EXPECT_GT(m_World.FindPath({2, 0, 2}, {18, 0, 2}).Corners.size(), 2u);
    ASSERT_TRUE(m_World.RemoveObstacle(wall));
    const NavPath path = m_World.FindPath({2, 0, 2}, {18, 0, 2});
    EXPECT_EQ(path.Corners.size(), 2u);
    EXPECT_NEAR(path.Length(), 16.0f, 1e-3f);
}


TEST_F(PatchedFloor, AdjacentPatchesJoinWithoutASeam)
{
    // Three patches meeting along z = 4 and z = 8, as a restaurant grows.
    for (float z : {0.0f, 4.0f, 8.0f}) ASSERT_NE(m_World.AddFloorArea({{0, z}, {10, z + 4}, 0.0f}), 0u);
    // Were the patches kept apart, the agent's clearance would make a strip on both sides of a
    // seam unwalkable, and the points at 3.9 and 4.1 would fail as well.
    for (float z : {3.9f, 4.0f, 4.1f, 8.0f}) EXPECT_TRUE(m_World.IsWalkable({5, 0, z})) << "seam at z " << z;
    const NavPath path = m_World.FindPath({5, 0, 1}, {5, 0, 11});
    EXPECT_EQ(path.Status, NavPathStatus::Complete);
    // Start and end only: the seams must not add bends to a straight way.
    EXPECT_EQ(path.Corners.size(), 2u);
}

TEST_F(PatchedFloor, IslandIsPartialUntilAPatchJoinsItThenComplete)
{
    ASSERT_NE(m_World.AddFloorArea({{0, 0}, {10, 10}, 0.0f}), 0u);
    ASSERT_NE(m_World.AddFloorArea({{12, 0}, {60, 10}, 0.0f}), 0u); // the island, 2 units away
    const glm::vec3 from{2, 0, 5}, island{16, 0, 5};

    const NavPath before = m_World.FindPath(from, island);
    EXPECT_EQ(before.Status, NavPathStatus::Partial);
    ASSERT_FALSE(before.Corners.empty());
    // The partial path ends on the near floor, short of its edge at x = 10.
    EXPECT_LT(before.Corners.back().x, 10.0f);
    // Kept now because the next rebuild overwrites the count.
    const int firstBuildTiles = m_World.LastRebuildTileCount();

    ASSERT_NE(m_World.AddFloorArea({{10, 0}, {12, 10}, 0.0f}), 0u);
    // Adding an area only marks the mesh as out of date; the query below brings it up to date
    // before answering.
    EXPECT_TRUE(m_World.IsDirty());
    const NavPath after = m_World.FindPath(from, island);
    EXPECT_FALSE(m_World.IsDirty());
    EXPECT_EQ(after.Status, NavPathStatus::Complete);
    EXPECT_NEAR(glm::distance(after.Corners.back(), island), 0.0f, 1e-3f);
    // Only the tiles around the new patch were rebuilt, not the whole floor.
    EXPECT_GT(m_World.LastRebuildTileCount(), 0);
    EXPECT_LT(m_World.LastRebuildTileCount(), firstBuildTiles / 2);
}

TEST_F(PatchedFloor, DestinationFarFromAnyFloorHasNoPath)
{
    ASSERT_NE(m_World.AddFloorArea({{0, 0}, {10, 10}, 0.0f}), 0u);
    const NavPath path = m_World.FindPath({2, 0, 2}, {50, 0, 50});
    // Unlike the island, which has floor under the goal and gives a partial path, this goal is 40
    // units away from the floor along both axes, so there is nothing to head for.
    EXPECT_EQ(path.Status, NavPathStatus::Invalid);
    EXPECT_TRUE(path.Corners.empty());
}

TEST_F(PatchedFloor, TurnedObstacleBlocksItsOwnFootprintNotItsBoundingBox)
{
    ASSERT_NE(m_World.AddFloorArea({{0, 0}, {20, 20}, 0.0f}), 0u);
    NavObstacle diamond;
    diamond.Center = {10, 0.5f, 10};
    diamond.HalfExtents = {2, 0.5f, 2};
    diamond.YawDegrees = 45.0f; // a diamond reaching 2.83 along x and z
    ASSERT_NE(m_World.AddObstacle(diamond), 0u);
    EXPECT_FALSE(m_World.IsWalkable({10, 0, 10}));
    // 2.4 from the centre, within the 2.83 the diamond reaches along x.
    EXPECT_FALSE(m_World.IsWalkable({12.4f, 0, 10}));
    // Inside the bounding box's corner, far outside the diamond.
    EXPECT_TRUE(m_World.IsWalkable({12.4f, 0, 12.4f}));
}

TEST_F(PatchedFloor, RemovingAPatchCutsTheWayThroughIt)
{
    ASSERT_NE(m_World.AddFloorArea({{0, 0}, {10, 10}, 0.0f}), 0u);
    // The bridge is the only link between the two floors, 4 units long and 2 wide.
    const NavAreaId bridge = m_World.AddFloorArea({{10, 4}, {14, 6}, 0.0f});
    ASSERT_NE(m_World.AddFloorArea({{14, 0}, {24, 10}, 0.0f}), 0u);
    EXPECT_EQ(m_World.FindPath({2, 0, 5}, {20, 0, 5}).Status, NavPathStatus::Complete);
    ASSERT_TRUE(m_World.RemoveFloorArea(bridge));
    // The goal still has floor under it, so the path turns partial rather than invalid.
    EXPECT_EQ(m_World.FindPath({2, 0, 5}, {20, 0, 5}).Status, NavPathStatus::Partial);
    EXPECT_FALSE(m_World.IsWalkable({12, 0, 5}));
}

TEST_F(PatchedFloor, NearestPointsAskedBeforeAChangeAreAnsweredAfreshAfterIt)
{
    // Each point is asked before the change, so its answer is remembered, then after it.
    struct Case {
        const char* Name;
        glm::vec3 Point;
        // Gets the id of the first floor as well, which only the case that removes that floor
        // uses.
        std::function<void(NavMeshWorld&, NavAreaId)> Change;
        std::function<bool(const std::optional<glm::vec3>&)> Before, After;
    };
    const glm::vec2 boxMin{4, 4}, boxMax{6, 6};
    const auto onPoint = [](glm::vec3 p) {
        // The point is captured by value because the parameter is gone once onPoint has returned.
        return [p](const std::optional<glm::vec3>& n) { return n && glm::distance(*n, p) < 1e-3f; };
    };
    const auto nothing = [](const std::optional<glm::vec3>& n) { return !n; };
    const Case cases[] = {
        {"box placed on the point", {5, 0, 5}, [&](NavMeshWorld& w, NavAreaId) { w.AddObstacle(Box(boxMin, boxMax)); },
         onPoint({5, 0, 5}),
         [&](const std::optional<glm::vec3>& n) { return n && DistanceToBox(*n, boxMin, boxMax) > 0.2f; }},
        {"floor laid under a far point", {15, 0, 5},
         [](NavMeshWorld& w, NavAreaId) { w.AddFloorArea({{10, 0}, {20, 10}, 0.0f}); }, nothing, onPoint({15, 0, 5})},
        {"floor removed under the point", {5, 0, 5}, [](NavMeshWorld& w, NavAreaId floor) { w.RemoveFloorArea(floor); },
         onPoint({5, 0, 5}), nothing},
        {"wider clearance from the edge", {9.5f, 0, 5},
         [](NavMeshWorld& w, NavAreaId) {
             NavMeshSettings wide;
             // The edge is at x = 10, so a radius of 1 moves the mesh border to about 9. The point
             // at 9.5 was on the mesh before and now has to be answered from further in.
             wide.AgentRadius = 1.0f;
             w.SetSettings(wide);
         },
         [](const std::optional<glm::vec3>& n) { return n && n->x > 9.3f; },
         [](const std::optional<glm::vec3>& n) { return n && n->x < 9.2f; }},
    };
    for (const Case& c : cases) {
        // A scene of its own for each case, so no change or remembered answer carries over.
        Scene scene(3);
        NavMeshWorld& world = scene.System<NavMeshWorld>();
        const NavAreaId floor = world.AddFloorArea({{0, 0}, {10, 10}, 0.0f});
        ASSERT_NE(floor, 0u);
        EXPECT_TRUE(c.Before(world.NearestPoint(c.Point))) << c.Name;
        // Nothing has changed since the first query, so an answer taken from memory must agree
        // with it.
        EXPECT_TRUE(c.Before(world.NearestPoint(c.Point))) << c.Name << ", asked again";
        c.Change(world, floor);
        EXPECT_TRUE(c.After(world.NearestPoint(c.Point))) << c.Name;
        const NavSurfacePoint located = world.Locate(c.Point);
        // Locate reports a miss through Valid, so its result is turned into an optional to go
        // through the same check as NearestPoint.
        EXPECT_TRUE(c.After(located.Valid() ? std::optional<glm::vec3>(located.Position) : std::nullopt)) << c.Name;
    }
}

TEST(NavBuildWorkers, AnyNumberOfWorkersBuildsTheSameMesh)
{
    // A floor of several hundred tiles with obstacles scattered over it: built on the
    // calling thread alone, and shared with workers.
    auto build = [](int i_Workers, Scene& io_Scene) -> NavMeshWorld& {
        NavMeshWorld& world = io_Scene.System<NavMeshWorld>();
        NavMeshSettings settings;
        settings.BuildWorkers = i_Workers;
        EXPECT_TRUE(world.SetSettings(settings));
        EXPECT_NE(world.AddFloorArea({{-60, -80}, {90, 70}, 0.0f}), 0u);
        for (int i = 0; i < 40; ++i) {
            // 37 and 53 share no factor with 130, so the 40 boxes get different x and z values,
            // all of them on the floor. For i = 4 this gives x = -50 + 18 = -32 and z = -70 + 82 =
            // 12. Without random numbers both worlds get the same boxes.
            const float x = -50.0f + static_cast<float>((i * 37) % 130);
            const float z = -70.0f + static_cast<float>((i * 53) % 130);
            EXPECT_NE(world.AddObstacle(Box({x, z}, {x + 1.5f + static_cast<float>(i % 3), z + 2.0f})), 0u);
        }
        world.Rebuild();
        return world;
    };
    // The worlds belong to these scenes, which therefore have to outlive the references below.
    Scene alone, shared;
    NavMeshWorld& a = build(0, alone);
    NavMeshWorld& b = build(4, shared);
    // Makes sure that there is enough work for the workers to share.
    EXPECT_GT(a.LastRebuildTileCount(), 200);
    EXPECT_EQ(a.TileCount(), b.TileCount());
    EXPECT_EQ(a.PolygonCount(), b.PolygonCount());
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 from(-55.0f + static_cast<float>(i * 7), 0.0f, -75.0f + static_cast<float>((i * 11) % 140));
        const glm::vec3 to(85.0f - static_cast<float>(i * 5), 0.0f, 65.0f - static_cast<float>((i * 13) % 140));
        const NavPath pa = a.FindPath(from, to), pb = b.FindPath(from, to);
        EXPECT_EQ(pa.Status, pb.Status);
        // Corners are compared exactly, so the mesh must not depend on which worker finishes
        // first. Whether a path is complete does not matter here, only that both worlds agree.
        EXPECT_EQ(pa.Corners, pb.Corners) << "path " << i;
    }
    NavMeshSettings bad;
    bad.BuildWorkers = 17;
    EXPECT_FALSE(a.SetSettings(bad));
}

TEST(NavBuildWorkers, APurchaseRebuildingAFewTilesSharedWithWorkersGivesTheSameMesh)
{
    // Each change rebuilds a handful of tiles: with workers those are shared out too.
    struct Change {
        const char* Name;
        NavFloorArea Patch;
        NavObstacle Table;
    };
    // The changes pile up in the same two worlds. The first patch lies within the existing floor,
    // the second sticks out beyond its edge at z = 10, and the third is a strip on its own from z
    // = 18.
    const Change changes[] = {
        {"patch over a tile edge", {{6, 2}, {12, 6}, 0.0f}, Box({7, 3}, {8, 4})},
        {"patch over a tile corner", {{8, 8}, {12, 12}, 0.0f}, Box({9, 9}, {11, 10})},
        {"patch along a tile row", {{-10, 18}, {30, 21}, 0.0f}, Box({0, 19}, {20, 20})},
    };
    Scene alone, shared;
    auto prepare = [](Scene& io_Scene, int i_Workers) -> NavMeshWorld& {
        NavMeshWorld& world = io_Scene.System<NavMeshWorld>();
        NavMeshSettings settings;
        settings.BuildWorkers = i_Workers;
        EXPECT_TRUE(world.SetSettings(settings));
        EXPECT_NE(world.AddFloorArea({{-10, -10}, {30, 10}, 0.0f}), 0u);
        // Building the large floor now keeps it out of the tile counts taken after the changes.
        world.Rebuild();
        return world;
    };
    NavMeshWorld& a = prepare(alone, 0);
    NavMeshWorld& b = prepare(shared, 4);
    for (const Change& c : changes) {
        for (NavMeshWorld* w : {&a, &b}) {
            EXPECT_NE(w->AddFloorArea(c.Patch), 0u);
            EXPECT_NE(w->AddObstacle(c.Table), 0u);
            w->Rebuild();
        }
        // With a single tile there would be nothing to share out, and the comparison would prove
        // little.
        EXPECT_GE(b.LastRebuildTileCount(), 2) << c.Name;
        EXPECT_EQ(a.LastRebuildTileCount(), b.LastRebuildTileCount()) << c.Name;
        EXPECT_EQ(a.TileCount(), b.TileCount()) << c.Name;
        EXPECT_EQ(a.PolygonCount(), b.PolygonCount()) << c.Name;
        for (int i = 0; i < 12; ++i) {
            // Some of these points lie off the floor, such as (1, 13) for i = 3, so failed and
            // partial paths are compared too.
            const glm::vec3 from(-8.0f + static_cast<float>(i * 3), 0.0f, -8.0f + static_cast<float>((i * 7) % 28));
            const glm::vec3 to(28.0f - static_cast<float>(i * 2), 0.0f, 19.5f - static_cast<float>((i * 5) % 28));
            const NavPath pa = a.FindPath(from, to), pb = b.FindPath(from, to);
            EXPECT_EQ(pa.Status, pb.Status) << c.Name << ", path " << i;
            EXPECT_EQ(pa.Corners, pb.Corners) << c.Name << ", path " << i;
        }
    }
}

} // namespace
