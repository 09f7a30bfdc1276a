// The remote settings manager: start-up, the fetch on Firebase's initialisation, the time-out.
#include "framework/remoteconfig/RemoteSettingsManager.h"

#include "framework/core/Managers.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>

namespace BrindleKit {
namespace {
// Drives one remote fetch from Firebase's initialisation to a single update event. While enabled,
// the manager listens for the initialised event, then starts the fetch and arms a time-out. Both
// end in OnRemoteConfigUpdated, where the first to arrive raises the event and later ones are
// dropped. The editor class at the end only reaches the manager through the registry.
constexpr const char* TimeoutCall = "RemoteConfigTimeout";
}

void RemoteSettingsManager::SetService(std::weak_ptr<IRemoteConfigService> i_Service)
{
    FirebaseRemoteConfig.SetService(std::move(i_Service));
}

void RemoteSettingsManager::SetProductionMode() { FirebaseRemoteConfig.FetchTimeSpanHours = 6; }
void RemoteSettingsManager::SetTestMode() { FirebaseRemoteConfig.FetchTimeSpanHours = 0; }
void RemoteSettingsManager::DeleteAllPrefs()
{
    // It wipes the saved game: a designers' tool, never in a build for players.
    if (!Engine::Application::IsDevelopmentBuild()) {
        Engine::Log::Warning("delete-all-keys refused: only a development build may wipe the save");
        return;
    }
    Engine::Prefs::DeleteAll();
}

void RemoteSettingsManager::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    FirebaseRemoteConfig.Awake();
}

void RemoteSettingsManager::OnEnable()
{
    m_FirebaseInitializedSubscription =
        RemoteConfigEvents::OnFirebaseInitializedEvent.Subscribe(Life(), [this] { OnFirebaseInitialized(); });
}

void RemoteSettingsManager::OnDisable()
{
    Singleton::OnDisable();
    RemoteConfigEvents::OnFirebaseInitializedEvent.Unsubscribe(m_FirebaseInitializedSubscription);
    // Cleared to 0, the value the member holds before any subscription.
    m_FirebaseInitializedSubscription = 0;
}

void RemoteSettingsManager::OnFirebaseInitialized()
{
    // Must come before Fetch, since this is the step that hands over the defaults.
    FirebaseRemoteConfig.OnFirebaseInitialized();
    // IgnoreRemoteConfigInEditor applies only inside the authoring tool, which this build
    // never runs in: the fetch always starts.
    const auto self = GetHandle<RemoteSettingsManager>();
    // The completion may arrive after the manager is gone, so it holds a handle and does nothing
    // when that no longer resolves.
    FirebaseRemoteConfig.Fetch([self](bool i_IsUpdated) {
        if (RemoteSettingsManager* manager = self.Get()) manager->OnRemoteConfigUpdated(i_IsUpdated);
    });
    // No time-out is armed once the event has been raised, for example when Firebase's initialised
    // event comes a second time. A negative time-out counts as 0.
    if (!m_IsFirebaseRemoteCalled)
        Invoke(TimeoutCall, std::max(FirebaseRemoteConfigTimeout, 0.0f), [this] {
            Engine::Log::Info("remote config: no answer within {} s; the values in force stay",
                              FirebaseRemoteConfigTimeout);
            OnRemoteConfigUpdated(false);
        });
}

void RemoteSettingsManager::OnRemoteConfigUpdated(bool i_IsUpdated)
{
    if (m_IsFirebaseRemoteCalled) return;
    // Set before the event is raised, so a handler that asks IsFirebaseRemoteCalled sees true and
    // a nested call returns at once. With the 3 second default, a fetch that answers after 5
    // seconds finds the flag set and raises nothing.
    m_IsFirebaseRemoteCalled = true;
    CancelInvoke(TimeoutCall);
    Engine::Log::Info("remote config: updated ({})", i_IsUpdated ? "fetched values taken" : "not updated");
    OnFirebaseRemotConfigUpdated.Raise(i_IsUpdated);
}

::BrindleKit::RemoteSettingsManager* RemoteSettingsEditor::RemoteSettingsManager() const
{
    // Existing may give null, in which case the getter returns null and the setter below does
    // nothing.
    const Managers* managers = Managers::Existing();
    return managers ? managers->RemoteSettings : nullptr;
}

void RemoteSettingsEditor::SetRemoteSettingsManager(::BrindleKit::RemoteSettingsManager* i_Manager)
{
    if (Managers* managers = Managers::Existing()) managers->RemoteSettings = i_Manager;
}

} // namespace BrindleKit
