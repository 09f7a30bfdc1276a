// The tutorial in a small world: a fresh save through every step, restarts in each state,
// the balance wait, the skip control and an unreadable stored state.
#include "game/GameWorldFixture.h"

#include "game/floor/CustomerSystem.h"
#include "game/floor/FloorGuide.h"
#include "game/floor/OrderStack.h"
#include "game/floor/PlayerManager.h"
#include "game/floor/PlayerReff.h"
#include "game/floor/PopUpManager.h"
#include "game/floor/Table.h"
#include "game/floor/Tracker.h"
#include "game/meta/GuideArrows.h"
#include "game/meta/GuideManager.h"
#include "game/meta/GuideSteps.h"

#include "framework/core/StorageKeys.h"

#include "game/screens/MenuScreens.h"
#include "game/screens/RewardsContent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace GameTest {
namespace {
using Restaurant::Meta::GuideArrow;
using Restaurant::Meta::GuideManager;
using Restaurant::Meta::OrderDeliverGuide;
using Restaurant::Meta::OrderGuide;
using Restaurant::Meta::PlayerArrow;
using Restaurant::Meta::UnlockTableGuide;
using State = FloorGuideState;

// The first patch has four slots: two free tables, then tables at 30 and 40.
WorldContent GuideWorld()
{
    // SmallRestaurant has to supply at least two patches, because the details of patches 0 and 1
    // are overwritten by index below.
    RestaurantContent r = SmallRestaurant("Diner", 0, 2);
    r.patchTemplate.slots = {{-6, 0, 0}, {-2, 0, 0}, {2, 0, 0}, {6, 0, 0}};
    auto table = [](int i_Cost) { return PatchUnitDetail{i_Cost, UnlockType::UnlockSystem, UnlockType::CustomerTable}; };
    r.unitDetail.unitPatchDetail[0].patchUnitDetail = {table(0), table(0), table(30), table(40)};
    r.unitDetail.unitPatchDetail[1].patchUnitDetail = {table(0), table(50), table(50), table(50)};
    WorldContent world;
    world.restaurants.push_back(r);
    return world;
}

// The accessors look their object up on each call and keep no pointer, so a test can go on using
// them after Restart(). They need a started world, so StartGuide comes first.
class GuideTest : public GameWorld {
protected:
    // The state is written before Start so that the guide finds it while the world comes up. With
    // null the key is not touched, which on an empty store gives a fresh save.
    void StartGuide(const char* i_Stored = nullptr)
    {
        if (i_Stored) Engine::Prefs::SetString(BrindleKit::StorageKeys::GuideState, i_Stored);
        m_WithGuide = true;
        Start(GuideWorld(), PoolsContent::Load(PoolsResource).value_or(PoolsContent{}));
    }

    static GuideManager& Guide() { return *GuideManager::Existing(); }
    // A guide without an overlay object counts as not showing one, so this can be asked in every
    // state.
    static bool DragShown() { return Guide().dragScreen && Guide().dragScreen->IsShown(); }
    // The fallback text matches no state name, so a test can tell a key that was never written
    // from one that holds a state.
    static std::string Stored() { return Engine::Prefs::GetString(BrindleKit::StorageKeys::GuideState, "<absent>"); }
    template <class T> bool Has() const { return m_Scene->FindObjectOfType<T>() != nullptr; }
    std::vector<GuideArrow*> Markers() const { return m_Scene->FindObjectsOfType<GuideArrow>(); }
    PlayerArrow* Arrow() const { return m_Scene->FindObjectOfType<PlayerArrow>(); }
    static PlayerReff& Player() { return *PlayerManager::Instance()->playerReff; }
    // Product 0 is the burger the guide asks for first, product 1 the fries. at() throws on a
    // wrong index instead of reading past the list.
    Table& Counter(std::size_t i_Product) { return *UnitAt(0).product.at(i_Product).table; }
    PatchUnit& Slot(std::size_t i_Index) { return *UnitAt(0).unitPatch.at(0)->patchUnit.at(i_Index); }

