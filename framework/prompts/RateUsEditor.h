// The rate-us section of the framework's settings (assets/config/GameSettings.json, block
// "RateUs"): the levels the prompt may ask at, the level moment that triggers the check,
// the remote switch, and the prompt's two saved keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class JsonValue;
}

namespace BrindleKit {

enum class ePopupMode { LevelLoad = 1, LevelComplete = 2 };

// "LevelLoad", "LevelComplete"; nothing for anything else.
std::optional<ePopupMode> ParsePopupMode(std::string_view i_Name);
const char* PopupModeName(ePopupMode i_Mode);

class RateUsEditor {
public:
    // Level numbers (as the analytics manager reports them) the prompt may ask at.
    std::vector<int> RateUsLevels{6, 15, 25};
    ePopupMode RateUsPopupMode = ePopupMode::LevelComplete;

    // The remote value "IsRateUsEnabled" in force (the remote settings manager's, else the
    // stored value with the built-in default true).
    bool IsRateUsEnabled() const;
    // Makes i_Enabled the remote value's default and stores it.
    void SetIsRateUsEnabled(bool i_Enabled);

    // --- the saved keys ---
    // The blacklist text holds "_" + i_Level + "_"; the underscores delimit each entry, so
    // "_16_" does not hold 6.
    static bool IsBlackListed(int i_Level);
    static void AddToBlackList(int i_Level);
    // "IsAllowedToShow" is 1 (absent reads 1): the player has not answered No or Yes.
    static bool IsAllowedToShow();
    static void SetIsAllowedToShow(bool i_Allowed);

    // The prompt may ask at i_Level now: the remote switch is on, the player has not
    // answered, the level is listed and not asked at before.
    bool MayAskAtLevel(int i_Level) const;

    // Reads the block; a bad field keeps its default with a log line.
    void Read(const Engine::JsonValue& i_Block);
};

} // namespace BrindleKit
