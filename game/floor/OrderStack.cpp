// The carried stack: items land on top after the counter's copy flies over, the
// topmost item of a kind is taken out and the ones above it drop into the gap.
#include "game/floor/OrderStack.h"

#include "game/floor/CharacterInput.h"
#include "game/floor/GameSounds.h"
#include "game/floor/PlayerReff.h"
#include "game/floor/Product.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"

#include <cmath>

namespace Restaurant::Floor {

using BrindleKit::ePoolType;
using BrindleKit::PoolManager;

void OrderStack::Start()
{
    // Makes the helper node up front, so the first gap closing in UpdateStack finds it ready.
    Empty();
}

// The node hangs under this component's own object, not under stackHolder, so it is never mistaken
// for an item.
Engine::Transform& OrderStack::Empty()
{
    if (!empty) {
        Engine::GameObject& node = GetScene().CreateObject("empty", &GetTransform());
        node.GetTransform().SetLocalPosition(glm::vec3(0.0f));
        empty = &node.GetTransform();
    }
    return *empty;
}

// An item without a model reports its own position as its top, so its height is 0 and the next
// item is placed at the same spot.
float OrderStack::ItemHeight(const Item& i_Item)
{
    return std::abs(i_Item.GetTransform().Position().y - i_Item.MaxRendererBound().y);
}

void OrderStack::SetWithOrder(bool i_WithOrder)
{
    // The search runs once, even when it finds nothing. The input named by PlayerReff wins over a
    // CharacterInput found on the way up.
    if (!m_InputLooked) {
        m_InputLooked = true;
        const PlayerReff* reff = GetGameObject().GetComponentInParent<PlayerReff>();
        m_Input = reff && reff->input ? reff->input : GetGameObject().GetComponentInParent<CharacterInput>();
    }
    if (m_Input) m_Input->SetWithOrder(i_WithOrder);
}

// Both refusals come before any change, so a refused item leaves the list, the plate and the
// placing position as they were.
void OrderStack::AddItem(Engine::GameObject& i_Item, Engine::GameObject* i_FlyingCopy)
{
    Item* item = i_Item.GetComponent<Item>();
    if (!item) {
        Engine::Log::Warning("'{}' has no Item and cannot go on the stack", i_Item.Name());
        return;
    }
    if (!stackHolder) {
        Engine::Log::Warning("the order stack '{}' has no stack holder; item '{}' refused", GetGameObject().Name(),
                             i_Item.Name());
        return;
    }
    PlayGameHaptic(Engine::HapticType::MediumImpact);
    PlayGameSound(collectItem);

    itemList.push_back(item);
    Engine::Transform& placed = item->GetTransform();
    placed.SetParent(stackHolder, true);
    // The real item takes its final place at once but stays hidden, which gives the flying copy a
    // finished pose to aim for.
    if (item->holder) item->holder->SetActive(false);
    placed.SetLocalPosition(lastPlacingPos);
    placed.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    if (i_FlyingCopy) {
        Engine::Transform& copy = i_FlyingCopy->GetTransform();
        // Handles are captured instead of pointers because either object may be gone when the 0.35
        // second flight ends; each is checked for null on landing.
        const Engine::Handle<Engine::GameObject> copyHandle = i_FlyingCopy->GetHandle();
        const Engine::Handle<Item> itemHandle = item->GetHandle<Item>();
        Engine::Tween::Rotate(copy, placed.Rotation(), FlightTime);
        Engine::Tween::Jump(copy, placed.Position(), FlightArc, 1, FlightTime).OnComplete([copyHandle, itemHandle] {
            if (Engine::GameObject* flown = copyHandle.Get()) {
                flown->GetTransform().SetLocalPosition(glm::vec3(0.0f));
                flown->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                flown->SetActive(false);
            }
            // The item appears in the same callback that hides the copy, so the two swap without a
            // visible gap.
            if (Item* landed = itemHandle.Get(); landed && landed->holder) landed->holder->SetActive(true);
        });
    } else if (item->holder) {
        // Nothing flies over: the item shows at once.
        item->holder->SetActive(true);
    }

    // With heights 0.2 and 0.3, the first item sits at 0, the second at 0.2, and the next goes to
    // 0.5.
    lastPlacingPos.y += ItemHeight(*item);
    SetWithOrder(!itemList.empty());
    if (plate) plate->SetActive(true);
}

int OrderStack::FindItemIndex(ePoolType i_Kind) const
{
    // The unsigned index is tested before it is decremented, so the loop ends after entry 0
    // without wrapping round.
    for (std::size_t i = itemList.size(); i-- > 0;)
        if (itemList[i] && itemList[i]->poolType == i_Kind) return static_cast<int>(i);
    return -1;
}

bool OrderStack::IsGuideCompleted() const
{
    return FindItemIndex(ePoolType::Burger) >= 0;
}

// Erasing shifts the items above down by one index, so the same index then names the lowest item
// that has to drop.
Item* OrderStack::GetItem(ePoolType i_Kind)
{
    const int found = FindItemIndex(i_Kind);
    if (found < 0) return nullptr;
    const auto index = static_cast<std::size_t>(found);
    Item* item = itemList[index];
    // Must be read before the erase. Taking the top of three calls UpdateStack(1), which mainly
    // refreshes the placing position; a top at index 0 leaves an empty list, so index - 1 cannot
    // underflow.
    const bool wasTop = index + 1 == itemList.size();
    itemList.erase(itemList.begin() + found);
    if (!itemList.empty()) {
        UpdateStack(wasTop ? index - 1 : index);
    } else {
        SetWithOrder(false);
        if (plate) plate->SetActive(false);
        lastPlacingPos = glm::vec3(0.0f);
    }
    return item;
}

// Needs a non-empty list and an index inside it, which GetItem ensures. Items 0.2 high stand at 0,
// 0.2 and 0.4; with the middle one taken, the last is at index 1, the gap is 0.4 - 0.2 = 0.2, and
// it drops to 0.2.
void OrderStack::UpdateStack(std::size_t i_Index)
{
    Engine::Transform& aux = Empty();
    const std::size_t count = itemList.size();
    aux.SetLocalPosition(itemList[i_Index]->GetTransform().LocalPosition());
    for (std::size_t k = i_Index; k < count; ++k)
        itemList[k]->GetTransform().SetParent(&aux, true);

    // Without an item below or a holder the gap stays 0 and nothing moves.
    float gap = 0.0f;
    const float heightAt = itemList[i_Index]->GetTransform().Position().y;
    if (i_Index > 0)
        gap = std::abs(heightAt - itemList[i_Index - 1]->MaxRendererBound().y);
    else if (stackHolder)
        gap = std::abs(stackHolder->Position().y - heightAt);

    aux.SetPosition(aux.Position() - aux.Up() * gap);
    // The items go back under the holder before the placing position is read, since that position
    // is local to the holder.
    for (std::size_t k = i_Index; k < count; ++k)
        itemList[k]->GetTransform().SetParent(stackHolder, true);

    const Item& top = *itemList.back();
    lastPlacingPos = top.GetTransform().LocalPosition();
    lastPlacingPos.y += ItemHeight(top);
}

void OrderStack::EmptyStack()
{
    PoolManager* pool = PoolManager::Instance();
    for (Item* item : itemList)
        if (item) pool->Queue(item->poolType, &item->GetGameObject());
    // Cleared once the items are handed to the pool, so the stack keeps no pointer to an object
    // that may be in use elsewhere.
    itemList.clear();
    lastPlacingPos = glm::vec3(0.0f);
    if (plate) plate->SetActive(false);
}

} // namespace Restaurant::Floor