    // Runs until the condition holds, checked every frame, for at most i_Seconds.
    bool RunUntil(const std::function<bool()>& i_Done, float i_Seconds)
    {
        // At 60 steps a second, a limit of 5 seconds gives at most 300 steps. The check comes
        // before the step, so a condition that already holds costs no time.
        for (int i = 0; i < static_cast<int>(i_Seconds * 60.0f); ++i) {
            if (i_Done()) return true;
            m_Scene->Step(kFrame);
        }
        // The last step may have fulfilled the condition after its check, so it is asked once
        // more.
        return i_Done();
    }

    // Stands at a counter until the plate holds one more of its food.
    void Fetch(Table& i_Counter)
    {
        // Comparing with the size at the start lets this work with a plate that already carries
        // something.
        const std::size_t size = Player().orderStack->itemList.size();
        i_Counter.OnEnter();
        // The result is dropped on purpose of the flow: after 5 seconds without food the player
        // still leaves the counter, and the caller's own expectations show what is missing.
        RunUntil([&] { return Player().orderStack->itemList.size() > size; }, 5.0f);
        i_Counter.OnExit();
    }

    // Serves every open order of the first restaurant, fetching its food first, until
    // the condition holds or the time is up.
    bool ServeUntil(const std::function<bool()>& i_Done, float i_Seconds)
    {
        // Four passes a second, so 120 seconds give 480 passes. Each pass ends with a quarter
        // second of play, and the frames spent in Fetch come on top, so the simulated time can
        // exceed i_Seconds.
        for (int i = 0; i < static_cast<int>(i_Seconds * 4.0f); ++i) {
            if (i_Done()) return true;
            // The seats are collected anew on every pass, since play goes on between passes and
            // their triggers and orders change.
            for (CustomerSystem* seat : UnitAt(0).GetGameObject().GetComponentsInChildren<CustomerSystem>()) {
                // Passes over seats that have no active trigger and seats whose currItem is
                // already set.
                if (!seat->tableTrigger || !seat->tableTrigger->ActiveInHierarchy() || seat->currItem) continue;
                // A negative index means the plate holds none of the wanted food. Only then is the
                // counter visited, so food left over from an earlier fetch is used up first.
                for (Product& product : UnitAt(0).product)
                    if (product.poolType == seat->product.poolType && Player().orderStack->FindItemIndex(product.poolType) < 0)
                        Fetch(*product.table);
                seat->OnEnter();
                seat->OnExit();
            }
            Run(0.25f);
        }
        return i_Done();
    }

