// Local stand-in for Firebase analytics and its crash reporter's user id: events go to
// analytics/firebase.jsonl with the user properties in force. Names the real service
// refuses are warned about once each and left out, as the service leaves them out.
#pragma once

#include "framework/analytics/AnalyticsServices.h"
#include "services/analytics/JsonlEventLog.h"

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
class MainThreadQueue;
}

namespace Services {

class FirebaseStandIn final : public BrindleKit::IFirebaseAnalytics {
public:
    // i_Queue (may be null) counts the dependency check as outstanding work, so a
    // headless loop waits for it; i_Available is what the check reports.
    FirebaseStandIn(std::shared_ptr<JsonlFolder> i_Folder, Engine::MainThreadQueue* i_Queue, bool i_Available = true);
    ~FirebaseStandIn() override;

    // Answers on a worker thread.
    void CheckAndFixDependencies(std::function<void(bool i_Available)> i_OnDone) override;
    // Any thread.
    void SetAnalyticsCollectionEnabled(bool i_Enabled) override { m_Collecting.store(i_Enabled); }
    void LogEvent(std::string_view i_Name) override;
    void LogEvent(std::string_view i_Name, std::string_view i_ParameterName, std::string_view i_ParameterValue) override;
    void LogEvent(std::string_view i_Name, std::span<const BrindleKit::FirebaseParameter> i_Parameters) override;
    void SetUserProperty(std::string_view i_Name, std::string_view i_Value) override;
    void SetCrashlyticsUserId(std::string_view i_Id) override { m_UserId = i_Id; }
    void Flush() override { m_Log.Flush(); }

    bool IsCollecting() const { return m_Collecting.load(); }
    const std::map<std::string, std::string>& UserProperties() const { return m_UserProperties; }
    const std::string& CrashlyticsUserId() const { return m_UserId; }
    const JsonlEventLog& Log() const { return m_Log; }

private:
    // False, with one log line per distinct refused name.
    bool Accept(std::string_view i_What, std::string_view i_Name, std::size_t i_MaxLength);
    void Write(std::string_view i_Name, std::string i_Params);

    JsonlEventLog m_Log;
    Engine::MainThreadQueue* m_Queue;
    bool m_Available;
    std::atomic<bool> m_Collecting{false};
    std::map<std::string, std::string> m_UserProperties;
    std::string m_UserId;
    std::set<std::string> m_Refused;
    std::vector<std::jthread> m_Checks;
};

} // namespace Services
