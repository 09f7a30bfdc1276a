// Loading of the configuration assets from JSON.
#include "framework/core/GameConfig.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace BrindleKit {
namespace {
using nlohmann::json;

template <class T> void Read(const json& i_Block, const char* i_Name, T& o_Field)
{
    const auto it = i_Block.find(i_Name);
    if (it == i_Block.end()) return;
    try {
        o_Field = it->get<T>();
    } catch (const json::exception& e) {
        Engine::Log::Warning("config field '{}' ignored: {}", i_Name, e.what());
    }
}

void ReadConfig(const json& i_Root, GameConfig& o_Config)
{
    if (!i_Root.is_object()) {
        Engine::Log::Warning("GameConfig is not a JSON object; using defaults");
        return;
    }
    if (const auto d = i_Root.find("Debug"); d != i_Root.end() && d->is_object()) {
        DebugVariablesEditor& debug = o_Config.Debug;
        Read(*d, "m_DebugMode", debug.m_DebugMode);
        Read(*d, "m_GodMode", debug.m_GodMode);
        Read(*d, "m_EmulateLowFPS", debug.m_EmulateLowFPS);
        Read(*d, "LowFPSValues", debug.LowFPSValues);
        Read(*d, "m_ShowFPSCounter", debug.m_ShowFPSCounter);
        Read(*d, "m_ShowGameLoopButtons", debug.m_ShowGameLoopButtons);
    }
    if (const auto in = i_Root.find("Input"); in != i_Root.end() && in->is_object()) {
        if (const auto s = in->find("DragSensitivity"); s != in->end() && s->is_object()) {
            Read(*s, "x", o_Config.Input.DragSensitivityX);
            Read(*s, "y", o_Config.Input.DragSensitivityY);
        }
    }
}
} // namespace

std::unique_ptr<GameConfig> GameConfig::FromJson(const std::string& i_Text)
{
    auto config = std::make_unique<GameConfig>();
    try {
        ReadConfig(json::parse(i_Text), *config);
    } catch (const json::exception& e) {
        Engine::Log::Error("GameConfig is not valid JSON ({}); using defaults", e.what());
    }
    return config;
}

std::unique_ptr<GameConfig> GameConfig::Load()
{
    auto config = std::make_unique<GameConfig>();
    if (const auto root = Engine::LoadJsonResource("config/GameConfig.json")) ReadConfig(*root, *config);
    return config;
}

std::unique_ptr<GameSettings> GameSettings::Load()
{
    auto settings = std::make_unique<GameSettings>();
    const auto root = Engine::LoadJsonResource("config/GameSettings.json");
    if (root && root->is_object())
        if (const auto g = root->find("General"); g != root->end() && g->is_object())
            Read(*g, "IsDebugEnabled", settings->General.IsDebugEnabled);
    return settings;
}

std::unique_ptr<GameSettingsData> GameSettingsData::Load() { return std::make_unique<GameSettingsData>(); }

} // namespace BrindleKit
