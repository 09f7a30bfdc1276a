// One per restaurant: spawns a customer at the entrance for every seat that asks, one
// processing interval apart, a share of them VIPs.
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <vector>

namespace Restaurant::Floor {

class CustomerSystem;

class CustomerManager : public Engine::Component {
public:
    // The entrance: where customers appear and where they leave to.
    Engine::Transform* customerSpawnPoint = nullptr;
    // A draw r in 0..99 at most this gives a VIP: 10 gives 11 VIPs in 100, 100 all,
    // a negative value none. The VIP day sets it.
    int vipSpawnChances = 10;
    // The gold rush: every pile is gold while set.
    bool isRushHour = false;
    // Seconds of game time between two spawns [Limit: >= 0].
    float proccessingTime = 1.0f;
    // The spawn routine while it runs, else 0.
    Engine::RoutineId routineCustomer = 0;
    // Seats waiting for a customer, first come first served.
    std::vector<CustomerSystem*> customerSystem;
    // Where the VIP draw comes from; empty: the scene's random source, 0..99. Tests pick r here.
    std::function<int()> vipDraw;

    // Queues the seat and starts the spawn routine if none runs.
    void RequestCustomer(CustomerSystem& i_Seat);
    // Drops a queued seat (it was switched off before its customer came).
    void CancelRequest(const CustomerSystem& i_Seat);
    // Spawns for the first waiting seat, if any.
    void AssignCustomer();
    // Takes a normal or VIP customer from the pool, puts it at the entrance and hands it
    // to the seat. A pool that gives nothing puts the seat back at the end of the line.
    void CreateCustomer(CustomerSystem& i_Seat);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine SpawnRoutine();
    void StartSpawning();
};

} // namespace Restaurant::Floor
