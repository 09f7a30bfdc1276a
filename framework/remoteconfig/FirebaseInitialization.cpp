// The Firebase dependency check and the initialised event.
#include "framework/remoteconfig/FirebaseInitialization.h"

#include "framework/remoteconfig/RemoteConfigEvents.h"

#include "engine/core/Log.h"

namespace BrindleKit {

void CheckFirebaseDependencies(IRemoteConfigService& io_Service, std::function<void(eDependencyStatus)> i_Done)
{
    // The callback is moved into the lambda, so it outlives this call and is still there when the
    // check completes.
    io_Service.CheckDependencies([done = std::move(i_Done)](eDependencyStatus i_Status) {
        if (i_Status == eDependencyStatus::Available) {
            Engine::Log::Info("firebase: dependencies available");
            // Raised before the callback below, so the event's handlers run ahead of i_Done.
            RemoteConfigEvents::OnFirebaseInitializedEvent.Raise();
        } else {
            Engine::Log::Warning("firebase: dependencies unavailable; no remote configuration this run");
        }
        // Calling an empty std::function would throw.
        if (done) done(i_Status);
    });
}

} // namespace BrindleKit
