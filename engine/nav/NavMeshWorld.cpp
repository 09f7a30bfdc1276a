// The tiled Detour mesh: change tracking, tile rebuilds, queries and the agents' frame step.
//
// Sections: helpers; state; settings; floor and obstacles; building; queries; agents.
#include "engine/nav/NavMeshWorld.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavTileBuilder.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

namespace Engine {

// Turns floor rectangles and obstacles into a tiled Detour mesh and walks agents over it. Each
// edit only records the tiles and footprints it touches; the next query or Update calls
// EnsureBuilt, so many edits share one rebuild. A rebuild makes the dirty tiles on several
// threads, swaps them into the mesh on the calling thread in a fixed order, then queues the agents
// whose remaining path a change touches. Queries snap their points to the mesh and remember paths
// and nearest polygons until a tile is replaced. Update must build first, then re-plan a limited
// batch, then advance the agents.
static_assert(sizeof(dtPolyRef) == sizeof(NavPolyRef), "Detour must use 32-bit polygon refs (no DT_POLYREF64)");

// Sums the legs between neighbouring corners, height included; no corners or just one gives 0.
// Corners (0,0,0), (3,0,4), (3,0,10) give 5 + 6 = 11.
float NavPath::Length() const
{
    float length = 0.0f;
    for (std::size_t i = 1; i < Corners.size(); ++i) length += glm::distance(Corners[i - 1], Corners[i]);
    return length;
}

// --- helpers ---------------------------------------------------------------------------
namespace {

using NavDetail::ObstacleShape;
using NavDetail::TileData;

// Path and corridor limits: far above what a few restaurants need.
constexpr int MaxPathPolys = 1024;
// Sizes the Straight buffer, which takes three floats for each corner.
constexpr int MaxCorners = 256;
constexpr int MaxVisited = 32;
// When a search runs out of nodes, Detour still answers with the way to the polygon it found
// nearest the goal, which FindPathOnMesh then reports as partial.
constexpr int MaxSearchNodes = 4096;
// Detour with 32-bit refs: tile bits + polygon bits may use 22 of them.
constexpr int MaxTiles = 4096;
// 4096 tiles take 12 bits and 1024 polygons take 10, together the 22. The 10 bits left hold the
// salt that tells a stale ref from a live one, and Detour's init fails with fewer, so raising one
// limit means lowering the other.
constexpr int MaxPolysPerTile = 1024;
// A rebuild takes one worker thread for every this many tiles, up to the settings' number:
// a tile costs far more than starting a thread, so even a purchase's few tiles share.
constexpr std::size_t TilesPerWorker = 2;
// Paths and nearest points remembered between mesh changes; each memory is forgotten
// whole when full.
constexpr std::size_t MaxRememberedPaths = 2048;
constexpr std::size_t MaxRememberedPoints = 4096;
// Coordinates beyond this lose the float precision a 0.2 cell needs.
constexpr float MaxCoordinate = 100000.0f;

bool Finite(const glm::vec3& i_V) { return std::isfinite(i_V.x) && std::isfinite(i_V.y) && std::isfinite(i_V.z); }
bool Finite(const glm::vec2& i_V) { return std::isfinite(i_V.x) && std::isfinite(i_V.y); }
bool InRange(const glm::vec2& i_V) { return std::abs(i_V.x) <= MaxCoordinate && std::abs(i_V.y) <= MaxCoordinate; }

std::string Show(const glm::vec3& i_V) { return fmt::format("({}, {}, {})", i_V.x, i_V.y, i_V.z); }

// Detour takes points as three floats in a row, which is how glm::vec3 lays out x, y and z.
const float* Ptr(const glm::vec3& i_V) { return &i_V.x; }
float* Ptr(glm::vec3& i_V) { return &i_V.x; }

// A box on the XZ plane.
struct Box2 {
    // The second component is world Z, not height: Min.y and Max.y bound Z wherever a Box2 is
    // used.
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};
};

// Boxes that only touch count as overlapping, so a floor or obstacle ending exactly on a tile's
// border is still handed to that tile.
bool Overlaps(const Box2& i_A, const Box2& i_B)
{
    return i_A.Min.x <= i_B.Max.x && i_B.Min.x <= i_A.Max.x && i_A.Min.y <= i_B.Max.y && i_B.Min.y <= i_A.Max.y;
}

// Whether the XZ segment a-b passes through the box (slab test).
bool SegmentHitsBox(const glm::vec3& i_A, const glm::vec3& i_B, const Box2& i_Box)
{
    const float from[2] = {i_A.x, i_A.z};
    const float delta[2] = {i_B.x - i_A.x, i_B.z - i_A.z};
    const float lo[2] = {i_Box.Min.x, i_Box.Min.y};
    const float hi[2] = {i_Box.Max.x, i_Box.Max.y};
    // t0 to t1 is the part of the segment inside the slabs looked at so far. From (0, 0) to (10,
    // 0) against x 4..6, z -1..1, the x axis narrows it to 0.4..0.6; z does not move and lies
    // within, so it is a hit.
    float t0 = 0.0f, t1 = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        // A segment that hardly moves along this axis would divide by nearly zero. It is inside
        // the slab for its whole length or not at all, so its start decides.
        if (std::abs(delta[axis]) < 1e-9f) {
            if (from[axis] < lo[axis] || from[axis] > hi[axis]) return false;
            continue;
        }
        float ta = (lo[axis] - from[axis]) / delta[axis];
        float tb = (hi[axis] - from[axis]) / delta[axis];
        // A segment running towards lower coordinates meets the high side first; the swap keeps ta
        // as the entry and tb as the exit.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// The checks run left to right, so CellHeight has passed its own limits before it serves as the
// lower limit for AgentHeight. Zero BuildWorkers is allowed and leaves building to the calling
// thread.
bool ValidSettings(const NavMeshSettings& i_S)
{
    auto in = [](float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; };
    return in(i_S.CellSize, 0.05f, 1.0f) && in(i_S.CellHeight, 0.01f, 0.5f) && in(i_S.AgentRadius, 0.0f, 2.0f) &&
           in(i_S.AgentHeight, i_S.CellHeight, 10.0f) && in(i_S.AgentMaxClimb, 0.0f, 5.0f) && i_S.TileSize >= 16 &&
           i_S.TileSize <= 256 && Finite(i_S.QueryExtents) && i_S.QueryExtents.x > 0 && i_S.QueryExtents.y > 0 &&
           i_S.QueryExtents.z > 0 && i_S.MaxReplansPerFrame >= 1 && i_S.BuildWorkers >= 0 && i_S.BuildWorkers <= 16;
}

// findRandomPoint wants a plain function; the source is handed over for the call's length.
thread_local RandomSource* s_QueryRandom = nullptr;

// Reads s_QueryRandom without a null test, so it may run only while RandomPoint has it set.
float QueryRandom()
{
    const float v = s_QueryRandom->Value();
    return v < 1.0f ? v : 0.99999994f; // Detour expects [0, 1)
}

// A query by the exact bits of its two points (a path's ends, or a point and its extents).
struct PathKey {
    // Comparing bits makes 0.0 and -0.0 different keys. That costs at most a repeated search,
    // never a wrong answer.
    std::array<std::uint32_t, 6> Bits;
    bool operator==(const PathKey&) const = default;
};

// Paths and nearest points both make their keys here but live in separate maps, so a path's end
// can't be mistaken for a search's extents.
PathKey KeyOf(const glm::vec3& i_From, const glm::vec3& i_To)
{
    PathKey key;
    const float values[6] = {i_From.x, i_From.y, i_From.z, i_To.x, i_To.y, i_To.z};
    std::memcpy(key.Bits.data(), values, sizeof values);
    return key;
}

struct PathKeyHash {
    std::size_t operator()(const PathKey& i_Key) const
    {
        std::uint64_t h = 1469598103934665603ull;
        // Multiplying after each word makes its place count; with a plain xor or sum, a path and
        // its way back would share one hash. Keys that still collide are told apart by PathKey's
        // comparison.
        for (const std::uint32_t b : i_Key.Bits) h = (h ^ b) * 1099511628211ull;
        return static_cast<std::size_t>(h);
    }
};

} // namespace

// --- state -------------------------------------------------------------------------------

struct NavMeshWorld::Impl {
    NavMeshSettings Settings;
    // Must stay declared after Settings: members are initialised in order of declaration, and this
    // one reads Settings.
    std::unique_ptr<NavDetail::NavTileBuilder> Builder = std::make_unique<NavDetail::NavTileBuilder>(Settings);

