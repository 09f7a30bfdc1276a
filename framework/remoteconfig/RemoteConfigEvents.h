// The remote-configuration-updated event, raised once per run of the app, and the
// Firebase-initialised event that starts the fetch.
#pragma once

#include "engine/core/Event.h"

#include <functional>

namespace BrindleKit {

using FirebaseRemoteConfigUpdatedEvent = Engine::Event<bool>;
// A completion handler of a fetch: true when the fetched values were taken.
using FirebaseRemoteConfigUpdatedHandler = std::function<void(bool i_IsUpdated)>;

struct RemoteConfigEvents {
    // Raised with the fetch result, or with false after the time-out; once per run.
    static inline FirebaseRemoteConfigUpdatedEvent OnFirebaseRemotConfigUpdated;
    // Raised once the Firebase service's dependencies are confirmed (the analytics
    // manager's event: it raises it, CheckFirebaseDependencies does until it does). The
    // remote settings manager listens to it while enabled.
    static inline Engine::Event<> OnFirebaseInitializedEvent;
};

} // namespace BrindleKit
