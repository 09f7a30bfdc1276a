// The navigation mesh of the open floor and the queries on it; moves the scene's agents.
//
// Sections: settings; floor and obstacles; building; queries; frame step.
//
// The mesh is a tiled Detour mesh built by Recast from floor rectangles and obstacle
// boxes. A change marks the tiles it reaches; the next query or frame rebuilds only
// those. Agents whose path crosses a change re-plan over the next frames. Reach it with
// `scene.System<NavMeshWorld>()`.
#pragma once

#include "engine/core/Scene.h"
#include "engine/nav/NavTypes.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

class NavMeshAgent;
class RandomSource;

class NavMeshWorld : public SceneSystem {
public:
    explicit NavMeshWorld(Scene& i_Scene);
    ~NavMeshWorld() override;
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    // --- settings ------------------------------------------------------------------
    const NavMeshSettings& Settings() const;
    // Out-of-limit settings are refused (logged, old ones kept). Accepted ones rebuild
    // the whole mesh at the next query or frame.
    bool SetSettings(const NavMeshSettings& i_Settings);

    // --- floor and obstacles -----------------------------------------------------------
    // Returns the new area's id, or 0 (logged) for a non-finite or empty rectangle.
    NavAreaId AddFloorArea(const NavFloorArea& i_Area);
    bool RemoveFloorArea(NavAreaId i_Id);
    // Replaces every floor area. An empty list or any bad area is refused as a whole
    // (logged, old floor kept): returns the new ids in order, or nothing.
    std::vector<NavAreaId> SetFloorAreas(std::span<const NavFloorArea> i_Areas);
    // Returns the new obstacle's id, or 0 (logged) for a non-finite or flat box.
    NavAreaId AddObstacle(const NavObstacle& i_Obstacle);
    // Moves or resizes an obstacle; a bad box is refused and the old one kept.
    bool SetObstacle(NavAreaId i_Id, const NavObstacle& i_Obstacle);
    bool RemoveObstacle(NavAreaId i_Id);
    std::size_t FloorAreaCount() const;
    std::size_t ObstacleCount() const;

    // --- building ----------------------------------------------------------------------
    // Changes wait here until the next query or frame.
    bool IsDirty() const;
    // Rebuilds the tiles touched since the last build, now.
    void Rebuild();
    // Tiles holding polygons, and their polygons.
    int TileCount() const;
    int PolygonCount() const;
    // Tiles built by the last rebuild.
    int LastRebuildTileCount() const;

    // --- queries (each rebuilds first when changes wait) ----------------------------------
    // The nearest point on the mesh within the settings' query extents.
    std::optional<glm::vec3> NearestPoint(const glm::vec3& i_Point);
    // The nearest point within a box of the given half size, world units.
    std::optional<glm::vec3> NearestPoint(const glm::vec3& i_Point, const glm::vec3& i_HalfExtents);
    // The point with its polygon; invalid when no mesh lies within the query extents.
    NavSurfacePoint Locate(const glm::vec3& i_Point);
    // The point stands on the mesh: over a polygon, at most i_MaxHeightDifference above
    // or below its surface (world units).
    bool IsWalkable(const glm::vec3& i_Point, float i_MaxHeightDifference = 0.5f);
    // The path from i_From to i_To. Both are first projected on the mesh; an unreachable
    // destination gives a partial path to the nearest reachable point.
    NavPath FindPath(const glm::vec3& i_From, const glm::vec3& i_To);
    // The same into a path whose storage is reused; returns its status.
    NavPathStatus FindPath(const glm::vec3& i_From, const glm::vec3& i_To, NavPath& o_Path);
    // Slides from i_From towards i_Target along the surface, stopping at the mesh edge
    // (the character controller's floor clamp). Invalid when i_From is off the mesh.
    NavSurfacePoint MoveAlongSurface(const NavSurfacePoint& i_From, const glm::vec3& i_Target);
    // The same from a plain point; returns i_From unchanged when it is off the mesh.
    glm::vec3 MoveAlongSurface(const glm::vec3& i_From, const glm::vec3& i_Target);
    // Casts a ray along the surface from i_From towards i_To (on the XZ plane).
    NavRaycastHit Raycast(const glm::vec3& i_From, const glm::vec3& i_To);
    // A point on the mesh, uniform by area, drawn from the given source or the scene's.
    std::optional<glm::vec3> RandomPoint(RandomSource& i_Random);
    std::optional<glm::vec3> RandomPoint();

    // --- frame step --------------------------------------------------------------------
    // Rebuilds waiting changes, re-plans agents (a few per frame) and moves every
    // enabled agent along its path by the scaled frame time.
    void Update() override;
    // Drops floor, obstacles, mesh, settings and the agents' paths (world teardown).
    void Clear() override;
    std::size_t AgentCount() const { return m_Agents.size(); }
    // Agents waiting to re-plan after a rebuild.
    std::size_t PendingReplanCount() const { return m_Replans.size(); }

private:
    friend class NavMeshAgent;
    struct Impl;

    // Detour's search for a path; FindPath remembers its answers.
    void FindPathOnMesh(const glm::vec3& i_From, const glm::vec3& i_To, NavPath& o_Path);
    void Register(NavMeshAgent& i_Agent);
    void Unregister(NavMeshAgent& i_Agent);
    void QueueReplan(NavMeshAgent& i_Agent);
    void EnsureBuilt();
    void ReplanAffected();

    Scene& m_Scene;
    std::unique_ptr<Impl> m_Impl;
    std::vector<NavMeshAgent*> m_Agents;
    std::vector<NavMeshAgent*> m_Replans;
};

} // namespace Engine
