// The analytics section of the framework's settings (assets/config/GameSettings.json,
// block "Analytics").
#pragma once

#include <string>
#include <vector>

namespace Engine {
class JsonValue;
}

namespace BrindleKit {

class AnalyticsManager;

class AnalyticsEditor {
public:
    // Authoring-time switch; nothing reads it at run time.
    bool SubmitFPS = true;
    // The values GameAnalytics may take for custom dimensions 01 to 03.
    std::vector<std::string> GameAnalyticsCustomDimensions01{"ConfigVersion_0.1", "ConfigVersion_0.1.0", "ConfigVersion_0.2",
                                                             "ConfigVersion_0.2.0", "ConfigVersion_0.3", "ConfigVersion_0.3.0"};
    std::vector<std::string> GameAnalyticsCustomDimensions02{"LevelComplete_1", "LevelComplete_2", "LevelComplete_3",
                                                             "LevelComplete_4", "LevelComplete_5", "LevelComplete_10"};
    std::vector<std::string> GameAnalyticsCustomDimensions03;

    // The registry's analytics manager (null without a registry).
    ::BrindleKit::AnalyticsManager* AnalyticsManager() const;
    void SetAnalyticsManager(::BrindleKit::AnalyticsManager* i_Manager);

    // Reads the block; a bad field keeps its default with a log line.
    void Read(const Engine::JsonValue& i_Block);
};

} // namespace BrindleKit
