// One per restaurant: the waiter roster. Hires the stored number of waiters at start and
// one more per hire on the reception screen, and pairs free waiters with open orders,
// first come first served.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace Restaurant::Floor {

class CustomerSystem;
class FloorUnit;
class Waiter;

class WaiterManager : public Engine::Component {
public:
    FloorUnit* unit = nullptr;
    // Seats with an open order waiting for a waiter, oldest first.
    std::vector<CustomerSystem*> customerSystem;
    // Free waiters, longest free first.
    std::vector<Waiter*> availableWaiter;
    // Where hired waiters appear.
    Engine::Transform* waiterSpawnPoint = nullptr;

    // Stores the unit, hires the stored number of waiters and listens for hires.
    void Init(FloorUnit& i_Unit);
    // Hires "WaiterTotalUnlock" + label waiters (a negative count hires none).
    void InitWaiters();
    // A hire on the reception screen: hires one when i_Receiver is this unit's object.
    void WaiterAddedEvent(Engine::GameObject* i_Receiver);
    // Takes a waiter from the pool, puts it inactive at the spawn point and frees it.
    void WaiterAdded();
    // A seat opened an order.
    void RequestOrder(CustomerSystem& i_Seat);
    // The player served the seat: it no longer waits.
    void CustomerIsServed(const CustomerSystem& i_Seat);
    // A waiter is free again.
    void WaiterFree(Waiter& i_Waiter);
    // Pairs the first free waiter with the first waiting seat, if both exist.
    void WaiterAssignment();

    // Every waiter this roster hired, in hiring order.
    const std::vector<Waiter*>& Hired() const { return m_Hired; }

    // The stored hire count of a restaurant label, never below 0.
    static int StoredHires(const std::string& i_Label);

protected:
    void OnDisable() override;

private:
    std::vector<Waiter*> m_Hired;
    Engine::SubscriptionId m_HireSubscription = 0;
};

} // namespace Restaurant::Floor
