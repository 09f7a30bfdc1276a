// AppsFlyer stand-in.
#include "services/analytics/AppsFlyerStandIn.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace Services {
namespace {
// Turns attribution calls into JSON lines in m_Log and answers the game's callbacks locally.
// InitSDK stores the receiver and has to run before StartSDK for it to be told anything; StartSDK
// also opens the gate that SendEvent and the cross-promotion calls check. A click goes through
// Accepts and Record, and its StoreLink result returns through the queue. Text is dumped with this
// handler so that invalid UTF-8 is replaced instead of making dump throw.
constexpr auto Replace = nlohmann::json::error_handler_t::replace;
// A callback's text is a small JSON object; anything larger is not one [bytes].
constexpr std::size_t MaxCallbackBytes = 64 * 1024;
// Longest app id and campaign taken [characters].
constexpr std::size_t MaxIdLength = 128;

bool IsBundleId(std::string_view i_Id)
{
    // The lambda takes unsigned char because std::isalnum is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    return !i_Id.empty() && i_Id.size() <= MaxIdLength && std::all_of(i_Id.begin(), i_Id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_';
    });
}

bool IsCampaign(std::string_view i_Campaign)
{
    // Unlike an app id, a campaign may hold "-" but no ".", so "spring-sale" passes here and
    // "spring.sale" does not.
    return !i_Campaign.empty() && i_Campaign.size() <= MaxIdLength &&
           std::all_of(i_Campaign.begin(), i_Campaign.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

// Unreserved characters stay, every other byte becomes %XX.
std::string PercentEncode(std::string_view i_Text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : i_Text) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first, then low half: a space is 32, so 32 >> 4 gives 2 and 32 & 15 gives
            // 0, which makes %20.
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out;
}
} // namespace

AppsFlyerStandIn::AppsFlyerStandIn(std::shared_ptr<JsonlFolder> i_Folder, Engine::MainThreadQueue* i_Queue)
    : m_Log("appsflyer", std::move(i_Folder)), m_Queue(i_Queue)
{
}

void AppsFlyerStandIn::InitSDK(std::string_view i_DevKey, std::string_view i_AppId, BrindleKit::IAppsFlyerConversionData* i_Receiver)
{
    // The key itself is never written anywhere.
    if (i_DevKey.empty()) Engine::Log::Info("appsflyer: no developer key in the settings; the real service would not start");
    m_AppId = i_AppId;
    m_Receiver = i_Receiver;
}

void AppsFlyerStandIn::StartSDK()
{
    // Set before the receiver is called, so an event it sends from inside the callback is already
    // accepted.
    m_Started = true;
    // The exchange empties m_Receiver before the call, so a second StartSDK, even one made from
    // the callback, tells nobody unless InitSDK has set a receiver again.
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
    // Parentheses, not braces: braces could be read as an initializer list and wrap the map in an
    // array. An empty map still gives {}.
    const nlohmann::json params(i_EventValues);
    m_Log.Append(i_EventName, "\"params\":" + params.dump(-1, ' ', false, Replace) + ",\"user\":{}");
}

void AppsFlyerStandIn::AFLog(std::string_view i_Tag, std::string_view i_Text)
{
    // The debug flag only chooses the log level; this text goes to the engine log and is not
    // counted as an event.
    if (m_Debug) Engine::Log::Info("appsflyer {}: {}", i_Tag, i_Text);
    else Engine::Log::Debug("appsflyer {}: {}", i_Tag, i_Text);
}

std::map<std::string, std::string> AppsFlyerStandIn::CallbackStringToDictionary(std::string_view i_Text) const
{
    std::map<std::string, std::string> out;
    // Oversized text takes the same discarded value that a failed parse returns with exceptions
    // off, so the one check below covers both. The size is tested first, so such text is never
    // parsed.
    const nlohmann::json parsed =
        i_Text.size() > MaxCallbackBytes ? nlohmann::json(nlohmann::json::value_t::discarded) : nlohmann::json::parse(i_Text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Engine::Log::Warning("appsflyer: a callback's data is not a JSON object ({} bytes); ignored", i_Text.size());
        return out;
    }
    // Strings lose their quotes and other values keep their JSON text: {"a":"x","b":1,"c":null}
    // becomes a = x, b = 1, c = null, each as a string.
    for (const auto& [key, value] : parsed.items())
        out[key] = value.is_string() ? value.get<std::string>() : value.dump(-1, ' ', false, Replace);
    return out;
}

