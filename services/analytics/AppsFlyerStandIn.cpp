// AppsFlyer stand-in.
#include "services/analytics/AppsFlyerStandIn.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace Services {
namespace {
constexpr auto Replace = nlohmann::json::error_handler_t::replace;
// A callback's text is a small JSON object; anything larger is not one [bytes].
constexpr std::size_t MaxCallbackBytes = 64 * 1024;
} // namespace

AppsFlyerStandIn::AppsFlyerStandIn(std::shared_ptr<JsonlFolder> i_Folder) : m_Log("appsflyer", std::move(i_Folder)) {}

void AppsFlyerStandIn::InitSDK(std::string_view i_DevKey, std::string_view i_AppId, BrindleKit::IAppsFlyerConversionData* i_Receiver)
{
    // The key itself is never written anywhere.
    if (i_DevKey.empty()) Engine::Log::Info("appsflyer: no developer key in the settings; the real service would not start");
    m_AppId = i_AppId;
    m_Receiver = i_Receiver;
}

void AppsFlyerStandIn::StartSDK()
{
    m_Started = true;
    if (auto* receiver = std::exchange(m_Receiver, nullptr))
        receiver->onConversionDataSuccess(R"({"af_status":"Organic","af_message":"organic install","is_first_launch":"true"})");
}

void AppsFlyerStandIn::SendEvent(std::string_view i_EventName, const std::map<std::string, std::string>& i_EventValues)
{
    if (!m_Started) {
        if (!std::exchange(m_WarnedNotStarted, true))
            Engine::Log::Warning("appsflyer: an event before the service was started is dropped");
        return;
    }
    const nlohmann::json params(i_EventValues);
    m_Log.Append(i_EventName, "\"params\":" + params.dump(-1, ' ', false, Replace) + ",\"user\":{}");
}

void AppsFlyerStandIn::AFLog(std::string_view i_Tag, std::string_view i_Text)
{
    if (m_Debug) Engine::Log::Info("appsflyer {}: {}", i_Tag, i_Text);
    else Engine::Log::Debug("appsflyer {}: {}", i_Tag, i_Text);
}

std::map<std::string, std::string> AppsFlyerStandIn::CallbackStringToDictionary(std::string_view i_Text) const
{
    std::map<std::string, std::string> out;
    const nlohmann::json parsed =
        i_Text.size() > MaxCallbackBytes ? nlohmann::json(nlohmann::json::value_t::discarded) : nlohmann::json::parse(i_Text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Engine::Log::Warning("appsflyer: a callback's data is not a JSON object ({} bytes); ignored", i_Text.size());
        return out;
    }
    for (const auto& [key, value] : parsed.items())
        out[key] = value.is_string() ? value.get<std::string>() : value.dump(-1, ' ', false, Replace);
    return out;
}

} // namespace Services
