// A small game world with the meta features on top: the daily-event bar, the quest board
// of a test quest list and short countdowns, under a settable device clock.
#pragma once

#include "game/GameWorldFixture.h"

#include "game/meta/DailyEvent.h"
#include "game/meta/EventBar.h"
#include "game/meta/EventButton.h"
#include "game/meta/QuestManager.h"
#include "game/meta/QuestPanel.h"
#include "game/meta/Screen_Quest.h"
#include "game/meta/TimeManager.h"

#include "game/data/DataManager.h"

#include "engine/ui/Button.h"

#include <chrono>

namespace MetaTest {

using namespace Restaurant::Meta;

// Seven quests with small targets; rewards 10, 20, ... 70 by type.
inline QuestData TestQuests()
{
    QuestData data;
    // Indexed by quest type: type 2 needs 100 and pays 30, type 4 needs 2 and pays 50. Targets of
    // 1 let a single Feed finish a quest.
    const int targets[] = {1, 1, 100, 50, 2, 1, 1};
    for (int i = 0; i < 7; ++i)
        data.quest.questDetails.push_back(QuestDetail{static_cast<Restaurant::QuestType>(i), "star", "quest", targets[i], 10 * (i + 1)});
    return data;
}

// The board runs 300 s; the VIP day 30 s, the gold rush 20 s.
inline DailyEventsContent TestTimers()
{
    DailyEventsContent content;
    content.questBoard = {"TestBoard", 300, 1.0f};
    content.events = {{RewardType::VipDay, {"VipDayTimer", 30, 1.0f}}, {RewardType::GoldRush, {"GoldRushTimer", 20, 1.0f}}};
    return content;
}

// The world, quests and timers are kept as members, so RestartMeta can build the same game again
// on the same save. A test that wants other quests or timers changes the members before StartMeta.
class MetaWorld : public GameTest::GameWorld {
protected:
    void SetUp() override
    {
        GameWorld::SetUp();
        m_Now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 56));
        // The source reads m_Now through this fixture, so device time stands still until a test
        // moves it, and the source must be cleared before the fixture goes away.
        Engine::DateTimeSource::Set([this] { return m_Now; });
    }
    void TearDown() override
    {
        // The base tears down first, so the clock can still be read while that happens.
        GameWorld::TearDown();
        Engine::DateTimeSource::Set({});
    }

    void StartMeta(int i_Restaurants = 1)
    {
        Restaurant::WorldContent world;
        for (int i = 0; i < i_Restaurants; ++i) {
            world.restaurants.push_back(GameTest::SmallRestaurant("R" + std::to_string(i), i == 0 ? 0 : 100));
            // Restaurants stand 60 apart along x: R0 at 0, R1 at 60, R2 at 120.
            world.restaurants.back().position = glm::vec3(60.0f * static_cast<float>(i), 0.0f, 0.0f);
        }
        m_World = world;
        RestartMeta();
    }
    // A killed app started again from the same save.
    void RestartMeta()
    {
        // The old scene goes before the new one is built, as a killed app would leave nothing
        // alive. The store is not cleared, so progress carries over.
        m_Scene.reset();
        Start(m_World, GameTest::TestPools(), [this] { EventBar::BuildMeta(*m_Scene, m_Timers, m_Quests); });
        // The earlier pointers belonged to the scene just destroyed, so all three are looked up
        // again.
        m_Bar = m_Scene->FindObjectOfType<DailyEvent>(true);
        m_Board = m_Scene->FindObjectOfType<Screen_Quest>(true);
        m_Manager = m_Scene->FindObjectOfType<QuestManager>(true);
        ASSERT_NE(m_Bar, nullptr);
        ASSERT_NE(m_Board, nullptr);
        ASSERT_NE(m_Manager, nullptr);
    }
    void Away(std::chrono::seconds i_Away)
    {
        // The clock moves between pause and resume, so the game first meets the new time when it
        // comes back.
        m_Scene->SendApplicationPause(true);
        m_Now += i_Away;
        m_Scene->SendApplicationPause(false);
    }

    EventButton& Event(RewardType i_Type)
    {
        for (EventButton* b : m_Bar->gameEvent)
            if (b->rewardType == i_Type) return *b;
        // A reference cannot be empty, so an event missing from the bar stops the test here.
        throw std::runtime_error("no such event");
    }
    bool Badge() const { return m_Bar->dailyQuest->videoIcon->ActiveSelf(); }
    static int Counter(Restaurant::QuestType i_Type) { return QuestPanel::Counter(i_Type); }
    static void Feed(Restaurant::QuestType i_Type, int i_Amount) { Restaurant::DataManager::Instance()->UpdateGameQuest(i_Type, i_Amount); }
    // A negative slot turns into a huge index in the cast, so at() throws for it just as for one
    // past the end.
    QuestPanel& Row(int i_Slot) { return *m_Board->questPanel.at(static_cast<std::size_t>(i_Slot)); }

    std::chrono::system_clock::time_point m_Now;
    Restaurant::WorldContent m_World;
    QuestData m_Quests = TestQuests();
    DailyEventsContent m_Timers = TestTimers();
    // These point into the current scene and are not owned; RestartMeta replaces them.
    DailyEvent* m_Bar = nullptr;
    Screen_Quest* m_Board = nullptr;
    QuestManager* m_Manager = nullptr;
};

} // namespace MetaTest
