// The managers registry: one object carrying the framework's managers as children.
#pragma once

#include "framework/core/GameConfig.h"
#include "framework/core/Singleton.h"

#include <vector>

namespace BrindleKit {

class Managers;
class StorageManager;
class GameManager;
class AdsManager;
class AnalyticsManager;
class RemoteSettingsManager;
class HapticManager;
class InteractionManager;
class SplashScreenManager;

class ManagersBase : public Singleton<Managers> {
public:
    bool IsHapticEnabled = true;
    ::BrindleKit::SplashScreenManager* SplashScreen = nullptr;
    ::BrindleKit::AdsManager* Ads = nullptr;
    ::BrindleKit::AnalyticsManager* Analytics = nullptr;
    ::BrindleKit::RemoteSettingsManager* RemoteSettings = nullptr;
    ::BrindleKit::StorageManager* Storage = nullptr;
    ::BrindleKit::GameManager* GameManager = nullptr;
    ::BrindleKit::HapticManager* HapticManager = nullptr;
    ::BrindleKit::InteractionManager* InteractionManager = nullptr;

    // Fills each empty manager field with the first matching component among the
    // registry's children (the authoring-time reset, also used by scene builders).
    void Reset();

    // Debug entries of the registry.
    void SimulateLevelCompleted();
    void SimulateLevelFailed();

protected:
    // Enables the engine logger's debug lines exactly when the settings ask for them.
    void OnAwakeEvent() override;
};

class Managers : public ManagersBase {};

} // namespace BrindleKit
