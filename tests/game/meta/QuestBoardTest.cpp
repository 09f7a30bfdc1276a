// The quest board: the draw and its storage, claims through the coin flight, the badge,
// restarts within a period, and the reset when the period ends.
#include "MetaWorldFixture.h"

#include <set>

using namespace MetaTest;
using namespace std::chrono_literals;
using Restaurant::QuestType;

namespace {

// Fixture for the quest board tests, adding a raw view of the saved draw and a way to reach a
// quest's target without playing.
class QuestBoardTest : public MetaWorld {
protected:
    // Reads the draw straight from the preferences and not from the rows, so storage and display
    // can be compared. A slot that was never stored reads -1, which fails the 0 to 6 range check.
    std::vector<int> StoredBoard() const
    {
        std::vector<int> out;
        for (int i = 0; i < 4; ++i) out.push_back(Engine::Prefs::GetInt(QuestManager::QuestIndexKey(i), -1));
        return out;
    }
    // Meets the target of the quest on a slot.
    void Complete(int i_Slot)
    {
        // Feeds only what is missing: with a target of 5 and a counter at 3 it feeds 2. A counter
        // already at its target is left alone, which can happen because claimed rewards also count
        // towards EarnMoney.
        const QuestDetail& q = Row(i_Slot).questDetail;
        if (Counter(q.questType) < q.value) Feed(q.questType, q.value - Counter(q.questType));
    }
};

TEST_F(QuestBoardTest, TheFirstRunZeroesTheCountersAndStoresFourDifferentQuests)
{
    // A counter left over from before the first start, so the zero checked below has to come from
    // a reset.
    Engine::Prefs::SetInt("ServeFood", 9);
    StartMeta();
    const std::vector<int> board = StoredBoard();
    // The set drops duplicates, so a size of four means that no quest was drawn twice.
    const std::set<int> distinct(board.begin(), board.end());
    EXPECT_EQ(distinct.size(), 4u);
    for (int t : board) EXPECT_TRUE(t >= 0 && t < 7) << t;
    EXPECT_EQ(Counter(QuestType::ServeFood), 0);
    EXPECT_EQ(m_Board->remainingQuest, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<int>(Row(i).questDetail.questType), board[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(Badge());
    EXPECT_FALSE(m_Board->completePanel->ActiveSelf());

    // A restart within the period shows the same quests and keeps the counters.
    Feed(Row(0).questDetail.questType, 0);
    Feed(QuestType::EarnMoney, 40);
    Run(2.0f);
    RestartMeta();
    EXPECT_EQ(StoredBoard(), board);
    EXPECT_EQ(Counter(QuestType::EarnMoney), 40);
}

TEST_F(QuestBoardTest, AClaimPaysThroughTheCoinFlightOnceAndTheRowShrinksAway)
{
    StartMeta();
    // A copy, because the restart below replaces the rows while the reward and type are still
    // needed.
    const QuestDetail quest = Row(0).questDetail;
    Complete(0);
    EXPECT_TRUE(Badge());
    m_Bar->dailyQuest->eventButton->Press();
    Run(0.6f);
    ASSERT_TRUE(Row(0).panelUI.btnUnlock->Interactable());
    EXPECT_FALSE(Row(1).panelUI.btnUnlock->Interactable());
    // Both baselines are read after Complete, since the drawn quest may itself be EarnMoney and
    // have raised that counter already.
    const int coins = Coins();
    const int earned = Counter(QuestType::EarnMoney);
    Row(0).panelUI.btnUnlock->Press();
    Row(0).Claim(); // a second claim while the first flies is ignored
    // The reward arrives with the coin flight, so the balance is read only after the flight has
    // had time to land.
    Run(4.0f);
    EXPECT_EQ(Coins(), coins + quest.reward);
    // A reward is earned money too: the counter rises by the same amount as the balance, and only
    // once despite the two claims.
    EXPECT_EQ(Counter(QuestType::EarnMoney), earned + quest.reward);
    EXPECT_FALSE(Row(0).GetGameObject().ActiveSelf());
    EXPECT_EQ(m_Board->remainingQuest, 3);
    EXPECT_TRUE(m_Board->canClaim);
    EXPECT_FALSE(Badge());
    ASSERT_FALSE(m_Analytics->Events.empty());
    EXPECT_EQ(m_Analytics->Events.back().Category, "GameQuest");
    EXPECT_EQ(m_Analytics->Events.back().Label, Restaurant::ToString(quest.questType));

    // The claimed quest stays claimed after a restart.
    RestartMeta();
    EXPECT_FALSE(Row(0).GetGameObject().ActiveSelf());
    EXPECT_EQ(m_Board->remainingQuest, 3);
    // Calls Claim directly, since the row and its button are hidden. The balance below must still
    // hold just one reward.
    Row(0).Claim();
    Run(3.0f);
    EXPECT_EQ(Coins(), coins + quest.reward);
}

TEST_F(QuestBoardTest, ACompletedQuestNotYetClaimedStaysClaimableAfterARestart)
{
    StartMeta();
    Complete(2);
    Run(1.0f);
    RestartMeta();
    EXPECT_TRUE(Row(2).GetGameObject().ActiveSelf());
    // The badge is checked before the board is opened, so it has to follow from the stored counter
    // alone.
    EXPECT_TRUE(Badge());
    m_Board->EnableScreen();
    Run(0.6f);
    EXPECT_TRUE(Row(2).panelUI.btnUnlock->Interactable());
}

TEST_F(QuestBoardTest, ClaimingEveryQuestShowsTheCompletePanel)
{
    StartMeta();
    m_Board->EnableScreen();
    for (int i = 0; i < 4; ++i) {
        Complete(i);
        Row(i).panelUI.btnUnlock->Press();
        // Lets each coin flight end before the next press, because a claim made during a flight is
        // ignored.
        Run(4.0f);
    }
    EXPECT_EQ(m_Board->remainingQuest, 0);
    EXPECT_TRUE(m_Board->completePanel->ActiveSelf());
    EXPECT_FALSE(Badge());
}

TEST_F(QuestBoardTest, WhenThePeriodEndsTheCountersResetAndANewBoardIsDrawn)
{
    StartMeta();
    Complete(0);
    Row(0).Claim();
    Run(3.0f);
    Feed(QuestType::ServeFood, 1);
    // With the 3 s above, 303 s have now passed. A countdown above 290 afterwards can only be one
    // that has started over.
    Run(300.0f);
    EXPECT_EQ(Counter(QuestType::ServeFood), 0);
    EXPECT_EQ(m_Board->remainingQuest, 4);
    EXPECT_TRUE(Row(0).GetGameObject().ActiveSelf());
    // The claim mark is removed and not just set to 0, so the new quest on this slot starts
    // unclaimed.
    EXPECT_FALSE(Engine::Prefs::HasKey(QuestManager::QuestClaimedKey(0)));
    EXPECT_GT(m_Manager->timeInSec, 290);
    EXPECT_TRUE(Engine::Prefs::HasKey(QuestManager::QuestIndexKey(3)));
}

TEST_F(QuestBoardTest, TheBoardCountdownGoesOnFromWhatIsLeftMinusTheTimeAway)
{
    struct Case {
        const char* what;
        std::chrono::seconds away;
        int left;
    };
    // 100 s away leaves 300 - 100 = 200. A clock set back two hours counts as no time away, so the
    // full 300 stay.
    for (const Case c : {Case{"100 s away", 100s, 200}, Case{"clock set back", -2h, 300}}) {
        SCOPED_TRACE(c.what);
        Engine::Prefs::DeleteAll();
        StartMeta();
        // Written after the start, so it replaces the value the running countdown stored; Away
        // then resumes from 300.
        Engine::Prefs::SetInt("TestBoard", 300);
        Away(c.away);
        EXPECT_EQ(m_Manager->timeInSec, c.left);
    }
    // A restart after 30 hours away starts a new period.
    Feed(QuestType::ServeFood, 1);
    // The pause stores the departure time, so it must come before the clock is moved.
    m_Scene->SendApplicationPause(true);
    m_Now += 30h;
    RestartMeta();
    EXPECT_EQ(Counter(QuestType::ServeFood), 0);
    EXPECT_GT(m_Manager->timeInSec, 290);
}

TEST_F(QuestBoardTest, AStoredBoardNamingAnUnknownQuestIsDrawnAgain)
{
    StartMeta();
    // Only one of the four slots gets an index outside 0 to 6; the other three stay valid.
    Engine::Prefs::SetInt(QuestManager::QuestIndexKey(1), 42);
    RestartMeta();
    const std::vector<int> board = StoredBoard();
    for (int t : board) EXPECT_TRUE(t >= 0 && t < 7) << t;
    EXPECT_EQ(m_Board->remainingQuest, 4);
}

TEST_F(QuestBoardTest, AMalformedQuestListKeepsItsSoundEntriesInTypeOrder)
{
    // Dance is unknown, a value of 0 and a reward of -1 are refused, and the bare string is no
    // quest. The second ServeFood loses to the first, which leaves two entries, sorted by type and
    // not by their place in the text.
    const auto data = QuestData::Parse(R"([
        {"questType": "ServeFood", "value": 5, "reward": 50},
        {"questType": "Dance", "value": 5, "reward": 50},
        {"questType": "TableUnlock", "value": 0, "reward": 50},
        {"questType": "HireWaiter", "value": 2, "reward": -1},
        {"questType": "ServeFood", "value": 9, "reward": 90},
        {"questType": "TableUnlock", "value": 3, "reward": 30, "title01": "Tables"},
        "nonsense"])",
                                       "test");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->quest.questDetails.size(), 2u);
    EXPECT_EQ(data->quest.questDetails[0].questType, QuestType::TableUnlock);
    EXPECT_EQ(data->quest.questDetails[0].title01, "Tables");
    // 5 and not 9: the first of two entries with the same type wins.
    EXPECT_EQ(data->quest.questDetails[1].value, 5);
    // Broken JSON, and a root that is not an array, give no data at all instead of an empty list.
    EXPECT_FALSE(QuestData::Parse("{oops", "test"));
    EXPECT_FALSE(QuestData::Parse(R"({"questType": "ServeFood"})", "test"));
}

TEST_F(QuestBoardTest, TheShippedListHasSevenQuestsInTypeOrder)
{
    const auto data = QuestData::Load();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->quest.questDetails.size(), 7u);
    // Position and type value must agree.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(static_cast<int>(data->quest.questDetails[static_cast<std::size_t>(i)].questType), i);
}

} // namespace
