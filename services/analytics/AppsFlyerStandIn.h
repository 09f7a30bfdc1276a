// Local stand-in for the AppsFlyer attribution service: events go to
// analytics/appsflyer.jsonl once the service is started; starting it hands the receiver
// an organic install's conversion data, as the service does on a first contact.
#pragma once

#include "framework/analytics/AnalyticsServices.h"
#include "services/analytics/JsonlEventLog.h"

#include <string>

namespace Services {

class AppsFlyerStandIn final : public BrindleKit::IAppsFlyer {
public:
    explicit AppsFlyerStandIn(std::shared_ptr<JsonlFolder> i_Folder);

    void SetIsDebug(bool i_Debug) override { m_Debug = i_Debug; }
    void InitSDK(std::string_view i_DevKey, std::string_view i_AppId, BrindleKit::IAppsFlyerConversionData* i_Receiver) override;
    // The receiver is told during this call and not kept.
    void StartSDK() override;
    void SendEvent(std::string_view i_EventName, const std::map<std::string, std::string>& i_EventValues) override;
    void AFLog(std::string_view i_Tag, std::string_view i_Text) override;
    std::map<std::string, std::string> CallbackStringToDictionary(std::string_view i_Text) const override;
    void Flush() override { m_Log.Flush(); }

    bool IsStarted() const { return m_Started; }
    const std::string& AppId() const { return m_AppId; }
    const JsonlEventLog& Log() const { return m_Log; }

private:
    JsonlEventLog m_Log;
    bool m_Debug = false;
    bool m_Started = false;
    bool m_WarnedNotStarted = false;
    std::string m_AppId;
    BrindleKit::IAppsFlyerConversionData* m_Receiver = nullptr;
};

} // namespace Services