    // Ordered by id, so the builder is handed floors, and likewise obstacles, in the same order on
    // every rebuild.
    std::map<NavAreaId, NavFloorArea> Floors;
    std::map<NavAreaId, ObstacleShape> Obstacles;
    // Floors and obstacles draw from this one counter, so no id names both. It starts at 1 because
    // the Add methods return 0 for a refusal.
    NavAreaId NextId = 1;

    // A set, so overlapping edits cost each tile one build, and its sorted order fixes the order
    // in which tiles enter the mesh.
    std::set<std::pair<int, int>> DirtyTiles;
    bool RebuildAll = false;
    // Footprints changed since the last build, for deciding which agents re-plan.
    std::vector<Box2> Changes;
    // Outlives RebuildAll, which Rebuild clears before building: ReplanAffected still needs to
    // know afterwards that the whole mesh was replaced.
    bool ChangedEverything = false;

    // Null until the first CreateMesh and again after a failed one. Owned here and released by
    // FreeMesh.
    dtNavMesh* Nav = nullptr;
    dtNavMeshQuery* Query = nullptr;
    // Left at Detour's defaults. It is not part of the remembered queries' keys, so changing it
    // would also mean clearing Paths and NearestPoints.
    dtQueryFilter Filter;
    // Holds just the tiles that are in the mesh, each with its polygon count; a tile that came out
    // empty has no entry. HasMesh and the public counts rely on this.
    std::map<std::pair<int, int>, int> TilePolygons;
    // Counts the tiles attempted, including those that came out empty or failed.
    int LastRebuildTiles = 0;

    // Customers walk the same few ways again and again (door to seat, seat to door):
    // a query is answered from here until the mesh changes. Detour's answer depends only
    // on the two points and the mesh, so a remembered path is the one it would find.
    std::unordered_map<PathKey, NavPath, PathKeyHash> Paths;
    // The same for nearest polygons: walkers start where they stopped and head for the
    // same seats and doors, so most searches repeat between rebuilds. Detour's answer
    // depends on the tiles' order too, so any tile change forgets them.
    struct NearestHit {
        dtPolyRef Ref = 0;
        glm::vec3 Point{0.0f};
    };
    // Mutable because Nearest is const yet fills it, so even const queries must not run on two
    // threads at once.
    mutable std::unordered_map<PathKey, NearestHit, PathKeyHash> NearestPoints;

    // Scratch shared by FindPathOnMesh and Raycast; its contents last only until the next of these
    // queries.
    std::vector<dtPolyRef> Polys = std::vector<dtPolyRef>(MaxPathPolys);
    std::vector<float> Straight = std::vector<float>(MaxCorners * 3);

    ~Impl() { FreeMesh(); }

    // The query goes first because it points into the mesh. Detour accepts null for both, so this
    // also serves before anything was created. The memories go too, as their polygon refs belong
    // to the mesh being freed.
    void FreeMesh()
    {
        dtFreeNavMeshQuery(Query);
        dtFreeNavMesh(Nav);
        Query = nullptr;
        Nav = nullptr;
        TilePolygons.clear();
        Paths.clear();
        NearestPoints.clear();
    }

    // Leaves an empty mesh ready for AddTile, or on failure no mesh at all, with both pointers
    // null.
    bool CreateMesh()
    {
        FreeMesh();
        Nav = dtAllocNavMesh();
        Query = dtAllocNavMeshQuery();
        dtNavMeshParams params{};
        // With the origin at zero, tile (x, z) starts at x and z times the tile size.
        // ForTilesReaching and TileBounds count on that.
        params.orig[0] = params.orig[1] = params.orig[2] = 0.0f;
        params.tileWidth = params.tileHeight = Builder->Grid().TileWorldSize;
        params.maxTiles = MaxTiles;
        params.maxPolys = MaxPolysPerTile;
        // The null tests come first, so init is never called on a failed allocation.
        if (!Nav || !Query || dtStatusFailed(Nav->init(&params)) || dtStatusFailed(Query->init(Nav, MaxSearchNodes))) {
            Log::Error("navigation mesh could not be created");
            FreeMesh();
            return false;
        }
        return true;
    }

    // A freshly created mesh has no tiles, and neither has one whose floors were all removed;
    // queries treat both as no mesh.
    bool HasMesh() const { return Nav && !TilePolygons.empty(); }

