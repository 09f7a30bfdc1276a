// Keeps the application's internet reachability true to the world: probes the studio's
// server a second into the run, then every so often on real (unscaled) time, more often
// while there is no connection so a frozen game comes back soon after the network does.
// With --offline the run is simply unreachable and nothing is probed.
#pragma once

#include "engine/core/Component.h"
#include "engine/http/ReachabilityProbe.h"

#include <memory>
#include <string>

namespace Engine {
class HttpClient;
class Scene;
} // namespace Engine

namespace Restaurant::App {

class ConnectionWatch : public Engine::Component {
public:
    // Seconds between probes while connected, and while not (unscaled game time).
    static constexpr double ConnectedInterval = 30.0;
    static constexpr double DisconnectedInterval = 5.0;
    // Unscaled seconds before the first probe: the launch does not wait for it, and the
    // game's first network check is a minute away.
    static constexpr double FirstProbeAt = 1.0;
    // The file probed below the studio's address: the first one the catalogue reads.
    static constexpr const char* ProbedFile = "AppsData/AppsList.txt";

    std::unique_ptr<Engine::ReachabilityProbe> probe;

protected:
    void Update() override;

private:
    double m_NextProbe = FirstProbeAt;
};

// A persistent object "ConnectionWatch" probing i_StudioUrl (ending in "/") through
// i_Http; with i_Offline the reachability is set to none and no watch is made.
void StartConnectionWatch(Engine::Scene& i_Scene, Engine::HttpClient& i_Http, const std::string& i_StudioUrl,
                          bool i_Offline);

} // namespace Restaurant::App
