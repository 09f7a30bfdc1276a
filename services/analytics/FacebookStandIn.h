// Local stand-in for Facebook's app events: events go to analytics/facebook.jsonl. The
// facade routes nothing here in this build (its flag selects nothing), so the file
// appears only when something logs to it.
#pragma once

#include "framework/analytics/AnalyticsServices.h"
#include "services/analytics/JsonlEventLog.h"

namespace Services {

class FacebookStandIn final : public BrindleKit::IFacebookAnalytics {
public:
    explicit FacebookStandIn(std::shared_ptr<JsonlFolder> i_Folder);

    void LogAppEvent(std::string_view i_Name, const std::map<std::string, std::string>& i_Parameters) override;
    void Flush() override { m_Log.Flush(); }

    const JsonlEventLog& Log() const { return m_Log; }

private:
    JsonlEventLog m_Log;
};

} // namespace Services
