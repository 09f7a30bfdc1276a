// The configuration assets: authored values shipped with the build (assets/config/*.json).
#pragma once

#include "framework/analytics/AnalyticsEditor.h"
#include "framework/core/CoinUIAnimData.h"
#include "framework/core/Singleton.h"
#include "framework/prompts/RateUsEditor.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"

#include <array>
#include <memory>
#include <string>

namespace BrindleKit {

class DebugVariablesEditorBase {
public:
    virtual ~DebugVariablesEditorBase() = default;
};

// Debug switches; every property is false in a release build.
class DebugVariablesEditor : public DebugVariablesEditorBase {
public:
    bool m_DebugMode = false;
    bool m_GodMode = false;
    bool m_EmulateLowFPS = false;
    std::array<int, 2> LowFPSValues{20, 30};
    Engine::Template NotchOverlayTemplate;
    bool m_ShowFPSCounter = false;
    Engine::Template FPSCounterTemplate;
    bool m_ShowGameLoopButtons = false;
    Engine::Template GameLoopButtonsTemplate;
    std::string LegendLevelWin = "1 - Level Win";
    std::string LegendLevelFail = "2 - Level Fail";
    std::string LegendLevelFailNoRevive = "3 - Level Fail No Revive";
    std::string LegendPreviousLevel = "Q - Previous Level";
    std::string LegendNextLevel = "E - Next Level";
    std::string LegendToggleDebugUi = "O - Hide/Show Debug UI";
    std::string LegendShowBanner = "8 - Show Banner";
    std::string LegendHideBanner = "9 - Hide Banner";

    bool DebugMode() const { return Engine::Application::IsDevelopmentBuild() && m_DebugMode; }
    bool GodMode() const { return DebugMode() && m_GodMode; }
    bool EmulateLowFPS() const { return DebugMode() && m_EmulateLowFPS; }
    bool ShowFPSCounter() const { return DebugMode() && m_ShowFPSCounter; }
    bool ShowGameLoopButtons() const { return DebugMode() && m_ShowGameLoopButtons; }
};

struct InputVariablesEditor {
    float DragSensitivityX = 1.0f;
    float DragSensitivityY = 1.0f;
};

// Blocks whose authored values belong to the gameplay, level, menu, player and camera
// code; each reads its own fields from the same file.
struct GamePlayVariablesEditor {};
struct LevelsVariablesEditor {};
class HUDVariablesEditorBase {
public:
    virtual ~HUDVariablesEditorBase() = default;
};

// The HUD's authored values (assets/config/GameConfig.json, block "HUD").
class HUDVariablesEditor : public HUDVariablesEditorBase {
public:
    ::BrindleKit::CoinUIAnimData CoinUIAnimData;
};
class MenuVariablesEditorBase {
public:
    virtual ~MenuVariablesEditorBase() = default;
};

// The menu panels' authored values (block "Menus").
class MenuVariablesEditor : public MenuVariablesEditorBase {
public:
    // The welcome panel shows a settings button (true) or a vibration button (false).
    bool UseScreenSettings = false;
    // Seconds of real time before an end-of-level panel shows "No Thanks". [Limit: >= 0]
    float TimeToShowNoThanks = 2.0f;
    // Seconds of the revive countdown. [Limit: >= 0]
    float TimeToAllowRevive = 10.0f;
};
struct PlayerVariablesEditor {};
struct CameraVariablesEditor {};
struct AdsMediationSettings {};
struct ResolutionsData {};

class GameConfigBase {
public:
    virtual ~GameConfigBase() = default;
    AdsMediationSettings AdsMediation;
    ResolutionsData Resolutions;
};

class GameConfig : public GameConfigBase, public SingletonSettingsAsset<GameConfig> {
public:
    // Every block exists from construction, so none is ever missing.
    DebugVariablesEditor Debug;
    InputVariablesEditor Input;
    GamePlayVariablesEditor GamePlay;
    LevelsVariablesEditor Levels;
    HUDVariablesEditor HUD;
    MenuVariablesEditor Menus;
    PlayerVariablesEditor Player;
    CameraVariablesEditor Camera;

    // Reads "config/GameConfig.json"; a missing or malformed file gives the defaults.
    static std::unique_ptr<GameConfig> Load();
    // Reads from JSON text; malformed text gives the defaults and a log line.
    static std::unique_ptr<GameConfig> FromJson(const std::string& i_Text);
};

struct GeneralEditor {
    // Turns the engine logger's debug and info lines on.
    bool IsDebugEnabled = false;
    // Tracking identifiers of the build; empty when the build carries none.
    std::string AppsFlyerId;
    std::string AdjustId;
    std::string AppMetricaId;
    // The game's store ids: the Play store package and the App Store id.
    std::string GooglePlayId;
    std::string AppStoreId;
};

class GameSettings : public SingletonSettingsAsset<GameSettings> {
public:
    GeneralEditor General;
    // The remaining sections are read by the ads and analytics code.
    struct Section {};
    Section Screenshots, AdsMediation, RemoteSettings, Sync, VersionsDiff;
    AnalyticsEditor Analytics;
    RateUsEditor RateUs;

    // Reads "config/GameSettings.json"; a missing or malformed file gives the defaults.
    static std::unique_ptr<GameSettings> Load();
};

class GameSettingsData : public SingletonSettingsAsset<GameSettingsData> {
public:
    struct Section {};
    Section SyncData, AnalyticsData;

    static std::unique_ptr<GameSettingsData> Load();
};

} // namespace BrindleKit
