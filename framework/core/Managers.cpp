// Managers registry.
#include "framework/core/Managers.h"

#include "framework/ads/AdsManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/GameManager.h"
#include "framework/core/StorageManager.h"
#include "framework/remoteconfig/RemoteSettingsManager.h"
#include "framework/ui/HapticManager.h"
#include "framework/ui/InteractionManager.h"
#include "framework/ui/SplashScreenManager.h"

namespace BrindleKit {

// Connects the registry to the manager components among its children, passes debug level endings
// to the game manager, and sets the logger switch on waking. A manager field that is already
// filled is left alone, so an assignment made by hand survives a repeated reset.
void ManagersBase::Reset()
{
    if (!SplashScreen) SplashScreen = GetGameObject().GetComponentInChildren<SplashScreenManager>(true);
    if (!Storage) Storage = GetGameObject().GetComponentInChildren<StorageManager>(true);
    // The class name is qualified because the field of the same name hides it inside this class.
    if (!GameManager) GameManager = GetGameObject().GetComponentInChildren<BrindleKit::GameManager>(true);
    if (!Ads) Ads = GetGameObject().GetComponentInChildren<AdsManager>(true);
    if (!Analytics) Analytics = GetGameObject().GetComponentInChildren<AnalyticsManager>(true);
    if (!RemoteSettings) RemoteSettings = GetGameObject().GetComponentInChildren<RemoteSettingsManager>(true);
    if (!HapticManager) HapticManager = GetGameObject().GetComponentInChildren<BrindleKit::HapticManager>(true);
    if (!InteractionManager)
        InteractionManager = GetGameObject().GetComponentInChildren<BrindleKit::InteractionManager>(true);
}

void ManagersBase::SimulateLevelCompleted()
{
    // Without a game manager the request is dropped silently.
    if (GameManager) GameManager->SimulateGameLoop(eGameLoopDebugType::Complete);
}

void ManagersBase::SimulateLevelFailed()
{
    if (GameManager) GameManager->SimulateGameLoop(eGameLoopDebugType::Failed);
}

// Runs only on the instance that wins registration, so a duplicate registry leaves the logger
// switch alone.
void ManagersBase::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    Engine::Log::SetEnabled(GameSettings::Instance()->General.IsDebugEnabled);
}

} // namespace BrindleKit
