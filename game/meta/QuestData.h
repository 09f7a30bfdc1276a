// The authored quest list: one quest per quest counter, each with a target and a reward.
#pragma once

#include "game/data/GameStats.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Restaurant::Meta {
using namespace Data;

struct QuestDetail {
    QuestType questType = QuestType::TableUnlock;
    // Name of the picture shown beside the quest.
    std::string icon;
    // The quest text.
    std::string title01;
    // Target of the counter. [Limit: > 0]
    int value = 1;
    // Coins paid on claim. [Limit: >= 0]
    int reward = 0;
};

struct Quest {
    // Seven entries in QuestType order.
    std::vector<QuestDetail> questDetails;
};

struct QuestData {
    Quest quest;

    static constexpr const char* Resource = "data/Quests.json";

    // Reads a list of quest entries. An entry with an unknown type, a repeated type, a
    // target below 1 or a negative reward is skipped with a log line naming it; the rest
    // are kept in QuestType order. Nothing when the text is not a JSON list.
    static std::optional<QuestData> Parse(std::string_view i_Json, std::string_view i_Source);
    static std::optional<QuestData> Load(std::string_view i_Resource = Resource);

    // The entry of a quest type, or null when the list lacks it.
    const QuestDetail* Find(QuestType i_Type) const;
};

} // namespace Restaurant::Meta
