// The daily-event bar: free first starts, the countdown, the effect on every restaurant,
// the need for a video afterwards, and the buttons stepping aside for a pop-up.
#include "MetaWorldFixture.h"

#include "game/floor/CustomerManager.h"

#include "framework/ui/PopUpAnimation.h"

#include "engine/ui/Text.h"

#include <algorithm>

using namespace MetaTest;
using namespace std::chrono_literals;
using Restaurant::CustomerManager;

namespace {

class DailyEventTest : public MetaWorld {
protected:
    // Restaurants without a customer manager are left out, so callers can use the pointers without
    // a check.
    std::vector<CustomerManager*> Spawners()
    {
        std::vector<CustomerManager*> out;
        for (Restaurant::Unit* u : Restaurant::UnitManager::Instance()->unit)
            if (u->customerManager) out.push_back(u->customerManager);
        return out;
    }
};

TEST_F(DailyEventTest, AFreshInstallOffersEachEventFreeFiveSecondsAfterStart)
{
    StartMeta();
    // 4.5 s and then 5.5 s lie on either side of the five-second offer, so both an early and a
    // late one fail.
    Run(4.5f);
    for (RewardType t : {RewardType::VipDay, RewardType::GoldRush}) EXPECT_FALSE(Event(t).IsShown()) << ToString(t);
    Run(1.0f);
    for (RewardType t : {RewardType::VipDay, RewardType::GoldRush}) {
        SCOPED_TRACE(ToString(t));
        EventButton& e = Event(t);
        EXPECT_TRUE(e.IsShown());
        EXPECT_TRUE(e.isFree);
        EXPECT_FALSE(e.videoIcon->ActiveSelf());
        // Until the event starts, the timer text shows the event's name instead of a time.
        EXPECT_EQ(e.txtTimer->GetText(), ToString(t));
    }
}

TEST_F(DailyEventTest, EachEventRunsItsCountdownWithItsEffectAndThenNeedsAVideo)
{
    struct Case {
        RewardType type;
        int seconds;
    };
    for (const Case c : {Case{RewardType::VipDay, 30}, Case{RewardType::GoldRush, 20}}) {
        SCOPED_TRACE(ToString(c.type));
        // Clears the save so that each case begins as a fresh install; the first case would
        // otherwise leave its free start spent.
        Engine::Prefs::DeleteAll();
        StartMeta(2);
        Run(5.5f);
        EventButton& e = Event(c.type);
        ASSERT_TRUE(e.eventButton->Press());
        EXPECT_TRUE(e.isEventContinue);
        EXPECT_FALSE(e.eventButton->Interactable());
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(Engine::Prefs::GetInt(e.EventKey(), -1), 0);
        // The first second is taken off on the press itself: a 30 s event shows the text for 29 at
        // once.
        EXPECT_EQ(e.txtTimer->GetText(), TimerSystem::CountdownText(c.seconds - 1));
        for (CustomerManager* s : Spawners()) {
            // Each event changes its own setting and leaves the other alone: VipDay raises the VIP
            // chance from 10 to 100, GoldRush turns rush hour on.
            EXPECT_EQ(s->vipSpawnChances, c.type == RewardType::VipDay ? 100 : 10);
            EXPECT_EQ(s->isRushHour, c.type == RewardType::GoldRush);
        }
        // The other event stays free and offered.
        EventButton& other = Event(c.type == RewardType::VipDay ? RewardType::GoldRush : RewardType::VipDay);
        EXPECT_TRUE(other.IsShown());
        EXPECT_TRUE(other.isFree);

        Run(static_cast<float>(c.seconds) + 1.0f);
        for (CustomerManager* s : Spawners()) {
            EXPECT_EQ(s->vipSpawnChances, 10);
            EXPECT_FALSE(s->isRushHour);
        }
        // No video is ever loaded here: the spent event is not offered again.
        Run(12.0f);
        EXPECT_FALSE(e.IsShown());
        EXPECT_FALSE(e.isFree);
        // Whether the press is accepted does not matter here; it must not start the event.
        EXPECT_FALSE(e.eventButton->Press() && e.isEventContinue);
        // A free start is no reward claim.
        EXPECT_TRUE(std::none_of(m_Analytics->Events.begin(), m_Analytics->Events.end(),
                                 [](const BrindleKit::AnalyticsEvent& a) { return a.Category == "Reward"; }));

        // After a restart the spent event still waits for a video.
        RestartMeta();
        Run(6.0f);
        EXPECT_FALSE(Event(c.type).IsShown());
        EXPECT_TRUE(Event(c.type == RewardType::VipDay ? RewardType::GoldRush : RewardType::VipDay).IsShown());
    }
}

TEST_F(DailyEventTest, ARestaurantOpenedDuringTheVipDayJoinsIt)
{
    StartMeta(1);
    Run(5.5f);
    ASSERT_TRUE(Event(RewardType::VipDay).eventButton->Press());
    // The manager is added after the press, so it missed the start of the event. It can reach 100
    // only if the running event keeps applying its effect.
    CustomerManager* late = &Restaurant::UnitManager::Instance()->unit.front()->GetGameObject().AddComponent<CustomerManager>();
    Restaurant::UnitManager::Instance()->unit.front()->customerManager = late;
    Run(1.5f);
    EXPECT_EQ(late->vipSpawnChances, 100);
}

TEST_F(DailyEventTest, AnEventCountdownIgnoresTimeAwayWhileTheBoardSubtractsIt)
{
    StartMeta();
    Run(5.5f);
    EventButton& e = Event(RewardType::VipDay);
    e.eventButton->Press();
    Run(2.0f);
    const int eventLeft = e.timeInSec;
    // The board's time is stored as 300 before the absence, and 100 s away leave 200. The event
    // keeps the value it had, because its countdown runs on play time alone.
    Engine::Prefs::SetInt("TestBoard", 300);
    Away(100s);
    EXPECT_EQ(e.timeInSec, eventLeft);
    EXPECT_EQ(m_Manager->timeInSec, 200);
}

TEST_F(DailyEventTest, APopUpHidesTheOfferedEventsAndClosingItBringsThemBack)
{
    StartMeta();
    Run(5.5f);
    // GoldRush runs for 20 s and the steps below take about 8 s, so it is still counting when the
    // board closes.
    Event(RewardType::GoldRush).eventButton->Press();
    m_Bar->dailyQuest->eventButton->Press();
    Run(1.0f);
    EXPECT_TRUE(m_Board->IsShown());
    for (RewardType t : {RewardType::VipDay, RewardType::GoldRush}) EXPECT_FALSE(Event(t).IsShown()) << ToString(t);
    EXPECT_TRUE(m_Bar->dailyQuest->IsShown());
    // Still hidden while the board stays up, past the next look for a video.
    Run(6.0f);
    EXPECT_FALSE(Event(RewardType::VipDay).IsShown());

    m_Board->btnClose->Press();
    Run(1.0f);
    EXPECT_FALSE(m_Board->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Event(RewardType::VipDay).IsShown());
    EXPECT_TRUE(Event(RewardType::GoldRush).IsShown()) << "a running event comes back with its countdown";
    EXPECT_TRUE(Event(RewardType::GoldRush).isEventContinue);
}

TEST_F(DailyEventTest, TimersContentKeepsDefaultsForBadFieldsAndSkipsUnknownEvents)
{
    // The empty label, the negative time and the text in place of a number each fall back to that
    // field's default. Of the three events, the unknown name and the bare 7 are skipped, which
    // leaves GoldRush.
    const auto content = DailyEventsContent::Parse(R"({"questBoard": {"lable": "", "initialTime": -5, "timeSpeed": "fast"},
        "events": [{"rewardType": "Confetti"}, {"rewardType": "GoldRush", "lable": "Rush", "initialTime": 90}, 7]})",
                                                   "test");
    EXPECT_EQ(content.questBoard.lable, "QuestTimer");
    EXPECT_EQ(content.questBoard.initialTime, 14400);
    EXPECT_EQ(content.questBoard.timeSpeed, 1.0f);
    ASSERT_EQ(content.events.size(), 1u);
    EXPECT_EQ(content.events[0].rewardType, RewardType::GoldRush);
    EXPECT_EQ(content.events[0].timer.lable, "Rush");
    EXPECT_EQ(content.events[0].timer.initialTime, 90);
    // Text that is not JSON gives the complete default content, with its two events, instead of an
    // empty bar.
    EXPECT_EQ(DailyEventsContent::Parse("{not json", "test").events.size(), 2u);
}

} // namespace
