// A hired waiter: takes an open order at a table, fetches one item from the product's
// counter, carries it back and hands it over, then frees itself with its roster.
#pragma once

#include "game/floor/AiSystem.h"
#include "game/floor/Product.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <functional>

namespace Restaurant::Floor {

class CustomerSystem;
class FloorUnit;

class Waiter : public Engine::Component {
public:
    // None: free. OrderTaking: walking to the table. PreOrderCollecting: walking to the
    // counter. PreOrderServing: carrying the food to the table. The others are not used.
    enum class WaiterState : std::int32_t {
        None = 0,
        PreOrderTaking = 1,
        OrderTaking = 2,
        PreOrderCollecting = 3,
        OrderCollecting = 4,
        PreOrderServing = 5,
        OrderServing = 6,
    };

    // Seconds the waiter looks at an order before walking to the counter, and stands at
    // the table after handing the food over.
    static constexpr float OrderLookTime = 1.0f;
    // Seconds of the hand-over into the holder (turn and jump).
    static constexpr float PickUpTime = 0.35f;

    WaiterState waiterState = WaiterState::None;
    AiSystem* aiSystem = nullptr;
    // Its restaurant, set by the roster when hired and on each assignment.
    FloorUnit* unit = nullptr;
    // The food it holds, or null.
    Item* itemReff = nullptr;
    // The product of the order it works on.
    Product product;
    // The seat it serves, or null.
    CustomerSystem* customerSystem = nullptr;
    // Where the carried item sits (in its hands).
    Engine::Transform* stackHolder = nullptr;
    // Not used.
    std::function<void()> onReached;
    // The template's agent speed, world units per second, read at start.
    float defaultSpeed = 0.0f;
    // The seat was served by the player meanwhile.
    bool isalreadyServed = false;
    // Not used.
    bool isOrderAssigned = false;

    // Takes the seat's order: walks to its table point when free; busy, only keeps the seat.
    void AssignCustomer(CustomerSystem& i_Seat);
    // The player served the seat: the waiter abandons the order at its next arrival.
    void UnAssignCustomer();
    // The counter hands over one item: a stale item goes back to the pool, the new one
    // goes into the hands and the waiter walks back to the table.
    void AddItem(Engine::GameObject& i_Item);
    // Arrival at the current target, by state.
    void OnReached();
    // Idle, then free.
    void InitWaiter();
    // Free: forgets the seat and tells the roster.
    void OrderComplete();
    // Walks to a world position and calls OnReached i_Delay seconds after arrival [Limit: >= 0].
    void SetPath(const glm::vec3& i_Position, float i_Delay);
    // The seat's table point, mirrored across the seat's local x axis when the waiter
    // stands at a smaller world x than the seat.
    glm::vec3 GetTargetPos() const;
    // Agent speed := defaultSpeed + the unit's WaiterSpeed value at its stored level
    // (level 0 included); the argument carries nothing.
    void OnWaiterUpgrade(int i_Value);

    // The WaiterSpeed value of a unit's waiter table at its stored level; 0 without a table.
    static float SpeedBonus(const FloorUnit& i_Unit);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PickUpLanded();

    Engine::SubscriptionId m_UpgradeSubscription = 0;
    bool m_Started = false;
};

const char* ToString(Waiter::WaiterState i_State);

} // namespace Restaurant::Floor
