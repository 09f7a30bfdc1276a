// The quest board's period: draw, storage, reset and the countdown.
#include "game/meta/QuestManager.h"

#include "game/meta/Screen_Quest.h"
#include "game/data/DataManager.h"

#include "framework/core/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "engine/prefs/PreferenceStore.h"

namespace Restaurant::Meta {
using namespace Data;

// Slot 2 gives "QuestIndex2". Drawing, reading and resetting the board all build the key here, so
// they agree on it.
std::string QuestManager::QuestIndexKey(int i_Slot) { return "QuestIndex" + std::to_string(i_Slot); }
std::string QuestManager::QuestClaimedKey(int i_Slot) { return "QuestClaimed" + std::to_string(i_Slot); }

void QuestManager::Start()
{
    TimerSystem::Start();
    if (BrindleKit::GameManager::Instance()->GameState != BrindleKit::eGameState::Idle) {
        InitQuest();
        return;
    }
    // The id is kept so that InitQuest can drop the subscription on its first run; later level
    // starts then do not rebuild the board.
    m_LevelStarted = BrindleKit::GameManagerBase::OnLevelStarted.Subscribe(Life(), [this] { InitQuest(); });
}

void QuestManager::InitQuest()
{
    if (m_LevelStarted != 0) {
        BrindleKit::GameManagerBase::OnLevelStarted.Unsubscribe(m_LevelStarted);
        m_LevelStarted = 0;
    }
    // Must come before GetQuestData: the reset deletes the stored slots, and that is what makes
    // the call below draw a new board.
    if (!IsTimeRemaining()) {
        ResetQuestData();
        ResetTimer();
    }
    const std::vector<QuestDetail> board = GetQuestData();
    if (quest) quest->Init(board);
    InitTimeSystem([this] { OnTimeCompleted(); }, [this](int h, int m, int s) { UpdateTimer(h, m, s); });
    ActivateTimer();
    if (quest) quest->CheckForQuest();
}

std::vector<QuestDetail> QuestManager::GetQuestData()
{
    std::vector<QuestDetail> board;
    // Slot 0 stands for the whole board: without its key nothing is treated as stored.
    if (Engine::Prefs::HasKey(QuestIndexKey(0))) {
        for (int i = 0; i < BoardSize; ++i) {
            // A missing slot reads as -1, which fails the range test below before it can be cast
            // to a quest type.
            const int stored = Engine::Prefs::GetInt(QuestIndexKey(i), -1);
            const QuestDetail* detail = (stored >= 0 && stored < QuestTypeCount) ? questData.Find(static_cast<QuestType>(stored)) : nullptr;
            if (!detail) {
                Engine::Log::Warning("stored quest board names quest {} at slot {}, which the quest list lacks; drawing a new board",
                                     stored, i);
                // One bad slot discards the rows gathered so far; the empty board then leads to
                // the new draw.
                board.clear();
                break;
            }
            board.push_back(*detail);
        }
        if (!board.empty()) return board;
    }
    board = questData.quest.questDetails;
    // Entries are removed at random until four are left, so seven quests lose three and the rest
    // keep their QuestType order.
    while (board.size() > static_cast<std::size_t>(BoardSize)) {
        const int at = Engine::Random::Range(0, static_cast<int>(board.size()));
        board.erase(board.begin() + at);
    }
    for (int i = 0; i < BoardSize; ++i) {
        // Claims are stored by slot, not by quest, so an old mark would make the newly drawn quest
        // on that slot look claimed.
        Engine::Prefs::DeleteKey(QuestClaimedKey(i));
        if (static_cast<std::size_t>(i) < board.size())
            Engine::Prefs::SetInt(QuestIndexKey(i), static_cast<int>(board[static_cast<std::size_t>(i)].questType));
        else
            Engine::Prefs::DeleteKey(QuestIndexKey(i));
    }
    return board;
}

void QuestManager::ResetQuestData()
{
    GameData& data = DataManager::Instance()->gameData;
    // Each counter is zeroed in memory and in the preferences, where its name is the key, so both
    // stay in step.
    for (auto& [name, value] : data.questStats) {
        value = 0;
        Engine::Prefs::SetInt(name, 0);
    }
    for (int i = 0; i < BoardSize; ++i) {
        Engine::Prefs::DeleteKey(QuestIndexKey(i));
        Engine::Prefs::DeleteKey(QuestClaimedKey(i));
    }
}

void QuestManager::UpdateTimer(int i_Hours, int i_Minutes, int i_Seconds)
{
    if (quest && quest->txtTimer) quest->txtTimer->SetText(CountdownText(i_Hours, i_Minutes, i_Seconds));
}

void QuestManager::OnTimeCompleted()
{
    Engine::Prefs::DeleteKey(lable);
    // The rebuild runs 0.05 seconds later rather than inside the countdown's own callback, since
    // InitQuest sets that same countdown up again.
    Invoke("InitQuest", 0.05f, [this] { InitQuest(); });
}

} // namespace Restaurant::Meta
