// The remote-configuration-updated event, raised once per run of the app.
#pragma once

#include "engine/core/Event.h"

namespace BrindleKit {

using FirebaseRemoteConfigUpdatedEvent = Engine::Event<bool>;

struct RemoteConfigEvents {
    // Raised with the fetch result, or with false after the time-out.
    static inline FirebaseRemoteConfigUpdatedEvent OnFirebaseRemotConfigUpdated;
};

} // namespace BrindleKit
