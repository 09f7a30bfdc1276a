// Loading of the configuration assets from JSON.
#include "framework/core/GameConfig.h"

#include "framework/ui/GameLoopDebugButtonManager.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace BrindleKit {
namespace {
using nlohmann::json;

// Copies one JSON field into o_Field. An absent key leaves the field as it was without a log line,
// so callers preload defaults and a file need list only what it changes. The other field readers
// below keep the same rule.
template <class T> void Read(const json& i_Block, const char* i_Name, T& o_Field)
{
    const auto it = i_Block.find(i_Name);
    if (it == i_Block.end()) return;
    try {
        // get throws on a kind it cannot convert, before the assignment happens, so the old value
        // survives the catch. Numbers do convert: 2.7 read into an int field becomes 2 with no
        // warning.
        o_Field = it->get<T>();
    } catch (const json::exception& e) {
        Engine::Log::Warning("config field '{}' ignored: {}", i_Name, e.what());
    }
}

// A value that is not a string becomes nullopt without reaching get, which would throw here
// uncaught. It then shares the warning with unknown names, and o_Ease keeps its value.
void ReadEase(const json& i_Block, const char* i_Name, Engine::Ease& o_Ease)
{
    const auto it = i_Block.find(i_Name);
    if (it == i_Block.end()) return;
    const auto ease = it->is_string() ? Engine::ParseEase(it->get<std::string>()) : std::nullopt;
    if (ease) o_Ease = *ease;
    else Engine::Log::Warning("config field '{}' ignored: not an easing name", i_Name);
}

void ReadVector(const json& i_Block, const char* i_Name, glm::vec3& o_Vector)
{
    const auto it = i_Block.find(i_Name);
    if (it == i_Block.end()) return;
    // Checking every element first means the get calls below cannot throw; this function has no
    // catch of its own.
    if (!it->is_array() || it->size() < 2 || it->size() > 3 ||
        !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); })) {
        Engine::Log::Warning("config field '{}' ignored: not a list of 2 or 3 numbers", i_Name);
        return;
    }
    // With two numbers z is set to 0, not kept: [10, 20] gives (10, 20, 0) whatever o_Vector held
    // before.
    o_Vector = glm::vec3((*it)[0].get<float>(), (*it)[1].get<float>(), it->size() == 3 ? (*it)[2].get<float>() : 0.0f);
}

// Seconds may not be negative: such a value is logged and taken as 0.
void ReadSeconds(const json& i_Block, const char* i_Name, float& o_Seconds)
{
    // Starts from the current value, so an absent or unreadable field writes back what was there.
    // A negative one, say -0.5, ends as 0 and not as the default.
    float value = o_Seconds;
    Read(i_Block, i_Name, value);
    if (value < 0.0f) {
        Engine::Log::Warning("config field '{}' is negative ({}); taken as 0", i_Name, value);
        value = 0.0f;
    }
    o_Seconds = value;
}

// Returns a pointer into i_Parent, valid only while that JSON value lives unchanged. Null means
// absent (silent) or not an object (logged); callers treat both as nothing to read.
const json* Block(const json& i_Parent, const char* i_Name)
{
    const auto it = i_Parent.find(i_Name);
    if (it == i_Parent.end()) return nullptr;
    if (!it->is_object()) {
        Engine::Log::Warning("config block '{}' ignored: not an object", i_Name);
        return nullptr;
    }
    return &*it;
}

