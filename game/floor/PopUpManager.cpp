// Pop-up manager: level start, background checks and the coin operations.
#include "game/floor/PopUpManager.h"

#include "game/data/DataManager.h"

#include "framework/ads/AdsManager.h"
#include "framework/core/GameManager.h"
#include "framework/core/StorageManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameClock.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <limits>

namespace Restaurant::Floor {
using namespace Data;

using BrindleKit::StorageManager;

namespace {
int SaturatingSum(int i_A, int i_B)
{
    // Two ints always fit in a long long, so the clamp sees the true sum: 2147483600 + 100 gives
    // 2147483647.
    const long long sum = static_cast<long long>(i_A) + i_B;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

void PopUpManager::Start()
{
    Singleton::Start();
    BrindleKit::GameManager::Instance()->StartGame();
    // The settings buttons join this node once the settings screen is built.
    Invoke("WelcomeBackScreen", WelcomeBackDelay, [this] { WelcomeBackScreen(); });
    InvokeRepeating("CheckNetworkReachability", NetworkCheckInterval, NetworkCheckInterval,
                    [this] { CheckNetworkReachability(); });
}

// Touches statistics only, never the balance. AnimateCoins and CashCollectEffect pair it with Fly,
// so a coin flight has to pay in through DepositCash; CollectCash would count the same coins
// twice.
void PopUpManager::CountEarned(int i_Value)
{
    DataManager* units = DataManager::Instance();
    units->UpdateGameStats(GameStats::TotalEarnedMoney, i_Value);
    units->UpdateGameQuest(QuestType::EarnMoney, i_Value);
}

void PopUpManager::CollectCash(int i_Value)
{
    DepositCash(i_Value);
    CountEarned(i_Value);
}

void PopUpManager::DepositCash(int i_Value)
{
    StorageManager* storage = StorageManager::Instance();
    storage->SetCoinsAmount(SaturatingSum(storage->CoinsAmount(), i_Value));
}

bool PopUpManager::DeductCash(int i_Value)
{
    // A negative amount would pass the balance test below and then raise the balance, so it is
    // turned away first.
    if (i_Value < 0) {
        Engine::Log::Warning("refused to deduct a negative amount ({}) of coins", i_Value);
        return false;
    }
    StorageManager* storage = StorageManager::Instance();
    // Checked before anything is written. With 50 coins a price of 50 passes and leaves 0, while
    // 51 is refused.
    if (storage->CoinsAmount() < i_Value) return false;
    // Needs no saturation: the amount lies between 0 and the balance here, so the result cannot
    // drop below zero.
    storage->SetCoinsAmount(storage->CoinsAmount() - i_Value);
    DataManager* units = DataManager::Instance();
    units->UpdateGameStats(GameStats::TotalSpendedMoney, i_Value);
    units->UpdateGameQuest(QuestType::SpendMoney, i_Value);
    return true;
}

void PopUpManager::Fly(int i_Amount, Engine::RectTransform* i_From, std::function<void()> i_Done)
{
    // An installed flight takes over both the payment and the callback, so the return must skip
    // the deposit below or the coins would be credited twice.
    if (coinFlight) {
        coinFlight(i_Amount, i_From, std::move(i_Done));
        return;
    }
    // The deposit comes before the callback, so i_Done already finds the new balance. It is tested
    // because calling an empty std::function throws.
    DepositCash(i_Amount);
    if (i_Done) i_Done();
}

void PopUpManager::AnimateCoins(int i_CoinAmount, Engine::RectTransform* i_SpawnRectTransform,
                                std::function<void()> i_Callback)
{
    // Counts the whole amount up front, so the statistics run ahead of the balance while coins are
    // still in the air.
    CountEarned(i_CoinAmount);
    Fly(i_CoinAmount, i_SpawnRectTransform, std::move(i_Callback));
}

void PopUpManager::CashCollectEffect(int i_Value)
{
    CountEarned(i_Value);
    Fly(i_Value, startPoint, {});
}

void PopUpManager::WelcomeBackScreen() { OnWelcomeBackCheck.Raise(); }

void PopUpManager::CheckNetworkReachability()
{
    if (Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable) return;
    // Only a running game freezes: a screen that already stopped time keeps its own state.
    if (Engine::Time::TimeScale() != 1.0f) return;
    // With the scale at 0, the test above ends later checks early until something sets it back to
    // 1.
    Engine::Time::SetTimeScale(0.0f);
    if (internetConnection) internetConnection->SetActive(true);
}

void PopUpManager::Interstitial()
{
    if (BrindleKit::AdsManager* ads = BrindleKit::AdsManager::Existing()) ads->ShowInterstitial(nullptr, BrindleKit::NoPlacement);
}

} // namespace Restaurant::Floor
