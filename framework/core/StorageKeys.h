// Every preference key of the saved game, so no two owners collide. Fixed keys are
// constants; keys built from a restaurant label or a name are functions.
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
inline constexpr const char* IsSFXMuted = "IsSFXMuted";
inline constexpr const char* IsMusicMuted = "IsMusicMuted";
inline constexpr const char* IsVibrationOn = "IsVibrationOn";
inline constexpr const char* TotalVideosWatched = "TotalVideosWatched";
inline constexpr const char* TotalInterstitialsWatched = "TotalInterstitialsWatched";
inline constexpr const char* ExtendedVariablePersistent = "ExtendedVariablePersistent";

// Statistics: each statistic and quest counter is stored under its own member name.
inline constexpr const char* TradeData = "TradeData";
inline constexpr const char* Version = "Version";
inline constexpr const char* GameData = "GameData";

// Floor and progression.
inline constexpr const char* TotalOrderRequest = GameConstants::TotalOrderRequest;
inline constexpr const char* TotalTablesUnlock = GameConstants::TotalTablesUnlock;
inline std::string UnitUnlockCost(std::string_view i_Label) { return std::string(GameConstants::UnitUnlockCost).append(i_Label); }
inline std::string GameUpgrades(std::string_view i_UpgradeName) { return std::string(GameConstants::GameUpgrades).append(i_UpgradeName); }
inline std::string WaiterUnlockCost(std::string_view i_Label) { return std::string(i_Label).append(GameConstants::WaiterUnlockCost); }
inline std::string WaiterTotalUnlock(std::string_view i_Label) { return std::string(GameConstants::WaiterTotalUnlock).append(i_Label); }
inline std::string WaiterUpgrades(std::string_view i_Label) { return std::string(GameConstants::WaiterUpgrades).append(i_Label); }

// Meta features.
inline constexpr const char* GuideState = GameConstants::GuideState;
inline std::string QuestIndex(int i_Slot) { return std::string(GameConstants::QuestIndex) + std::to_string(i_Slot); }
inline std::string AchievementLevel(std::string_view i_Name) { return std::string(i_Name).append("Level"); }
inline std::string EventFlag(std::string_view i_Name) { return std::string(i_Name).append("Event"); }
inline constexpr const char* DepartureTime = "DepartureTime";
inline constexpr const char* BriefcaseCounter = GameConstants::BriefcaseCounter;
inline constexpr const char* SelectedPlayer = GameConstants::SelectedPlayer;
inline std::string IsPlayerUnlocked(int i_Index) { return std::string(GameConstants::IsPlayerUnlocked) + std::to_string(i_Index); }
inline constexpr const char* PlayerName = GameConstants::PlayerName;

// Prompts and consent.
inline constexpr const char* ConsentPopUp = "ConsentPopUp";

// Remote configuration: the flush marker (each remote value is stored under its own key).
inline constexpr const char* FlushDeviceConfig = "FlushDeviceConfig";

} // namespace BrindleKit::StorageKeys
