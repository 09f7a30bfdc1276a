// The remote settings manager: builds the defaults and applies the flush marker when it
// is created, fetches once Firebase is initialised, and raises the
// remote-configuration-updated event once per run (with false after the time-out).
#pragma once

#include "framework/core/Singleton.h"
#include "framework/remoteconfig/FirebaseRemoteConfig.h"
#include "framework/remoteconfig/IRemoteConfigService.h"
#include "framework/remoteconfig/RemoteConfigEvents.h"

#include <memory>

namespace BrindleKit {

class RemoteSettingsManager : public Singleton<RemoteSettingsManager> {
public:
    // Creation order: after the storage manager (-300), before analytics (-200) and the ads
    // manager (-80), so the values the others read when they are created are past the flush.
    static constexpr int Order = -250;
    int ExecutionOrder() const override { return Order; }

    // The updated event under the manager's name (the same event as RemoteConfigEvents').
    static inline FirebaseRemoteConfigUpdatedEvent& OnFirebaseRemotConfigUpdated =
        RemoteConfigEvents::OnFirebaseRemotConfigUpdated;

    // Seconds of game time from the Firebase-initialised event to the update event raised
    // with false, unless the fetch answered first [Limit: >= 0].
    float FirebaseRemoteConfigTimeout = 3.0f;
    // Inside the authoring tool: no fetch (the time-out still answers). This build never
    // runs inside the authoring tool, so it has no effect here.
    bool IgnoreRemoteConfigInEditor = false;
    ::BrindleKit::FirebaseRemoteConfig FirebaseRemoteConfig;

    // The update event has been raised in this run.
    bool IsFirebaseRemoteCalled() const { return m_IsFirebaseRemoteCalled; }

    // The remote-configuration service; held weakly (the app owns it). Set before Firebase
    // is initialised; without one the time-out answers.
    void SetService(std::weak_ptr<IRemoteConfigService> i_Service);
    std::shared_ptr<IRemoteConfigService> Service() const { return FirebaseRemoteConfig.Service(); }

    // Settings-panel buttons: FetchTimeSpanHours 6 (production) or 0 (test: always fetch),
    // and deleting every entry of the preference store (development builds only: it wipes
    // the saved game).
    void SetProductionMode();
    void SetTestMode();
    void DeleteAllPrefs();

    // The Firebase-initialised handler: defaults handed over, fetch started, time-out armed.
    void OnFirebaseInitialized();

protected:
    void OnAwakeEvent() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The completion handler of the fetch and of the time-out: only the first call of a
    // run raises the event.
    void OnRemoteConfigUpdated(bool i_IsUpdated);

    bool m_IsFirebaseRemoteCalled = false;
    Engine::SubscriptionId m_FirebaseInitializedSubscription = 0;
};

// The remote settings section of the framework's settings object: reads and writes the
// managers registry's reference.
class RemoteSettingsEditor {
public:
    ::BrindleKit::RemoteSettingsManager* RemoteSettingsManager() const;
    void SetRemoteSettingsManager(::BrindleKit::RemoteSettingsManager* i_Manager);
};

} // namespace BrindleKit
