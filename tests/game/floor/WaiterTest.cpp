// Waiters and their roster: hiring, pairing with open orders, the road to the counter and
// back, orders the player served first, and the walking speed from the waiter table.
#include "WaiterFloorScene.h"

#include "game/floor/FloorHub.h"

#include <cmath>

using namespace FloorTest;
using WaiterState = Waiter::WaiterState;

namespace {

// Follows one order through the waiter's states: OrderTaking pairs waiter and seat,
// PreOrderServing means the food is in hand, None means free again. The waits use ASSERT because
// the lines after them read pointers that hold only once that state is reached.
TEST_F(WaiterFloorTest, WaiterTakesTheOrderFetchesTheFoodAndServesItWithoutSound)
{
    CustomerSystem& seat = OnlySeat();
    Hire(1);
    Waiter& waiter = OnlyWaiter();
    ASSERT_TRUE(RunUntil([&] { return waiter.waiterState == WaiterState::OrderTaking; }, 20.0f));
    EXPECT_EQ(waiter.customerSystem, &seat);
    // The pairing is held on both ends, so the waiter's pointer and the seat's pointer are checked
    // separately.
    EXPECT_EQ(seat.waiter, &waiter);
    EXPECT_TRUE(waiter.GetGameObject().ActiveSelf()) << "a paired waiter is active";

    ASSERT_TRUE(RunUntil([&] { return waiter.waiterState == WaiterState::PreOrderServing; }, 20.0f));
    ASSERT_NE(waiter.itemReff, nullptr);
    EXPECT_EQ(waiter.itemReff->poolType, seat.product.poolType) << "the item of the ordered product";
    EXPECT_TRUE(waiter.itemReff->GetTransform().IsChildOf(*waiter.stackHolder));

    // Keep the item's address now: the hand-over clears itemReff, and the comparison with currItem
    // proves that the same object moved to the seat instead of a second one being made.
    Item* carried = waiter.itemReff;
    ASSERT_TRUE(RunUntil([&] { return Served(seat); }, 20.0f));
    EXPECT_EQ(seat.currItem, carried);
    EXPECT_EQ(waiter.itemReff, nullptr);
    EXPECT_EQ(m_Audio.CountPlays(seat.oderPlace), 0) << "a waiter serves without the serving sound";
    EXPECT_EQ(Stat(GameStats::TotalServedFood), 1);

    // Free one second after the hand-over.
    ASSERT_TRUE(RunUntil([&] { return waiter.waiterState == WaiterState::None; }, 1.2f));
    EXPECT_EQ(waiter.customerSystem, nullptr);
    ASSERT_EQ(m_Roster->availableWaiter.size(), 1u);
}

TEST_F(WaiterFloorTest, TwoOrdersAndOneWaiterServeTheSecondWhenTheFirstIsDone)
{
    Hire(1);
    Waiter& waiter = OnlyWaiter();
    // The roster's customerSystem is the waiting list, not the current order. With two open orders
    // and one waiter, one order is paired and leaves the list, so a size of 1 means both seats
    // have ordered.
    ASSERT_TRUE(RunUntil([&] { return m_Roster->customerSystem.size() == 1u; }, 30.0f))
        << "both seats opened an order; one waits";
    CustomerSystem* first = waiter.customerSystem;
    CustomerSystem* second = m_Roster->customerSystem.front();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, second);
    EXPECT_TRUE(m_Roster->availableWaiter.empty());

    ASSERT_TRUE(RunUntil([&] { return Served(*first); }, 30.0f));
    EXPECT_FALSE(Served(*second));
    // Waits for the new pairing instead of the None state, since the waiter may be paired again in
    // the moment it frees itself. The 1.2 s cap covers the one second it stands after serving,
    // with a small margin.
    ASSERT_TRUE(RunUntil([&] { return waiter.customerSystem == second; }, 1.2f))
        << "paired at once when it frees itself";
    EXPECT_TRUE(m_Roster->customerSystem.empty());
    EXPECT_EQ(second->waiter, &waiter);
    ASSERT_TRUE(RunUntil([&] { return Served(*second); }, 30.0f));
}

