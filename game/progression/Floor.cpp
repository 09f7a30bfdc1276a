// Floor and obstacle shapes in world space.
#include "game/progression/Floor.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Restaurant {
namespace {
// The world bounding box of a local box given by its centre and half size.
void WorldBounds(const Engine::Transform& i_Transform, const glm::vec3& i_Center, const glm::vec3& i_Half,
                 glm::vec3& o_Min, glm::vec3& o_Max)
{
    // Starting from inverted extremes lets the first corner set both bounds. lowest() is needed
    // because min() of a float is the smallest positive normal value, not the most negative one.
    o_Min = glm::vec3(std::numeric_limits<float>::max());
    o_Max = glm::vec3(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the counter pick the sign on x, y and z: corner 5, binary 101, is +x,
        // -y, +z. Under rotation any corner can be the outermost, so all eight are tested.
        const glm::vec3 local = i_Center + glm::vec3((corner & 1) ? i_Half.x : -i_Half.x,
                                                     (corner & 2) ? i_Half.y : -i_Half.y,
                                                     (corner & 4) ? i_Half.z : -i_Half.z);
        const glm::vec3 world = i_Transform.TransformPoint(local);
        o_Min = glm::min(o_Min, world);
        o_Max = glm::max(o_Max, world);
    }
}
} // namespace

void Floor::Awake()
{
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
    // size.y runs along z, and the zero half height makes the box flat. At scale 1, a 4 by 2 floor
    // turned 45 degrees about y gives a rectangle about 4.24 on each side, larger than the floor
    // itself.
    WorldBounds(GetTransform(), glm::vec3(0.0f), glm::vec3(size.x * 0.5f, 0.0f, size.y * 0.5f), min, max);
    return FloorRect{{min.x, min.z}, {max.x, max.z}, GetTransform().Position().y};
}

ObstacleBox NavObstacle::WorldBox() const
{
    glm::vec3 min, max;
    WorldBounds(GetTransform(), center, size * 0.5f, min, max);
    // Bounds of 1 and 5 on an axis give centre 3 and half size 2.
    return ObstacleBox{(min + max) * 0.5f, (max - min) * 0.5f};
}

void CollectFloorUnder(const Engine::GameObject& i_Root, std::vector<FloorRect>& o_Floors,
                       std::vector<ObstacleBox>& o_Obstacles)
{
    for (const Floor* floor : i_Root.GetComponentsInChildren<Floor>())
        if (floor->Enabled()) o_Floors.push_back(floor->WorldRect());
    for (const NavObstacle* obstacle : i_Root.GetComponentsInChildren<NavObstacle>())
        if (obstacle->Enabled()) o_Obstacles.push_back(obstacle->WorldBox());
}

} // namespace Restaurant
