// The preference keys of the saved game, each built only here so no two owners collide
// and no key is spelt twice. Fixed keys are constants; keys built from a restaurant label
// or a name are functions. Statistics and quest counters are stored under their member
// names, remote values under their own names (remote configuration). The strings are
// the save's format: never change one.
#pragma once

#include "framework/core/GameConstants.h"

#include <string>
#include <string_view>

namespace BrindleKit::StorageKeys {

// Owned by the storage manager.
inline constexpr const char* GameLaunchCount = "GameLaunchCount";
inline constexpr const char* CurrentLevelAttempts = "CurrentLevelAttempts";
inline constexpr const char* TotalAttempts = "TotalAttempts";
inline constexpr const char* TotalGameWins = "TotalGameWins";
inline constexpr const char* HighScore = "HighScore";
inline constexpr const char* HighScoreLevel = "HighScoreLevel";
inline constexpr const char* CoinsAmount = "CoinsAmount";
// Coins paid but still flying to the counter: the next start credits what a kill left here.
inline constexpr const char* CoinsInFlight = "CoinsInFlight";
inline constexpr const char* IsSFXMuted = "IsSFXMuted";
inline constexpr const char* IsMusicMuted = "IsMusicMuted";
inline constexpr const char* IsVibrationOn = "IsVibrationOn";
inline constexpr const char* TotalVideosWatched = "TotalVideosWatched";
inline constexpr const char* TotalInterstitialsWatched = "TotalInterstitialsWatched";
inline constexpr const char* ExtendedVariablePersistent = "ExtendedVariablePersistent";

// Statistics: each statistic and quest counter is stored under its own member name.
inline constexpr const char* TradeData = "TradeData";
inline constexpr const char* Version = "Version";

// Floor and progression. Numbers inside keys are plain decimal; parts join with no separator.
inline constexpr const char* TotalOrderRequest = GameConstants::TotalOrderRequest;
inline constexpr const char* TotalTablesUnlock = GameConstants::TotalTablesUnlock;
// A restaurant's remaining price: "UnitUnlockCost" + label.
inline std::string UnitUnlockCost(std::string_view i_Label) { return std::string(GameConstants::UnitUnlockCost).append(i_Label); }
// A global upgrade's level: "GameUpgrades" + the upgrade type's member name.
inline std::string GameUpgrades(std::string_view i_UpgradeName) { return std::string(GameConstants::GameUpgrades).append(i_UpgradeName); }
// A restaurant's waiter upgrade level: the upgrade type's member name + label.
inline std::string WaiterUpgradeLevel(std::string_view i_UpgradeName, std::string_view i_Label)
{
    return std::string(i_UpgradeName).append(i_Label);
}
// A reception desk's remaining price: label + "WaiterUnlockCost".
inline std::string WaiterUnlockCost(std::string_view i_Label) { return std::string(i_Label).append(GameConstants::WaiterUnlockCost); }
// Waiters hired in a restaurant: "WaiterTotalUnlock" + label.
inline std::string WaiterTotalUnlock(std::string_view i_Label) { return std::string(GameConstants::WaiterTotalUnlock).append(i_Label); }
// The remaining price of floor patch N [Limit: >= 0]: label + "Patch" + N.
inline std::string PatchCost(std::string_view i_Label, int i_Patch)
{
    return std::string(i_Label).append(GameConstants::Patch).append(std::to_string(i_Patch));
}
// The remaining price of slot j of patch i: label + "Patch" + i + "PatchUnit" + j.
inline std::string PatchUnitCost(std::string_view i_Label, int i_Patch, int i_Slot)
{
    return PatchCost(i_Label, i_Patch).append(GameConstants::PatchUnit).append(std::to_string(i_Slot));
}

// Meta features.
inline constexpr const char* GuideState = GameConstants::GuideState;
inline constexpr const char* SelectedPlayer = GameConstants::SelectedPlayer;

// Rate-us prompt: the levels it already asked at ("_6_" per level, appended) and 1 until
// the player answered No or Yes.
inline constexpr const char* RateUsLevelsBlackList = "RateUsLevelsBlackList";
inline constexpr const char* IsAllowedToShow = "IsAllowedToShow";

} // namespace BrindleKit::StorageKeys
