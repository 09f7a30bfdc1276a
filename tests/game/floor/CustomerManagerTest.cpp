// The customer spawner: one customer per processing interval in request order, and the
// VIP draw at its threshold.
#include "CustomerFloorScene.h"

#include <cmath>

using namespace FloorTest;

namespace {

using CustomerManagerTest = CustomerFloorTest;

// Both seats enter the spawner's list in one frame and both due times are measured from it, so the
// first customer is due after one ProcessingTime and the second after two. The first seat in the
// list is served first and leaves it.
TEST_F(CustomerManagerTest, TwoSeatsAskingAtOnceAreServedOneIntervalApartInOrder)
{
    ASSERT_EQ(m_Seats.size(), 2u);
    Step(); // the level starts: both seats ask
    const double asked = Now();
    ASSERT_EQ(m_Spawner->customerSystem, (std::vector<CustomerSystem*>{m_Seats[0], m_Seats[1]}));

    ASSERT_TRUE(RunUntil([&] { return m_Seats[0]->customer != nullptr; }, ProcessingTime + 0.1f));
    // The arrival is only noticed between frames, so it may read up to one Frame late; the extra
    // 1e-4 takes up rounding.
    EXPECT_NEAR(Now() - asked, ProcessingTime, Frame + 1e-4);
    EXPECT_EQ(m_Seats[1]->customer, nullptr);

    ASSERT_TRUE(RunUntil([&] { return m_Seats[1]->customer != nullptr; }, ProcessingTime + 0.1f));
    EXPECT_NEAR(Now() - asked, 2 * ProcessingTime, Frame + 1e-4);
    EXPECT_NE(m_Seats[0]->customer, m_Seats[1]->customer);
    EXPECT_TRUE(m_Spawner->customerSystem.empty());
    // The list is already empty here, but the routine needs another frame to find that out and
    // reset its handle to 0.
    Step();
    EXPECT_EQ(m_Spawner->routineCustomer, 0u) << "the routine ends once no seat waits";
}

TEST_F(CustomerManagerTest, RequestAfterTheLineEmptiedWaitsAFullIntervalAgain)
{
    CustomerSystem& seat = OnlySeat();
    Step();
    ASSERT_TRUE(RunUntil([&] { return seat.customer != nullptr; }, ProcessingTime + 0.1f));
    Step();
    // Clearing the pointer by hand frees the seat without playing through a meal.
    seat.customer = nullptr;
    const double asked = Now();
    m_Spawner->RequestCustomer(seat);
    // Still empty 0.05 s before the interval ends: time that passed before the request does not
    // count towards it.
    Advance(ProcessingTime - 0.05f);
    EXPECT_EQ(seat.customer, nullptr);
    ASSERT_TRUE(RunUntil([&] { return seat.customer != nullptr; }, 0.2f));
    EXPECT_NEAR(Now() - asked, ProcessingTime, Frame + 1e-4);
}

// The comparison is inclusive: draw 10 at threshold 10 is a VIP, 11 is not. A threshold of -1
// rules VIPs out, since even draw 0 lies above it.
TEST_F(CustomerManagerTest, DrawAtMostTheThresholdGivesAVip)
{
    struct Case {
        int draw;
        int threshold;
        CustomerType type;
    };
    const Case cases[] = {
        {10, 10, CustomerType::Vip},   {11, 10, CustomerType::Normal}, {0, 10, CustomerType::Vip},
        {99, 100, CustomerType::Vip},  {0, -1, CustomerType::Normal},  {99, 98, CustomerType::Normal},
    };
    // The huge interval keeps the routine from filling seats while the test calls CreateCustomer
    // itself.
    m_Spawner->proccessingTime = 1.0e6f;
    Step();
    CustomerSystem& seat = *m_Seats[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r = " << c.draw << ", threshold " << c.threshold);
        m_Spawner->vipSpawnChances = c.threshold;
        m_Spawner->vipDraw = [&c] { return c.draw; };
        m_Spawner->CreateCustomer(seat);
        ASSERT_NE(seat.customer, nullptr);
        Customer& customer = *seat.customer;
        EXPECT_EQ(customer.customerType, c.type);
        EXPECT_EQ(customer.ePoolType_, c.type == CustomerType::Vip ? ePoolType::VipCustomer_ : ePoolType::Customer_);
        EXPECT_EQ(seat.vipCard->ActiveSelf(), c.type == CustomerType::Vip);
        // The customer goes back to the pool of its own kind, and the seat is emptied by hand so
        // the next case has to produce a new one.
        BrindleKit::PoolManager::Instance()->Queue(customer.ePoolType_, &customer.GetGameObject());
        seat.customer = nullptr;
    }
}

// Draws from 0 to 99 against an inclusive threshold of 10 leave 11 winning values, hence 11 in
// 100.
TEST_F(CustomerManagerTest, DefaultThresholdMakesAboutOneInNineCustomersVip)
{
    EXPECT_EQ(CustomerManager{}.vipSpawnChances, 10);
    m_Spawner->proccessingTime = 1.0e6f;
    // With no draw function set, the spawner falls back on its own random draw.
    m_Spawner->vipDraw = nullptr;
    Step();
    CustomerSystem& seat = *m_Seats[0];
    int vips = 0;
    // 2000 draws should give 220 VIPs with a standard deviation of about 14, so roughly 164 to 276
    // passes.
    constexpr int Draws = 2000;
    for (int i = 0; i < Draws; ++i) {
        m_Spawner->CreateCustomer(seat);
        Customer& customer = *seat.customer;
        vips += customer.customerType == CustomerType::Vip;
        BrindleKit::PoolManager::Instance()->Queue(customer.ePoolType_, &customer.GetGameObject());
    }
    // 11 in 100 expected; four standard deviations either side.
    EXPECT_NEAR(vips, Draws * 11 / 100, 4 * std::sqrt(Draws * 0.11 * 0.89));
}

} // namespace
