// One seat at a customer table: asks for a customer, opens an order when it sits, takes
// the food from the player or a waiter, lets the customer eat 5 s, pays and asks again.
#pragma once

#include "game/floor/Interaction.h"
#include "game/floor/Product.h"

#include "framework/core/PoolManager.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace Restaurant::Floor {

class Customer;
class Item;
class ItemUI;
class FloorUnit;
class Waiter;

class CustomerSystem : public Engine::Component, public IInteractable {
public:
    // Seconds the customer eats before paying and leaving.
    static constexpr float EatingTime = 5.0f;
    // Raised whenever a seat is handed its order: true when a waiter brought it.
    static inline Engine::Event<bool> OnOrderServed;
    // Seconds after the customer sits before the player can serve.
    static constexpr float ServingDelay = 1.0f;
    // Height above the seat's own local position at which the cash pile appears, world units.
    static constexpr float CashHeight = 2.0f;

    // The restaurant at the root of the seat's branch, found at Init.
    FloorUnit* unit = nullptr;
    // The order bubble: its icon shows the ordered product.
    ItemUI* itemUI = nullptr;
    // Where the served food is put.
    Engine::Transform* itemHolder = nullptr;
    // Where a waiter stands to take or bring the order.
    Engine::Transform* tablePoint = nullptr;
    // The chair: where the customer walks to and the seated pose.
    Engine::Transform* seatPoint = nullptr;
    // The serving trigger; active only while the seat accepts food from the player.
    Engine::GameObject* tableTrigger = nullptr;
    // Shown while a VIP waits for food.
    Engine::GameObject* vipCard = nullptr;
    std::string tableUnlock;
    // Played when the player serves.
    std::string oderPlace = "OrderPlace";
    Customer* customer = nullptr;
    // The waiter paired with this seat's open order; cleared when the order is done.
    Waiter* waiter = nullptr;
    Product product;
    // The player stands in the serving trigger.
    bool isEnter = false;
    // 2 once an order was served while the tutorial waited for its first delivery.
    int isGuideCompleted = 0;
    // Extra coins per order: the ExtraMoney upgrade plus the character's power.
    float upgradedItemCost = 0.0f;
    // The food on the table, or null.
    Item* currItem = nullptr;

    // One-time set-up once the level runs: finds the unit, then queues for a customer.
    void Init();
    // Queues with the unit's customer spawner.
    void RegisterCustomer();
    // A fresh customer from the spawner: linked both ways and sent to the chair.
    void ActivateCustomer(Customer& i_Customer);
    // The customer reached the chair: the order opens and it sits down.
    void OnReached();
    // The waiter roster pairs a waiter with this seat.
    void WaiterAllocated(Waiter* i_Waiter);
    // The player entered the serving trigger: the topmost matching item is taken.
    void OnEnter() override;
    void OnExit() override;
    // The food is handed over (i_IsWaiter: by a waiter, no sound or haptic).
    void OrderPlaced(Item& i_Item, bool i_IsWaiter);
    // Polled by the tutorial's delivery step.
    bool OnOrderDeliveredGuide() const { return isGuideCompleted == 2; }
    // Recomputes upgradedItemCost; the argument carries nothing.
    void UpgradedItemCost(int i_Value);

    // The coins this seat's order pays now: the unit's cost for the customer's kind plus
    // upgradedItemCost truncated toward zero (saturating).
    int Price() const;

    // The VIP's briefcase draw: below 20 in 0..99 drops one. Empty: the scene's source.
    std::function<int()> briefcaseDraw;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void InitCustomerTable();
    void PlaceFood(bool i_IsWaiter);
    void OnItemFinish();
    void SpawnCash();
    void SpawnBriefcase();
    // The unit's waiter roster is asked here for a waiter, and told here (with the waiter
    // working on this seat, if any) when the player served first.
    void RequestWaiter();
    void ReleaseWaiter();
    // The unit's waiter-magnet value at its stored level (0 when not bought).
    float WaiterMagnetValue() const;

    Engine::SubscriptionId m_LevelStartedSubscription = 0;
};

} // namespace Restaurant::Floor
