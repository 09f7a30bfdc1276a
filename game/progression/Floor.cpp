// Floor and obstacle shapes in world space.
#include "game/progression/Floor.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Restaurant::Progression {
void Floor::Awake()
{
    // Saved before Chanage can recolour the mesh, since Undo has no other source for the colour.
    if (meshRenderer) defaultMat = meshRenderer->BaseColor();
}

void Floor::Chanage(const Engine::Color& i_Material)
{
    if (meshRenderer) meshRenderer->SetBaseColor(i_Material);
}

void Floor::Undo()
{
    if (meshRenderer) meshRenderer->SetBaseColor(defaultMat);
}

FloorRect Floor::WorldRect() const
{
    glm::vec3 min, max;
    // Halves the size because the box is given as a centre and half extents. A 2 by 4 floor turned
    // 90 degrees about y yields a 4 by 2 rectangle. The height comes from the object's own
    // position.
    WorldBounds(GetTransform(), glm::vec3(0.0f), glm::vec3(size.x * 0.5f, 0.0f, size.y * 0.5f), min, max);
    return FloorRect{{min.x, min.z}, {max.x, max.z}, GetTransform().Position().y};
}

void CollectFloorUnder(const Engine::GameObject& i_Root, std::vector<FloorRect>& o_Floors,
                       std::vector<ObstacleBox>& o_Obstacles)
{
    // Appends without clearing, so a caller can gather several roots into the same lists. Disabled
    // components are left out.
    for (const Floor* floor : i_Root.GetComponentsInChildren<Floor>())
        if (floor->Enabled()) o_Floors.push_back(floor->WorldRect());
    for (const NavObstacle* obstacle : i_Root.GetComponentsInChildren<NavObstacle>())
        if (obstacle->Enabled()) o_Obstacles.push_back(obstacle->WorldBox());
}

} // namespace Restaurant::Progression