    // The tiles whose build sees the box, given their border.
    template <class F> void ForTilesReaching(const Box2& i_Box, F&& i_Visit) const
    {
        const auto& grid = Builder->Grid();
        // Floor rather than a plain cast, which would round negative values towards zero. With
        // tiles of 10 and a border of 1, a box from x 0.5 to 3 gives floor(-0.05) = -1 and
        // floor(0.4) = 0: tile -1 is visited as well, since its border reaches the box.
        const int x0 = static_cast<int>(std::floor((i_Box.Min.x - grid.BorderWorldSize) / grid.TileWorldSize));
        const int x1 = static_cast<int>(std::floor((i_Box.Max.x + grid.BorderWorldSize) / grid.TileWorldSize));
        const int z0 = static_cast<int>(std::floor((i_Box.Min.y - grid.BorderWorldSize) / grid.TileWorldSize));
        const int z1 = static_cast<int>(std::floor((i_Box.Max.y + grid.BorderWorldSize) / grid.TileWorldSize));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) i_Visit(x, z);
    }

    // Tiles are for the rebuild, the box for ReplanAffected. Tile numbers follow the current grid;
    // after a change of settings, the full rebuild throws them away and works them out afresh.
    void MarkChanged(const Box2& i_Box)
    {
        ForTilesReaching(i_Box, [&](int x, int z) { DirtyTiles.emplace(x, z); });
        Changes.push_back(i_Box);
    }

    void MarkEverything()
    {
        RebuildAll = true;
        ChangedEverything = true;
    }

    Box2 TileBounds(int i_X, int i_Z) const
    {
        const auto& grid = Builder->Grid();
        const glm::vec2 lo{static_cast<float>(i_X) * grid.TileWorldSize, static_cast<float>(i_Z) * grid.TileWorldSize};
        // The border is added on all four sides, so neighbouring tiles' bounds overlap and both
        // see what lies near their shared edge.
        return Box2{lo - grid.BorderWorldSize, lo + grid.TileWorldSize + grid.BorderWorldSize};
    }

    // Reads the floor and obstacles only, so tiles can be made on several threads at once.
    bool MakeTile(NavDetail::NavTileBuilder& io_Builder, int i_X, int i_Z, TileData& o_Tile) const
    {
        const Box2 reach = TileBounds(i_X, i_Z);
        // Pointers into the Floors and Obstacles maps, so neither map may change while tiles are
        // being made.
        std::vector<const NavFloorArea*> floors;
        std::vector<const ObstacleShape*> obstacles;
        const float grow = Settings.AgentRadius + Settings.CellSize;
        for (const auto& [id, f] : Floors)
            if (Overlaps(reach, Box2{f.Min, f.Max})) floors.push_back(&f);
        // Without a floor there is nothing for obstacles to cut, so they are not searched.
        if (!floors.empty())
            for (const auto& [id, o] : Obstacles)
                // The builder cuts obstacles grown by the agent radius.
                if (Overlaps(reach, Box2{o.BoundsMin - grow, o.BoundsMax + grow})) obstacles.push_back(&o);
        return io_Builder.Build(i_X, i_Z, floors, obstacles, o_Tile);
    }

    // Builds the tiles and adds them in the order given. Many tiles (the first build of
    // a large floor) are made on worker threads as well; the mesh is the same either
    // way, as Detour numbers tiles and links them in the order they are added.
    void BuildTiles(const std::vector<std::pair<int, int>>& i_Tiles)
    {
        struct Made {
            TileData Tile;
            bool Ok = false;
        };
        // Sized before the threads start: each tile's result has its own slot, so the threads need
        // no lock and nothing moves while they write.
        std::vector<Made> made(i_Tiles.size());
        const unsigned hardware = Application::UsableProcessorCount();
        // Counts helpers besides the calling thread, hence hardware - 1. With 8 processors, 4
        // BuildWorkers and 5 tiles this is min(7, 4, 2) = 2, so three threads share the work; a
        // single tile gives 0 and starts no thread.
        const std::size_t workers =
            std::min<std::size_t>({hardware - 1, static_cast<std::size_t>(Settings.BuildWorkers), i_Tiles.size() / TilesPerWorker});
        std::atomic<std::size_t> next{0};
        auto work = [&](NavDetail::NavTileBuilder& io_Builder) {
            // The atomic increment hands each index to one thread, and whoever finishes early
            // takes the next, so slow tiles don't hold up the rest.
            for (std::size_t i = next++; i < i_Tiles.size(); i = next++)
                made[i].Ok = MakeTile(io_Builder, i_Tiles[i].first, i_Tiles[i].second, made[i].Tile);
        };
        {
            // The vector lives in its own block because a jthread joins when destroyed: at the
            // closing brace all tiles are made, and only then may the loop below read them.
            std::vector<std::jthread> threads;
            for (std::size_t w = 0; w < workers; ++w)
                threads.emplace_back([&] {
                    // Each thread has its own builder, as the calling thread is working with the
                    // shared one.
                    NavDetail::NavTileBuilder builder(Settings);
                    work(builder);
                });
            work(*Builder);
        }
        // Only this thread touches the Detour mesh, and it follows the list's order whichever
        // thread finished first.
        for (std::size_t i = 0; i < i_Tiles.size(); ++i) AddTile(i_Tiles[i].first, i_Tiles[i].second, made[i].Ok, made[i].Tile);
    }

    // Replaces one tile. Both refusals come before the old tile is touched, so a bad rebuild
    // leaves the mesh and the remembered queries as they were. Data that passes them ends up owned
    // by the mesh or is freed here.
    void AddTile(int i_X, int i_Z, bool i_Ok, TileData& io_Tile)
    {
        TileData& tile = io_Tile;
        if (!i_Ok) {
            Log::Error("navigation tile ({}, {}) kept as it was: its rebuild failed", i_X, i_Z);
            return;
        }
        if (tile.Data && tile.PolygonCount > MaxPolysPerTile) {
            Log::Error("navigation tile ({}, {}) kept as it was: {} polygons is more than {}", i_X, i_Z,
                       tile.PolygonCount, MaxPolysPerTile);
            dtFree(tile.Data);
            return;
        }
        Paths.clear();
        NearestPoints.clear();
        // The old tile has to go first, since Detour won't add a second one at the same place and
        // layer. The mesh owns the old data and frees it, so none is asked back.
        if (const dtTileRef old = Nav->getTileRefAt(i_X, i_Z, 0)) Nav->removeTile(old, nullptr, nullptr);
        TilePolygons.erase({i_X, i_Z});
        // No data means nothing walkable is left here; the old tile is already gone, and the place
        // stays empty.
        if (!tile.Data) return;
        // DT_TILE_FREE_DATA passes the data to the mesh, but only if adding succeeds; on failure
        // it is still ours to free.
        if (dtStatusFailed(Nav->addTile(tile.Data, tile.Size, DT_TILE_FREE_DATA, 0, nullptr))) {
            Log::Error("navigation tile ({}, {}) could not be added (more than {} tiles?)", i_X, i_Z, MaxTiles);
            dtFree(tile.Data);
            return;
        }
        TilePolygons[{i_X, i_Z}] = tile.PolygonCount;
    }

