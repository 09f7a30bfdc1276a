// The stack of food the player carries on a plate, bottom first.
#pragma once

#include "framework/core/PoolManager.h"

#include "engine/core/Component.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Restaurant {

class Item;

class OrderStack : public Engine::Component {
public:
    // The node the items sit under.
    Engine::Transform* stackHolder = nullptr;
    // Shown while carrying.
    Engine::GameObject* plate = nullptr;
    // Auxiliary node made at start, used to close gaps.
    Engine::Transform* empty = nullptr;
    std::vector<Item*> itemList;
    // Local position under stackHolder where the next item goes.
    glm::vec3 lastPlacingPos{0.0f};

    // Puts a new item on top; the counter's flying copy jumps onto the stack meanwhile.
    void AddItem(Engine::GameObject& i_Item, Engine::GameObject* i_FlyingCopy);
    // Removes and returns the topmost item of that kind, or null; the caller re-parents it.
    Item* GetItem(BrindleKit::ePoolType i_Kind);
    // Index of the topmost item of that kind, or -1.
    int FindItemIndex(BrindleKit::ePoolType i_Kind) const;
    // True when the stack holds a Burger (the tutorial polls it).
    bool IsGuideCompleted() const;
    // Returns every item to the pool, bottom first.
    void EmptyStack();

protected:
    void Start() override;
};

} // namespace Restaurant