TEST_F(WaiterFloorTest, PlayerServingAfterTheWaiterTookTheFoodLeavesTheWaiterHoldingItUntilItsNextPickup)
{
    CustomerSystem& seat = OnlySeat();
    AddPlayer();
    Hire(1);
    Waiter& waiter = OnlyWaiter();
    // The player steps in only after the waiter has its item, so two items of the same product
    // exist for one order and the test can tell them apart by address.
    ASSERT_TRUE(RunUntil([&] { return waiter.waiterState == WaiterState::PreOrderServing; }, 30.0f));
    Item* stale = waiter.itemReff;
    ASSERT_NE(stale, nullptr);

    Item& mine = Carry(seat.product.poolType);
    // OnEnter is called directly in place of walking the player into the seat's trigger.
    seat.OnEnter();
    ASSERT_EQ(seat.currItem, &mine) << "the player's item is served";
    EXPECT_TRUE(waiter.isalreadyServed);

    // The waiter's order is already filled, so it has to get free without handing anything over.
    // The flag isalreadyServed lasts for this order alone and must be down again by then, or the
    // next order would count as served too.
    ASSERT_TRUE(RunUntil([&] { return waiter.waiterState == WaiterState::None; }, 20.0f));
    EXPECT_EQ(waiter.itemReff, stale) << "it walked back and freed itself, still holding the food";
    EXPECT_FALSE(waiter.isalreadyServed);
    EXPECT_EQ(seat.currItem, &mine);

    // The next order: at the counter the stale item goes back to the pool.
    ASSERT_TRUE(RunUntil([&] { return waiter.waiterState == WaiterState::PreOrderServing; }, 40.0f));
    EXPECT_NE(waiter.itemReff, stale);
    // Reading the stale item after its return is valid because the pool switches objects off and
    // keeps them instead of destroying them.
    EXPECT_FALSE(stale->GetGameObject().ActiveSelf()) << "returned to the pool";
}

// Guards the link from a seat back to its waiter. If seat a kept pointing at the waiter after its
// first order, the player serving a later order at a would mark the waiter's order at b as already
// served.
TEST_F(WaiterFloorTest, PlayerServingASeatTheWaiterOnceServedLeavesItsCurrentOrderAlone)
{
    AddPlayer();
    m_Spawner->proccessingTime = 1.0e6f; // customers come only when the test sends them
    Hire(1);
    Waiter& waiter = OnlyWaiter();
    CustomerSystem& a = *m_Seats[0];
    CustomerSystem& b = *m_Seats[1];

    // The waiter serves a first order at seat a.
    m_Spawner->CreateCustomer(a);
    ASSERT_TRUE(RunUntil([&] { return Served(a); }, 30.0f));
    // Seat a has to be empty before it can take the second customer sent below, so the test waits
    // for the first one to leave.
    ASSERT_TRUE(RunUntil([&] { return a.customer == nullptr; }, 6.0f)) << "eaten, paid and gone";
    EXPECT_EQ(a.waiter, nullptr) << "the finished order lets go of its waiter";

    // The waiter takes b's new order, slowly; a's opens meanwhile and the player serves it.
    m_Spawner->CreateCustomer(b);
    ASSERT_TRUE(RunUntil([&] { return waiter.customerSystem == &b; }, 30.0f));
    // At 0.2 the waiter is still on its way when a's order opens, which keeps both orders open
    // together. The speed goes up to 4 later so that b's food arrives within the 60 s cap.
    waiter.aiSystem->agent->SetSpeed(0.2f);
    m_Spawner->CreateCustomer(a);
    // The active table trigger is taken as the sign that a's order is open and that the player can
    // serve it.
    ASSERT_TRUE(RunUntil([&] { return a.tableTrigger->ActiveSelf(); }, 30.0f));
    ASSERT_EQ(waiter.customerSystem, &b) << "the waiter is still on b's order";
    Carry(a.product.poolType);
    a.OnEnter();
    ASSERT_TRUE(Served(a));
    EXPECT_FALSE(waiter.isalreadyServed) << "b's order is not given up";
    EXPECT_TRUE(m_Roster->customerSystem.empty()) << "a left the waiting list";

    waiter.aiSystem->agent->SetSpeed(4.0f);
    ASSERT_TRUE(RunUntil([&] { return Served(b); }, 60.0f)) << "the waiter brings b its food";
    // Three servings: the waiter's first at a, the player's at a, and the waiter's at b. Food
    // brought by the player counts in the same statistic.
    EXPECT_EQ(Stat(GameStats::TotalServedFood), 3);
}