    // A polygon's corners as Detour stores them, copied out for its point tests.
    struct PolyCorners {
        // Points into the tile itself, so it lasts only until that tile is replaced, unlike Verts,
        // which is a copy.
        const dtPoly* Poly = nullptr;
        int Count = 0;
        float Verts[DT_VERTS_PER_POLYGON * 3];
        // Looks at XZ only; a point far above or below the polygon is held too.
        bool Holds(const glm::vec3& i_Point) const { return dtPointInPolygon(Ptr(i_Point), Verts, Count); }
    };
    bool Corners(dtPolyRef i_Ref, PolyCorners& o_Corners) const
    {
        const dtMeshTile* tile = nullptr;
        // Also how a stale ref is caught: the salt in the ref no longer matches its tile's.
        if (dtStatusFailed(Nav->getTileAndPolyByRef(i_Ref, &tile, &o_Corners.Poly))) return false;
        o_Corners.Count = o_Corners.Poly->vertCount;
        for (int i = 0; i < o_Corners.Count; ++i)
            std::memcpy(&o_Corners.Verts[i * 3], &tile->verts[o_Corners.Poly->verts[i] * 3], 3 * sizeof(float));
        return true;
    }

    // The height Detour's height query gives on a ground polygon whose corners share one
    // height, without its walk over the triangles: our polygons carry no detail mesh, so
    // every triangle (and edge) gives that height. None when the corners differ, for the
    // caller to ask Detour.
    static std::optional<float> FlatHeight(const PolyCorners& i_Corners)
    {
        // Off-mesh connections are lines between two points, not surfaces, and are left to Detour.
        if (i_Corners.Poly->getType() != DT_POLYTYPE_GROUND) return std::nullopt;
        // Compares bits, so the slightest difference counts as sloping; the caller then just takes
        // the slower way.
        for (int i = 1; i < i_Corners.Count; ++i)
            if (std::memcmp(&i_Corners.Verts[i * 3 + 1], &i_Corners.Verts[1], sizeof(float)) != 0) return std::nullopt;
        return i_Corners.Verts[1];
    }

    // Nearest polygon and point; 0 when no mesh lies within the extents.
    dtPolyRef Nearest(const glm::vec3& i_Point, const glm::vec3& i_Extents, glm::vec3& o_Point) const
    {
        dtPolyRef ref = 0;
        if (!HasMesh()) return 0;
        const PathKey key = KeyOf(i_Point, i_Extents);
        if (const auto known = NearestPoints.find(key); known != NearestPoints.end()) {
            // Detour leaves the point alone when it finds nothing.
            if (known->second.Ref) o_Point = known->second.Point;
            return known->second.Ref;
        }
        // A failed search is not remembered, while one that ran and found nothing is.
        if (dtStatusFailed(Query->findNearestPoly(Ptr(i_Point), Ptr(i_Extents), &Filter, &ref, Ptr(o_Point)))) return 0;
        if (NearestPoints.size() >= MaxRememberedPoints) NearestPoints.clear();
        // Ref 0 records a miss, so asking again about a point off the mesh is as cheap as a hit.
        NearestPoints.emplace(key, NearestHit{ref, ref ? o_Point : glm::vec3(0.0f)});
        return ref;
    }
};

// Nothing is built yet: with no floor marked, IsDirty is false and queries find no mesh.
NavMeshWorld::NavMeshWorld(Scene& i_Scene) : m_Scene(i_Scene), m_Impl(std::make_unique<Impl>()) {}

NavMeshWorld::~NavMeshWorld()
{
    // Agents may outlive the world; clearing their link keeps them from reaching back into it.
    for (NavMeshAgent* a : m_Agents) {
        a->m_World = nullptr;
        a->m_Index = NavMeshAgent::NoIndex;
    }
}

// --- settings ----------------------------------------------------------------------------

const NavMeshSettings& NavMeshWorld::Settings() const { return m_Impl->Settings; }

// A refusal leaves the old settings in force. Otherwise Settings and Builder are replaced
// together, because the grid that tile numbers are worked out from comes from the builder. The
// whole mesh is then due, as a new grid gives the same tile number another place.
bool NavMeshWorld::SetSettings(const NavMeshSettings& i_Settings)
{
    if (!ValidSettings(i_Settings)) {
        Log::Warning("navigation settings refused: a value is out of its limits (cell {}, radius {}, tile {})",
                     i_Settings.CellSize, i_Settings.AgentRadius, i_Settings.TileSize);
        return false;
    }
    m_Impl->Settings = i_Settings;
    m_Impl->Builder = std::make_unique<NavDetail::NavTileBuilder>(i_Settings);
    m_Impl->MarkEverything();
    return true;
}

// --- floor and obstacles -------------------------------------------------------------------

