// The running counters: lifetime statistics and quest counters, loaded once per launch.
#pragma once

#include "game/data/AchievementsData.h"
#include "game/data/GameStats.h"

#include "framework/core/Singleton.h"

#include "engine/core/Event.h"

#include <map>
#include <string>
#include <vector>

namespace Restaurant::Data {

struct GameData {
    // Keyed by member name; only counters named by the definitions have an entry.
    std::map<std::string, int> gameStats;
    std::map<std::string, int> questStats;

    // Adds to an existing entry; a counter without an entry ignores the addition.
    void UpdateStats(const std::string& i_Key, int i_Value);
    void UpdateQuest(const std::string& i_Key, int i_Value);
    // Writes every entry to the store as an integer under its key.
    void SaveData() const;
};

class DataManager : public BrindleKit::Singleton<DataManager> {
public:
    GameData gameData;
    // The statistics the achievement definitions name, and the quest kinds the quest
    // definitions name, in definition order.
    std::vector<GameStats> achievementsData;
    std::vector<QuestType> questData;
    // The full achievement list that achievementsData is taken from.
    AchievementsData achievements;

    // Fills the definition lists from "data/Achievements.json" (the built-in list when it
    // cannot be read) and "data/Quests.json".
    void LoadDefinitions();

    // Adds to a lifetime statistic and to a quest counter; each addition then raises its
    // event, which the achievements and the quest board re-check on.
    void UpdateGameStats(GameStats i_Stat, int i_Value)
    {
        gameData.UpdateStats(ToString(i_Stat), i_Value);
        OnGameStatsUpdated.Raise(i_Stat);
    }
    void UpdateGameQuest(QuestType i_Quest, int i_Value)
    {
        gameData.UpdateQuest(ToString(i_Quest), i_Value);
        OnGameQuestUpdated.Raise(i_Quest);
    }

    // Raised after every statistic addition, with the statistic.
    static inline Engine::Event<GameStats> OnGameStatsUpdated;
    // Raised after every quest counter change: the quest board re-checks its badge.
    static inline Engine::Event<QuestType> OnGameQuestUpdated;

protected:
    // Replaces the singleton's hook: builds the counters from the store.
    void Awake() override;
    void OnApplicationPause(bool i_Paused) override;
};

} // namespace Restaurant::Data
