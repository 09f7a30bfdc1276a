// Floor pieces, closing walls and obstacles of a restaurant, and the axis-aligned shapes
// the navigation is built from.
#pragma once

#include "game/floor/NavObstacle.h"

#include "engine/core/Component.h"
#include "engine/graphics/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace Engine {
class MeshRenderer;
}

namespace Restaurant::Progression {
using namespace Floor;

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

// Appends the floor rectangles and obstacle boxes of the active objects under i_Root.
void CollectFloorUnder(const Engine::GameObject& i_Root, std::vector<FloorRect>& o_Floors,
                       std::vector<ObstacleBox>& o_Obstacles);

} // namespace Restaurant::Progression
