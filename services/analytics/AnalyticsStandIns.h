// The four analytics stand-ins of a run, writing into <data folder>/analytics/, and the
// counts of what each kept.
#pragma once

#include "framework/analytics/AnalyticsServices.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class MainThreadQueue;
}

namespace Services {

class FirebaseStandIn;
class GameAnalyticsStandIn;
class FacebookStandIn;
class AppsFlyerStandIn;

class AnalyticsStandIns {
public:
    struct EventCount {
        std::string Service; // "firebase", "gameanalytics", "facebook", "appsflyer"
        std::string Event;
        long long Count;
    };

    // i_Queue (may be null) is where the Firebase dependency check counts as outstanding
    // work; i_FirebaseAvailable is what that check answers.
    AnalyticsStandIns(const std::string& i_DataFolder, Engine::MainThreadQueue* i_Queue, bool i_FirebaseAvailable = true);
    ~AnalyticsStandIns();

    BrindleKit::AnalyticsServiceSet Services() const;
    // Hands them to every analytics manager made from now on.
    void Install() const;
    void Flush();

    // Every service's events by name, services in the order above, events by name.
    std::vector<EventCount> Counts() const;

    FirebaseStandIn& Firebase() const { return *m_Firebase; }
    GameAnalyticsStandIn& GameAnalytics() const { return *m_GameAnalytics; }
    FacebookStandIn& Facebook() const { return *m_Facebook; }
    AppsFlyerStandIn& AppsFlyer() const { return *m_AppsFlyer; }

private:
    std::shared_ptr<FirebaseStandIn> m_Firebase;
    std::shared_ptr<GameAnalyticsStandIn> m_GameAnalytics;
    std::shared_ptr<FacebookStandIn> m_Facebook;
    std::shared_ptr<AppsFlyerStandIn> m_AppsFlyer;
};

} // namespace Services