namespace {
// Checks for finite values first, so the later comparisons never meet a NaN. Zero width or depth
// counts as empty.
bool ValidFloor(const NavFloorArea& i_Area)
{
    if (!Finite(i_Area.Min) || !Finite(i_Area.Max) || !std::isfinite(i_Area.Height)) {
        Log::Warning("floor area refused: not finite ({}, {}) - ({}, {}) at height {}", i_Area.Min.x, i_Area.Min.y,
                     i_Area.Max.x, i_Area.Max.y, i_Area.Height);
        return false;
    }
    if (!(i_Area.Min.x < i_Area.Max.x && i_Area.Min.y < i_Area.Max.y)) {
        Log::Warning("floor area refused: empty rectangle ({}, {}) - ({}, {})", i_Area.Min.x, i_Area.Min.y,
                     i_Area.Max.x, i_Area.Max.y);
        return false;
    }
    if (!InRange(i_Area.Min) || !InRange(i_Area.Max) || std::abs(i_Area.Height) > MaxCoordinate) {
        Log::Warning("floor area refused: beyond {} world units from the origin", MaxCoordinate);
        return false;
    }
    return true;
}

bool ValidObstacle(const NavObstacle& i_O)
{
    if (!Finite(i_O.Center) || !Finite(i_O.HalfExtents) || !std::isfinite(i_O.YawDegrees)) {
        Log::Warning("obstacle refused: not finite, centre {} half size {}", Show(i_O.Center), Show(i_O.HalfExtents));
        return false;
    }
    if (!(i_O.HalfExtents.x > 0 && i_O.HalfExtents.y > 0 && i_O.HalfExtents.z > 0)) {
        Log::Warning("obstacle refused: half size {} is not positive", Show(i_O.HalfExtents));
        return false;
    }
    // The length of the half size is the distance from centre to corner, so it bounds the box at
    // any yaw: half size (3, 4, 12) reaches 13.
    if (!InRange({i_O.Center.x, i_O.Center.z}) || std::abs(i_O.Center.y) > MaxCoordinate ||
        glm::length(i_O.HalfExtents) > MaxCoordinate) {
        Log::Warning("obstacle refused: beyond {} world units from the origin", MaxCoordinate);
        return false;
    }
    return true;
}
} // namespace

// Only records the area and marks its tiles; the mesh follows at the next query or Update. Returns
// 0 when refused.
NavAreaId NavMeshWorld::AddFloorArea(const NavFloorArea& i_Area)
{
    if (!ValidFloor(i_Area)) return 0;
    const NavAreaId id = m_Impl->NextId++;
    m_Impl->Floors.emplace(id, i_Area);
    m_Impl->MarkChanged(Box2{i_Area.Min, i_Area.Max});
    return id;
}

bool NavMeshWorld::RemoveFloorArea(NavAreaId i_Id)
{
    auto it = m_Impl->Floors.find(i_Id);
    if (it == m_Impl->Floors.end()) {
        Log::Warning("floor area {} not removed: no such area", i_Id);
        return false;
    }
    // Marked before the erase, which would invalidate the iterator the box is read through.
    m_Impl->MarkChanged(Box2{it->second.Min, it->second.Max});
    m_Impl->Floors.erase(it);
    return true;
}

// All or nothing: each area is checked before the old floor is touched. On success the ids come
// back in the order of the list and the old floor ids no longer name anything; an empty result
// means refusal.
std::vector<NavAreaId> NavMeshWorld::SetFloorAreas(std::span<const NavFloorArea> i_Areas)
{
    if (i_Areas.empty()) {
        Log::Warning("floor refused: the list of floor areas is empty; the old floor is kept");
        return {};
    }
    for (const NavFloorArea& a : i_Areas)
        if (!ValidFloor(a)) {
            Log::Warning("floor refused as a whole; the old floor is kept");
            return {};
        }
    m_Impl->Floors.clear();
    std::vector<NavAreaId> ids;
    ids.reserve(i_Areas.size());
    for (const NavFloorArea& a : i_Areas) {
        ids.push_back(m_Impl->NextId++);
        m_Impl->Floors.emplace(ids.back(), a);
    }
    // Covers the ground of the old areas too, which are already gone from Floors and could not be
    // marked one by one.
    m_Impl->MarkEverything();
    return ids;
}

NavAreaId NavMeshWorld::AddObstacle(const NavObstacle& i_Obstacle)
{
    if (!ValidObstacle(i_Obstacle)) return 0;
    const NavAreaId id = m_Impl->NextId++;
    const ObstacleShape shape = NavDetail::MakeObstacleShape(i_Obstacle);
    m_Impl->Obstacles.emplace(id, shape);
    // Uses the bounds worked out for the shape, which the tile overlap test reads as well.
    m_Impl->MarkChanged(Box2{shape.BoundsMin, shape.BoundsMax});
    return id;
}

bool NavMeshWorld::SetObstacle(NavAreaId i_Id, const NavObstacle& i_Obstacle)
{
    auto it = m_Impl->Obstacles.find(i_Id);
    if (it == m_Impl->Obstacles.end()) {
        Log::Warning("obstacle {} not changed: no such obstacle", i_Id);
        return false;
    }
    // Checked before anything is marked, so a refused change causes no rebuild.
    if (!ValidObstacle(i_Obstacle)) return false;
    // Both footprints are marked, the old one before it is overwritten. An obstacle moved from x
    // 0..1 to x 20..21 must free the ground it left as well as block the ground it now covers.
    m_Impl->MarkChanged(Box2{it->second.BoundsMin, it->second.BoundsMax});
    it->second = NavDetail::MakeObstacleShape(i_Obstacle);
    m_Impl->MarkChanged(Box2{it->second.BoundsMin, it->second.BoundsMax});
    return true;
}

bool NavMeshWorld::RemoveObstacle(NavAreaId i_Id)
{
    auto it = m_Impl->Obstacles.find(i_Id);
    if (it == m_Impl->Obstacles.end()) {
        Log::Warning("obstacle {} not removed: no such obstacle", i_Id);
        return false;
    }
    m_Impl->MarkChanged(Box2{it->second.BoundsMin, it->second.BoundsMax});
    m_Impl->Obstacles.erase(it);
    return true;
}

std::size_t NavMeshWorld::FloorAreaCount() const { return m_Impl->Floors.size(); }
std::size_t NavMeshWorld::ObstacleCount() const { return m_Impl->Obstacles.size(); }

// --- building ------------------------------------------------------------------------------

bool NavMeshWorld::IsDirty() const { return m_Impl->RebuildAll || !m_Impl->DirtyTiles.empty(); }

// Queries call this before they use the mesh or its memories. It may replace tiles, so a polygon
// ref obtained earlier has to be checked again afterwards.
void NavMeshWorld::EnsureBuilt()
{
    if (IsDirty()) Rebuild();
}

