// Waiter roster: hiring and the pairing of free waiters with open orders.
#include "game/floor/WaiterManager.h"

#include "game/floor/CustomerSystem.h"
#include "game/floor/FloorHub.h"
#include "game/floor/FloorUnit.h"
#include "game/floor/Waiter.h"

#include "framework/core/PoolManager.h"
#include "framework/core/StorageKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>

namespace Restaurant::Floor {

int WaiterManager::StoredHires(const std::string& i_Label)
{
    const int hires = Engine::Prefs::GetInt(BrindleKit::StorageKeys::WaiterTotalUnlock(i_Label), 0);
    if (hires < 0) {
        Engine::Log::Warning("stored hire count {} of '{}' is negative; hiring none", hires, i_Label);
        return 0;
    }
    return hires;
}

// The unit is stored first because InitWaiters reads its label. Dropping the old subscription
// before making a new one keeps one listener, so a single hire is not counted twice.
void WaiterManager::Init(FloorUnit& i_Unit)
{
    unit = &i_Unit;
    InitWaiters();
    FloorEvents::OnWaiterUnlock.Unsubscribe(m_HireSubscription);
    m_HireSubscription = FloorEvents::OnWaiterUnlock.Subscribe(
        Life(), [this](Engine::GameObject* i_Receiver) { WaiterAddedEvent(i_Receiver); });
}

void WaiterManager::OnDisable()
{
    FloorEvents::OnWaiterUnlock.Unsubscribe(m_HireSubscription);
    m_HireSubscription = 0;
}

void WaiterManager::InitWaiters()
{
    if (!unit) return;
    const int hires = StoredHires(unit->label);
    for (int i = 0; i < hires; ++i) WaiterAdded();
}

// The event reaches the roster of each restaurant; comparing the receiver with this unit's object
// lets only the addressed one hire.
void WaiterManager::WaiterAddedEvent(Engine::GameObject* i_Receiver)
{
    if (unit && i_Receiver == &unit->GetGameObject()) WaiterAdded();
}

void WaiterManager::WaiterAdded()
{
    Engine::GameObject* object = BrindleKit::PoolManager::Instance()->DequeueObject(BrindleKit::ePoolType::Waiter);
    if (!object) return; // the pool logged it
    Waiter* waiter = object->GetComponent<Waiter>();
    if (!waiter) {
        Engine::Log::Error("the Waiter pool gave '{}', which carries no Waiter; it goes back", object->Name());
        BrindleKit::PoolManager::Instance()->Queue(BrindleKit::ePoolType::Waiter, object);
        return;
    }
    // The waiter is placed while being hired but stays inactive until WaiterAssignment switches it
    // on for its first order.
    if (waiterSpawnPoint) object->GetTransform().SetPosition(waiterSpawnPoint->Position());
    object->SetActive(false);
    waiter->unit = unit;
    m_Hired.push_back(waiter);
    availableWaiter.push_back(waiter);
    // An order may already be waiting, so a new waiter can be sent off at once.
    WaiterAssignment();
}

void WaiterManager::RequestOrder(CustomerSystem& i_Seat)
{
    customerSystem.push_back(&i_Seat);
    WaiterAssignment();
}

// Affects only seats still in the queue. A seat already paired with a waiter has left it, so
// nothing is found and nothing changes.
void WaiterManager::CustomerIsServed(const CustomerSystem& i_Seat)
{
    const auto it = std::find(customerSystem.begin(), customerSystem.end(), &i_Seat);
    if (it != customerSystem.end()) customerSystem.erase(it);
}

void WaiterManager::WaiterFree(Waiter& i_Waiter)
{
    availableWaiter.push_back(&i_Waiter);
    WaiterAssignment();
}

// Makes at most one pair per call. It runs after each new order, hire and freed waiter, so one
// added entry needs no more than one pairing.
void WaiterManager::WaiterAssignment()
{
    if (availableWaiter.empty() || customerSystem.empty()) return;
    Waiter* waiter = availableWaiter.front();
    CustomerSystem* seat = customerSystem.front();
    // Both leave their queues before the waiter starts, so a nested call cannot hand out the same
    // waiter or seat again.
    availableWaiter.erase(availableWaiter.begin());
    customerSystem.erase(customerSystem.begin());
    waiter->unit = unit;
    // Activation comes before the assignment, so OnEnable has subscribed the waiter to upgrades by
    // the time it walks.
    waiter->GetGameObject().SetActive(true);
    waiter->AssignCustomer(*seat);
    seat->WaiterAllocated(waiter);
}

} // namespace Restaurant::Floor
