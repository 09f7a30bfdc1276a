// Products a restaurant serves, the pooled food items and the order bubble.
#pragma once

#include "framework/core/PoolManager.h"

#include "engine/core/Component.h"

#include <glm/vec3.hpp>
#include <string>

namespace Engine {
class MeshRenderer;
class WorldLabel;
} // namespace Engine

namespace Restaurant::Floor {

class Table;

struct Product {
    // Pool kind of its food item.
    BrindleKit::ePoolType poolType = BrindleKit::ePoolType::Burger;
    std::string name_;
    // Sprite name of its icon (the kind's name: "Burger", "Soop", ...).
    std::string icon;
    // The food counter that makes it.
    Table* table = nullptr;
};

// On every pooled food item.
class Item : public Engine::Component {
public:
    // The visible model, hidden while the item is flying.
    Engine::GameObject* holder = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;
    BrindleKit::ePoolType poolType = BrindleKit::ePoolType::Burger;

    // Top corner (maximum point) of the model's world bounding box; y is the item's top.
    glm::vec3 MaxRendererBound() const;
};

// The bubble over a seat, a counter or a spot: world-space labels facing the camera.
class ItemUI : public Engine::Component {
public:
    // Shows the product's icon.
    Engine::WorldLabel* imgItemIcon = nullptr;
    // The radial preparation timer of a counter.
    Engine::WorldLabel* imgTimer = nullptr;
    // A spot's remaining price.
    Engine::WorldLabel* txtCost = nullptr;
    Engine::WorldLabel* detail = nullptr;
};

} // namespace Restaurant::Floor
