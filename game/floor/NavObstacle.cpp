// Obstacle shapes in world space.
#include "game/floor/NavObstacle.h"

#include "engine/core/GameObject.h"

#include <limits>

namespace Restaurant::Floor {

// The extremes are taken over all eight transformed corners, because after a rotation any corner
// can be the outermost on an axis.
void WorldBounds(const Engine::Transform& i_Transform, const glm::vec3& i_Center, const glm::vec3& i_Half,
                 glm::vec3& o_Min, glm::vec3& o_Max)
{
    // Inverted start values make the first corner replace both.
    o_Min = glm::vec3(std::numeric_limits<float>::max());
    o_Max = glm::vec3(std::numeric_limits<float>::lowest());
    // Bits 0, 1 and 2 choose the sign of x, y and z: corner 5 is +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local = i_Center + glm::vec3((corner & 1) ? i_Half.x : -i_Half.x,
                                                     (corner & 2) ? i_Half.y : -i_Half.y,
                                                     (corner & 4) ? i_Half.z : -i_Half.z);
        const glm::vec3 world = i_Transform.TransformPoint(local);
        o_Min = glm::min(o_Min, world);
        o_Max = glm::max(o_Max, world);
    }
}

ObstacleBox NavObstacle::WorldBox() const
{
    glm::vec3 min, max;
    WorldBounds(GetTransform(), center, size * 0.5f, min, max);
    // For x from 1 to 4 this gives centre 2.5 and half extent 1.5.
    return ObstacleBox{(min + max) * 0.5f, (max - min) * 0.5f};
}

} // namespace Restaurant::Floor
