// The start of the Firebase service: its dependency check, and the Firebase-initialised
// event raised when the check finds the service available.
#pragma once

#include "framework/remoteconfig/IRemoteConfigService.h"

#include <functional>

namespace BrindleKit {

// Starts the service's dependency check (it runs off the main thread). When it completes,
// on the main thread: available raises RemoteConfigEvents::OnFirebaseInitializedEvent;
// either way i_Done (may be empty) gets the status. The analytics manager is to call it
// when it is created; the app calls it until then.
void CheckFirebaseDependencies(IRemoteConfigService& io_Service, std::function<void(eDependencyStatus)> i_Done = {});

} // namespace BrindleKit