    // Presses the overlay with a short drag from the middle of the screen.
    void DragOverlay()
    {
        const glm::vec2 middle(static_cast<float>(Engine::Application::ScreenWidth()) * 0.5f,
                               static_cast<float>(Engine::Application::ScreenHeight()) * 0.5f);
        // The drag goes through the scene's EventSystem instead of calling the overlay, so it also
        // depends on the overlay being what lies under the middle of the screen.
        m_Scene->System<Engine::EventSystem>().Drag(middle, middle + glm::vec2(0.0f, 150.0f));
    }
};

// One continuous run: each block starts from the state the block before it left behind, so the
// blocks cannot be reordered or taken out singly.
TEST_F(GuideTest, FreshSaveWalksThroughEveryStepToTheEnd)
{
    StartGuide();
    EXPECT_FALSE(DragShown()) << "the overlay waits a second";
    // 1.05 seconds is about three frames more than the one-second wait, which leaves room for
    // rounding in the frame times.
    Run(1.05f);
    ASSERT_TRUE(DragShown());
    EXPECT_EQ(Guide().eGuideState_, State::dragScreen);
    EXPECT_EQ(Stored(), "<absent>") << "showing the overlay stores nothing";

    DragOverlay();
    EXPECT_FALSE(DragShown());
    // The drag is the first thing that writes the key; from here on a restart would resume after
    // the overlay.
    EXPECT_EQ(Stored(), "DelayAfterDrag");

    // The first order is for the first product, and starts the pick-up step.
    ASSERT_TRUE(RunUntil([] { return FloorGuide::GuideState() == State::OrderGuideDelay; }, 60.0f));
    // A few frames for the step's objects to appear after the state has changed.
    Run(0.05f);
    ASSERT_TRUE(Has<OrderGuide>());
    int orders = 0;
    // Counts the seats whose order display is active. Exactly one may be open, and it has to ask
    // for a burger, or the pick-up step would point at the wrong counter.
    for (CustomerSystem* seat : UnitAt(0).GetGameObject().GetComponentsInChildren<CustomerSystem>()) {
        if (!seat->itemUI || !seat->itemUI->GetGameObject().ActiveInHierarchy()) continue;
        ++orders;
        EXPECT_EQ(seat->product.poolType, ePoolType::Burger);
    }
    EXPECT_EQ(orders, 1);
    // The marker takes x and z from the counter's trigger point but has its own fixed height of
    // 1.5, so the height of the trigger point must not matter.
    const glm::vec3 counter = Counter(0).triggerPoint->GetTransform().Position();
    ASSERT_EQ(Markers().size(), 1u);
    EXPECT_EQ(Markers()[0]->GetTransform().Position(), glm::vec3(counter.x, 1.5f, counter.z));
    ASSERT_NE(Arrow(), nullptr);
    EXPECT_EQ(Arrow()->target.Get(), &Counter(0).triggerPoint->GetTransform());
    EXPECT_EQ(Arrow()->GetTransform().Parent(), &Player().GetTransform()) << "the arrow rides on the player";
    EXPECT_TRUE(PlayerManager::Instance()->tracker->IsTouring()) << "the camera shows the counter";

    // Fries are not the burger the step waits for.
    Fetch(Counter(1));
    // Gives the guide several frames to react wrongly to the fries before the state is checked.
    Run(0.3f);
    EXPECT_EQ(Guide().eGuideState_, State::OrderGuideDelay);
    Fetch(Counter(0));
    Run(0.15f);
    EXPECT_EQ(Guide().eGuideState_, State::OrderDeliverGuideDelay);
    EXPECT_FALSE(Has<OrderGuide>());
    EXPECT_TRUE(Markers().empty());

    // The delivery step points at the table in slot 0 of the first patch.
    ASSERT_TRUE(Has<OrderDeliverGuide>());
    ASSERT_NE(Arrow(), nullptr);
    // The delivery arrow aims at the first child of the slot, while the unlock step further down
    // aims at the slot itself.
    EXPECT_EQ(Arrow()->target.Get(), Slot(0).GetTransform().GetChild(0));
    // The helper serves whichever seats have an order, not just the watched table, so the generous
    // limit allows for the guests at that table to come.
    ASSERT_TRUE(ServeUntil([this] { return !Has<OrderDeliverGuide>(); }, 120.0f));
    EXPECT_EQ(Stored(), "OrderDeliverGuideCompleted");
    EXPECT_EQ(Arrow(), nullptr);

    // Coins reaching 20 start the unlock step: markers over slots 2 and 3, the arrow on 2.
    SetCoins(0);
    // Starting from 0, the gain lands exactly on 20, the lowest balance that ends the wait.
    PopUpManager::Instance()->CollectCash(20);
    // No frame runs between the gain and this check, so the state has to be stored within
    // CollectCash itself.
    EXPECT_EQ(Stored(), "UnlockTables");
    Run(0.05f);
    ASSERT_TRUE(Has<UnlockTableGuide>());
    ASSERT_EQ(Markers().size(), 2u);
    ASSERT_NE(Arrow(), nullptr);
    EXPECT_EQ(Arrow()->target.Get(), &Slot(2).GetTransform());

    // Enough for both slots that are still for sale, 30 + 40 = 70, so the purchases cannot stall
    // for lack of coins.
    SetCoins(100);
    ASSERT_TRUE(StandUntil(*Slot(2).obj->GetComponent<UnlockManager>(), [this] { return Slot(2).patchUnitDetail.cost <= 0; }));
    // The guide gets 0.6 seconds to notice the purchase; the state is looked at only after that.
    Run(0.6f);
    EXPECT_EQ(Markers().size(), 1u);
    EXPECT_EQ(Arrow()->target.Get(), &Slot(3).GetTransform());
    // One bought slot moves the arrow on but does not end the step; it lasts until slot 3 is paid
    // as well.
    EXPECT_EQ(Guide().eGuideState_, State::UnlockTables);
    ASSERT_TRUE(StandUntil(*Slot(3).obj->GetComponent<UnlockManager>(), [this] { return Slot(3).patchUnitDetail.cost <= 0; }));
    Run(0.6f);
    // Slots 0 and 1 cost nothing, so paying for slot 3 completes the patch.
    EXPECT_EQ(Stored(), "UnlockPatch");
    EXPECT_FALSE(Has<UnlockTableGuide>());
    EXPECT_TRUE(Markers().empty());
    EXPECT_EQ(Arrow(), nullptr);

    // Finished for good: a restart adds nothing.
    Restart();
    // Longer than the one-second wait of the overlay, so an overlay that wrongly came back would
    // be up by now.
    Run(1.5f);
    EXPECT_FALSE(DragShown());
    EXPECT_FALSE(Has<OrderGuide>() || Has<OrderDeliverGuide>() || Has<UnlockTableGuide>());
}

TEST_F(GuideTest, RestartInEachStateResumesIt)
{
    // The stored text goes in; the state after start and the presence of the overlay and of the
    // three step objects are expected out.
    struct Case {
        const char* stored;
        State after;
        bool overlay, pickUp, delivery, unlock;
    };
    // The two states that only start a step move on to their waiting state: OrderGuideStart
    // becomes OrderGuideDelay, OrderDeliverGuide becomes OrderDeliverGuideDelay. The other rows
    // keep their state. The OrderDeliverGuideCompleted row also needs a starting balance below 20,
    // since a higher one would end that wait at once.
    const Case cases[] = {
        {"dragScreen", State::dragScreen, true, false, false, false},
        {"DelayAfterDrag", State::DelayAfterDrag, false, false, false, false},
        {"OrderGuideStart", State::OrderGuideDelay, false, true, false, false},
        {"OrderGuideDelay", State::OrderGuideDelay, false, true, false, false},
        {"OrderDeliverGuide", State::OrderDeliverGuideDelay, false, false, true, false},
        {"OrderDeliverGuideDelay", State::OrderDeliverGuideDelay, false, false, true, false},
        {"OrderDeliverGuideCompleted", State::OrderDeliverGuideCompleted, false, false, false, false},
        {"UnlockTables", State::UnlockTables, false, false, false, true},
        {"UnlockPatch", State::UnlockPatch, false, false, false, false},
        {"none", State::none, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Running a case can store a new state and other progress, so the store is emptied before
        // the next one.
        Engine::Prefs::DeleteAll();
        StartGuide(c.stored);
        Run(1.05f);
        EXPECT_EQ(Guide().eGuideState_, c.after);
        // The floor code reads the state through FloorGuide, so that view has to agree with the
        // manager's own field.
        EXPECT_EQ(FloorGuide::GuideState(), c.after);
        EXPECT_EQ(DragShown(), c.overlay);
        EXPECT_EQ(Has<OrderGuide>(), c.pickUp);
        EXPECT_EQ(Has<OrderDeliverGuide>(), c.delivery);
        EXPECT_EQ(Has<UnlockTableGuide>(), c.unlock);
    }
}

TEST_F(GuideTest, StepsInterruptedByARestartStillFinish)
{
    // Pick-up: killed while it ran, then a burger carried after the restart.
    StartGuide("OrderGuideStart");
    Run(1.05f);
    // Proves that the step was running and had saved its waiting state before the restart, so the
    // restart resumes it instead of starting it.
    ASSERT_EQ(Stored(), "OrderGuideDelay");
    Restart();
    Run(1.05f);
    Fetch(Counter(0));
    Run(0.15f);
    EXPECT_EQ(Guide().eGuideState_, State::OrderDeliverGuideDelay);

    // Delivery: killed while it ran, then the watched table served after the restart.
    Restart();
    // The restart picks up the delivery state that the burger has just brought about; no state is
    // set by hand here.
    Run(1.05f);
    ASSERT_TRUE(Has<OrderDeliverGuide>());
    EXPECT_TRUE(ServeUntil([] { return FloorGuide::GuideState() == State::OrderDeliverGuideCompleted; }, 120.0f));
}

TEST_F(GuideTest, TheBalanceWaitEndsAtTheFirstBalanceOfTwentyOrMore)
{
    struct Case {
        int from, gain;
        bool advances;
    };
    // The sums are 25, 20, 19 and 519. Only 19 stays below the limit; 25 and 519 show that jumping
    // over 20 counts as much as hitting it.
    const Case cases[] = {{15, 10, true}, {0, 20, true}, {0, 19, false}, {19, 500, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " + " << c.gain);
        Engine::Prefs::DeleteAll();
        StartGuide("OrderDeliverGuideCompleted");
        SetCoins(c.from);
        Run(1.05f);
        // Every starting balance is under 20, so the wait must still be on; otherwise the gain
        // below would prove nothing.
        ASSERT_EQ(Guide().eGuideState_, State::OrderDeliverGuideCompleted);
        PopUpManager::Instance()->CollectCash(c.gain);
        EXPECT_EQ(Guide().eGuideState_, c.advances ? State::UnlockTables : State::OrderDeliverGuideCompleted);
    }
    // Restarted with the coins already there: the wait is over at once.
    Engine::Prefs::DeleteAll();
    StartGuide("OrderDeliverGuideCompleted");
    // The coins are set before the first second has run, so the guide meets the full balance when
    // it starts the wait, and no CollectCash is needed.
    SetCoins(35);
    Run(1.05f);
    EXPECT_EQ(Guide().eGuideState_, State::UnlockTables);
}

TEST_F(GuideTest, SkipHidesTheOverlayUntilTheNextStart)
{
    StartGuide();
    Run(1.05f);
    ASSERT_TRUE(DragShown());
    ASSERT_TRUE(m_Scene->System<Engine::EventSystem>().Click(*Guide().dragScreen->btnSkip));
    EXPECT_FALSE(DragShown());
    // Skipping hides the overlay without leaving the state or storing anything, which is why the
    // restart below shows it again.
    EXPECT_EQ(Guide().eGuideState_, State::dragScreen);
    EXPECT_EQ(Stored(), "<absent>");
    Restart();
    Run(1.05f);
    EXPECT_TRUE(DragShown());
}

// The overlay covers the whole screen; a settings panel opened while it shows must draw
// over it and take the presses, or the player cannot reach the panel's controls.
TEST_F(GuideTest, TheSettingsPanelLiesAboveTheDragOverlay)
{
    StartGuide();
    const Restaurant::Screens::RewardsContent rewards;
    Engine::GameObject* menus = Restaurant::Screens::MenuScreens::Build(*m_Scene, rewards);
    ASSERT_NE(menus, nullptr);
    // The overlay must be up before the panel is opened, or the ray below would have nothing to
    // compete with the panel.
    Run(1.05f);
    ASSERT_TRUE(DragShown());
    Engine::Transform* settings = menus->GetTransform().FindDeep("Screen_Settings");
    ASSERT_NE(settings, nullptr);
    settings->GetGameObject().SetActive(true);
    const glm::vec2 middle(static_cast<float>(Engine::Application::ScreenWidth()) * 0.5f,
                           static_cast<float>(Engine::Application::ScreenHeight()) * 0.5f);
    // The middle of the screen is covered by both the overlay and the panel, so the object hit
    // tells which of them takes the press.
    Engine::GameObject* hit = m_Scene->System<Engine::EventSystem>().Raycast(middle);
    ASSERT_NE(hit, nullptr);
    // Any object inside the panel will do; the test does not depend on which control sits in the
    // middle.
    EXPECT_TRUE(hit->GetTransform().IsChildOf(*settings)) << "hit " << hit->Name();
}

TEST_F(GuideTest, PressingTheOverlayAfterTheFirstOrderKeepsTheStepRunning)
{
    StartGuide();
    Run(1.05f);
    ASSERT_TRUE(DragShown());
    // The overlay is left up while the first order arrives, so the guide reaches the pick-up step
    // without the drag.
    ASSERT_TRUE(RunUntil([] { return FloorGuide::GuideState() == State::OrderGuideDelay; }, 60.0f));
    DragOverlay();
    EXPECT_FALSE(DragShown());
    // The late press may only close the overlay. Storing DelayAfterDrag here, as a press in the
    // first state does, would throw the guide back a step.
    EXPECT_EQ(Stored(), "OrderGuideDelay");
    Run(0.05f);
    EXPECT_TRUE(Has<OrderGuide>());
}

TEST_F(GuideTest, UnlockStepWithItsSlotsBoughtShowsNoArrowsAndEndsWithThePatch)
{
    // Slots 2 and 3 bought already; slot 1 still for sale.
    Engine::Prefs::SetInt("DinerPatch0PatchUnit2", 0);
    // The key is made of the restaurant name, the patch and the slot, and holds the cost still to
    // pay; 0 means bought. It has to be set before StartGuide, which loads the slots.
    Engine::Prefs::SetInt("DinerPatch0PatchUnit3", 0);
    StartGuide("UnlockTables");
    // Slot 1 is free in GuideWorld, so it is given a remaining cost of 25. Without it the whole
    // patch would be bought and the step would have nothing to wait for.
    Slot(1).UpdateRemainingCost(25);
    Run(1.05f);
    ASSERT_TRUE(Has<UnlockTableGuide>());
    EXPECT_TRUE(Markers().empty());
    EXPECT_EQ(Arrow(), nullptr);
    // With no slot left to point at, the camera must not go on a tour either.
    EXPECT_FALSE(PlayerManager::Instance()->tracker->IsTouring());
    // Paying off the last open slot completes the patch, and that ends the step although the guide
    // never marked this slot.
    Slot(1).UpdateRemainingCost(0);
    Run(0.6f);
    EXPECT_EQ(Guide().eGuideState_, State::UnlockPatch);
}

TEST_F(GuideTest, AStoredStateThatNamesNoStateReadsAsFinishedAndIsKept)
{
    ::testing::internal::CaptureStderr();
    StartGuide("Banana");
    Run(1.05f);
    // Ends the capture begun before StartGuide, which had to come first because the report is
    // written while the state is read.
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("'Banana'"), std::string::npos) << log;
    EXPECT_EQ(Guide().eGuideState_, State::UnlockPatch);
    EXPECT_FALSE(DragShown());
    EXPECT_FALSE(Has<OrderGuide>() || Has<OrderDeliverGuide>() || Has<UnlockTableGuide>());
    EXPECT_EQ(Stored(), "Banana") << "the save is left as it was";
}

TEST_F(GuideTest, PlayerArrowTurnsFlatTowardsItsTargetAndHidesNearIt)
{
    // A finished guide makes no arrow of its own, so the one created below is the only one in the
    // scene.
    StartGuide("UnlockPatch");
    Engine::GameObject& target = m_Scene->CreateObject("Target");
    Engine::GameObject& holder = m_Scene->CreateObject("Holder");
    PlayerArrow* arrow = Restaurant::Meta::CreatePlayerArrow(*m_Scene, holder.GetTransform(), &target.GetTransform());
    ASSERT_NE(arrow, nullptr);
    arrow->disableDistance = 2.0f;
    // Straight along +X from the holder, which is a yaw of 90 degrees; the height of 3 would tilt
    // the arrow if it were not ignored.
    target.GetTransform().SetPosition({5.0f, 3.0f, 0.0f});
    Run(0.05f);
    EXPECT_NEAR(arrow->GetTransform().EulerAngles().y, 90.0f, 0.01f);
    EXPECT_NEAR(arrow->GetTransform().EulerAngles().x, 0.0f, 0.01f) << "no tilt towards the raised target";
    EXPECT_TRUE(arrow->arrow->ActiveSelf());
    // The distance is now the square root of 2, about 1.41, which is under the disableDistance of
    // 2.
    target.GetTransform().SetPosition({1.0f, 0.0f, 1.0f});
    Run(0.05f);
    // Only the inner arrow object is switched off; the component stays and can go on measuring the
    // distance.
    EXPECT_FALSE(arrow->arrow->ActiveSelf());
}

} // namespace
} // namespace GameTest
