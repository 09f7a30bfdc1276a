// Navigation from the floor query, diffed so a purchase rebuilds only the tiles it touched.
#include "game/GameNavigation.h"

#include "game/progression/FloorFence.h"
#include "game/progression/UnitManager.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/nav/NavMeshWorld.h"

#include <algorithm>

namespace Restaurant {
using namespace Progression;
namespace {
bool Same(const FloorRect& a, const FloorRect& b) { return a.Min == b.Min && a.Max == b.Max && a.Height == b.Height; }
bool Same(const ObstacleBox& a, const ObstacleBox& b) { return a.Center == b.Center && a.HalfExtents == b.HalfExtents; }

// Removes what is gone and adds what is new; unchanged shapes keep their place.
template <class Shape, class Placed, class Add, class Remove>
void Diff(std::vector<Placed>& io_Placed, const std::vector<Shape>& i_Wanted, Add i_Add, Remove i_Remove)
{
    std::vector<bool> kept(i_Wanted.size(), false);
    std::vector<Placed> next;
    for (const Placed& p : io_Placed) {
        bool found = false;
        for (std::size_t i = 0; i < i_Wanted.size() && !found; ++i)
            if (!kept[i] && Same(p.Value, i_Wanted[i])) kept[i] = found = true;
        if (found) next.push_back(p);
        else i_Remove(p.Id);
    }
    for (std::size_t i = 0; i < i_Wanted.size(); ++i)
        if (!kept[i])
            if (const auto id = i_Add(i_Wanted[i]); id != 0) next.push_back(Placed{i_Wanted[i], id});
    io_Placed = std::move(next);
}
} // namespace

void GameNavigation::Start()
{
    m_Subscription = UnitManager::OnLayoutChanged.Subscribe(Life(), [this] { Refresh(); });
    Refresh();
}

void GameNavigation::OnDestroy() { UnitManager::OnLayoutChanged.Unsubscribe(m_Subscription); }

void GameNavigation::Refresh()
{
    UnitManager* units = UnitManager::Existing();
    if (!units) return;
    std::vector<FloorRect> floors;
    std::vector<ObstacleBox> obstacles;
    // The fences follow the floor.
    FloorFence::RebuildAll(*units);
    units->CollectFloor(floors, obstacles);
    // The ground between the restaurants is walkable too: the player walks over to the
    // lot of a restaurant for sale to buy it.
    if (units->ground)
        if (const auto* plane = units->ground->GetComponent<Engine::MeshRenderer>()) {
            const glm::vec3 centre = units->ground->GetTransform().Position();
            const glm::vec2 half(plane->LocalScale().x * 0.5f, plane->LocalScale().z * 0.5f);
            floors.push_back(FloorRect{glm::vec2(centre.x, centre.z) - half, glm::vec2(centre.x, centre.z) + half, 0.0f});
        }
    auto& nav = GetScene().System<Engine::NavMeshWorld>();
    Diff(
        m_Floors, floors,
        [&](const FloorRect& f) { return nav.AddFloorArea(Engine::NavFloorArea{f.Min, f.Max, f.Height}); },
        [&](std::uint32_t id) { nav.RemoveFloorArea(id); });
    Diff(
        m_Obstacles, obstacles,
        [&](const ObstacleBox& o) { return nav.AddObstacle(Engine::NavObstacle{o.Center, o.HalfExtents, 0.0f}); },
        [&](std::uint32_t id) { nav.RemoveObstacle(id); });
    nav.Rebuild();
}

} // namespace Restaurant
