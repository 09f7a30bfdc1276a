// Game settings overwritten from JSON text through the typed reader.
#include "framework/remoteconfig/GameDataRemoteSettingsBase.h"

#include "engine/core/JsonReader.h"

#include <nlohmann/json.hpp>

namespace BrindleKit {

// Lays JSON text over a block of game settings and writes the block back out as JSON. Derived
// classes supply the field access. Init loads the configuration before it applies the text; the
// other way round, the configuration would overwrite the remote values.
void GameDataRemoteSettingsBase::Init(const std::string& i_JsonString, std::function<void()> i_OnValueChangedCallback)
{
    // Stored before any text is applied, so the SetJson call inside Init already reports through
    // it.
    m_OnValueChangedCallback = std::move(i_OnValueChangedCallback);
    LoadFromGameConfiguration();
    if (!i_JsonString.empty()) SetJson(i_JsonString);
}

void GameDataRemoteSettingsBase::SetJson(const std::string& i_JsonString)
{
    const Engine::JsonDocument document = Engine::JsonDocument::Parse(i_JsonString, "remote game settings");
    if (!document.IsLoaded()) return;
    ReadFields(document.Root());
    if (m_OnValueChangedCallback) m_OnValueChangedCallback();
}

std::string GameDataRemoteSettingsBase::SettingsJsonParsedPretty() const
{
    nlohmann::json json = nlohmann::json::object();
    WriteFields(json);
    return json.dump(4);
}

std::string GameDataRemoteSettingsBase::SettingsJsonParsedNonPretty() const
{
    nlohmann::json json = nlohmann::json::object();
    WriteFields(json);
    return json.dump();
}

} // namespace BrindleKit
