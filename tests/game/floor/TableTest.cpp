// Food counters: the preparation interval with the food speed bonus, entries and exits,
// the showcase and the flying copy, hand-outs, the tutorial arrow and the timer bubble.
#include "PlayerFloorScene.h"

#include "game/floor/FloorHub.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/WorldLabel.h"

#include <cmath>
#include <vector>

namespace PlayerFloor {
namespace {

// Follows food from a counter to the player's stack, with the tests calling OnEnter and OnExit
// themselves instead of walking the player in. Entering starts a scheduler routine that fills the
// timer and hands over an item whenever the preparation interval is over; leaving ends it. The
// food speed is read when a counter is set up and again on an upgrade event, so SetFoodSpeed has
// to come before AddCounter or be followed by that event. Each test adds its own counter for this
// reason.
class TableTest : public PlayerFloorTest {
  protected:
    void SetUp() override
    {
        PlayerFloorTest::SetUp();
        m_Stack = AddPlayer().orderStack;
    }

    // Frames (counted from the call) on which the stack grew, over i_Frames frames.
    std::vector<int> GrowthFrames(int i_Frames)
    {
        std::vector<int> frames;
        std::size_t count = m_Stack->itemList.size();
        for (int f = 1; f <= i_Frames; ++f) {
            Step();
            // A frame is recorded once per item, so two items arriving in one frame would list
            // that frame twice.
            for (; count < m_Stack->itemList.size(); ++count)
                frames.push_back(f);
        }
        return frames;
    }