void NavMeshWorld::Rebuild()
{
    Impl& impl = *m_Impl;
    if (!IsDirty()) return;
    // A missing mesh, as on the first build, needs the same full path as changed settings.
    if (impl.RebuildAll || !impl.Nav) {
        if (!impl.CreateMesh()) {
            // The marks are dropped so that each query doesn't try again at once. The next edit
            // marks tiles anew and, with Nav still null, comes back here to create the mesh.
            impl.DirtyTiles.clear();
            impl.RebuildAll = false;
            return;
        }
        // Old marks may belong to another grid. In an empty mesh only tiles that a floor reaches
        // can hold anything, so the list is made again from the floors.
        impl.DirtyTiles.clear();
        for (const auto& [id, f] : impl.Floors)
            impl.ForTilesReaching(Box2{f.Min, f.Max}, [&](int x, int z) { impl.DirtyTiles.emplace(x, z); });
        impl.RebuildAll = false;
    }
    impl.LastRebuildTiles = static_cast<int>(impl.DirtyTiles.size());
    impl.BuildTiles(std::vector<std::pair<int, int>>(impl.DirtyTiles.begin(), impl.DirtyTiles.end()));
    impl.DirtyTiles.clear();
    // Has to run before the two resets below, as it decides from Changes and ChangedEverything
    // which agents to queue.
    ReplanAffected();
    impl.Changes.clear();
    impl.ChangedEverything = false;
}

int NavMeshWorld::TileCount() const { return static_cast<int>(m_Impl->TilePolygons.size()); }

int NavMeshWorld::PolygonCount() const
{
    int count = 0;
    for (const auto& [tile, polys] : m_Impl->TilePolygons) count += polys;
    return count;
}

int NavMeshWorld::LastRebuildTileCount() const { return m_Impl->LastRebuildTiles; }

// --- queries -------------------------------------------------------------------------------

std::optional<glm::vec3> NavMeshWorld::NearestPoint(const glm::vec3& i_Point)
{
    return NearestPoint(i_Point, m_Impl->Settings.QueryExtents);
}

std::optional<glm::vec3> NavMeshWorld::NearestPoint(const glm::vec3& i_Point, const glm::vec3& i_HalfExtents)
{
    if (!Finite(i_Point) || !Finite(i_HalfExtents)) {
        Log::Warning("nearest mesh point refused: not finite, point {} extents {}", Show(i_Point), Show(i_HalfExtents));
        return std::nullopt;
    }
    EnsureBuilt();
    glm::vec3 hit{0.0f};
    // The absolute value makes negative extents mean the same as positive ones.
    if (!m_Impl->Nearest(i_Point, glm::abs(i_HalfExtents), hit)) return std::nullopt;
    return hit;
}

// Always gives a position: off the mesh, the point itself with Poly 0. Only a point that is not
// finite gets an empty answer.
NavSurfacePoint NavMeshWorld::Locate(const glm::vec3& i_Point)
{
    if (!Finite(i_Point)) {
        Log::Warning("mesh point refused: not finite {}", Show(i_Point));
        return {};
    }
    EnsureBuilt();
    NavSurfacePoint out;
    out.Poly = m_Impl->Nearest(i_Point, m_Impl->Settings.QueryExtents, out.Position);
    if (!out.Poly) out.Position = i_Point;
    return out;
}

bool NavMeshWorld::IsWalkable(const glm::vec3& i_Point, float i_MaxHeightDifference)
{
    if (!Finite(i_Point) || !std::isfinite(i_MaxHeightDifference)) {
        Log::Warning("walkable test refused: not finite {}", Show(i_Point));
        return false;
    }
    EnsureBuilt();
    Impl& impl = *m_Impl;
    if (!impl.HasMesh()) return false;
    // A negative difference is treated as 0.
    const float tolerance = std::max(0.0f, i_MaxHeightDifference);
    // A point on a polygon's edge (where surface moves stop) counts as on the mesh.
    constexpr float EdgeTolerance = 0.01f;
    // Twice the edge tolerance, so a point right at the limit is still found and the exact test
    // below decides.
    const glm::vec3 extents{2 * EdgeTolerance, tolerance + EdgeTolerance, 2 * EdgeTolerance};
    glm::vec3 nearest{0.0f};
    if (!impl.Nearest(i_Point, extents, nearest)) return false;
    const float dx = nearest.x - i_Point.x, dz = nearest.z - i_Point.z;
    // Measures a circle, not a square: offsets of 0.006 on both axes give 0.000072 and pass the
    // limit of 0.0001, while 0.008 on both give 0.000128 and fail.
    return dx * dx + dz * dz <= EdgeTolerance * EdgeTolerance && std::abs(nearest.y - i_Point.y) <= tolerance;
}

NavPath NavMeshWorld::FindPath(const glm::vec3& i_From, const glm::vec3& i_To)
{
    NavPath path;
    FindPath(i_From, i_To, path);
    return path;
}

NavPathStatus NavMeshWorld::FindPath(const glm::vec3& i_From, const glm::vec3& i_To, NavPath& o_Path)
{
    // Clearing keeps the vector's storage, so a caller who passes the same path again seldom
    // allocates.
    o_Path.Corners.clear();
    o_Path.Status = NavPathStatus::Invalid;
    o_Path.Target = i_To;
    if (!Finite(i_From) || !Finite(i_To)) {
        Log::Warning("path refused: not finite, from {} to {}", Show(i_From), Show(i_To));
        return o_Path.Status;
    }
    // Must come before the lookup: replacing a tile empties Paths, and a path remembered from
    // before the edit would otherwise be returned.
    EnsureBuilt();
    Impl& impl = *m_Impl;
    const PathKey key = KeyOf(i_From, i_To);
    if (const auto known = impl.Paths.find(key); known != impl.Paths.end()) {
        o_Path.Corners.assign(known->second.Corners.begin(), known->second.Corners.end());
        o_Path.Target = known->second.Target;
        o_Path.Status = known->second.Status;
        return o_Path.Status;
    }
    FindPathOnMesh(i_From, i_To, o_Path);
    if (impl.Paths.size() >= MaxRememberedPaths) impl.Paths.clear();
    // Invalid results are remembered too, so asking for an unreachable point again does not search
    // again.
    impl.Paths.emplace(key, o_Path);
    return o_Path.Status;
}

