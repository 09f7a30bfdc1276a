// One tile through the Recast pipeline: rasterise floor, cut obstacles, erode by the agent
// radius, partition, trace contours, make polygons, pack them for Detour.
#include "engine/nav/NavTileBuilder.h"

#include "engine/core/Log.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

namespace Engine::NavDetail {
namespace {

// The default build context logs nothing, which hides why a tile came out empty.
class RecastLog final : public rcContext {
public:
    RecastLog() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory i_Category, const char* i_Message, const int i_Length) override
    {
        const std::string_view text(i_Message, static_cast<std::size_t>(std::max(0, i_Length)));
        if (i_Category == RC_LOG_ERROR) Log::Error("navigation build: {}", text);
        else if (i_Category == RC_LOG_WARNING) Log::Warning("navigation build: {}", text);
        else Log::Debug("navigation build: {}", text);
    }
};

struct HeightfieldDeleter {
    void operator()(rcHeightfield* i_P) const { rcFreeHeightField(i_P); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* i_P) const { rcFreeCompactHeightfield(i_P); }
};
struct ContourDeleter {
    void operator()(rcContourSet* i_P) const { rcFreeContourSet(i_P); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* i_P) const { rcFreePolyMesh(i_P); }
};

constexpr unsigned short WalkableFlag = 1;
constexpr int VertsPerPolygon = 6;
// Islands smaller than this (cells) are dropped unless they touch the tile border.
constexpr int MinRegionArea = 8 * 8;
constexpr float MaxSimplificationError = 1.3f; // cells
constexpr float MaxEdgeLength = 12.0f;         // world units
// A box grown by the radius has two corners per corner; rcOffsetPoly wants one spare.
constexpr int MaxGrownVerts = 12;
// Half a cell more than the radius: cells are cut by their centres, and the traced
// contour may cut a corner by up to MaxSimplificationError. With it the path keeps at
// least 0.8 of the radius from a box (0.33 of 0.4 over 2000 random paths past one).
constexpr float ObstacleGrowCells = 0.5f;

} // namespace

std::array<glm::vec2, 4> ObstacleShape::Corners(float i_Grow) const
{
    const glm::vec2 x = AxisX * (Half.x + i_Grow), z = AxisZ * (Half.y + i_Grow);
    return {Center - x - z, Center + x - z, Center + x + z, Center - x + z};
}

ObstacleShape MakeObstacleShape(const NavObstacle& i_Obstacle)
{
    ObstacleShape shape;
    const float yaw = glm::radians(i_Obstacle.YawDegrees);
    const float c = std::cos(yaw), s = std::sin(yaw);
    // A positive yaw turns +Z towards +X (see Transform.h).
    shape.Center = {i_Obstacle.Center.x, i_Obstacle.Center.z};
    shape.AxisX = {c, -s};
    shape.AxisZ = {s, c};
    shape.Half = {i_Obstacle.HalfExtents.x, i_Obstacle.HalfExtents.z};
    shape.BoundsMin = glm::vec2(INFINITY);
    shape.BoundsMax = glm::vec2(-INFINITY);
    for (const glm::vec2& p : shape.Corners()) {
        shape.BoundsMin = glm::min(shape.BoundsMin, p);
        shape.BoundsMax = glm::max(shape.BoundsMax, p);
    }
    shape.MinY = i_Obstacle.Center.y - i_Obstacle.HalfExtents.y;
    shape.MaxY = i_Obstacle.Center.y + i_Obstacle.HalfExtents.y;
    return shape;
}

