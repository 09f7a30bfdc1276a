// JSON resources: nlohmann-json, kept out of widely included headers.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace Engine {

// Parses a resource as JSON; a missing or malformed file gives nothing and a log line.
std::optional<nlohmann::json> LoadJsonResource(std::string_view i_Name);

} // namespace Engine
