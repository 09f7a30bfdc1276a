// AutoQueue: the delayed return to the pool.
#include "game/floor/AutoQueue.h"

namespace Restaurant::Floor {

void AutoQueue::OnEnable()
{
    Invoke("Queue", queueTime, [this] { BrindleKit::PoolManager::Instance()->Queue(poolType, &GetGameObject()); });
}

void AutoQueue::OnDisable() { CancelInvoke("Queue"); }

} // namespace Restaurant::Floor