NavGrid MakeGrid(const NavMeshSettings& i_Settings)
{
    NavGrid grid;
    grid.TileCells = i_Settings.TileSize;
    // The small epsilon keeps 0.4 / 0.2 at two cells despite float rounding.
    grid.WalkableRadius = static_cast<int>(std::ceil(i_Settings.AgentRadius / i_Settings.CellSize - 1e-4f));
    grid.WalkableHeight = static_cast<int>(std::ceil(i_Settings.AgentHeight / i_Settings.CellHeight - 1e-4f));
    grid.WalkableClimb = static_cast<int>(std::floor(i_Settings.AgentMaxClimb / i_Settings.CellHeight + 1e-4f));
    // Erosion and region tracing need to see this far past the tile's edge to agree
    // with the neighbouring tile.
    grid.BorderCells = grid.WalkableRadius + 3;
    grid.TileWorldSize = static_cast<float>(grid.TileCells) * i_Settings.CellSize;
    grid.BorderWorldSize = static_cast<float>(grid.BorderCells) * i_Settings.CellSize;
    return grid;
}

struct NavTileBuilder::Impl {
    RecastLog Context;
    std::vector<float> Verts;
    std::vector<int> Triangles;
    std::vector<unsigned char> Areas;
};

NavTileBuilder::NavTileBuilder(const NavMeshSettings& i_Settings)
    : m_Settings(i_Settings), m_Grid(MakeGrid(i_Settings)), m_Impl(std::make_unique<Impl>())
{
}

NavTileBuilder::~NavTileBuilder() = default;

