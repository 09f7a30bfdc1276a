// Facebook app-events stand-in.
#include "services/analytics/FacebookStandIn.h"

#include <nlohmann/json.hpp>

namespace Services {

// Writes each app event with its string parameters to the Facebook log, with no start-up gate,
// name check or user data.
FacebookStandIn::FacebookStandIn(std::shared_ptr<JsonlFolder> i_Folder) : m_Log("facebook", std::move(i_Folder)) {}

void FacebookStandIn::LogAppEvent(std::string_view i_Name, const std::map<std::string, std::string>& i_Parameters)
{
    // Parentheses keep the map a JSON object, where braces could make it an array holding one.
    const nlohmann::json params(i_Parameters);
    m_Log.Append(i_Name, "\"params\":" + params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ",\"user\":{}");
}

} // namespace Services
