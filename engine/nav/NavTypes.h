// Plain records of the navigation layer: floor areas, obstacles, build settings, paths.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

// Names one floor area or obstacle of a NavMeshWorld; 0 names nothing.
using NavAreaId = std::uint32_t;

// A polygon of the navigation mesh; 0 is none. Goes stale when its tile is rebuilt.
using NavPolyRef = std::uint32_t;

// A walkable rectangle of floor, axis-aligned on the XZ plane. Areas that touch or
// overlap at the same height form one floor.
struct NavFloorArea {
    glm::vec2 Min{0.0f}; // (x, z) of one corner, world units
    glm::vec2 Max{0.0f}; // (x, z) of the opposite corner, world units [Limit: > Min on both axes]
    float Height = 0.0f; // y of the walking surface, world units
};

// An upright box the agents walk around: a counter, a table, a wall. It blocks the floor
// whose surface lies between its bottom (less the agent's climb) and its top.
struct NavObstacle {
    glm::vec3 Center{0.0f};      // world units
    glm::vec3 HalfExtents{0.5f}; // half size along its own axes, world units [Limit: > 0]
    float YawDegrees = 0.0f;     // turn about +Y; positive turns +Z towards +X
};

// How the mesh is built. The defaults suit people walking a restaurant floor: a 0.2 cell
// resolves a 0.4 radius to exactly two cells, so clearance around tables is 0.4 +- 0.1.
struct NavMeshSettings {
    float CellSize = 0.2f;      // xz voxel size, world units [Limit: 0.05..1]
    float CellHeight = 0.05f;   // y voxel size, world units [Limit: 0.01..0.5]
    float AgentRadius = 0.4f;   // clearance kept from floor edges and obstacles, world units [Limit: 0..2]
    float AgentHeight = 1.8f;   // world units [Limit: > CellHeight]
    float AgentMaxClimb = 0.3f; // step between floors an agent walks up or down, world units [Limit: >= 0]
    int TileSize = 48;          // cells along a tile side; a change rebuilds the tiles it touches [Limit: 16..256]
    // Half size of the box searched around a point for the nearest point on the mesh, world units [Limit: > 0].
    glm::vec3 QueryExtents{2.0f, 2.0f, 2.0f};
    // Agents whose path the last rebuild touched re-plan at most this many per frame [Limit: >= 1].
    int MaxReplansPerFrame = 32;
    // Threads besides the calling one that share a rebuild of many tiles (the first build
    // of a large floor); the mesh is the same for any number [Limit: 0..16].
    int BuildWorkers = 7;
};

enum class NavPathStatus {
    Complete, // the path ends at the destination (projected on the mesh)
    Partial,  // the destination cannot be reached: the path ends at the nearest reachable point
    Invalid,  // no path: start or destination is off the mesh, or nothing was asked
};

// A walkable path as corner points: straight lines between them stay on the mesh.
struct NavPath {
    std::vector<glm::vec3> Corners; // from the start (projected on the mesh) to the end
    NavPathStatus Status = NavPathStatus::Invalid;
    glm::vec3 Target{0.0f}; // the requested destination projected on the mesh

    // Sum of the corner-to-corner distances, world units.
    float Length() const;
};

// A point on the mesh with the polygon under it; repeated moves from it skip the search.
struct NavSurfacePoint {
    glm::vec3 Position{0.0f};
    NavPolyRef Poly = 0;

    bool Valid() const { return Poly != 0; }
};

// A ray cast along the floor surface.
struct NavRaycastHit {
    bool Hit = false;         // a mesh edge stopped the ray before its end
    glm::vec3 Position{0.0f}; // where the ray stopped (its end when nothing was hit), on the surface
    glm::vec3 Normal{0.0f};   // the edge's normal on the XZ plane when hit, else zero
    float Fraction = 1.0f;    // how far along the ray it stopped [0..1]
};

} // namespace Engine