// Expects FindPath to have built the mesh and reset o_Path: each early return leaves the status
// Invalid and no corners. A missing mesh needs no test, as Nearest then returns 0.
void NavMeshWorld::FindPathOnMesh(const glm::vec3& i_From, const glm::vec3& i_To, NavPath& o_Path)
{
    Impl& impl = *m_Impl;
    glm::vec3 start{0.0f}, end{0.0f};
    const dtPolyRef startRef = impl.Nearest(i_From, impl.Settings.QueryExtents, start);
    if (!startRef) return;
    const dtPolyRef endRef = impl.Nearest(i_To, impl.Settings.QueryExtents, end);
    if (!endRef) return;

    int polyCount = 0;
    const dtStatus found = impl.Query->findPath(startRef, endRef, Ptr(start), Ptr(end), &impl.Filter, impl.Polys.data(),
                                                &polyCount, MaxPathPolys);
    if (dtStatusFailed(found) || polyCount == 0) return;

    // Detour calls a search that stopped short a success as well; only a corridor ending on the
    // goal's own polygon reached it.
    const bool complete = impl.Polys[static_cast<std::size_t>(polyCount - 1)] == endRef;
    // For a partial path the goal lies outside the corridor, so the corners are drawn to the
    // nearest point of the last polygon reached instead.
    glm::vec3 pathEnd = end;
    if (!complete)
        impl.Query->closestPointOnPoly(impl.Polys[static_cast<std::size_t>(polyCount - 1)], Ptr(end), Ptr(pathEnd),
                                       nullptr);

    int cornerCount = 0;
    if (dtStatusFailed(impl.Query->findStraightPath(Ptr(start), Ptr(pathEnd), impl.Polys.data(), polyCount,
                                                    impl.Straight.data(), nullptr, nullptr, &cornerCount, MaxCorners)) ||
        cornerCount == 0)
        return;

    o_Path.Corners.resize(static_cast<std::size_t>(cornerCount));
    for (std::size_t i = 0; i < o_Path.Corners.size(); ++i)
        o_Path.Corners[i] = glm::vec3(impl.Straight[i * 3], impl.Straight[i * 3 + 1], impl.Straight[i * 3 + 2]);
    // The goal as snapped to the mesh, even for a partial path, whose last corner lies elsewhere.
    o_Path.Target = end;
    o_Path.Status = complete ? NavPathStatus::Complete : NavPathStatus::Partial;
}

// Slides from a known polygon towards the target, stopping at the mesh's edge, and returns the
// polygon reached so the next step can start there without a search. An empty result means there
// was no mesh near the start or the move failed.
NavSurfacePoint NavMeshWorld::MoveAlongSurface(const NavSurfacePoint& i_From, const glm::vec3& i_Target)
{
    if (!Finite(i_From.Position) || !Finite(i_Target)) {
        Log::Warning("surface move refused: not finite, from {} to {}", Show(i_From.Position), Show(i_Target));
        return {};
    }
    EnsureBuilt();
    Impl& impl = *m_Impl;
    if (!impl.HasMesh()) return {};
    glm::vec3 start = i_From.Position;
    dtPolyRef startRef = i_From.Poly;
    // A rebuild of its tile leaves the polygon stale; find it again.
    if (!startRef || !impl.Nav->isValidPolyRef(startRef)) {
        startRef = impl.Nearest(i_From.Position, impl.Settings.QueryExtents, start);
        if (!startRef) return {};
    }
    NavSurfacePoint out;
    Impl::PolyCorners corners;
    // A ref that passes the check above still has to yield its corners; if it doesn't, the full
    // search below takes over.
    bool inside = impl.Corners(startRef, corners) && corners.Holds(i_Target);
    if (inside) {
        // Detour's search ends on its first polygon when that holds the target, answering
        // the target itself; a step of the player's mostly stays on one polygon.
        out.Position = i_Target;
        out.Poly = startRef;
    } else {
        dtPolyRef visited[MaxVisited];
        int visitedCount = 0;
        if (dtStatusFailed(impl.Query->moveAlongSurface(startRef, Ptr(start), Ptr(i_Target), &impl.Filter,
                                                        Ptr(out.Position), visited, &visitedCount, MaxVisited)) ||
            visitedCount == 0)
            return {};
        // The last polygon visited is the one the resulting point lies on.
        out.Poly = visited[visitedCount - 1];
        // Loads the corners of the polygon reached, since those held so far are the starting
        // one's. Without them, Poly is nulled so the height comes from Detour.
        if (!impl.Corners(out.Poly, corners)) corners.Poly = nullptr;
        else inside = corners.Holds(out.Position);
    }
    // The surface move works on XZ and leaves the height unsettled, so it is taken from the
    // polygon afterwards: directly when flat, through Detour when not. If neither gives one, the
    // point keeps its own.
    float height = out.Position.y;
    if (const std::optional<float> flat = corners.Poly ? Impl::FlatHeight(corners) : std::nullopt) {
        // Outside the polygon Detour gives no height either: the point keeps its own.
        if (inside) out.Position.y = *flat;
    } else if (dtStatusSucceed(impl.Query->getPolyHeight(out.Poly, Ptr(out.Position), &height))) {
        out.Position.y = height;
    }
    return out;
}

// Poly 0 makes the other overload search for the starting polygon. A failed move answers i_From,
// so the caller stays put.
glm::vec3 NavMeshWorld::MoveAlongSurface(const glm::vec3& i_From, const glm::vec3& i_Target)
{
    const NavSurfacePoint moved = MoveAlongSurface(NavSurfacePoint{i_From, 0}, i_Target);
    return moved.Valid() ? moved.Position : i_From;
}

NavRaycastHit NavMeshWorld::Raycast(const glm::vec3& i_From, const glm::vec3& i_To)
{
    NavRaycastHit out;
    // Set first so that every early return reports no progress from the start.
    out.Position = i_From;
    out.Fraction = 0.0f;
    if (!Finite(i_From) || !Finite(i_To)) {
        Log::Warning("surface ray refused: not finite, from {} to {}", Show(i_From), Show(i_To));
        return out;
    }
    EnsureBuilt();
    Impl& impl = *m_Impl;
    glm::vec3 start{0.0f};
    const dtPolyRef startRef = impl.Nearest(i_From, impl.Settings.QueryExtents, start);
    if (!startRef) return out;
    float t = 0.0f;
    glm::vec3 normal{0.0f};
    int pathCount = 0;
    if (dtStatusFailed(impl.Query->raycast(startRef, Ptr(start), Ptr(i_To), &impl.Filter, &t, Ptr(normal),
                                           impl.Polys.data(), &pathCount, MaxPathPolys)))
        return out;
    // Detour leaves t at a huge value when the ray reaches its end without meeting a wall, so
    // anything above 1 is no hit.
    out.Hit = t <= 1.0f;
    out.Fraction = out.Hit ? t : 1.0f;
    // Measured from the snapped start, not from i_From. A start at x 0, an end at x 10 and t 0.4
    // put the hit at x 4.
    out.Position = start + (i_To - start) * out.Fraction;
    out.Normal = out.Hit ? normal : glm::vec3(0.0f);
    if (pathCount > 0) {
        float height = out.Position.y;
        // The line above only blends the heights of the two ends; the last polygon crossed gives
        // the surface's own.
        if (dtStatusSucceed(impl.Query->getPolyHeight(impl.Polys[static_cast<std::size_t>(pathCount - 1)],
                                                      Ptr(out.Position), &height)))
            out.Position.y = height;
    }
    return out;
}

