// Builds the meta features into the game scene: the time manager, the daily-event bar with
// its timed events, and the quest board with its countdown.
#pragma once

#include "game/meta/EventButton.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Scene;
}

namespace Restaurant::Meta {

class DailyEvent;
class QuestManager;
struct QuestData;

// One authored countdown.
struct TimerSettings {
    std::string lable;
    // Seconds of a full countdown. [Limit: > 0]
    int initialTime = 0;
    // Seconds between ticks. [Limit: > 0]
    float timeSpeed = 1.0f;
};

// "data/DailyEvents.json": the quest board's period and each timed event's duration.
struct DailyEventsContent {
    struct Event {
        RewardType rewardType = RewardType::None;
        TimerSettings timer;
    };
    TimerSettings questBoard{"QuestTimer", 14400, 1.0f};
    std::vector<Event> events{{RewardType::VipDay, {"VipDayTimer", 180, 1.0f}}, {RewardType::GoldRush, {"GoldRushTimer", 120, 1.0f}}};

    static constexpr const char* Resource = "data/DailyEvents.json";
    // Fields that are missing or out of their limits keep their defaults, with a log line;
    // an event of an unknown kind is skipped.
    static DailyEventsContent Parse(std::string_view i_Json, std::string_view i_Source);
    static DailyEventsContent Load(std::string_view i_Resource = Resource);
};

namespace EventBar {
inline constexpr const char* LayoutResource = "ui/eventbar.json";

// The bar from its layout: "QuestButton" and "AchievementButton" (each with a "videoIcon"
// badge), and one slot per event named after its kind, holding an "eventButton" with
// "txtTimer" and "videoIcon". Events without a slot are logged and left out. Null, with
// a log line, when the layout is refused.
DailyEvent* Build(Engine::Scene& i_Scene, const DailyEventsContent& i_Content, std::string_view i_Resource = LayoutResource);

// The time manager, the bar, the quest board and its manager; the bar's quest button opens
// the board. Safe with missing content: what cannot be built is logged and left out.
void BuildMeta(Engine::Scene& i_Scene, const DailyEventsContent& i_Content, const QuestData& i_Quests);
} // namespace EventBar

} // namespace Restaurant::Meta
