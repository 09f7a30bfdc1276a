// The remote-configuration service of a run, wired to the scene.
#include "app/RemoteConfigStartup.h"

#include "app/GameLoop.h"
#include "app/Options.h"

#include "services/remoteconfig/RemoteConfigService.h"

#include "framework/remoteconfig/FirebaseInitialization.h"
#include "framework/remoteconfig/RemoteSettingsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <filesystem>

namespace Restaurant::App {

// Fills in the service's options, builds it over the loop's HTTP client and main queue, then
// connects it to the scene.
std::shared_ptr<Services::RemoteConfigService> StartRemoteConfig(GameLoop& io_Loop, const Options& i_Options)
{
    Services::RemoteConfigServiceOptions options;
    options.Address = i_Options.RemoteConfig;
    // With no address given, the bundled file is looked up among the resources; if that finds
    // nothing, the bare file name is used.
    if (options.Address.empty()) options.Address = Engine::Resources::PathOf(BundledRemoteConfig).value_or(BundledRemoteConfig);
    options.CacheFile = std::filesystem::path(i_Options.DataDir) / RemoteConfigCacheFile;
    auto service = std::make_shared<Services::RemoteConfigService>(io_Loop.Http(), io_Loop.MainQueue(), std::move(options));
    Engine::Log::Info("remote config: fetching from {}", service->Url());

    // The manager gets the service before the check below starts. Without a manager only a warning
    // is logged: the check still runs and the caller still gets the service.
    if (auto* settings = BrindleKit::RemoteSettingsManager::Existing()) settings->SetService(service);
    else Engine::Log::Warning("remote config: the scene has no remote settings manager; the fetched values go nowhere");
    BrindleKit::CheckFirebaseDependencies(*service);
    return service;
}

} // namespace Restaurant::App
