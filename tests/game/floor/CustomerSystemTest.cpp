// The road of one order on a small restaurant, and the seat's rules around it: what the
// order costs, which pile it leaves, the waiter magnet, the tutorial's reads, the bag.
#include "CustomerFloorScene.h"

#include "game/floor/Briefcase.h"

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"

#include <climits>
#include <cmath>

using namespace FloorTest;

namespace {

// Follows one order from the request for a customer to the collected bills, then tests the seat's
// rules one by one. OrderRoadTest lets the spawner and the clock do the work: its helpers build on
// each other, from starting the level through customer, order and serving to the pile, and a test
// enters the chain at the stage it needs. SeatTest silences the spawner, seats a customer of a
// chosen type itself and delivers the food as a waiter would. Both rely on real walking and
// waiting times, so the limits and margins below are part of the checks. Tests with several cases
// share one scene and have to clear up after each case.
bool Near(const glm::vec3& i_A, const glm::vec3& i_B, float i_Tolerance)
{
    return glm::length(i_A - i_B) <= i_Tolerance;
}

// Uses a single active seat, so there is one request, one customer and one pile to follow.
// StartLevel must come first, since the other helpers wait for what it sets going.
class OrderRoadTest : public CustomerFloorTest {
protected:
    void SetUp() override
    {
        CustomerFloorTest::SetUp();
        // The player and the seat choice are in place before the first step. The level starts on
        // that step, and a second active seat would ask for a customer of its own.
        AddPlayer();
        m_Seat = &OnlySeat();
    }

    // The first frame starts the level; the seat asks for its customer then.
    void StartLevel()
    {
        Step();
        // Read right after the first step, because the spawner's processing time is measured from
        // the request made in it.
        m_RequestTime = Now();
    }
    Customer& WaitForCustomer()
    {
        // The extra second is slack for the frame grid. The exact delay is checked by the
        // appearance test and not here.
        EXPECT_TRUE(RunUntil([&] { return m_Seat->customer != nullptr; }, ProcessingTime + 1.0f));
        return *m_Seat->customer;
    }
    // The order bubble doubles as the sign that an order is open: it shows on arrival and is
    // hidden again once the food is served.
    bool OrderOpen() const { return m_Seat->itemUI->GetGameObject().ActiveSelf(); }
    void WaitForOrder()
    {
        WaitForCustomer();
        // 20 s is a generous limit for the walk from the entrance to the seat. ASSERT can only be
        // used in a function returning void, which is why this helper returns nothing.
        ASSERT_TRUE(RunUntil([&] { return OrderOpen(); }, 20.0f)) << "the customer never reached the seat";
        m_OrderTime = Now();
    }
    void WaitForServing()
    {
        WaitForOrder();
        // Serving opens 1 s after the order, so 2 s leaves ample room.
        ASSERT_TRUE(RunUntil([&] { return m_Seat->tableTrigger->ActiveSelf(); }, 2.0f));
    }
    ePoolType Ordered() const { return m_Seat->product.poolType; }
    // Works because the restaurant sells exactly two products: whichever is ordered, the other one
    // is the wrong food.
    ePoolType NotOrdered() const { return Ordered() == ePoolType::Burger ? ePoolType::Cake : ePoolType::Burger; }
    void WalkPlayerTo(const glm::vec3& i_Point)
    {
        // Places the player directly and keeps it at floor height whatever the height of the
        // target. The frames that follow give the physics time to notice volumes entered or left.
        m_Player->GetTransform().SetPosition(glm::vec3(i_Point.x, 0.0f, i_Point.z));
        Step(3);
    }
    // Serves the ordered food from the top of [ordered, other, ordered].
    Item& Serve()
    {
        // Serving must be open before the player arrives, so that the visit is what hands over the
        // food. The returned item is the uppermost one, which lets callers tell it from the lower
        // item of the same kind.
        WaitForServing();
        Carry(Ordered());
        Carry(NotOrdered());
        Item& top = Carry(Ordered());
        WalkPlayerTo(m_Seat->tableTrigger->GetTransform().Position());
        // Taken after the three frames of the walk, so the hand-over itself may lie slightly
        // earlier. Checks against this time need a tolerance.
        m_ServeTime = Now();
        return top;
    }
    CashParticle& WaitForPile()
    {
        Serve();
        // The player leaves before the customer has finished eating. Standing at the seat, it
        // would start collecting bills as soon as they appear.
        WalkPlayerTo(PlayerHome);
        // Eating takes 5 s from the serving, and the half second on top is slack.
        EXPECT_TRUE(RunUntil([&] { return !Piles(ePoolType::CashParticle).empty(); }, 5.0f + 0.5f));
        return *Piles(ePoolType::CashParticle).front();
    }

