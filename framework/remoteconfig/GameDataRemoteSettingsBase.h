// A block of game settings that a JSON text can overwrite field by field (the game has no
// such block yet; a game derives one and names its fields).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>

namespace Engine {
class JsonValue;
}

namespace BrindleKit {

class GameDataRemoteSettingsBase {
public:
    virtual ~GameDataRemoteSettingsBase() = default;

    // Fills the fields from the game's own configuration.
    virtual void LoadFromGameConfiguration() = 0;
    // LoadFromGameConfiguration, then, when i_JsonString is not empty, SetJson. The callback
    // is kept and runs after every SetJson that read a JSON object.
    virtual void Init(const std::string& i_JsonString, std::function<void()> i_OnValueChangedCallback);
    // Overwrites the fields the text names; absent fields keep their values, and a text that
    // is not a JSON object changes nothing. Never throws.
    virtual void SetJson(const std::string& i_JsonString);

    // The fields as indented JSON; writing it calls SetJson.
    std::string SettingsJsonParsedPretty() const;
    void SetSettingsJsonParsedPretty(const std::string& i_JsonString) { SetJson(i_JsonString); }
    // The fields as compact JSON.
    std::string SettingsJsonParsedNonPretty() const;

protected:
    // Reads each field by its name from i_Root (an object), keeping what is absent or bad.
    virtual void ReadFields(const Engine::JsonValue& i_Root) = 0;
    // Writes each field under its name into o_Json (an object).
    virtual void WriteFields(nlohmann::json& o_Json) const = 0;

private:
    std::function<void()> m_OnValueChangedCallback;
};

} // namespace BrindleKit
