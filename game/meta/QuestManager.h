// The quest board's countdown and draw: four of the seven quests per period, the quest
// counters zeroed when a period ends.
#pragma once

#include "game/meta/QuestData.h"
#include "game/meta/TimerSystem.h"

#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace Restaurant::Meta {
using namespace Data;

class Screen_Quest;

class QuestManager : public TimerSystem {
public:
    QuestData questData;
    // The board it fills; may be null (the draw and the countdown still run).
    Screen_Quest* quest = nullptr;

    // Quests on one board.
    static constexpr int BoardSize = 4;
    // "QuestIndex" + slot: the quest type on that slot of the board.
    static std::string QuestIndexKey(int i_Slot);
    // "QuestClaimed" + slot: 1 once the slot's quest is claimed in this period.
    static std::string QuestClaimedKey(int i_Slot);

    // (Re)builds the board: a new period when no time is left, then the board's rows, the
    // countdown and the badge.
    void InitQuest();
    // The quests on the board: the stored ones, or a new draw (stored) when none is stored
    // or the stored types are not in the list (logged).
    std::vector<QuestDetail> GetQuestData();
    // Every quest counter to 0; the drawn quests and their claims forgotten.
    void ResetQuestData();
    void UpdateTimer(int i_Hours, int i_Minutes, int i_Seconds);
    void OnTimeCompleted();

protected:
    // Waits for the level start (or starts at once when the level runs already).
    void Start() override;

private:
    Engine::SubscriptionId m_LevelStarted = 0;
};

} // namespace Restaurant::Meta