    CustomerSystem* m_Seat = nullptr;
    double m_RequestTime = 0;
    double m_OrderTime = 0;
    double m_ServeTime = 0;
};

TEST_F(OrderRoadTest, CustomerAppearsAtTheEntranceOneProcessingTimeAfterTheRequest)
{
    StartLevel();
    EXPECT_EQ(m_Seat->unit, m_Unit);
    // Stops 0.05 s, or three frames, before the time is up. A customer appearing early would be
    // caught here.
    Advance(ProcessingTime - 0.05f);
    EXPECT_EQ(m_Seat->customer, nullptr);

    Customer& customer = WaitForCustomer();
    // The spawn can only fall on a frame, so it may be late by up to one frame of 1/60 s.
    EXPECT_NEAR(Now() - m_RequestTime, ProcessingTime, Frame + 1e-4);
    // The customer may already have taken its first steps in the frame it is noticed, hence the
    // 0.2 units.
    EXPECT_TRUE(Near(customer.GetTransform().Position(), Entrance, 0.2f));
    EXPECT_EQ(customer.customerSystem, m_Seat);
    EXPECT_EQ(customer.customerStatus, CustomerStatus::BeforeOrder);
    EXPECT_EQ(customer.customerType, CustomerType::Normal);
    EXPECT_TRUE(customer.customerUI->ActiveSelf());
    EXPECT_FALSE(m_Seat->vipCard->ActiveSelf());
}

TEST_F(OrderRoadTest, OrderOpensOnArrivalAndServingOpensOneSecondLater)
{
    StartLevel();
    WaitForOrder();
    Customer& customer = *m_Seat->customer;
    EXPECT_TRUE(Near(customer.GetTransform().Position(), m_Seat->seatPoint->Position(), 0.25f));
    // The save was empty, so a count of 1 shows that the arrival was counted once and not repeated
    // in later frames.
    EXPECT_EQ(Engine::Prefs::GetInt(BrindleKit::StorageKeys::TotalOrderRequest), 1);
    EXPECT_TRUE(Ordered() == ePoolType::Burger || Ordered() == ePoolType::Cake);
    // The bubble has to show the product that was drawn. A stale icon would send the player for
    // the wrong food.
    EXPECT_EQ(m_Seat->itemUI->imgItemIcon->Icon(), m_Seat->product.icon);
    // The customer's own display goes off when the order bubble opens, so the two are not seen
    // together.
    EXPECT_FALSE(customer.customerUI->ActiveSelf());
    EXPECT_FALSE(m_Seat->tableTrigger->ActiveSelf());

    // Two checks bracket the 1 s delay: at 0.9 s serving is still closed, and at 1.05 s it is
    // open.
    Advance(1.0f - 0.1f); // served 1 s after the order opens
    EXPECT_FALSE(m_Seat->tableTrigger->ActiveSelf()) << "serving opened before the customer settled";
    Advance(0.15f);
    EXPECT_TRUE(m_Seat->tableTrigger->ActiveSelf());
    // Seated: the 1 s move and turn into the chair are over.
    EXPECT_TRUE(Near(customer.GetTransform().Position(), m_Seat->seatPoint->Position(), 1e-3f));
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared: 1 means equal orientation, whichever sign comes out.
    EXPECT_NEAR(std::abs(glm::dot(customer.GetTransform().Rotation(), m_Seat->seatPoint->Rotation())), 1.0f, 1e-4f);
    EXPECT_EQ(customer.aiSystem->animator->CurrentStateName(), "Sit");
}

TEST_F(OrderRoadTest, ServingTakesTheTopmostMatchingItemOffTheStack)
{
    StartLevel();
    Item& top = Serve();
    OrderStack& stack = *m_Player->orderStack;
    // Compares addresses, because the lower item has the same kind and a check of the kind could
    // not tell them apart.
    ASSERT_EQ(m_Seat->currItem, &top);
    // The stack was [ordered, other, ordered]. Taking the last entry leaves [ordered, other],
    // whereas taking the first would leave [other, ordered].
    ASSERT_EQ(stack.itemList.size(), 2u);
    EXPECT_EQ(stack.itemList[0]->poolType, Ordered()) << "the lower item of the ordered kind stays";
    EXPECT_EQ(stack.itemList[1]->poolType, NotOrdered());
    EXPECT_EQ(top.GetTransform().Parent(), m_Seat->itemHolder);
    // Serving closes as soon as food is on its way, so staying in the volume cannot hand over the
    // second matching item.
    EXPECT_FALSE(m_Seat->tableTrigger->ActiveSelf());
    EXPECT_FALSE(OrderOpen());
    EXPECT_EQ(Stat(GameStats::TotalServedFood), 1);
    EXPECT_EQ(Quest(QuestType::ServeFood), 1);
    // Stat returns -1 for a missing entry, so 0 shows that the VIP statistic exists and was left
    // alone by a normal customer.
    EXPECT_EQ(Stat(GameStats::TotalServedFoodVIP), 0);
    EXPECT_EQ(m_Audio.CountPlays("OrderPlace"), 1);

    // The item is parented to the holder at once but takes about half a second to land there, so
    // its local position is checked only now.
    Advance(0.55f);
    EXPECT_TRUE(Near(top.GetTransform().LocalPosition(), glm::vec3(0.0f), 1e-3f)) << "the food jumps onto the holder";
    EXPECT_EQ(m_Seat->customer->aiSystem->animator->CurrentStateName(), "Eat");
}

TEST_F(OrderRoadTest, EnteringWithoutTheOrderedFoodChangesNothing)
{
    StartLevel();
    WaitForServing();
    Carry(NotOrdered());
    WalkPlayerTo(m_Seat->tableTrigger->GetTransform().Position());
    // The visit is registered although nothing could be handed over. The order stays open, and the
    // wrong item stays on the stack.
    EXPECT_TRUE(m_Seat->isEnter);
    EXPECT_EQ(m_Seat->currItem, nullptr);
    EXPECT_EQ(m_Player->orderStack->itemList.size(), 1u);
    EXPECT_TRUE(m_Seat->tableTrigger->ActiveSelf());

    WalkPlayerTo(PlayerHome);
    EXPECT_FALSE(m_Seat->isEnter);
    // The right food is picked up away from the seat, so it is the second entry that serves it.
    // The stack is now [other, ordered].
    Carry(Ordered());
    WalkPlayerTo(m_Seat->tableTrigger->GetTransform().Position());
    EXPECT_NE(m_Seat->currItem, nullptr) << "coming back with the food serves it";
}

TEST_F(OrderRoadTest, AfterFiveSecondsOfEatingThePileAppearsAboveTheSeatWorthThePrice)
{
    StartLevel();
    Item& food = Serve();
    // Kept as a reference because the seat forgets its customer when the meal ends, while the
    // checks below still need it.
    Customer& customer = *m_Seat->customer;
    // The customer eats for 5 s.
    Advance(4.9f);
    EXPECT_TRUE(Piles(ePoolType::CashParticle).empty());
    // Despite its name, this status lasts through ordering and eating. It changes when the
    // customer finishes.
    EXPECT_EQ(customer.customerStatus, CustomerStatus::BeforeOrder);

    // Together with the 4.9 s above, this confines the appearance to between 4.9 and 5.1 s. The
    // next line narrows it to two frames around 5 s.
    ASSERT_TRUE(RunUntil([&] { return !Piles(ePoolType::CashParticle).empty(); }, 0.2f));
    EXPECT_NEAR(Now() - m_ServeTime, 5.0, 2 * Frame);
    CashParticle& pile = *Piles(ePoolType::CashParticle).front();
    EXPECT_EQ(pile.reward, ItemCost);
    // The pile hangs under the seat, so the local position checked next is its offset from the
    // seat itself.
    EXPECT_EQ(pile.GetTransform().Parent(), &m_Seat->GetTransform());
    EXPECT_TRUE(Near(pile.GetTransform().LocalPosition(), glm::vec3(0.0f, 2.0f, 0.0f), 1e-4f))
        << "2 units above the seat";
    EXPECT_FALSE(food.GetGameObject().ActiveSelf()) << "the food went back to the pool";
    EXPECT_EQ(customer.customerStatus, CustomerStatus::AfterFinish);
    EXPECT_EQ(m_Seat->customer, nullptr);
    // The seat asks for its next customer while the last one is still walking out, so one does not
    // wait for the other.
    EXPECT_EQ(m_Spawner->customerSystem, std::vector<CustomerSystem*>{m_Seat}) << "the seat queues again at once";

    EXPECT_TRUE(RunUntil([&] { return !customer.GetGameObject().ActiveSelf(); }, 20.0f))
        << "the customer walks out and returns to the pool";
    // The link to the seat is cleared on the way back, so a reused customer does not start out
    // tied to an old seat.
    EXPECT_EQ(customer.customerSystem, nullptr);
}

TEST_F(OrderRoadTest, BillsWaitOnTheFloorAndEachCreditsAFifthWhenThePlayerComesNear)
{
    StartLevel();
    CashParticle& pile = WaitForPile();
    // The bills are thrown up first and need time to fall. Counting and measuring them earlier
    // would catch some in the air.
    Advance(2.5f);
    Engine::ParticleSystem& bills = *pile.System();
    ASSERT_EQ(bills.ParticleCount(), 5u);
    for (const Engine::Particle& bill : bills.Particles()) EXPECT_LT(bill.Position.y, 0.2f) << "bills rest on the floor";
    // The pile alone credits nothing. The balance changes only when bills are picked up.
    EXPECT_EQ(Coins(), 0);

    // The player walks over each bill in turn.
    for (int tries = 0; tries < 40 && pile.GetGameObject().ActiveSelf() && bills.ParticleCount() > 0; ++tries) {
        // The list shrinks as bills are collected, so the front entry is the next one still lying
        // there. The limit of 40 tries ends the loop if a bill cannot be collected.
        WalkPlayerTo(bills.Particles().front().Position);
        Step(10);
    }
    Step(2);
    // Five bills of 15 / 5 = 3 coins each add up to the whole price.
    EXPECT_EQ(Coins(), ItemCost);
    EXPECT_EQ(Stat(GameStats::TotalEarnedMoney), ItemCost);
    EXPECT_EQ(Quest(QuestType::EarnMoney), ItemCost);
    EXPECT_EQ(m_Player->playerUI->collectedAmount, ItemCost);
    // One sound per bill, and so five for the pile: the credit comes bill by bill and not in one
    // sum.
    EXPECT_EQ(m_Audio.CountPlays("CashCollect"), 5);
    EXPECT_FALSE(pile.GetGameObject().ActiveSelf()) << "the empty pile went back to its pool";
}

// --- the seat's rules --------------------------------------------------------------------

class SeatTest : public CustomerFloorTest {
protected:
    // The long processing time is set before the first step, so the requests made when the level
    // starts are not answered within a test. The seat is then free for customers made by Seat.
    void SetUp() override
    {
        CustomerFloorTest::SetUp();
        // The spawner stays quiet: these tests hand customers to the seat themselves.
        m_Spawner->proccessingTime = 1.0e6f;
        // Both seats stay active here, unlike in OrderRoadTest, but these tests use only the first
        // one.
        m_Seat = m_Seats[0];
        Step();
    }
    // A customer of that kind walks in; returns once its order is open.
    Customer& Seat(CustomerType i_Type)
    {
        // Draws from the two ends of the scale, 0 for a VIP and 99 for a normal customer, leave no
        // doubt about the type.
        m_Spawner->vipDraw = [i_Type] { return i_Type == CustomerType::Vip ? 0 : 99; };
        // Calls the spawner directly and so skips the processing time. The seat has its customer
        // as soon as the call returns, but the order opens only after the walk.
        m_Spawner->CreateCustomer(*m_Seat);
        Customer& customer = *m_Seat->customer;
        EXPECT_TRUE(RunUntil([&] { return m_Seat->itemUI->GetGameObject().ActiveSelf(); }, 20.0f));
        return customer;
    }
    Item& Food(ePoolType i_Kind)
    {
        return *BrindleKit::PoolManager::Instance()->Dequeue(i_Kind)->GetComponent<Item>();
    }
    // Hands the food over as a waiter would and lets the customer eat.
    void ServeAndFinish()
    {
        // The second argument marks a waiter's delivery, which needs neither a player nor an open
        // serving volume. The test can therefore serve as soon as the order is open.
        m_Seat->OrderPlaced(Food(m_Seat->product.poolType), true);
        // The extra 0.05 s is three frames, enough for the end of the meal to be handled before
        // the caller looks at the result.
        Advance(5.0f + 0.05f); // eating lasts 5 s
    }

