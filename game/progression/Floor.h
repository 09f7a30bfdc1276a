// Floor pieces, closing walls and obstacles of a restaurant, and the axis-aligned shapes
// the navigation is built from.
#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace Engine {
class MeshRenderer;
}

namespace Restaurant {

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
class Floor : public Engine::Component {
public:
    Engine::MeshRenderer* meshRenderer = nullptr;
    // The colour the mesh had at creation.
    Engine::Color defaultMat = Engine::Color::White();
    // Size on the object's local x and z axes, local units [Limit: >= 0].
    glm::vec2 size{1.0f};

    // Puts another colour on the mesh; Undo restores the one it had at creation.
    void Chanage(const Engine::Color& i_Material);
    void Undo();

    // The world rectangle around the floor (rotations give their bounding rectangle).
    FloorRect WorldRect() const;

protected:
    void Awake() override;
};

// Marks the closing wall shown once a restaurant has no patch left to sell.
class Wall : public Engine::Component {};

// A box the agents must walk around: tables, counters, desks, walls.
class NavObstacle : public Engine::Component {
public:
    // Box size on the object's local axes, local units, centred at center.
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};

    ObstacleBox WorldBox() const;
};

// Appends the floor rectangles and obstacle boxes of the active objects under i_Root.
void CollectFloorUnder(const Engine::GameObject& i_Root, std::vector<FloorRect>& o_Floors,
                       std::vector<ObstacleBox>& o_Obstacles);

} // namespace Restaurant
