// GameAnalytics stand-in.
#include "services/analytics/GameAnalyticsStandIn.h"

#include "framework/analytics/ServiceNames.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Services {
namespace {
// Filters design, progression and error events and writes the accepted ones with the current
// custom dimension. Initialize must come before any event, and ConfigureAvailableCustomDimensions
// before SetCustomDimension01, which takes only listed values. Event methods ask Ready first,
// apply their own check and then pass finished JSON to Write. Refusals go through Warn, which logs
// once per key, so a repeated mistake does not fill the log.
constexpr auto Replace = nlohmann::json::error_handler_t::replace;

const char* StatusName(BrindleKit::eGAProgressionStatus i_Status)
{
    switch (i_Status) {
    case BrindleKit::eGAProgressionStatus::Start: return "Start";
    case BrindleKit::eGAProgressionStatus::Complete: return "Complete";
    case BrindleKit::eGAProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value outside the enumerators. Having no default case lets the compiler
    // point out a new enumerator that is not handled.
    return "Unknown";
}

const char* SeverityName(BrindleKit::eGAErrorSeverity i_Severity)
{
    switch (i_Severity) {
    case BrindleKit::eGAErrorSeverity::Debug: return "debug";
    case BrindleKit::eGAErrorSeverity::Info: return "info";
    case BrindleKit::eGAErrorSeverity::Warning: return "warning";
    case BrindleKit::eGAErrorSeverity::Error: return "error";
    case BrindleKit::eGAErrorSeverity::Critical: return "critical";
    }
    return "unknown";
}
} // namespace

GameAnalyticsStandIn::GameAnalyticsStandIn(std::shared_ptr<JsonlFolder> i_Folder)
    : m_Log("gameanalytics", std::move(i_Folder))
{
}

bool GameAnalyticsStandIn::IsValidDesignId(std::string_view i_EventId)
{
    int parts = 0;
    std::size_t start = 0;
    while (true) {
        // find gives npos after the last colon, and min turns that into the length, so the last
        // part is cut like the others. For "a:b", end is 1 and then 3, which equals the length and
        // ends the loop.
        const std::size_t end = std::min(i_EventId.find(':', start), i_EventId.size());
        const std::string_view part = i_EventId.substr(start, end - start);
        // A part is valid when the cleaning function would leave it unchanged. Empty parts are
        // refused first, which rules out an empty id, "a::b" and "a:"; in the last, start equals
        // the length and the part is empty.
        if (part.empty() || BrindleKit::ServiceNames::MakeValidGameAnalyticsPart(part) != part) return false;
        // Counted after the part has passed, so five parts are taken and a sixth is refused.
        if (++parts > 5) return false;
        if (end == i_EventId.size()) return true;
        start = end + 1;
    }
}

void GameAnalyticsStandIn::ConfigureAvailableCustomDimensions(const std::vector<std::string>& i_Dimensions01,
                                                              const std::vector<std::string>& /*i_Dimensions02*/,
                                                              const std::vector<std::string>& /*i_Dimensions03*/)
{
    // Replaces the earlier list, but a dimension already set stays in force even if the new list
    // lacks it.
    m_Available01 = i_Dimensions01;
}

void GameAnalyticsStandIn::Warn(const std::string& i_Key, std::string_view i_Message)
{
    // insert reports true only for a new key. Callers prefix their keys, so the same text refused
    // as a design id and as a dimension gives one line for each.
    if (m_Warned.insert(i_Key).second) Engine::Log::Warning("gameanalytics: {}", i_Message);
}

bool GameAnalyticsStandIn::Ready(std::string_view i_What)
{
    if (m_Initialized) return true;
    // One key serves all event kinds, so only the first early event is logged and later ones are
    // dropped silently.
    Warn("uninitialised", fmt::format("a {} event before the service was initialised is dropped", i_What));
    return false;
}

void GameAnalyticsStandIn::Write(std::string_view i_Event, std::string_view i_Kind, const std::string& i_Params)
{
    nlohmann::json user = nlohmann::json::object();
    if (!m_Dimension01.empty()) user["custom01"] = m_Dimension01;
    // The kind and params go in unescaped, so the kind must be a plain word and the params
    // finished JSON. With no dimension set, a design event without a value gives
    // "kind":"design","params":{},"user":{}.
    m_Log.Append(i_Event, fmt::format("\"kind\":\"{}\",\"params\":{},\"user\":{}", i_Kind, i_Params, user.dump(-1, ' ', false, Replace)));
}

void GameAnalyticsStandIn::Design(std::string_view i_EventId, const float* i_Value)
{
    if (!Ready("design")) return;
    if (!IsValidDesignId(i_EventId)) {
        Warn("id:" + std::string(i_EventId), fmt::format("the service refuses the design event id '{}'", i_EventId));
        return;
    }
    nlohmann::json params = nlohmann::json::object();
    // JSON has no NaN or infinity, and the library would write null for them. Such a value is left
    // out and the event is still recorded.
    if (i_Value && std::isfinite(*i_Value)) params["value"] = *i_Value;
    Write(i_EventId, "design", params.dump(-1, ' ', false, Replace));
}

void GameAnalyticsStandIn::NewDesignEvent(std::string_view i_EventId) { Design(i_EventId, nullptr); }

void GameAnalyticsStandIn::NewDesignEvent(std::string_view i_EventId, float i_Value) { Design(i_EventId, &i_Value); }

void GameAnalyticsStandIn::NewProgressionEvent(BrindleKit::eGAProgressionStatus i_Status, std::string_view i_Progression01)
{
    if (!Ready("progression")) return;
    // The status leads the name under which the event is counted: Start with "level1" becomes
    // "Start:level1". Only the progression itself is checked below.
    const std::string event = fmt::format("{}:{}", StatusName(i_Status), i_Progression01);
    if (!IsValidDesignId(i_Progression01)) {
        Warn("progression:" + std::string(i_Progression01),
             fmt::format("the service refuses the progression '{}'", i_Progression01));
        return;
    }
    nlohmann::json params = {{"status", StatusName(i_Status)}, {"progression01", std::string(i_Progression01)}};
    Write(event, "progression", params.dump(-1, ' ', false, Replace));
}

void GameAnalyticsStandIn::SetCustomDimension01(std::string_view i_Dimension)
{
    // An empty string is refused too unless it is listed, so it does not normally clear the
    // dimension. This works before Initialize, since Ready is not asked.
    if (std::find(m_Available01.begin(), m_Available01.end(), i_Dimension) == m_Available01.end()) {
        Warn("dimension:" + std::string(i_Dimension),
             fmt::format("custom dimension 01 '{}' is not among the configured values; keeping '{}'", i_Dimension, m_Dimension01));
        return;
    }
    m_Dimension01 = i_Dimension;
}

void GameAnalyticsStandIn::NewErrorEvent(BrindleKit::eGAErrorSeverity i_Severity, std::string_view i_Message,
                                         std::string_view i_StackTrace)
{
    if (!Ready("error")) return;
    // The allowance starts at 0, so errors are dropped until SetErrorAllowance raises it. With 2,
    // two errors are written and the third is dropped. The warning appears once, even if the
    // allowance is raised and used up again.
    if (m_ErrorAllowance <= 0) {
        Warn("allowance", "the error allowance is used up; further error events are dropped");
        return;
    }
    --m_ErrorAllowance;
    nlohmann::json params = {{"severity", SeverityName(i_Severity)}, {"message", std::string(i_Message)},
                             {"stack_trace", std::string(i_StackTrace)}};
    Write("error", "error", params.dump(-1, ' ', false, Replace));
}

} // namespace Services
