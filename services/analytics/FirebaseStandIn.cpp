// Firebase stand-in: name checks, typed parameters, user properties, JSON lines.
#include "services/analytics/FirebaseStandIn.h"

#include "framework/analytics/ServiceNames.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace Services {
namespace Names = BrindleKit::ServiceNames;

// Checks names, gathers typed parameters and writes each event with the user state in force at
// that moment. The LogEvent overloads build the parameter text and meet in Write, which drops the
// event unless collection is on and the event name is accepted. Collection starts off, so
// SetAnalyticsCollectionEnabled must come before the first event meant to be kept. Dependency
// checks run apart from this on their own threads and touch only copied values.
FirebaseStandIn::FirebaseStandIn(std::shared_ptr<JsonlFolder> i_Folder, Engine::MainThreadQueue* i_Queue,
                                 bool i_Available)
    : m_Log("firebase", std::move(i_Folder)), m_Queue(i_Queue), m_Available(i_Available)
{
}

// Checks left joinable are joined when m_Checks is destroyed, so destruction waits for their
// callbacks to return. Only the check running this destructor is detached, and its lambda captures
// no member, so it can finish after the object is gone.
FirebaseStandIn::~FirebaseStandIn()
{
    // The last owner may let go from inside a check's own thread; that one cannot wait for itself.
    for (std::jthread& check : m_Checks)
        if (check.joinable() && check.get_id() == std::this_thread::get_id()) check.detach();
}

void FirebaseStandIn::CheckAndFixDependencies(std::function<void(bool i_Available)> i_OnDone)
{
    Engine::WorkTicket ticket;
    if (m_Queue) ticket = m_Queue->BeginWork(std::chrono::seconds(5));
    // The availability, callback and ticket move into the thread, so it never reads this object.
    // Without a queue the ticket stays default-made, and the callback still runs.
    m_Checks.emplace_back([available = m_Available, done = std::move(i_OnDone), work = std::move(ticket)]() mutable {
        if (done) done(available);
        // The answer is in before the waiting loop wakes.
        work.Complete([] {});
    });
}

bool FirebaseStandIn::Accept(std::string_view i_What, std::string_view i_Name, std::size_t i_MaxLength)
{
    if (Names::IsValidFirebaseName(i_Name, i_MaxLength)) return true;
    // The kind is part of the key, so a name refused both as an event and as a parameter is warned
    // about once for each.
    const std::string key = std::string(i_What) + ":" + std::string(i_Name);
    if (m_Refused.insert(key).second)
        Engine::Log::Warning("firebase: the service refuses the {} name '{}' (a letter, then letters, digits or '_', at most "
                             "{} characters)",
                             i_What, i_Name, i_MaxLength);
    return false;
}

void FirebaseStandIn::Write(std::string_view i_Name, std::string i_Params)
{
    // Collection is tested first, so an event dropped for that reason causes no warning about its
    // own name. Parameter names were already checked by the callers.
    if (!m_Collecting.load() || !Accept("event", i_Name, Names::FirebaseMaxNameLength)) return;
    nlohmann::json user = nlohmann::json::object();
    for (const auto& [name, value] : m_UserProperties) user[name] = value;
    constexpr auto replace = nlohmann::json::error_handler_t::replace;
    std::string fields = "\"params\":" + i_Params + ",\"user\":" + user.dump(-1, ' ', false, replace);
    // The id sits beside "user" rather than in it, and is left out while empty. Dumping it as a
    // JSON value adds the quotes and escapes.
    if (!m_UserId.empty()) fields += ",\"user_id\":" + nlohmann::json(m_UserId).dump(-1, ' ', false, replace);
    m_Log.Append(i_Name, fields);
}

void FirebaseStandIn::LogEvent(std::string_view i_Name) { Write(i_Name, "{}"); }

void FirebaseStandIn::LogEvent(std::string_view i_Name, std::string_view i_ParameterName, std::string_view i_ParameterValue)
{
    nlohmann::json params = nlohmann::json::object();
    // A refused parameter name costs only that parameter; the event is still written, here with
    // empty params.
    if (Accept("parameter", i_ParameterName, Names::FirebaseMaxNameLength))
        params[std::string(i_ParameterName)] = std::string(i_ParameterValue);
    Write(i_Name, params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void FirebaseStandIn::LogEvent(std::string_view i_Name, std::span<const BrindleKit::FirebaseParameter> i_Parameters)
{
    // In the order given, as the service shows them.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const BrindleKit::FirebaseParameter& p : i_Parameters) {
        if (!Accept("parameter", p.Name, Names::FirebaseMaxNameLength)) continue;
        switch (p.Kind) {
        // Each kind keeps its JSON type, so a Long is written as a number and not as text. A
        // repeated name overwrites the earlier value but keeps its first position.
        case BrindleKit::FirebaseParameter::eKind::String: params[p.Name] = p.String; break;
        case BrindleKit::FirebaseParameter::eKind::Long: params[p.Name] = p.Long; break;
        case BrindleKit::FirebaseParameter::eKind::Double: params[p.Name] = p.Double; break;
        }
    }
    Write(i_Name, params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void FirebaseStandIn::SetUserProperty(std::string_view i_Name, std::string_view i_Value)
{
    // Properties are stored even while collection is off, and affect only events written
    // afterwards.
    if (!Accept("user property", i_Name, Names::FirebaseMaxUserPropertyLength)) return;
    m_UserProperties[std::string(i_Name)] = std::string(i_Value);
}

} // namespace Services
