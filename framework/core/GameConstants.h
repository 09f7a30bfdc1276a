// String constants shared by the game as storage-key stems and tags.
#pragma once

namespace BrindleKit {

// Each constant is a compile-time C string held as a static member, so callers use it without
// creating an object and share one spelling. Where a text forms part of a storage key, editing it
// makes values saved under the old key unreachable, while renaming the member alone changes no
// stored data.
struct GameConstants {
    static constexpr const char* inner = "inner";
    static constexpr const char* Gold = "Gold";
    // The text differs from the member's name: a key or tag built from this holds "Water", not
    // "WaterDrop".
    static constexpr const char* WaterDrop = "Water";
    static constexpr const char* Lava = "Lava";
    static constexpr const char* Stone = "Stone";
    static constexpr const char* Player = "Player";
    static constexpr const char* UnitUnlockCost = "UnitUnlockCost";
    static constexpr const char* Patch = "Patch";
    static constexpr const char* PatchUnit = "PatchUnit";
    static constexpr const char* WaiterUnlockCost = "WaiterUnlockCost";
    static constexpr const char* WaiterTotalUnlock = "WaiterTotalUnlock";
    static constexpr const char* WaiterUpgrades = "WaiterUpgrades";
    static constexpr const char* GameUpgrades = "GameUpgrades";
    static constexpr const char* TotalOrderRequest = "TotalOrderRequest";
    static constexpr const char* TotalTablesUnlock = "TotalTablesUnlock";
    static constexpr const char* GuideState = "GuideState";
    static constexpr const char* UpgradeMachine = "UpgradeMachine";
    static constexpr const char* BriefcaseCounter = "BriefcaseCounter";
    static constexpr const char* QuestCompleted = "QuestCompleted";
    static constexpr const char* QuestIndex = "QuestIndex";
    static constexpr const char* PlayerName = "PlayerName";
    static constexpr const char* SelectedPlayer = "SelectedPlayer";
    static constexpr const char* IsPlayerUnlocked = "IsPlayerUnlocked";
};

} // namespace BrindleKit
