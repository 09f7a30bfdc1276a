// Local stand-in for GameAnalytics: design, progression and error events go to
// analytics/gameanalytics.jsonl with the custom dimension in force. Like the service, it
// takes nothing before it is initialised, refuses malformed design ids and dimension
// values outside the configured lists (one log line each), and keeps error entries only
// within its allowance.
#pragma once

#include "framework/analytics/AnalyticsServices.h"
#include "services/analytics/JsonlEventLog.h"

#include <set>
#include <string>
#include <vector>

namespace Services {

class GameAnalyticsStandIn final : public BrindleKit::IGameAnalytics {
public:
    explicit GameAnalyticsStandIn(std::shared_ptr<JsonlFolder> i_Folder);

    void ConfigureAvailableCustomDimensions(const std::vector<std::string>& i_Dimensions01,
                                            const std::vector<std::string>& i_Dimensions02,
                                            const std::vector<std::string>& i_Dimensions03) override;
    void Initialize() override { m_Initialized = true; }
    void NewDesignEvent(std::string_view i_EventId) override;
    void NewDesignEvent(std::string_view i_EventId, float i_Value) override;
    void NewProgressionEvent(BrindleKit::eGAProgressionStatus i_Status, std::string_view i_Progression01) override;
    void SetCustomDimension01(std::string_view i_Dimension) override;
    void NewErrorEvent(BrindleKit::eGAErrorSeverity i_Severity, std::string_view i_Message, std::string_view i_StackTrace) override;
    int ErrorAllowance() const override { return m_ErrorAllowance; }
    void SetErrorAllowance(int i_Allowance) override { m_ErrorAllowance = i_Allowance < 0 ? 0 : i_Allowance; }
    void Flush() override { m_Log.Flush(); }

    bool IsInitialized() const { return m_Initialized; }
    const std::string& CustomDimension01() const { return m_Dimension01; }
    const JsonlEventLog& Log() const { return m_Log; }

    // A design id the service takes: 1 to 5 parts joined by ":", each 1 to 64 letters,
    // digits, spaces or "-_.()!?".
    static bool IsValidDesignId(std::string_view i_EventId);

private:
    bool Ready(std::string_view i_What);
    void Design(std::string_view i_EventId, const float* i_Value);
    void Warn(const std::string& i_Key, std::string_view i_Message);
    void Write(std::string_view i_Event, std::string_view i_Kind, const std::string& i_Params);

    JsonlEventLog m_Log;
    bool m_Initialized = false;
    int m_ErrorAllowance = 0;
    std::vector<std::string> m_Available01;
    std::string m_Dimension01;
    std::set<std::string> m_Warned;
};

} // namespace Services
