// Local stand-in for the AppsFlyer attribution service: events go to
// analytics/appsflyer.jsonl once the service is started; starting it hands the receiver
// an organic install's conversion data, as the service does on a first contact.
// Cross-promotion impressions and clicks are recorded there too; a click's store link
// comes back later, through the main-thread queue, as the service's answer does.
#pragma once

#include "framework/analytics/AnalyticsServices.h"
#include "services/analytics/JsonlEventLog.h"

#include <string>

namespace Engine {
class MainThreadQueue;
}

namespace Services {

class AppsFlyerStandIn final : public BrindleKit::IAppsFlyer {
public:
    // i_Queue (may be null: clicks are then recorded but never answered) is where the
    // store links are handed back; it must outlive the stand-in.
    explicit AppsFlyerStandIn(std::shared_ptr<JsonlFolder> i_Folder, Engine::MainThreadQueue* i_Queue = nullptr);

    void SetIsDebug(bool i_Debug) override { m_Debug = i_Debug; }
    void InitSDK(std::string_view i_DevKey, std::string_view i_AppId, BrindleKit::IAppsFlyerConversionData* i_Receiver) override;
    // The receiver is told during this call and not kept.
    void StartSDK() override;
    void SendEvent(std::string_view i_EventName, const std::map<std::string, std::string>& i_EventValues) override;
    void AFLog(std::string_view i_Tag, std::string_view i_Text) override;
    std::map<std::string, std::string> CallbackStringToDictionary(std::string_view i_Text) const override;
    // Refused with a log line, nothing recorded: an app id that is no bundle id (letters,
    // digits, "." and "_"), a campaign that is not letters, digits, "_" and "-".
    void RecordCrossPromoteImpression(std::string_view i_AppId, std::string_view i_Campaign,
                                      const std::map<std::string, std::string>& i_Parameters) override;
    // The link is the promoted app's store page with the click's attribution as its
    // referrer (parameters percent-encoded), handed back at a later drain of the queue.
    void AttributeAndOpenStore(std::string_view i_AppId, std::string_view i_Campaign,
                               const std::map<std::string, std::string>& i_Parameters,
                               std::function<void(const std::string&)> i_OnLink,
                               std::shared_ptr<const Engine::LifeToken> i_Owner) override;
    void Flush() override { m_Log.Flush(); }

    // The store link a click on i_AppId generates.
    static std::string StoreLink(std::string_view i_AppId, std::string_view i_Campaign,
                                 const std::map<std::string, std::string>& i_Parameters);

    bool IsStarted() const { return m_Started; }
    const std::string& AppId() const { return m_AppId; }
    const JsonlEventLog& Log() const { return m_Log; }

private:
    bool Accepts(std::string_view i_What, std::string_view i_AppId, std::string_view i_Campaign) const;
    void Record(std::string_view i_Event, std::string_view i_AppId, std::string_view i_Campaign,
                const std::map<std::string, std::string>& i_Parameters);

    JsonlEventLog m_Log;
    Engine::MainThreadQueue* m_Queue = nullptr;
    bool m_Debug = false;
    bool m_Started = false;
    bool m_WarnedNotStarted = false;
    std::string m_AppId;
    BrindleKit::IAppsFlyerConversionData* m_Receiver = nullptr;
};

} // namespace Services