bool AppsFlyerStandIn::Accepts(std::string_view i_What, std::string_view i_AppId, std::string_view i_Campaign) const
{
    // Tested before the names, so a call made too early gets the warning about starting whatever
    // its arguments are. Unlike SendEvent, this warns on every such call.
    if (!m_Started) {
        Engine::Log::Warning("appsflyer: a cross-promotion {} before the service was started is dropped", i_What);
        return false;
    }
    if (!IsBundleId(i_AppId) || !IsCampaign(i_Campaign)) {
        Engine::Log::Warning("appsflyer: a cross-promotion {} with an app id or campaign that is not a plain name is refused", i_What);
        return false;
    }
    return true;
}

void AppsFlyerStandIn::Record(std::string_view i_Event, std::string_view i_AppId, std::string_view i_Campaign,
                              const std::map<std::string, std::string>& i_Parameters)
{
    const nlohmann::json fields = {{"app_id", std::string(i_AppId)}, {"campaign", std::string(i_Campaign)}, {"params", i_Parameters}};
    // The text starts with "{" and ends with "}", and Append adds its own pair. Dropping one
    // character at each end therefore leaves members that can follow "time" and "event" in the
    // same object.
    const std::string text = fields.dump(-1, ' ', false, Replace);
    // The object's members without its braces.
    m_Log.Append(i_Event, std::string_view(text).substr(1, text.size() - 2));
}

void AppsFlyerStandIn::RecordCrossPromoteImpression(std::string_view i_AppId, std::string_view i_Campaign,
                                                    const std::map<std::string, std::string>& i_Parameters)
{
    if (Accepts("impression", i_AppId, i_Campaign)) Record("cross_promotion_impression", i_AppId, i_Campaign, i_Parameters);
}

std::string AppsFlyerStandIn::StoreLink(std::string_view i_AppId, std::string_view i_Campaign,
                                        const std::map<std::string, std::string>& i_Parameters)
{
    std::string referrer = "pid=af_cross_promotion&c=" + PercentEncode(i_Campaign);
    // Keys and values are encoded here and again with the whole referrer below, so the outer link
    // stays one parameter and the inner separators survive one decoding. A value "a b" becomes
    // a%20b here and a%2520b in the link. The app id goes in as given, so a direct caller must
    // pass one that IsBundleId would take.
    for (const auto& [key, value] : i_Parameters) referrer += "&" + PercentEncode(key) + "=" + PercentEncode(value);
    return "https://play.google.com/store/apps/details?id=" + std::string(i_AppId) + "&referrer=" + PercentEncode(referrer);
}

void AppsFlyerStandIn::AttributeAndOpenStore(std::string_view i_AppId, std::string_view i_Campaign,
                                             const std::map<std::string, std::string>& i_Parameters,
                                             std::function<void(const std::string&)> i_OnLink,
                                             std::shared_ptr<const Engine::LifeToken> i_Owner)
{
    if (!Accepts("click", i_AppId, i_Campaign)) return;
    // Recorded before the queue and callback are checked, so a click that gets no answer still
    // counts.
    Record("cross_promotion_click", i_AppId, i_Campaign, i_Parameters);
    if (!m_Queue || !i_OnLink) {
        Engine::Log::Info("appsflyer: a click with nowhere to answer; no store link is handed back");
        return;
    }
    // Counted as outside work, so a headless run meets the answer at the same frame each time.
    Engine::WorkTicket ticket = m_Queue->BeginWork(std::chrono::seconds(1));
    // The link is built now and captured by value, so the callback does not depend on the caller's
    // strings. The owner is held weakly to avoid prolonging its life; the link is dropped if the
    // token is gone, was null from the start, or is no longer Alive.
    ticket.Complete([link = StoreLink(i_AppId, i_Campaign, i_Parameters), onLink = std::move(i_OnLink),
                     owner = std::weak_ptr<const Engine::LifeToken>(i_Owner)] {
        const auto alive = owner.lock();
        if (alive && alive->Alive) onLink(link);
    });
}

} // namespace Services
