// The reachability probe.
#include "engine/http/ReachabilityProbe.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {

// The options are filled once here and passed unchanged with each probe.
ReachabilityProbe::ReachabilityProbe(HttpClient& io_Http, std::string i_Url, std::chrono::milliseconds i_Timeout)
    : m_Http(io_Http), m_Url(std::move(i_Url))
{
    m_Options.Timeout = i_Timeout;
    m_Options.MaxBytes = MaxBytes;
    m_Options.MaxRedirects = 2;
    // Ties each request to this object's life token, since the callback captures this.
    m_Options.Owner = m_Life;
}

// Marks the token dead, not just releases it, because the copy in the options shares it; the
// callback of a probe still in flight then never runs on a destroyed object.
ReachabilityProbe::~ReachabilityProbe() { m_Life->Alive = false; }

void ReachabilityProbe::Probe()
{
    if (m_InFlight) return;
    m_InFlight = true;
    m_Http.GetText(m_Url, m_Options, [this](HttpTextResult i_Result) {
        m_InFlight = false;
        // An oversized body still proves that the server answered.
        const bool reachable = i_Result.Ok() || i_Result.Error == HttpError::TooLarge;
        Application::SetInternetReachability(reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                       : NetworkReachability::NotReachable);
        // One line per change, not per probe.
        if (!m_HasResult || reachable != m_LastReachable) {
            if (reachable) Log::Info("network: the studio's server answers ({})", m_Url);
            else Log::Info("network: no connection to the studio's server ({}: {})", HttpErrorName(i_Result.Error), i_Result.Message);
        }
        // Until this is set the first result is logged even if it equals the initial
        // m_LastReachable.
        m_HasResult = true;
        m_LastReachable = reachable;
        // Runs last, with m_InFlight already cleared, so a handler may call Probe() again.
        if (OnResult) OnResult(reachable);
    });
}

} // namespace Engine