// Checks each delay from both sides, just before and just after it ends: 0.9 s and 1.2 s around
// the 1 s look, 0.3 s and 0.4 s around the 0.35 s pickup, 0.9 s and 1.1 s around the 1 s stand.
TEST_F(WaiterFloorTest, WaiterLooksOneSecondTakesTheItemInAThirdOfASecondAndStandsOneSecond)
{
    CustomerSystem& seat = OnlySeat();
    Hire(1);
    Waiter& waiter = OnlyWaiter();

    // At the table: 1 s looking at the order before it walks to the counter.
    ASSERT_TRUE(RunUntil([&] { return waiter.waiterState == WaiterState::PreOrderCollecting; }, 30.0f));
    const glm::vec3 atTable = waiter.GetTransform().Position();
    Advance(0.9f);
    EXPECT_LT(glm::length(waiter.GetTransform().Position() - atTable), 1e-3f) << "still looking";
    Advance(0.3f);
    // 0.9 + 0.3 = 1.2 s have passed, so about 0.2 s of walking has to show as more than 0.05
    // units.
    EXPECT_GT(glm::length(waiter.GetTransform().Position() - atTable), 0.05f) << "on its way to the counter";

    // At the counter: the item is in its hands after 0.35 s.
    ASSERT_TRUE(RunUntil([&] { return waiter.itemReff != nullptr; }, 30.0f));
    Advance(0.3f);
    EXPECT_EQ(waiter.waiterState, WaiterState::PreOrderCollecting) << "the item is still on its way up";
    Advance(0.1f);
    EXPECT_EQ(waiter.waiterState, WaiterState::PreOrderServing);

    // Back at the table: it stands 1 s after the hand-over, then is free.
    ASSERT_TRUE(RunUntil([&] { return Served(seat); }, 30.0f));
    Advance(0.9f);
    EXPECT_NE(waiter.waiterState, WaiterState::None);
    Advance(0.2f);
    EXPECT_EQ(waiter.waiterState, WaiterState::None);
}

TEST_F(WaiterFloorTest, StoredHiresCreateThatManyInactiveWaitersAtTheSpawnPoint)
{
    struct Case {
        int Stored;
        std::size_t Waiters;
    };
    // A negative stored count must behave like none. Three is more than the two waiters SetUp
    // prebakes, so that case also needs the pool to supply beyond its first stock.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{-2, 0}}) {
        SCOPED_TRACE(c.Stored);
        // Hands the waiters of the previous case back to the pool. On the first pass the roster
        // has not been set up yet and the loop has nothing to do.
        for (Waiter* waiter : m_Roster->Hired())
            BrindleKit::PoolManager::Instance()->Queue(ePoolType::Waiter, &waiter->GetGameObject());
        // Each case gets a fresh roster so that earlier hires are not counted. Both the unit and
        // m_Roster are pointed at it, because Hire sets up m_Roster and the next pass empties it.
        WaiterManager& roster = m_Unit->GetGameObject().AddComponent<WaiterManager>();
        roster.waiterSpawnPoint = m_Roster->waiterSpawnPoint;
        m_Unit->waiterManager = m_Roster = &roster;
        Hire(c.Stored);
        ASSERT_EQ(roster.Hired().size(), c.Waiters);
        EXPECT_EQ(roster.availableWaiter.size(), c.Waiters);
        for (Waiter* waiter : roster.Hired()) {
            EXPECT_FALSE(waiter->GetGameObject().ActiveSelf());
            EXPECT_EQ(waiter->GetTransform().Position(), WaiterSpawn);
            EXPECT_EQ(waiter->unit, m_Unit);
        }
    }
}

