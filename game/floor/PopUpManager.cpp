// Pop-up manager: level start and the coin operations.
#include "game/floor/PopUpManager.h"

#include "framework/core/GameManager.h"
#include "framework/core/StorageManager.h"

#include <limits>

namespace Restaurant {

using BrindleKit::StorageManager;

void PopUpManager::Start()
{
    Singleton::Start();
    BrindleKit::GameManager::Instance()->StartGame();
}

void PopUpManager::CollectCash(int i_Value)
{
    StorageManager* storage = StorageManager::Instance();
    const long long sum = static_cast<long long>(storage->CoinsAmount()) + i_Value;
    const long long clamped = std::min<long long>(std::max<long long>(sum, std::numeric_limits<int>::min()),
                                                  std::numeric_limits<int>::max());
    storage->SetCoinsAmount(static_cast<int>(clamped));
}

bool PopUpManager::DeductCash(int i_Value)
{
    StorageManager* storage = StorageManager::Instance();
    if (storage->CoinsAmount() < i_Value) return false;
    storage->SetCoinsAmount(storage->CoinsAmount() - i_Value);
    return true;
}

} // namespace Restaurant
