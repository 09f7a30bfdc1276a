// Customer manager: the waiting line of seats and the spawn routine.
#include "game/floor/CustomerManager.h"

#include "game/floor/Customer.h"
#include "game/floor/CustomerSystem.h"

#include "framework/core/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace Restaurant::Floor {

using BrindleKit::ePoolType;

void CustomerManager::RequestCustomer(CustomerSystem& i_Seat)
{
    customerSystem.push_back(&i_Seat);
    // A running routine picks the new seat up by itself, so one routine serves the whole line;
    // starting a second would spawn customers at twice the pace.
    if (routineCustomer == 0) StartSpawning();
}

void CustomerManager::CancelRequest(const CustomerSystem& i_Seat)
{
    customerSystem.erase(std::remove(customerSystem.begin(), customerSystem.end(), &i_Seat), customerSystem.end());
}

void CustomerManager::StartSpawning()
{
    // The id stays 0 here, so the seats just queue until OnEnable finds the line filled.
    if (!GetGameObject().ActiveInHierarchy()) return; // OnEnable starts it
    routineCustomer = StartRoutine(SpawnRoutine());
}

Engine::Routine CustomerManager::SpawnRoutine()
{
    while (!customerSystem.empty()) {
        // The wait comes before the spawn, so even the first seat in line waits one interval.
        co_await Engine::WaitForSeconds(proccessingTime);
        AssignCustomer();
    }
    routineCustomer = 0;
}

void CustomerManager::AssignCustomer()
{
    // The line can run empty during the wait, when CancelRequest removes the last seat.
    if (customerSystem.empty()) return;
    CustomerSystem* seat = customerSystem.front();
    // The seat leaves the line before the spawn, so a failed spawn can append it again without a
    // double entry.
    customerSystem.erase(customerSystem.begin());
    CreateCustomer(*seat);
}

void CustomerManager::CreateCustomer(CustomerSystem& i_Seat)
{
    const int r = vipDraw ? vipDraw() : Engine::Random::Range(0, 100);
    // The comparison is strict: with chances at 10, a draw of 10 is still a VIP and 11 is a normal
    // customer.
    const ePoolType kind = r > vipSpawnChances ? ePoolType::Customer_ : ePoolType::VipCustomer_;
    const glm::vec3 entrance = customerSpawnPoint ? customerSpawnPoint->Position() : GetTransform().Position();
    Engine::GameObject* spawned = BrindleKit::PoolManager::Instance()->Dequeue(kind, entrance);
    Customer* customer = spawned ? spawned->GetComponent<Customer>() : nullptr;
    if (!customer) {
        Engine::Log::Error("the pool gave no customer of kind '{}'; the seat waits for the next interval",
                           BrindleKit::ToString(kind));
        // An object without a Customer component goes back to its pool instead of staying in the
        // scene unused.
        if (spawned) BrindleKit::PoolManager::Instance()->Queue(kind, spawned);
        customerSystem.push_back(&i_Seat);
        return;
    }
    if (customerSpawnPoint) spawned->GetTransform().SetRotation(customerSpawnPoint->Rotation());
    i_Seat.ActivateCustomer(*customer);
}

void CustomerManager::OnEnable()
{
    routineCustomer = 0;
    if (!customerSystem.empty()) StartSpawning();
}

// Deactivation stops the routine; the seats keep their place in the line.
void CustomerManager::OnDisable() { routineCustomer = 0; }

} // namespace Restaurant::Floor