TEST_F(WaiterFloorTest, HireEventAddsAWaiterOnlyToItsOwnRestaurant)
{
    // Sets the roster up with nobody hired, so a waiter found later can only come from the event.
    Hire(0);
    Engine::GameObject& other = m_Scene.CreateObject("Other");
    FloorEvents::OnWaiterUnlock.Raise(&other);
    EXPECT_TRUE(m_Roster->Hired().empty());
    FloorEvents::OnWaiterUnlock.Raise(&m_Unit->GetGameObject());
    EXPECT_EQ(m_Roster->Hired().size(), 1u);
}

TEST_F(WaiterFloorTest, SpeedIsTheBasePlusTheWaiterTableValueLevelZeroIncluded)
{
    Hire(1);
    Waiter& waiter = OnlyWaiter();
    // Hired waiters start inactive, so this one is switched on by hand and given a frame before
    // its agent's speed is read.
    waiter.GetGameObject().SetActive(true);
    Step();
    const std::string key = std::string("WaiterSpeed") + m_Unit->label;
    struct Case {
        int Level;
        float Speed;
    };
    // Levels outside the table use its nearest end: 7 gives the last bonus, 2.0, and -1 gives the
    // first, 0.5.
    for (const Case c : {Case{0, WaiterBaseSpeed + SpeedLevel0}, Case{1, WaiterBaseSpeed + SpeedLevel1},
                         Case{2, WaiterBaseSpeed + SpeedLevel2}, Case{7, WaiterBaseSpeed + SpeedLevel2},
                         Case{-1, WaiterBaseSpeed + SpeedLevel0}}) {
        SCOPED_TRACE(c.Level);
        // Level 0 is read with no stored key and no upgrade event, which shows the speed a waiter
        // begins with. The other levels are stored first and then announced, because the event
        // makes the waiter read the key again.
        if (c.Level != 0) {
            Engine::Prefs::SetInt(key, c.Level);
            FloorEvents::OnUpgrade.Raise(-1);
        }
        EXPECT_FLOAT_EQ(waiter.aiSystem->agent->Speed(), c.Speed);
    }
}

TEST_F(WaiterFloorTest, WaiterLeftOfTheSeatGoesToTheMirroredTablePoint)
{
    Hire(1);
    Waiter& waiter = OnlyWaiter();
    CustomerSystem& seat = *m_Seats[0];
    // Pairs by hand, without the roster, so that GetTargetPos has a seat to work from.
    waiter.customerSystem = &seat;
    const glm::vec3 local = seat.GetTransform().InverseTransformPoint(seat.tablePoint->Position());
    // With x at 0 the mirrored point would equal the original, and the test could not tell the two
    // sides apart.
    ASSERT_GT(std::abs(local.x), 0.1f) << "the point is off the seat's axis";
    const glm::vec3 seatAt = seat.GetTransform().Position();

    waiter.GetTransform().SetPosition(seatAt + glm::vec3(3.0f, 0.0f, 0.0f));
    const glm::vec3 right = waiter.GetTargetPos();
    EXPECT_NEAR(glm::distance(right, seat.tablePoint->Position()), 0.0f, 1e-4f);

    waiter.GetTransform().SetPosition(seatAt - glm::vec3(3.0f, 0.0f, 0.0f));
    const glm::vec3 left = waiter.GetTargetPos();
    // The mirror flips x in the seat's local space and then goes back to world space, so it
    // follows the seat's own axis wherever the seat stands.
    const glm::vec3 mirrored = seat.GetTransform().TransformPoint(glm::vec3(-local.x, local.y, local.z));
    EXPECT_NEAR(glm::distance(left, mirrored), 0.0f, 1e-4f);
}

} // namespace