bool NavTileBuilder::Build(int i_TileX, int i_TileZ, std::span<const NavFloorArea* const> i_Floors,
                           std::span<const ObstacleShape* const> i_Obstacles, TileData& o_Tile)
{
    o_Tile = TileData{};
    rcContext* ctx = &m_Impl->Context;
    const float cs = m_Settings.CellSize, ch = m_Settings.CellHeight;

    const float tileX0 = static_cast<float>(i_TileX) * m_Grid.TileWorldSize;
    const float tileZ0 = static_cast<float>(i_TileZ) * m_Grid.TileWorldSize;
    float bmin[3] = {tileX0 - m_Grid.BorderWorldSize, 0.0f, tileZ0 - m_Grid.BorderWorldSize};
    float bmax[3] = {tileX0 + m_Grid.TileWorldSize + m_Grid.BorderWorldSize, 0.0f,
                     tileZ0 + m_Grid.TileWorldSize + m_Grid.BorderWorldSize};

    // Gather the floor rectangles clipped to the tile and its border.
    auto& verts = m_Impl->Verts;
    auto& tris = m_Impl->Triangles;
    auto& areas = m_Impl->Areas;
    verts.clear();
    tris.clear();
    areas.clear();
    float minY = INFINITY, maxY = -INFINITY;
    for (const NavFloorArea* f : i_Floors) {
        const float x0 = std::max(f->Min.x, bmin[0]), x1 = std::min(f->Max.x, bmax[0]);
        const float z0 = std::max(f->Min.y, bmin[2]), z1 = std::min(f->Max.y, bmax[2]);
        if (!(x0 < x1 && z0 < z1)) continue;
        const int base = static_cast<int>(verts.size() / 3);
        const float y = f->Height;
        // Wound so the triangles face +Y.
        const float quad[12] = {x0, y, z0, x0, y, z1, x1, y, z1, x1, y, z0};
        verts.insert(verts.end(), quad, quad + 12);
        const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        tris.insert(tris.end(), idx, idx + 6);
        areas.push_back(RC_WALKABLE_AREA);
        areas.push_back(RC_WALKABLE_AREA);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    if (tris.empty()) return true;

    // Heights sit on a world-wide grid of CellHeight, shifted a hair down so a floor at a
    // multiple of CellHeight rasterises to exactly its own height (Recast rounds span tops up).
    bmin[1] = std::floor((minY - 1.0f) / ch) * ch + 0.01f * ch;
    bmax[1] = maxY + m_Settings.AgentHeight + 1.0f;

    const int size = m_Grid.TileCells + 2 * m_Grid.BorderCells;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(ctx, *solid, size, size, bmin, bmax, cs, ch)) {
        Log::Error("navigation tile ({}, {}): could not allocate its heightfield", i_TileX, i_TileZ);
        return false;
    }
    if (!rcRasterizeTriangles(ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, m_Grid.WalkableClimb)) {
        Log::Error("navigation tile ({}, {}): rasterising the floor failed", i_TileX, i_TileZ);
        return false;
    }
    // Only floors stacked too close (one under another) need this; it is cheap.
    rcFilterWalkableLowHeightSpans(ctx, m_Grid.WalkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(ctx, m_Grid.WalkableHeight, m_Grid.WalkableClimb, *solid, *chf)) {
        Log::Error("navigation tile ({}, {}): building the compact heightfield failed", i_TileX, i_TileZ);
        return false;
    }
    solid.reset();

    // Floor edges get the agent radius by erosion. Obstacles are cut out after it, grown
    // by the radius with bevelled corners: eroding from cut cells would lose a cell of
    // clearance along edges and, once contours are simplified, more at corners.
    if (m_Grid.WalkableRadius > 0 && !rcErodeWalkableArea(ctx, m_Grid.WalkableRadius, *chf)) {
        Log::Error("navigation tile ({}, {}): eroding by the agent radius failed", i_TileX, i_TileZ);
        return false;
    }
    const float grow = m_Settings.AgentRadius + ObstacleGrowCells * cs;
    for (const ObstacleShape* o : i_Obstacles) {
        float footprint[12];
        const auto corners = o->Corners();
        for (std::size_t i = 0; i < 4; ++i) {
            footprint[i * 3 + 0] = corners[i].x;
            footprint[i * 3 + 1] = o->MinY;
            footprint[i * 3 + 2] = corners[i].y;
        }
        float grown[MaxGrownVerts * 3];
        const int count = grow > 0.0f ? rcOffsetPoly(footprint, 4, grow, grown, MaxGrownVerts) : 0;
        const float* cut = count > 0 ? grown : footprint;
        rcMarkConvexPolyArea(ctx, cut, count > 0 ? count : 4, o->MinY - m_Settings.AgentMaxClimb, o->MaxY,
                             RC_NULL_AREA, *chf);
    }
    // Layer regions: on the bench map a third cheaper than watershed regions, with fewer
    // polygons and paths as short; monotone regions are cheaper still but make slivers.
    if (!rcBuildLayerRegions(ctx, *chf, m_Grid.BorderCells, MinRegionArea)) {
        Log::Error("navigation tile ({}, {}): building regions failed", i_TileX, i_TileZ);
        return false;
    }

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(ctx, *chf, MaxSimplificationError, static_cast<int>(MaxEdgeLength / cs),
                                      *contours, RC_CONTOUR_TESS_WALL_EDGES)) {
        Log::Error("navigation tile ({}, {}): tracing contours failed", i_TileX, i_TileZ);
        return false;
    }
    if (contours->nconts == 0) return true;

    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(ctx, *contours, VertsPerPolygon, *mesh)) {
        Log::Error("navigation tile ({}, {}): building polygons failed", i_TileX, i_TileZ);
        return false;
    }
    if (mesh->npolys == 0) return true;
    if (mesh->nverts >= 0xffff) {
        Log::Error("navigation tile ({}, {}): {} vertices is more than a tile holds", i_TileX, i_TileZ, mesh->nverts);
        return false;
    }
    // The default query filter rejects polygons whose flags are 0.
    for (int i = 0; i < mesh->npolys; ++i)
        mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? WalkableFlag : 0;

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    // No detail mesh: the floors are flat, so the polygons carry the height exactly.
    params.walkableHeight = m_Settings.AgentHeight;
    params.walkableRadius = m_Settings.AgentRadius;
    params.walkableClimb = m_Settings.AgentMaxClimb;
    params.tileX = i_TileX;
    params.tileY = i_TileZ;
    params.tileLayer = 0;
    std::copy(mesh->bmin, mesh->bmin + 3, params.bmin);
    std::copy(mesh->bmax, mesh->bmax + 3, params.bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Log::Error("navigation tile ({}, {}): packing {} polygons for Detour failed", i_TileX, i_TileZ, mesh->npolys);
        return false;
    }
    o_Tile.Data = data;
    o_Tile.Size = dataSize;
    o_Tile.PolygonCount = mesh->npolys;
    return true;
}

} // namespace Engine::NavDetail