    OrderStack* m_Stack = nullptr;
};

// The interval is one second less the upgrade and the character power, and never below zero: 0.2 +
// 0.1 gives 0.7 s, while 0.2 + 1.3 gives 0.
struct SpeedCase {
    const char* Name;
    bool Upgrade;         // the FoodPickUpSpeed level worth 0.2
    float CharacterPower; // added on top
    float Interval;       // seconds; 0 for one item per frame
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SpeedCase; without it, failures would print the struct's raw bytes.
void PrintTo(const SpeedCase& i_Case, std::ostream* o_Out)
{
    *o_Out << i_Case.Name;
}

class TableSpeedTest : public TableTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(TableSpeedTest, HandsOneItemPerPreparationInterval)
{
    const SpeedCase& c = GetParam();
    // The speed is set before the counter exists because its set-up reads the value.
    SetFoodSpeed(c.Upgrade, c.CharacterPower);
    Table& table = AddCounter(ePoolType::Burger);
    Step();
    table.OnEnter();
    if (c.Interval <= 0.0f) {
        // A zero interval must not hand out items without limit within a frame: 120 frames give
        // exactly 120 items.
        const std::vector<int> frames = GrowthFrames(120);
        ASSERT_EQ(frames.size(), 120u) << "one item on every frame the player stays";
        EXPECT_EQ(frames.front(), 1);
        EXPECT_EQ(frames.back(), 120);
        return;
    }
    EXPECT_NEAR(table.OrderReadyTime, c.Interval, 1e-5f);
    // Frame times summed in floats may fall a hair short of the interval: each interval
    // then takes one frame more.
    const int every = static_cast<int>(std::lround(c.Interval / Frame));
    // The window fits three items even if each takes the extra frame, but never a fourth. At 0.7 s
    // an interval is 42 frames, so the window is 129 frames and a fourth item needs at least 168.
    const std::vector<int> frames = GrowthFrames(3 * (every + 1));
    ASSERT_EQ(frames.size(), 3u);
    // Frames are counted from just after OnEnter, so the first item is measured from zero like a
    // full interval.
    int previous = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_GE(frames[i] - previous, every) << "item " << i;
        EXPECT_LE(frames[i] - previous, every + 1) << "item " << i;
        previous = frames[i];
    }
}

// Test names may hold only letters, digits and underscores, hence 0_3 for 0.3.
INSTANTIATE_TEST_SUITE_P(Cases, TableSpeedTest,
                         ::testing::Values(SpeedCase{"NothingBought", false, 0.0f, 1.0f},
                                           SpeedCase{"UpgradeAndPowerMake0_3", true, 0.1f, 0.7f},
                                           SpeedCase{"PowerAlone0_5", false, 0.5f, 0.5f},
                                           SpeedCase{"TotalOfOne", true, 0.8f, 0.0f},
                                           SpeedCase{"TotalAboveOne", true, 1.3f, 0.0f}),
                         [](const ::testing::TestParamInfo<SpeedCase>& i_Info) {
                             return std::string(i_Info.param.Name);
                         });

TEST_F(TableTest, LeavingStopsTheRoutineAndEmptiesTheTimer)
{
    Table& table = AddCounter(ePoolType::Cake);
    // Other routines may already be running, so the count before entering serves as the baseline.
    const std::size_t routines = m_Scene.GetScheduler().RoutineCount();
    table.OnEnter();
    Advance(0.5f);
    // Half of the one-second interval fills half the ring; the tolerance is a little over one
    // frame of 1/60 s.
    EXPECT_NEAR(table.itemUI->imgTimer->RingFill(), 0.5f, 0.02f);
    table.OnExit();
    // Two seconds would bring two items if the routine were still running.
    Advance(2.0f);
    EXPECT_TRUE(m_Stack->itemList.empty());
    EXPECT_EQ(table.itemUI->imgTimer->RingFill(), 0.0f);
    EXPECT_EQ(m_Scene.GetScheduler().RoutineCount(), routines);
}

// Out and in again before the old routine looked: both run, sharing the progress, so
// items come twice as often until the player leaves.
TEST_F(TableTest, LeavingAndEnteringInOneFrameLeavesTwoRoutines)
{
    Table& table = AddCounter(ePoolType::Burger);
    const std::size_t routines = m_Scene.GetScheduler().RoutineCount();
    table.OnEnter();
    Advance(0.5f);
    table.OnExit();
    // No frame runs between leaving and entering, so the first routine never sees the player gone.
    table.OnEnter();
    EXPECT_EQ(m_Scene.GetScheduler().RoutineCount(), routines + 2);
    // Two routines advance one shared progress, so a one-second interval takes half a second; 1.1
    // s has room for two items but not a third.
    Advance(1.1f);
    EXPECT_EQ(m_Stack->itemList.size(), 2u) << "an item every half second";
    table.OnExit();
    // A single exit ends both routines, once they have had frames in which to notice it.
    Step(2);
    EXPECT_EQ(m_Scene.GetScheduler().RoutineCount(), routines);
}

TEST_F(TableTest, ShowcaseIsMadeOnceAndTheFlyingCopyTakenAnew)
{
    Table& table = AddCounter(ePoolType::Sushi);
    Engine::GameObject* showcase = table.showCaseItem;
    Engine::GameObject* copy = table.fakeItem;
    ASSERT_NE(showcase, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(showcase->ActiveSelf());
    EXPECT_EQ(showcase->GetTransform().Parent(), table.itemHolder);
    EXPECT_EQ(showcase->GetTransform().LocalScale(), glm::vec3(3.5f));
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetTransform().Parent(), table.itemHolder);
    EXPECT_EQ(table.itemUI->imgItemIcon->Icon(), "Sushi");

    // AddCounter has already set the counter up once, so this is the repeat: the showcase stays
    // and its scale is not applied a second time.
    table.InitTable(Product{ePoolType::Sushi, "Sushi", "Sushi", nullptr});
    EXPECT_EQ(table.showCaseItem, showcase);
    EXPECT_EQ(showcase->GetTransform().LocalScale(), glm::vec3(3.5f));
    ASSERT_NE(table.fakeItem, nullptr);
    EXPECT_NE(table.fakeItem, copy);
    EXPECT_FALSE(table.fakeItem->ActiveSelf());
    EXPECT_EQ(table.product.table, &table);
    const auto& available = m_Pool->AvailableObjects.Find(ePoolType::Sushi)->List;
    // Were the old copy not returned, each repeated set-up would keep one more item out of the
    // pool.
    EXPECT_NE(std::find(available.begin(), available.end(), copy), available.end()) << "the old copy went back";
}

TEST_F(TableTest, ItemsFlyFromTheCounterAndLandOnTheStack)
{
    Table& table = AddCounter(ePoolType::Donut);
    // Calling PlaceItem directly skips the preparation wait. The item joins the list at once, but
    // its holder stays hidden until the copy has landed, so the food is not seen twice.
    table.PlaceItem(nullptr);
    ASSERT_EQ(m_Stack->itemList.size(), 1u);
    Item& item = *m_Stack->itemList[0];
    EXPECT_TRUE(table.fakeItem->ActiveSelf()) << "the copy flies";
    EXPECT_FALSE(item.holder->ActiveSelf());
    Advance(0.4f);
    EXPECT_FALSE(table.fakeItem->ActiveSelf());
    // The copy returns to the counter's holder, ready for the next flight.
    EXPECT_EQ(table.fakeItem->GetTransform().Parent(), table.itemHolder);
    EXPECT_TRUE(item.holder->ActiveSelf());
    EXPECT_EQ(item.GetTransform().Parent(), m_Stack->stackHolder);
}

TEST_F(TableTest, FoodSpeedIsReadAgainOnEveryUpgrade)
{
    Table& table = AddCounter(ePoolType::Burger);
    EXPECT_EQ(table.foodSpeedUpgrade, 0.0f);
    SetFoodSpeed(true, 0.05f);
    // Changing the preference and power is not noticed by itself; the counter keeps its old value
    // until the event is raised.
    EXPECT_EQ(table.foodSpeedUpgrade, 0.0f);
    FloorEvents::OnUpgrade.Raise(-1);
    // The upgrade's 0.2 and the character's 0.05 add up to 0.25.
    EXPECT_NEAR(table.foodSpeedUpgrade, 0.25f, 1e-6f);
    table.InitTable(table.product);
    FloorEvents::OnUpgrade.Raise(-1);
    EXPECT_EQ(FloorEvents::OnUpgrade.HandlerCount(), 1u) << "a second set-up does not subscribe twice";
    // The event is global and outlives the counter, so the counter must unsubscribe when
    // destroyed. The last Raise would otherwise call into a dead object.
    m_Scene.Destroy(table.GetGameObject());
    Step();
    EXPECT_EQ(FloorEvents::OnUpgrade.HandlerCount(), 0u);
    FloorEvents::OnUpgrade.Raise(-1);
}

TEST_F(TableTest, EnteringAsksForThePacedInterstitial)
{
    Table& table = AddCounter(ePoolType::Burger);
    table.OnEnter();
    // Leaving before the long wait keeps the counter from handing out items for two minutes.
    table.OnExit();
    EXPECT_EQ(m_Units->adTimeCounter, 0) << "not 120 s yet";
    Advance(121.0f);
    table.OnEnter();
    EXPECT_EQ(m_Units->adTimeCounter, 121);
}

TEST_F(TableTest, ArrowFloatsOverTheCounterWhileTheGuideShowsIt)
{
    Table& table = AddCounter(ePoolType::Burger);
    table.EnableGuide();
    ASSERT_NE(table.arrow, nullptr);
    // DisableGuid clears table.arrow, so the pointer is kept here to check that the arrow itself
    // was hidden.
    Engine::GameObject* arrow = table.arrow;
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_EQ(arrow->GetTransform().Parent(), &table.GetTransform());
    EXPECT_EQ(arrow->GetTransform().LocalPosition(), glm::vec3(0.0f, 2.0f, -1.5f));
    table.EnableGuide();
    EXPECT_EQ(table.arrow, arrow) << "one arrow at a time";
    table.DisableGuid();
    EXPECT_EQ(table.arrow, nullptr);
    EXPECT_FALSE(arrow->ActiveSelf());
    // Disabling again with no arrow left must do nothing.
    table.DisableGuid();
}

TEST_F(TableTest, WithoutAPlayerTheItemGoesBackToThePool)
{
    m_Scene.DestroyImmediate(m_Player->GetGameObject());
    Table& table = AddCounter(ePoolType::Fries);
    // Counted after the counter is set up, since its showcase and flying copy are already out of
    // the pool. PlaceItem must then leave the number unchanged.
    const std::size_t out = m_Pool->ActiveObjects.Find(ePoolType::Fries)->List.size();
    table.PlaceItem(nullptr);
    EXPECT_EQ(m_Pool->ActiveObjects.Find(ePoolType::Fries)->List.size(), out);
}

} // namespace
} // namespace PlayerFloor
