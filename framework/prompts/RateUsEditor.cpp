// The rate-us settings and the prompt's saved keys.
#include "framework/prompts/RateUsEditor.h"

#include "framework/core/StorageKeys.h"
#include "framework/remoteconfig/RemoteSettingsManager.h"

#include "engine/core/JsonReader.h"
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>

namespace BrindleKit {
namespace {

std::string BlackListEntry(int i_Level) { return "_" + std::to_string(i_Level) + "_"; }

// The remote value in force: the remote settings manager's when the scene has one, so a
// default set there is honoured; else the same key read from the store directly.
FirebaseBoolValue& RemoteSwitch()
{
    if (auto* settings = RemoteSettingsManager::Existing()) return settings->FirebaseRemoteConfig.IsRateUsEnabled;
    static FirebaseBoolValue s_Fallback{"IsRateUsEnabled", true};
    return s_Fallback;
}

} // namespace

std::optional<ePopupMode> ParsePopupMode(std::string_view i_Name)
{
    if (i_Name == "LevelLoad") return ePopupMode::LevelLoad;
    if (i_Name == "LevelComplete") return ePopupMode::LevelComplete;
    return std::nullopt;
}

const char* PopupModeName(ePopupMode i_Mode) { return i_Mode == ePopupMode::LevelLoad ? "LevelLoad" : "LevelComplete"; }

bool RateUsEditor::IsRateUsEnabled() const { return RemoteSwitch().Value(); }

void RateUsEditor::SetIsRateUsEnabled(bool i_Enabled) { RemoteSwitch().SetToDefaultValue(i_Enabled, true); }

bool RateUsEditor::IsBlackListed(int i_Level)
{
    return Engine::Prefs::GetString(StorageKeys::RateUsLevelsBlackList).find(BlackListEntry(i_Level)) != std::string::npos;
}

void RateUsEditor::AddToBlackList(int i_Level)
{
    Engine::Prefs::SetString(StorageKeys::RateUsLevelsBlackList,
                             Engine::Prefs::GetString(StorageKeys::RateUsLevelsBlackList) + BlackListEntry(i_Level));
}

bool RateUsEditor::IsAllowedToShow() { return Engine::Prefs::GetInt(StorageKeys::IsAllowedToShow, 1) == 1; }

void RateUsEditor::SetIsAllowedToShow(bool i_Allowed) { Engine::Prefs::SetInt(StorageKeys::IsAllowedToShow, i_Allowed ? 1 : 0); }

bool RateUsEditor::MayAskAtLevel(int i_Level) const
{
    return IsRateUsEnabled() && IsAllowedToShow() &&
           std::find(RateUsLevels.begin(), RateUsLevels.end(), i_Level) != RateUsLevels.end() && !IsBlackListed(i_Level);
}

void RateUsEditor::Read(const Engine::JsonValue& i_Block)
{
    if (!i_Block) return;
    if (const Engine::JsonValue levels = i_Block.Field("RateUsLevels")) {
        if (!levels.IsArray()) {
            levels.Report("expected an array of level numbers", "keeping the default levels");
        } else {
            // A level that is not a positive whole number is dropped with its own line.
            constexpr std::size_t MaxLevels = 1000;
            std::vector<int> read;
            for (const Engine::JsonValue& item : levels.Elements(MaxLevels)) {
                int level = 0;
                if (item.Get(level, {1, 1'000'000})) read.push_back(level);
            }
            RateUsLevels = std::move(read);
        }
    }
    i_Block.ReadEnum("RateUsPopupMode", RateUsPopupMode, ParsePopupMode, PopupModeName);
}

} // namespace BrindleKit
