// The axis-aligned shapes the navigation is built from, and the obstacle component that
// tables, counters, desks and walls carry.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class Transform;
}

namespace Restaurant::Floor {

// A walkable rectangle of floor, world space: x from Min.x to Max.x, z from Min.y to Max.y.
struct FloorRect {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};
    // Height of the floor surface, world units.
    float Height = 0.0f;
};

// A box the agents walk around, world space, axis-aligned.
struct ObstacleBox {
    glm::vec3 Center{0.0f};
    // Half the size along each axis, world units [Limit: >= 0].
    glm::vec3 HalfExtents{0.0f};
};

// A floor mesh: one walkable rectangle centred on its object.
// A box the agents must walk around: tables, counters, desks, walls.
class NavObstacle : public Engine::Component {
public:
    // Box size on the object's local axes, local units, centred at center.
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};

    ObstacleBox WorldBox() const;
};

// The world bounding box of a local box given by its centre and half size.
void WorldBounds(const Engine::Transform& i_Transform, const glm::vec3& i_Center, const glm::vec3& i_Half,
                 glm::vec3& o_Min, glm::vec3& o_Max);

} // namespace Restaurant::Floor
