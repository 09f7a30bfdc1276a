// The analytics stand-ins of a run.
#include "services/analytics/AnalyticsStandIns.h"

#include "services/analytics/AppsFlyerStandIn.h"
#include "services/analytics/FacebookStandIn.h"
#include "services/analytics/FirebaseStandIn.h"
#include "services/analytics/GameAnalyticsStandIn.h"

#include "framework/analytics/AnalyticsManager.h"

namespace Services {

// Creates four local analytics services over one shared folder record and hands them out as a set
// for the analytics managers. Events do not pass through here: each service keeps its own log, and
// Flush and Counts visit the four in turn. The queue goes to Firebase and AppsFlyer alone, the two
// that take one.
AnalyticsStandIns::AnalyticsStandIns(const std::string& i_DataFolder, Engine::MainThreadQueue* i_Queue, bool i_FirebaseAvailable)
{
    const auto folder = std::make_shared<JsonlFolder>(JsonlFolder{std::filesystem::path(i_DataFolder) / "analytics"});
    m_Firebase = std::make_shared<FirebaseStandIn>(folder, i_Queue, i_FirebaseAvailable);
    m_GameAnalytics = std::make_shared<GameAnalyticsStandIn>(folder);
    m_Facebook = std::make_shared<FacebookStandIn>(folder);
    m_AppsFlyer = std::make_shared<AppsFlyerStandIn>(folder, i_Queue);
}

AnalyticsStandIns::~AnalyticsStandIns() = default;

BrindleKit::AnalyticsServiceSet AnalyticsStandIns::Services() const
{
    return {m_Firebase, m_GameAnalytics, m_Facebook, m_AppsFlyer};
}

void AnalyticsStandIns::Install() const { BrindleKit::AnalyticsManagerBase::InstallServices(Services()); }

void AnalyticsStandIns::Flush()
{
    m_Firebase->Flush();
    m_GameAnalytics->Flush();
    m_Facebook->Flush();
    m_AppsFlyer->Flush();
}

std::vector<AnalyticsStandIns::EventCount> AnalyticsStandIns::Counts() const
{
    std::vector<EventCount> out;
    // Counts rise in JsonlEventLog::Append before anything reaches disk, so these totals include
    // events still buffered and events whose writing failed. They can exceed the lines in the
    // files.
    for (const JsonlEventLog* log : {&m_Firebase->Log(), &m_GameAnalytics->Log(), &m_Facebook->Log(), &m_AppsFlyer->Log()})
        for (const auto& [event, count] : log->Counts()) out.push_back({log->Service(), event, count});
    return out;
}

} // namespace Services
