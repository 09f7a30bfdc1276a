// Statistics and quest counters over the preference store.
#include "game/data/DataManager.h"

#include "framework/core/StorageKeys.h"

#include "engine/core/Application.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace Restaurant::Data {
namespace {
// Adds to an entry and writes it through: the store's own flush then saves it within a
// second, so a killed app keeps its statistics, not only one that was paused.
void Add(std::map<std::string, int>& io_Map, const std::string& i_Key, int i_Value)
{
    const auto it = io_Map.find(i_Key);
    if (it == io_Map.end()) return;
    // Saturates at the int range, as the stored counter does.
    it->second = static_cast<int>(std::clamp<long long>(static_cast<long long>(it->second) + i_Value,
                                                        std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()));
    Engine::Prefs::SetInt(i_Key, it->second);
}

template <class E> std::vector<E> ReadNames(const char* i_Resource, const char* i_Field, std::optional<E> (*i_Parse)(std::string_view))
{
    std::vector<E> out;
    const Engine::JsonDocument doc = Engine::JsonDocument::Load(i_Resource, {}, Engine::JsonTop::Array);
    for (const Engine::JsonValue& entry : doc.Root().Elements()) {
        if (!entry.IsObject()) {
            entry.Report("expected an object", "skipped");
            continue;
        }
        E parsed{};
        if (!entry.RequireEnum(i_Field, parsed, i_Parse, "skipped")) continue;
        if (std::find(out.begin(), out.end(), parsed) == out.end()) out.push_back(parsed);
    }
    return out;
}
} // namespace

void GameData::UpdateStats(const std::string& i_Key, int i_Value) { Add(gameStats, i_Key, i_Value); }

void GameData::UpdateQuest(const std::string& i_Key, int i_Value) { Add(questStats, i_Key, i_Value); }

void GameData::SaveData() const
{
    for (const auto& [key, value] : gameStats) Engine::Prefs::SetInt(key, value);
    for (const auto& [key, value] : questStats) Engine::Prefs::SetInt(key, value);
}

void DataManager::LoadDefinitions()
{
    achievements = AchievementsData::Load(AchievementsResource);
    achievementsData = achievements.Stats();
    questData = ReadNames<QuestType>("data/Quests.json", "questType", &ParseQuestType);
}

void DataManager::Awake()
{
    if (achievementsData.empty() && questData.empty()) LoadDefinitions();
    gameData = GameData{};
    for (GameStats stat : achievementsData) gameData.gameStats[ToString(stat)] = Engine::Prefs::GetInt(ToString(stat), 0);
    for (QuestType quest : questData) gameData.questStats[ToString(quest)] = Engine::Prefs::GetInt(ToString(quest), 0);
    // The record's JSON form leaves its maps out, so this is an empty object; kept as
    // the save has always carried it.
    Engine::Prefs::SetString(BrindleKit::StorageKeys::TradeData, "{}");
    Engine::Prefs::SetString(BrindleKit::StorageKeys::Version, Engine::Application::Version());
}

void DataManager::OnApplicationPause(bool i_Paused)
{
    if (i_Paused) gameData.SaveData();
}

} // namespace Restaurant::Data
