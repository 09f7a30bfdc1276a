// Pop-up manager: level start and the coin operations with their statistics.
#include "game/floor/PopUpManager.h"

#include "game/progression/UnitManager.h"

#include "framework/core/GameManager.h"
#include "framework/core/StorageManager.h"

#include <limits>

namespace Restaurant {
namespace {
using BrindleKit::StorageManager;

// Statistics go through the gameplay hub; a floor without it (a test of the floor alone)
// counts nothing rather than making one.
void Count(GameStats i_Stat, QuestType i_Quest, int i_Value)
{
    UnitManager* units = UnitManager::Existing();
    if (!units) units = Engine::Scene::Current().FindObjectOfType<UnitManager>(true);
    if (!units) return;
    units->UpdateGameStats(i_Stat, i_Value);
    units->UpdateGameQuest(i_Quest, i_Value);
}
} // namespace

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
    Count(GameStats::TotalEarnedMoney, QuestType::EarnMoney, i_Value);
}

bool PopUpManager::DeductCash(int i_Value)
{
    StorageManager* storage = StorageManager::Instance();
    if (storage->CoinsAmount() < i_Value) return false;
    storage->SetCoinsAmount(storage->CoinsAmount() - i_Value);
    Count(GameStats::TotalSpendedMoney, QuestType::SpendMoney, i_Value);
    return true;
}

} // namespace Restaurant
