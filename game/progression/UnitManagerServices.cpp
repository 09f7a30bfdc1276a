// Unit manager: statistics entry points, paced ad requests and upgrade values.
#include "game/progression/UnitManager.h"

#include "game/data/DataManager.h"

#include "framework/ads/AdsManager.h"
#include "framework/core/StorageKeys.h"

#include "engine/core/GameClock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace Restaurant::Progression {
using namespace Data;

void UnitManager::UpdateGameStats(GameStats i_Stat, int i_Value)
{
    DataManager::Instance()->UpdateGameStats(i_Stat, i_Value);
}

void UnitManager::UpdateGameQuest(QuestType i_Quest, int i_Value)
{
    DataManager::Instance()->UpdateGameQuest(i_Quest, i_Value);
}

void UnitManager::ShowInterstitialAd()
{
    // Cut to whole seconds. After a request at second 30, second 150 is still refused and 151 goes
    // through. The counter starts at 0, so the first 120 seconds of a run show no interstitial.
    const int now = static_cast<int>(Engine::Time::TimeSinceStart());
    if (now - adTimeCounter <= 120) return;
    // Stored before the ads manager is looked up, so the wait restarts even when there is none to
    // ask.
    adTimeCounter = now;
    if (BrindleKit::AdsManager* ads = BrindleKit::AdsManager::Existing()) ads->ShowInterstitial(nullptr, BrindleKit::NoPlacement);
}

void UnitManager::ShowRewardVideo(std::function<void()> i_Success, std::function<void()> i_Failure,
                                  const std::string& /*i_Placement*/)
{
    // A video is not held back by the pacing itself, but it shares the counter and so delays the
    // next interstitial.
    adTimeCounter = static_cast<int>(Engine::Time::TimeSinceStart());
    BrindleKit::AdsManager* ads = BrindleKit::AdsManager::Existing();
    // The failure callback runs inside this call, before it returns, so the caller must be ready
    // for it at once.
    if (!ads) {
        // No ads in this world: the request ends without a reward.
        if (i_Failure) i_Failure();
        return;
    }
    // Every video of the game is asked for without a placement.
    ads->ShowRewardVideo(std::move(i_Success), std::move(i_Failure), BrindleKit::NoPlacement);
}

void UnitManager::LoadRewardedVideo()
{
    BrindleKit::AdsManager* ads = BrindleKit::AdsManager::Existing();
    // A video that is already loaded is kept rather than requested again.
    if (ads && !ads->IsRewardVideoLoaded()) ads->LoadRewardedVideo();
}

bool UnitManager::IsRewardedVideoLoaded() const
{
    const BrindleKit::AdsManager* ads = BrindleKit::AdsManager::Existing();
    return ads && ads->IsRewardVideoLoaded();
}

float UnitManager::GetUpgradeValue(UpgradesType i_Type) const
{
    const int level = Engine::Prefs::GetInt(BrindleKit::StorageKeys::GameUpgrades(ToString(i_Type)), 0);
    // Level 0 means not bought and gives 0 without looking at the table.
    if (level < 1) return 0.0f;
    const auto index = static_cast<std::size_t>(i_Type);
    const auto& details = gameUpgrades.upgrades.upgradeDetails;
    // Rejects types outside the table, so a type without details counts as having no effect.
    if (static_cast<int>(i_Type) < 0 || index >= details.size()) return 0.0f;
    const auto& levels = details[index].upgradeLevel;
    // The level is used directly as an index: with 5 entries, level 4 reads the last one, and a
    // stored 7 falls back to that same entry. An empty table gives 0.
    if (static_cast<std::size_t>(level) >= levels.size()) {
        Engine::Log::Warning("stored level {} of upgrade {} is beyond its table; using the top level", level, ToString(i_Type));
        return levels.empty() ? 0.0f : levels.back().value;
    }
    return levels[static_cast<std::size_t>(level)].value;
}

} // namespace Restaurant::Progression
