// Loading of the configuration assets from JSON.
#include "framework/core/GameConfig.h"

#include "framework/ui/GameLoopDebugButtonManager.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <limits>

namespace BrindleKit {
namespace {
using Engine::JsonValue;

// Fills configuration objects from JSON on top of their built-in defaults, so a field that isn't
// read keeps its initial value. Both ways of loading a GameConfig create it with its code-made
// template first and then run the same block-by-block reader, which uses small helpers for
// easings, vectors and durations. GameSettings reads its general block here and passes the
// analytics and rating sections to their own readers. GameSettingsData reads no file at all.
void ReadEase(const JsonValue& i_Block, std::string_view i_Name, Engine::Ease& io_Ease)
{
    i_Block.ReadEnum(i_Name, io_Ease, Engine::ParseEase, Engine::EaseName);
}

// Two or three numbers; a missing z is 0.
void ReadVector(const JsonValue& i_Block, std::string_view i_Name, glm::vec3& io_Vector)
{
    const JsonValue field = i_Block.Field(i_Name);
    if (!field) return;
    // Starts from the current x and y but with z at 0, so [3, 4] gives (3, 4, 0) even where the
    // default z was 5.
    float v[3] = {io_Vector.x, io_Vector.y, 0.0f};
    // Anything other than a two-element array is requested as three numbers, leaving GetFloats to
    // decide on a wrong type or size.
    const std::size_t count = field.IsArray() && field.Size() == 2 ? 2 : 3;
    if (count == 3) v[2] = io_Vector.z;
    // Assigned in one go and only on success, so a bad element can't leave a half-updated vector.
    if (field.GetFloats(v, count)) io_Vector = glm::vec3(v[0], v[1], v[2]);
}

// Seconds may not be negative: such a value keeps the default.
void ReadSeconds(const JsonValue& i_Block, std::string_view i_Name, float& io_Seconds)
{
    // The upper bound is the largest finite float, so in practice just the sign is restricted.
    i_Block.Read(i_Name, io_Seconds, {0.0f, std::numeric_limits<float>::max()});
}

void ReadHud(const JsonValue& i_Hud, HUDVariablesEditor& o_Hud)
{
    const JsonValue coins = i_Hud.Object("CoinUIAnimData");
    // A missing block ends the reading here and leaves the coin flight at its defaults, without
    // the warning below.
    if (!coins) return;
    CoinUIAnimData& data = o_Hud.CoinUIAnimData;
    coins.Read("AmountCoins", data.AmountCoins);
    // The default is 0, so the warning also appears when the block exists but leaves the field
    // out. The value is stored as read, not raised to 1, so code that launches sprites has to
    // apply the minimum itself.
    if (data.AmountCoins < 1)
        Engine::Log::Warning("config field 'AmountCoins' is {}; every payment launches one sprite", data.AmountCoins);
    ReadSeconds(coins, "DelayBetweenCoins", data.DelayBetweenCoins);
    const JsonValue anim = coins.Object("AnimData");
    // The count and delay read above stay in force even when the animation block is missing.
    if (!anim) return;
    CoinLerpAnimData& lerp = data.AnimData;
    anim.Read("InitialSizeDeltaAmount", lerp.InitialSizeDeltaAmount);
    ReadSeconds(anim, "InitialSizeDeltaDuration", lerp.InitialSizeDeltaDuration);
    ReadEase(anim, "InitialSizeDeltaEase", lerp.InitialSizeDeltaEase);
    ReadVector(anim, "MoveOffset", lerp.MoveOffset);
    ReadSeconds(anim, "MoveDuration", lerp.MoveDuration);
    ReadEase(anim, "MoveEase", lerp.MoveEase);
    anim.Read("FinalSizeDeltaAmount", lerp.FinalSizeDeltaAmount);
    ReadSeconds(anim, "FinalSizeDeltaDuration", lerp.FinalSizeDeltaDuration);
    ReadEase(anim, "FinalSizeDeltaEase", lerp.FinalSizeDeltaEase);
    if (const JsonValue flight = anim.Object("FinalAnimData")) {
        ReadSeconds(flight, "Duration", lerp.FinalAnimData.Duration);
        ReadEase(flight, "Ease", lerp.FinalAnimData.Ease);
        flight.Read("LoopCount", lerp.FinalAnimData.LoopCount);
    }
}

// A new configuration with the templates only code can give.
std::unique_ptr<GameConfig> MakeConfig()
{
    auto config = std::make_unique<GameConfig>();
    // Set before any JSON is read. The reader never touches templates, so this one survives
    // whatever the file contains.
    config->Debug.GameLoopButtonsTemplate = GameLoopDebugButtonManager::MakeTemplate();
    return config;
}

// Each block is optional and independent of the others. The gameplay, level, player and camera
// blocks aren't read here.
void ReadConfig(const JsonValue& i_Root, GameConfig& o_Config)
{
    if (const JsonValue d = i_Root.Object("Debug")) {
        DebugVariablesEditor& debug = o_Config.Debug;
        d.Read("m_DebugMode", debug.m_DebugMode);
        d.Read("m_GodMode", debug.m_GodMode);
        d.Read("m_EmulateLowFPS", debug.m_EmulateLowFPS);
        if (const JsonValue fps = d.Field("LowFPSValues")) {
            // Both numbers go into a copy first, so the pair changes together or not at all: with
            // [25, 0] the first is accepted, the second is outside 1 to 1000, and [20, 30] stays.
            std::array<int, 2> values = debug.LowFPSValues;
            if (!fps.IsArray() || fps.Size() != 2)
                fps.Report("expected an array of 2 integers", fmt::format("keeping [{}, {}]", values[0], values[1]));
            else if (const auto items = fps.Elements(); items[0].Get(values[0], {1, 1000}) && items[1].Get(values[1], {1, 1000}))
                debug.LowFPSValues = values;
        }
        d.Read("m_ShowFPSCounter", debug.m_ShowFPSCounter);
        d.Read("m_ShowGameLoopButtons", debug.m_ShowGameLoopButtons);
    }
    if (const JsonValue in = i_Root.Object("Input"))
        if (const JsonValue s = in.Object("DragSensitivity")) {
            s.Read("x", o_Config.Input.DragSensitivityX);
            s.Read("y", o_Config.Input.DragSensitivityY);
        }
    if (const JsonValue hud = i_Root.Object("HUD")) ReadHud(hud, o_Config.HUD);
    if (const JsonValue menus = i_Root.Object("Menus")) {
        menus.Read("UseScreenSettings", o_Config.Menus.UseScreenSettings);
        ReadSeconds(menus, "TimeToShowNoThanks", o_Config.Menus.TimeToShowNoThanks);
        ReadSeconds(menus, "TimeToAllowRevive", o_Config.Menus.TimeToAllowRevive);
    }
}
} // namespace

std::unique_ptr<GameConfig> GameConfig::FromJson(const std::string& i_Text)
{
    auto config = MakeConfig();
    // The parsed document is a temporary that lives until the end of this statement, so the root
    // remains usable throughout ReadConfig. Storing only the root in a variable would let it
    // outlive its document.
    ReadConfig(Engine::JsonDocument::Parse(i_Text, "GameConfig").Root(), *config);
    return config;
}

std::unique_ptr<GameConfig> GameConfig::Load()
{
    auto config = MakeConfig();
    ReadConfig(Engine::JsonDocument::Load("config/GameConfig.json").Root(), *config);
    return config;
}

std::unique_ptr<GameSettings> GameSettings::Load()
{
    auto settings = std::make_unique<GameSettings>();
    // Kept in a named variable because three sections are read from it in separate statements.
    const Engine::JsonDocument doc = Engine::JsonDocument::Load("config/GameSettings.json");
    if (const JsonValue g = doc.Root().Object("General")) {
        GeneralEditor& general = settings->General;
        g.Read("IsDebugEnabled", general.IsDebugEnabled);
        // Identifiers are short; a longer text is not one.
        constexpr std::size_t MaxIdLength = 256;
        g.Read("AppsFlyerId", general.AppsFlyerId, MaxIdLength);
        g.Read("AdjustId", general.AdjustId, MaxIdLength);
        g.Read("AppMetricaId", general.AppMetricaId, MaxIdLength);
        g.Read("GooglePlayId", general.GooglePlayId, MaxIdLength);
        g.Read("AppStoreId", general.AppStoreId, MaxIdLength);
    }
    // Passed on without the presence check that "General" gets, so this reader and the next must
    // accept the result for an absent section.
    settings->Analytics.Read(doc.Root().Object("Analytics"));
    settings->RateUs.Read(doc.Root().Object("RateUs"));
    return settings;
}

std::unique_ptr<GameSettingsData> GameSettingsData::Load() { return std::make_unique<GameSettingsData>(); }

} // namespace BrindleKit
