// The run's remote-configuration service: made over the loop's HTTP client and queue,
// handed to the scene's remote settings manager, and started with the Firebase dependency
// check.
#pragma once

#include <memory>
#include <string>

namespace Services {
class RemoteConfigService;
}

namespace Restaurant::App {

class GameLoop;
struct Options;

// The bundled remote configuration, below the assets folder.
inline constexpr const char* BundledRemoteConfig = "remote-config.json";
// The service's state file, in the data folder.
inline constexpr const char* RemoteConfigCacheFile = "remote-config-cache.json";

// Makes the service for --remote-config (default: the bundled file), hands it to the
// scene's remote settings manager and starts the dependency check, whose completion
// raises the Firebase-initialised event (the analytics manager's job once it makes the
// check; made here until then). The caller keeps the service for the run and drops
// it before the loop: the manager holds it weakly.
std::shared_ptr<Services::RemoteConfigService> StartRemoteConfig(GameLoop& io_Loop, const Options& i_Options);

} // namespace Restaurant::App
