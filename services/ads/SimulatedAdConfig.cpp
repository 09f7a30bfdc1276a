// Reading the simulated ad service's settings.
#include "services/ads/SimulatedAdConfig.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

#include <fstream>
#include <sstream>

namespace Services {

// Fills the settings from JSON. The file is read whole into a string, which is then parsed, and
// its fields are read over the present values in a copy that replaces this object at the end. An
// unreadable file and a text that does not parse both return false before anything is changed.
bool SimulatedAdConfig::LoadFile(const std::string& i_Path)
{
    std::ifstream in(i_Path, std::ios::binary);
    if (!in) {
        Engine::Log::Error("ads: cannot read the ad settings '{}'; the default ad service is used", i_Path);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), i_Path);
}

bool SimulatedAdConfig::LoadText(const std::string& i_Text, const std::string& i_Source)
{
    const Engine::JsonDocument doc = Engine::JsonDocument::Parse(i_Text, i_Source);
    if (!doc.IsLoaded()) {
        Engine::Log::Error("ads: '{}' is not an ad settings object; the default ad service is used", i_Source);
        return false;
    }
    // Read into a copy: a file with bad fields keeps each bad one's default.
    SimulatedAdConfig read = *this;
    const Engine::JsonValue root = doc.Root();
    const Engine::JsonRange<float> seconds{0.0f, 600.0f};
    const Engine::JsonRange<float> share{0.0f, 1.0f};
    root.Read("initSeconds", read.initSeconds, seconds);
    root.Read("loadSeconds", read.loadSeconds, seconds);
    root.Read("fillRate", read.fillRate, share);
    root.Read("noFillErrorCode", read.noFillErrorCode);
    root.Read("showFailRate", read.showFailRate, share);
    root.Read("showFailErrorCode", read.showFailErrorCode);
    root.Read("rewardRate", read.rewardRate, share);
    root.Read("interstitialSeconds", read.interstitialSeconds, seconds);
    root.Read("rewardedSeconds", read.rewardedSeconds, seconds);
    // The lower bound is above zero, so a file cannot set the wait for a worker's answer to
    // nothing.
    root.Read("replyLimitSeconds", read.replyLimitSeconds, Engine::JsonRange<float>{0.1f, 60.0f});
    // autoClose is not among the known names: a file that holds it gets the report, and the value
    // set in code stays.
    for (const std::string& key : root.Keys())
        if (key != "initSeconds" && key != "loadSeconds" && key != "fillRate" && key != "noFillErrorCode" &&
            key != "showFailRate" && key != "showFailErrorCode" && key != "rewardRate" && key != "interstitialSeconds" &&
            key != "rewardedSeconds" && key != "replyLimitSeconds")
            root.ReportField(key, "unknown field", "ignored");
    *this = read;
    // Bad or unknown fields do not change the result; it tells only that the text was parsed.
    return true;
}

} // namespace Services
