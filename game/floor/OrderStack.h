// The stack of food the player carries on a plate, bottom first.
#pragma once

#include "framework/core/PoolManager.h"

#include "engine/core/Component.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Restaurant::Floor {

class CharacterInput;
class Item;

class OrderStack : public Engine::Component {
  public:
    // The node the items sit under.
    Engine::Transform* stackHolder = nullptr;
    // Shown while carrying.
    Engine::GameObject* plate = nullptr;
    // Auxiliary node made at start, used to close gaps.
    Engine::Transform* empty = nullptr;
    // Played as each item lands in the stack's list.
    std::string collectItem = "collectItem";
    std::vector<Item*> itemList;
    // Local position under stackHolder where the next item goes.
    glm::vec3 lastPlacingPos{0.0f};

    // Seconds the counter's flying copy takes to jump onto the stack.
    static constexpr float FlightTime = 0.35f;
    // Height of the flying copy's arc above the straight line, world units.
    static constexpr float FlightArc = 1.0f;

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

  private:
    // Drops items i..top onto the item below i (or onto the stack base), then sets the
    // next placing position above the top.
    void UpdateStack(std::size_t i_Index);
    // The auxiliary node, made on first need.
    Engine::Transform& Empty();
    // The carrying pose of the player's character, when there is one.
    void SetWithOrder(bool i_WithOrder);
    // The item's height: from its position up to the top of its model, world units.
    static float ItemHeight(const Item& i_Item);

    CharacterInput* m_Input = nullptr;
    bool m_InputLooked = false;
};

} // namespace Restaurant::Floor
