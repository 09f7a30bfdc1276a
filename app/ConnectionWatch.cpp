// The connection watch of a run.
#include "app/ConnectionWatch.h"

#include "engine/core/Application.h"
#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Restaurant::App {

// Starts a reachability probe whenever none is in flight and the unscaled clock has reached the
// due time. StartConnectionWatch sets the first reachability and, unless the run is offline,
// attaches this component and hands it its probe. Update then reads that shared application state
// to choose the next wait.
void ConnectionWatch::Update()
{
    if (!probe || probe->InFlight()) return;
    const double now = Engine::Time::UnscaledTime();
    if (now < m_NextProbe) return;
    const bool connected = Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable;
    // The wait follows the reachability known before this probe answers: at 10 s the next one is
    // due at 40 s when connected, at 15 s when not.
    m_NextProbe = now + (connected ? ConnectedInterval : DisconnectedInterval);
    probe->Probe();
}

void StartConnectionWatch(Engine::Scene& i_Scene, Engine::HttpClient& i_Http, const std::string& i_StudioUrl,
                          bool i_Offline)
{
    if (i_Offline) {
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
        Engine::Log::Info("network: offline run; the connection is not probed");
        return;
    }
    // Until the first answer the run counts as connected: a start is not a lost connection.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Engine::GameObject& object = i_Scene.CreateObject("ConnectionWatch");
    object.SetPersistent(true);
    auto& watch = object.AddComponent<ConnectionWatch>();
    watch.probe = std::make_unique<Engine::ReachabilityProbe>(i_Http, i_StudioUrl + ConnectionWatch::ProbedFile);
}

} // namespace Restaurant::App
