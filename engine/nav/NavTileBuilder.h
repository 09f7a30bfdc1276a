// Builds the Detour data of one navigation tile from floor rectangles and obstacle boxes.
// Internal to engine_nav: NavMeshWorld decides which tiles to build and owns the result.
#pragma once

#include "engine/nav/NavTypes.h"

#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <span>

namespace Engine::NavDetail {

// An obstacle as its footprint on the XZ plane and its vertical range.
struct ObstacleShape {
    glm::vec2 Center{0.0f}; // (x, z)
    glm::vec2 AxisX{1.0f, 0.0f}; // the box's own x axis on the XZ plane, unit length
    glm::vec2 AxisZ{0.0f, 1.0f};
    glm::vec2 Half{0.0f};      // half size along AxisX and AxisZ
    glm::vec2 BoundsMin{0.0f}; // (x, z) of the footprint's bounding box
    glm::vec2 BoundsMax{0.0f};
    float MinY = 0.0f;
    float MaxY = 0.0f;

    // The footprint's corners grown by i_Grow along both axes, (x, z).
    std::array<glm::vec2, 4> Corners(float i_Grow = 0.0f) const;
};

ObstacleShape MakeObstacleShape(const NavObstacle& i_Obstacle);

// The settings turned into grid measures shared by the builder and the world.
struct NavGrid {
    float TileWorldSize = 0.0f;   // a tile's side, world units
    float BorderWorldSize = 0.0f; // how far outside its tile a tile's build looks, world units
    int TileCells = 0;
    int BorderCells = 0;
    int WalkableRadius = 0; // cells
    int WalkableHeight = 0; // cells
    int WalkableClimb = 0;  // cells
};

NavGrid MakeGrid(const NavMeshSettings& i_Settings);

// Tile data made by dtCreateNavMeshData; whoever holds it frees it with dtFree or hands
// it to a dtNavMesh that frees it.
struct TileData {
    unsigned char* Data = nullptr;
    int Size = 0;
    int PolygonCount = 0;
};

class NavTileBuilder {
public:
    explicit NavTileBuilder(const NavMeshSettings& i_Settings);
    ~NavTileBuilder();
    NavTileBuilder(const NavTileBuilder&) = delete;
    NavTileBuilder& operator=(const NavTileBuilder&) = delete;

    const NavGrid& Grid() const { return m_Grid; }

    // Builds tile (i_TileX, i_TileZ) from the floors and obstacles that reach it. Returns
    // false on a build failure (logged); o_Tile.Data stays null when the tile has no floor.
    bool Build(int i_TileX, int i_TileZ, std::span<const NavFloorArea* const> i_Floors,
               std::span<const ObstacleShape* const> i_Obstacles, TileData& o_Tile);

private:
    struct Impl;
    NavMeshSettings m_Settings;
    NavGrid m_Grid;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace Engine::NavDetail