void ReadHud(const json& i_Hud, HUDVariablesEditor& o_Hud)
{
    const json* coins = Block(i_Hud, "CoinUIAnimData");
    if (!coins) return;
    CoinUIAnimData& data = o_Hud.CoinUIAnimData;
    Read(*coins, "AmountCoins", data.AmountCoins);
    // Tests the stored value after the read, so a default below 1 warns even when the field is
    // absent. The number is only reported here, not clamped.
    if (data.AmountCoins < 1)
        Engine::Log::Warning("config field 'AmountCoins' is {}; every payment launches one sprite", data.AmountCoins);
    ReadSeconds(*coins, "DelayBetweenCoins", data.DelayBetweenCoins);
    const json* anim = Block(*coins, "AnimData");
    if (!anim) return;
    CoinLerpAnimData& lerp = data.AnimData;
    Read(*anim, "InitialSizeDeltaAmount", lerp.InitialSizeDeltaAmount);
    ReadSeconds(*anim, "InitialSizeDeltaDuration", lerp.InitialSizeDeltaDuration);
    ReadEase(*anim, "InitialSizeDeltaEase", lerp.InitialSizeDeltaEase);
    ReadVector(*anim, "MoveOffset", lerp.MoveOffset);
    ReadSeconds(*anim, "MoveDuration", lerp.MoveDuration);
    ReadEase(*anim, "MoveEase", lerp.MoveEase);
    Read(*anim, "FinalSizeDeltaAmount", lerp.FinalSizeDeltaAmount);
    ReadSeconds(*anim, "FinalSizeDeltaDuration", lerp.FinalSizeDeltaDuration);
    ReadEase(*anim, "FinalSizeDeltaEase", lerp.FinalSizeDeltaEase);
    if (const json* flight = Block(*anim, "FinalAnimData")) {
        ReadSeconds(*flight, "Duration", lerp.FinalAnimData.Duration);
        ReadEase(*flight, "Ease", lerp.FinalAnimData.Ease);
        Read(*flight, "LoopCount", lerp.FinalAnimData.LoopCount);
    }
}

// A new configuration with the templates only code can give.
std::unique_ptr<GameConfig> MakeConfig()
{
    auto config = std::make_unique<GameConfig>();
    // Set before any JSON is read, and ReadConfig does not touch it, so the template is present
    // even when the configuration falls back to defaults.
    config->Debug.GameLoopButtonsTemplate = GameLoopDebugButtonManager::MakeTemplate();
    return config;
}

// Sections are independent: a missing or malformed one keeps its defaults while the others are
// still read.
void ReadConfig(const json& i_Root, GameConfig& o_Config)
{
    if (!i_Root.is_object()) {
        Engine::Log::Warning("GameConfig is not a JSON object; using defaults");
        return;
    }
    // Debug and Input are skipped silently when they are not objects; HUD goes through Block,
    // which logs that case.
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
    if (const json* hud = Block(i_Root, "HUD")) ReadHud(*hud, o_Config.HUD);
}
} // namespace

// Does not return null for bad text; the caller owns a usable configuration either way.
std::unique_ptr<GameConfig> GameConfig::FromJson(const std::string& i_Text)
{
    auto config = MakeConfig();
    try {
        // parse throws before ReadConfig starts, so malformed or empty text leaves the defaults
        // whole, never half applied.
        ReadConfig(json::parse(i_Text), *config);
    } catch (const json::exception& e) {
        Engine::Log::Error("GameConfig is not valid JSON ({}); using defaults", e.what());
    }
    return config;
}

// When the resource yields nothing, the configuration from MakeConfig is returned as it is.
std::unique_ptr<GameConfig> GameConfig::Load()
{
    auto config = MakeConfig();
    if (const auto root = Engine::LoadJsonResource("config/GameConfig.json")) ReadConfig(*root, *config);
    return config;
}

// Needs an object root holding a General object; otherwise the settings keep their defaults.
std::unique_ptr<GameSettings> GameSettings::Load()
{
    auto settings = std::make_unique<GameSettings>();
    const auto root = Engine::LoadJsonResource("config/GameSettings.json");
    if (root && root->is_object())
        if (const auto g = root->find("General"); g != root->end() && g->is_object())
            Read(*g, "IsDebugEnabled", settings->General.IsDebugEnabled);
    return settings;
}

// Reads no resource: each call gives the caller a new default-constructed object.
std::unique_ptr<GameSettingsData> GameSettingsData::Load() { return std::make_unique<GameSettingsData>(); }

} // namespace BrindleKit