    CustomerSystem* m_Seat = nullptr;
};

TEST_F(SeatTest, PriceAddsTheExtraMoneyTruncatedTowardZero)
{
    struct Case {
        int itemCost;
        int extraMoneyLevel; // level 1: 2.9, level 2: 5
        float power;
        int price;
    };
    // Only the extra is cut, not the sum: 2.9 becomes 2 and gives 14, and 2.9 + 0.2 = 3.1 becomes
    // 3 and gives 15. An extra of -0.5 becomes 0 and leaves 12, where cutting 11.5 would give 11.
    // INT_MAX plus 5 stays at INT_MAX and does not wrap round to a negative price.
    const Case cases[] = {
        {12, 1, 0.0f, 14}, {12, 0, 0.9f, 12}, {12, 1, 0.2f, 15}, {12, 0, -0.5f, 12}, {INT_MAX, 2, 0.0f, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.itemCost << " + level " << c.extraMoneyLevel << " + power " << c.power);
        m_Unit->unitDetail.itemCost = c.itemCost;
        SetUpgradeLevel(UpgradesType::ExtraMoney, c.extraMoneyLevel);
        // The character's power is added to the stored upgrade before the cut. Other upgrade types
        // get 0, so they cannot influence the result.
        FloorHub::Of(m_Scene).SetCharacterPowerSource(
            [&c](UpgradesType i_Type) { return i_Type == UpgradesType::ExtraMoney ? c.power : 0.0f; });
        // Raised after both inputs have changed, so whatever listens for upgrades has the new
        // values before the price is read.
        FloorEvents::OnUpgrade.Raise(-1);
        EXPECT_EQ(m_Seat->Price(), c.price);
    }
}

TEST_F(SeatTest, PileIsGoldForAVipOrDuringTheRushAndWorthTheCustomersPrice)
{
    struct Case {
        CustomerType type;
        bool rushHour;
        ePoolType kind;
        int reward;
    };
    // The two outcomes are independent: the rush changes the kind of pile but not its worth. A
    // normal customer in the rush leaves a gold pile of 15, not 40.
    const Case cases[] = {
        {CustomerType::Normal, false, ePoolType::CashParticle, ItemCost},
        {CustomerType::Vip, false, ePoolType::GoldParticle, VipItemCost},
        {CustomerType::Normal, true, ePoolType::GoldParticle, ItemCost},
        {CustomerType::Vip, true, ePoolType::GoldParticle, VipItemCost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << ToString(c.type) << (c.rushHour ? " in the rush" : ""));
        m_Spawner->isRushHour = c.rushHour;
        // A draw of 99 keeps the VIP from dropping a briefcase, which would only get in the way
        // here.
        m_Seat->briefcaseDraw = [] { return 99; };
        Seat(c.type);
        ServeAndFinish();
        const std::vector<CashParticle*> piles = Piles(c.kind);
        ASSERT_EQ(piles.size(), 1u);
        EXPECT_EQ(piles[0]->reward, c.reward);
        const ePoolType other = c.kind == ePoolType::GoldParticle ? ePoolType::CashParticle : ePoolType::GoldParticle;
        EXPECT_TRUE(Piles(other).empty());
        // Returned by hand because no player collects it. Left at the seat, it would take in the
        // next payment, and the reward would be a sum.
        BrindleKit::PoolManager::Instance()->Queue(c.kind, &piles[0]->GetGameObject());
    }
}

TEST_F(SeatTest, PileAppearsAboveTheSeatWhereverTheSeatStandsAtItsTable)
{
    for (const glm::vec3 offset : {glm::vec3(-1.2f, 0.0f, 0.0f), glm::vec3(0.8f, 0.0f, -1.5f)}) {
        SCOPED_TRACE(testing::Message() << "seat at " << offset.x << ", " << offset.z);
        // Moved before the customer is called, so the walk, the meal and the payment all use the
        // new place.
        m_Seat->GetTransform().SetLocalPosition(offset);
        Seat(CustomerType::Normal);
        ServeAndFinish();
        const std::vector<CashParticle*> piles = Piles(ePoolType::CashParticle);
        ASSERT_EQ(piles.size(), 1u);
        const glm::vec3 seat = m_Seat->GetTransform().Position();
        // Compared in world space, and with the seat away from its template position, so a pile
        // placed relative to the table would fail.
        EXPECT_TRUE(Near(piles[0]->GetTransform().Position(), seat + glm::vec3(0.0f, 2.0f, 0.0f), 1e-4f))
            << "pile at " << piles[0]->GetTransform().Position().x << ", " << piles[0]->GetTransform().Position().z;
        BrindleKit::PoolManager::Instance()->Queue(ePoolType::CashParticle, &piles[0]->GetGameObject());
    }
}

TEST_F(SeatTest, PaymentsAtASeatJoinThePileLyingThereAndCollectingPaysTheirSum)
{
    AddPlayer();
    struct Case {
        const char* Name;
        std::vector<int> Prices;
        std::size_t Bills;
        int Paid; // each payment pays its price rounded down to a multiple of 5
    };
    // A payment adds five bills, up to 25 in the pile: eight payments would make 40 but show 25,
    // and still pay all 120. The 12 in the second case splits into five bills of 2, so 15 + 15 +
    // 10 = 40 is paid although the prices sum to 42.
    const Case cases[] = {
        {"one payment", {15}, 5, 15},
        {"three payments", {15, 15, 12}, 15, 40},
        {"more payments than the pile shows bills", {15, 15, 15, 15, 15, 15, 15, 15}, 25, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Coins carry over from case to case, so the balance starts at 0 to be comparable with the
        // expected amount.
        BrindleKit::StorageManager::Instance()->SetCoinsAmount(0);
        // The player stays at its home meanwhile. Nothing is collected between payments, and the
        // pile can grow.
        for (const int price : c.Prices) {
            m_Unit->unitDetail.itemCost = price;
            Seat(CustomerType::Normal);
            ServeAndFinish();
        }
        const std::vector<CashParticle*> piles = Piles(ePoolType::CashParticle);
        ASSERT_EQ(piles.size(), 1u) << "one pile per seat";
        CashParticle& pile = *piles[0];
        int sum = 0;
        for (const int price : c.Prices) sum += price;
        // The reward keeps the full prices, 42 in the second case. The rounding shows only in what
        // the bills pay out.
        EXPECT_EQ(pile.reward, sum);
        Advance(2.5f); // the bills land
        EXPECT_EQ(pile.System()->ParticleCount(), c.Bills);

        // The player walks over each bill in turn.
        for (int tries = 0; tries < 200 && pile.GetGameObject().ActiveSelf(); ++tries) {
            // With no bill left there is nowhere to walk, and the pile needs further frames to
            // notice that it is empty and go back.
            if (pile.System()->ParticleCount() == 0) {
                Step();
                continue;
            }
            // Copied, because the particle list changes while the scene steps.
            const glm::vec3 bill = pile.System()->Particles().front().Position;
            m_Player->GetTransform().SetPosition(glm::vec3(bill.x, 0.0f, bill.z));
            Step(10);
        }
        EXPECT_FALSE(pile.GetGameObject().ActiveSelf()) << "the emptied pile went back to its pool";
        EXPECT_EQ(Coins(), c.Paid);
        // Sent home before the next case, whose bills would otherwise be picked up while its
        // payments are still coming in.
        m_Player->GetTransform().SetPosition(PlayerHome);
        Step();
    }
}

TEST_F(SeatTest, APileMadeWhenThePoolRanDryLaysAllItsBillsAtTheSeat)
{
    // Every pile the pool holds is out: the payment's pile is made on the spot.
    auto* pool = BrindleKit::PoolManager::Instance();
    std::vector<Engine::GameObject*> out;
    // Empties the pool whatever its initial quantity. The piles taken out are not activated, so
    // the search below finds only the one made for the payment.
    while (!pool->AvailableObjects.Find(ePoolType::CashParticle)->List.empty())
        out.push_back(pool->DequeueObject(ePoolType::CashParticle));
    Seat(CustomerType::Normal);
    ServeAndFinish();
    const std::vector<CashParticle*> piles = Piles(ePoolType::CashParticle);
    ASSERT_EQ(piles.size(), 1u);
    Advance(2.5f); // the bills land
    const glm::vec3 seat = m_Seat->GetTransform().Position();
    ASSERT_EQ(piles[0]->System()->ParticleCount(), 5u) << "one payment, one pile's worth of bills";
    // Measured on the floor plane only. A bill left behind at the place where a new pile object
    // was made would lie far outside the 3 units.
    for (const Engine::Particle& bill : piles[0]->System()->Particles())
        EXPECT_LT(glm::length(glm::vec2(bill.Position.x - seat.x, bill.Position.z - seat.z)), 3.0f)
            << "a bill at " << bill.Position.x << ", " << bill.Position.z << ": none where the pool keeps its piles";
    // The borrowed piles go back, so the pool is as full as before.
    for (Engine::GameObject* pile : out) pool->Queue(ePoolType::CashParticle, pile);
}

TEST_F(SeatTest, WaiterMagnetPaysStraightIntoTheBalanceWithNoPileAndNoStatistics)
{
    UpgradeDetail magnet;
    magnet.upgradeLevel = {UpgradeLevel{0, 0.0f, ""}, UpgradeLevel{0, 1.0f, ""}};
    // The magnet is the second entry of the waiter upgrades. The empty detail in front only fills
    // the first place.
    m_Unit->waiterUpgradesData.upgrades.upgradeDetails = {UpgradeDetail{}, magnet};
    struct Case {
        int level;
        bool direct;
    };
    // Level 7 lies beyond the two levels in the table and still pays directly, so a stored level
    // that is too high does not switch the magnet off.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{7, true}}) {
        SCOPED_TRACE(testing::Message() << "waiter magnet level " << c.level);
        // The key ends in Test, the label that Build gives this restaurant.
        Engine::Prefs::SetInt("WaiterMagnetTest", c.level);
        // Direct payments stay in the balance from one case to the next, so the difference is
        // checked and not the total.
        const int before = Coins();
        m_Seat->briefcaseDraw = [] { return 99; };
        Seat(CustomerType::Vip);
        ServeAndFinish();
        EXPECT_EQ(Coins() - before, c.direct ? VipItemCost : 0);
        EXPECT_EQ(Piles(ePoolType::GoldParticle).size(), c.direct ? 0u : 1u);
        // Holds for direct payment too: the balance rises by 40, but the earnings statistic stays
        // at 0.
        EXPECT_EQ(Stat(GameStats::TotalEarnedMoney), 0);
        for (CashParticle* pile : Piles(ePoolType::GoldParticle))
            BrindleKit::PoolManager::Instance()->Queue(ePoolType::GoldParticle, &pile->GetGameObject());
    }
}

TEST_F(SeatTest, VipServedCountsTheVipStatisticToo)
{
    m_Seat->briefcaseDraw = [] { return 99; };
    Seat(CustomerType::Vip);
    EXPECT_TRUE(m_Seat->vipCard->ActiveSelf());
    // The waiter flag is what keeps the serving sound out. The same delivery by a player plays it
    // once.
    m_Seat->OrderPlaced(Food(m_Seat->product.poolType), true);
    EXPECT_EQ(Stat(GameStats::TotalServedFoodVIP), 1);
    // A VIP counts in both statistics, so the VIP number is a part of the total and not a separate
    // sum.
    EXPECT_EQ(Stat(GameStats::TotalServedFood), 1);
    EXPECT_FALSE(m_Seat->vipCard->ActiveSelf());
    EXPECT_EQ(m_Audio.CountPlays("OrderPlace"), 0) << "a waiter's delivery makes no serving sound";
}

TEST_F(SeatTest, VipDropsABriefcaseWhenTheDrawIsBelowTwenty)
{
    struct Case {
        CustomerType type;
        int draw;
        std::size_t bags;
    };
    // 19 and 20 sit on either side of the limit: 19 drops a bag, 20 does not. The last case shows
    // that even the lowest draw gives a normal customer none.
    for (const Case c : {Case{CustomerType::Vip, 19, 1}, Case{CustomerType::Vip, 20, 0}, Case{CustomerType::Normal, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << ToString(c.type) << " drawing " << c.draw);
        // A bag from the case before would still be found and counted, so leftovers are destroyed
        // at once and not at the end of a frame.
        for (Briefcase* bag : m_Scene.FindObjectsOfType<Briefcase>()) m_Scene.DestroyImmediate(bag->GetGameObject());
        m_Seat->briefcaseDraw = [&c] { return c.draw; };
        Customer& customer = Seat(c.type);
        m_Seat->OrderPlaced(Food(m_Seat->product.poolType), true);
        const std::vector<Briefcase*> bags = m_Scene.FindObjectsOfType<Briefcase>();
        ASSERT_EQ(bags.size(), c.bags);
        if (!bags.empty()) {
            // The bag appears where the customer is at the moment of delivery, so the position is
            // compared before time moves on.
            EXPECT_TRUE(Near(bags[0]->GetTransform().Position(), customer.GetTransform().Position(), 1e-4f));
        }
        // Lets the customer finish and leave the seat free, since the next case seats another one
        // there.
        Advance(5.0f + 0.05f); // eating lasts 5 s
    }
}

TEST_F(SeatTest, TutorialWaitingForTheFirstOrderAlwaysGetsTheFirstProduct)
{
    // Shares its kind with the second product but not its name, so the checks below compare names.
    m_Unit->product.push_back(Product{ePoolType::Cake, "Third", "Cake", nullptr});
    Seat(CustomerType::Normal);
    // A fresh save has no stored state: its first order starts the pick-up step.
    Engine::Prefs::DeleteKey(BrindleKit::StorageKeys::GuideState);
    // Called directly to take a new order without a new walk. The customer is already seated.
    m_Seat->OnReached();
    EXPECT_EQ(m_Seat->product.name_, "Burger");
    EXPECT_EQ(FloorGuide::GuideState(), FloorGuideState::OrderGuideStart);
    // Repeated because outside the tutorial the product is drawn at random, and a single first
    // pick could be luck.
    for (int i = 0; i < 8; ++i) {
        // Set again in each round, because taking the order moves the guide on to OrderGuideStart.
        FloorGuide::SetGuideState(FloorGuideState::DelayAfterDrag);
        m_Seat->OnReached();
        EXPECT_EQ(m_Seat->product.name_, "Burger");
        EXPECT_EQ(FloorGuide::GuideState(), FloorGuideState::OrderGuideStart);
    }
    // Past the tutorial the first two products are ordered, never a third.
    FloorGuide::SetGuideState(FloorGuideState::UnlockPatch);
    int burgers = 0, cakes = 0;
    for (int i = 0; i < 60; ++i) {
        m_Seat->OnReached();
        burgers += m_Seat->product.name_ == "Burger";
        cakes += m_Seat->product.name_ == "Cake";
    }
    // Orders for the third product would be missing from the sum, so 60 proves there were none.
    EXPECT_EQ(burgers + cakes, 60);
    // Loose bounds, so that an uneven run of the draw does not fail the test, yet both products
    // must clearly occur.
    EXPECT_GT(burgers, 10);
    EXPECT_GT(cakes, 10);
}

TEST_F(SeatTest, DeliveryWhileTheTutorialWatchesMarksTheGuideCompleted)
{
    struct Case {
        FloorGuideState state;
        bool completed;
    };
    for (const Case c : {Case{FloorGuideState::OrderDeliverGuideDelay, true}, Case{FloorGuideState::UnlockPatch, false}}) {
        // The mark stays once set, so it is cleared here. Otherwise the second case would read the
        // result of the first.
        m_Seat->isGuideCompleted = 0;
        FloorGuide::SetGuideState(c.state);
        Seat(CustomerType::Normal);
        m_Seat->OrderPlaced(Food(m_Seat->product.poolType), true);
        // The delivery is the same in both cases. Only a guide that is waiting for it takes it as
        // the completed step.
        EXPECT_EQ(m_Seat->OnOrderDeliveredGuide(), c.completed);
        Advance(5.0f + 0.05f); // eating lasts 5 s
    }
}

TEST_F(SeatTest, StoredTutorialStateIsReadByNameOrNumberAbsentAsFreshAndGarbageAsFinished)
{
    struct Case {
        const char* stored;
        FloorGuideState state;
    };
    // Names and in-range numbers are both accepted, so 3 means OrderGuideStart. An unknown name or
    // a number outside the range counts as finished, which spares a player with a damaged save the
    // tutorial.
    const Case cases[] = {{"DelayAfterDrag", FloorGuideState::DelayAfterDrag},
                          {"3", FloorGuideState::OrderGuideStart},
                          {"Banana", FloorGuideState::UnlockPatch},
                          {"42", FloorGuideState::UnlockPatch},
                          {"", FloorGuideState::UnlockPatch}};
    for (const Case& c : cases) {
        Engine::Prefs::SetString(BrindleKit::StorageKeys::GuideState, c.stored);
        EXPECT_EQ(FloorGuide::GuideState(), c.state) << "stored '" << c.stored << "'";
    }
    // A missing key differs from an unreadable value: it means a new player, and the tutorial
    // begins.
    Engine::Prefs::DeleteKey(BrindleKit::StorageKeys::GuideState);
    EXPECT_EQ(FloorGuide::GuideState(), FloorGuideState::dragScreen) << "a fresh save starts the tutorial";
}

TEST_F(SeatTest, RestaurantWithOneProductOrdersItAndOneWithNoneLeavesTheCustomerWaiting)
{
    Seat(CustomerType::Normal);
    // Cut down after the customer is seated. The next calls to OnReached must then draw from one
    // product without reaching for a second.
    m_Unit->product.resize(1);
    for (int i = 0; i < 10; ++i) {
        m_Seat->OnReached();
        EXPECT_EQ(m_Seat->product.name_, "Burger");
    }
    // Waits out the 1 s serving delays started by the calls above. One still pending could open
    // the trigger later and spoil the final check.
    Advance(1.5f);
    m_Unit->product.clear();
    // The old order and the open trigger are removed by hand, so anything seen afterwards comes
    // from the last OnReached.
    m_Seat->product = Product{};
    m_Seat->tableTrigger->SetActive(false);
    m_Seat->OnReached();
    // Longer than the 1 s after which an order would open serving, so a closed trigger here means
    // no order was taken.
    Advance(1.5f);
    EXPECT_FALSE(m_Seat->tableTrigger->ActiveSelf()) << "no order, no serving";
}

} // namespace