std::optional<glm::vec3> NavMeshWorld::RandomPoint(RandomSource& i_Random)
{
    EnsureBuilt();
    Impl& impl = *m_Impl;
    if (!impl.HasMesh()) return std::nullopt;
    // Detour's callback takes no argument, so the source passes through this pointer, cleared
    // right after the call so it can't outlast i_Random.
    s_QueryRandom = &i_Random;
    dtPolyRef ref = 0;
    glm::vec3 point{0.0f};
    const dtStatus status = impl.Query->findRandomPoint(&impl.Filter, &QueryRandom, &ref, Ptr(point));
    s_QueryRandom = nullptr;
    if (dtStatusFailed(status) || !ref) return std::nullopt;
    return point;
}

std::optional<glm::vec3> NavMeshWorld::RandomPoint() { return RandomPoint(m_Scene.Rng()); }

// --- agents --------------------------------------------------------------------------------

void NavMeshWorld::Register(NavMeshAgent& i_Agent)
{
    if (i_Agent.m_World == this) return;
    i_Agent.m_World = this;
    // The agent's place in m_Agents, which lets Unregister find it without a search.
    i_Agent.m_Index = m_Agents.size();
    m_Agents.push_back(&i_Agent);
}

// Removes without shifting the rest: the last agent fills the gap. From A, B, C, D, removing B
// leaves A, D, C with D's index now 1. When the agent is itself the last, it is copied onto itself
// and popped.
void NavMeshWorld::Unregister(NavMeshAgent& i_Agent)
{
    if (i_Agent.m_World != this || i_Agent.m_Index >= m_Agents.size()) return;
    const std::size_t index = i_Agent.m_Index;
    m_Agents[index] = m_Agents.back();
    m_Agents[index]->m_Index = index;
    m_Agents.pop_back();
    // The queue holds plain pointers, so an agent must leave it here or Update would later call
    // one that is gone.
    if (i_Agent.m_Queued) m_Replans.erase(std::remove(m_Replans.begin(), m_Replans.end(), &i_Agent), m_Replans.end());
    i_Agent.m_Queued = false;
    i_Agent.m_World = nullptr;
    i_Agent.m_Index = NavMeshAgent::NoIndex;
}

// Marks the agent as waiting every time but lists it once, so several changes before its turn cost
// one re-plan.
void NavMeshWorld::QueueReplan(NavMeshAgent& i_Agent)
{
    i_Agent.m_Pending = true;
    if (i_Agent.m_Queued) return;
    i_Agent.m_Queued = true;
    m_Replans.push_back(&i_Agent);
}

void NavMeshWorld::ReplanAffected()
{
    const Impl& impl = *m_Impl;
    // A change reaches a path when it comes within the agent's clearance of it.
    const float margin = impl.Settings.AgentRadius + impl.Settings.CellSize;
    std::vector<Box2> reach;
    reach.reserve(impl.Changes.size());
    for (const Box2& b : impl.Changes) reach.push_back(Box2{b.Min - margin, b.Max + margin});

    for (NavMeshAgent* agent : m_Agents) {
        if (!agent->m_HasPath) continue;
        // A partial path may have become complete with the new floor.
        bool affected = impl.ChangedEverything || agent->m_Status != NavPathStatus::Complete;
        const auto& corners = agent->m_Path.Corners;
        // Looks only at the way still ahead. With m_Next 2 of 4 corners, the legs are position to
        // corner 2 and corner 2 to corner 3; changes behind the agent don't matter.
        for (std::size_t i = agent->m_Next; !affected && i < corners.size(); ++i) {
            const glm::vec3& from = i == agent->m_Next ? agent->m_Position : corners[i - 1];
            for (const Box2& b : reach)
                if (SegmentHitsBox(from, corners[i], b)) {
                    affected = true;
                    break;
                }
        }
        if (affected) QueueReplan(*agent);
    }
}

void NavMeshWorld::Update()
{
    EnsureBuilt();
    if (!m_Replans.empty()) {
        // Spreads the cost over frames, oldest request first: with 10 waiting and a limit of 4,
        // three frames take 4, 4 and 2.
        const std::size_t count =
            std::min(m_Replans.size(), static_cast<std::size_t>(m_Impl->Settings.MaxReplansPerFrame));
        // Copied out and erased before the loop, so an agent queued again meanwhile joins
        // m_Replans without disturbing the batch.
        const std::vector<NavMeshAgent*> batch(m_Replans.begin(), m_Replans.begin() + static_cast<std::ptrdiff_t>(count));
        m_Replans.erase(m_Replans.begin(), m_Replans.begin() + static_cast<std::ptrdiff_t>(count));
        for (NavMeshAgent* agent : batch) {
            // Cleared before Replan, so a new request made during it is accepted for a later turn.
            agent->m_Queued = false;
            agent->Replan();
        }
    }
    const float dt = m_Scene.Clock().DeltaTime();
    // A stopped clock moves no one, but rebuilds and re-plans above have still been done.
    if (dt <= 0.0f) return;
    for (NavMeshAgent* agent : m_Agents) agent->Advance(dt);
}

// Returns to the state of a new world. Agents are let go without a path and must be registered
// again.
void NavMeshWorld::Clear()
{
    for (NavMeshAgent* a : m_Agents) {
        a->DropPath();
        a->m_Queued = false;
        a->m_World = nullptr;
        a->m_Index = NavMeshAgent::NoIndex;
    }
    m_Agents.clear();
    m_Replans.clear();
    // Frees the mesh along with the old state. Settings fall back to their defaults and ids start
    // again at 1, so ids handed out earlier must not be used any more.
    m_Impl = std::make_unique<Impl>();
}

} // namespace Engine
