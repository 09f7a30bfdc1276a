// A customer's speed follows the CustomerSpeed upgrade on top of its authored speed, and
// its looks change on every activation.
#include "CustomerFloorScene.h"

#include "engine/animation/Animator.h"
#include "engine/nav/NavMeshAgent.h"

using namespace FloorTest;

namespace {

// Takes customers from the pool of a running level and checks what activation and upgrades do to
// their speed and looks, and when the arrival callback of a walk fires. SetUp starts the level
// first, because loading it returns the pooled objects; Take then dequeues a customer and steps
// once so that its start hook has run. Tests that need a second activation queue the same customer
// back and go on using the reference they already hold.
class CustomerTest : public CustomerFloorTest {
protected:
    void SetUp() override
    {
        CustomerFloorTest::SetUp();
        m_Spawner->proccessingTime = 1.0e6f;
        Step(); // the level loads (the pools take everything back) and starts
    }
    Customer& Take()
    {
        Engine::GameObject* object = BrindleKit::PoolManager::Instance()->Dequeue(ePoolType::Customer_);
        Customer& customer = *object->GetComponent<Customer>();
        Step(); // its start hook measures the authored speed
        return customer;
    }
};

TEST_F(CustomerTest, SpeedIsTheAuthoredSpeedPlusTheUpgradeAndTheAnimatorFollows)
{
    // The upgrade is in place before the customer is taken, so the speed set at its start already
    // includes it: 3.5 + 2 = 5.5.
    SetUpgradeLevel(UpgradesType::CustomerSpeed, 1); // value 2
    Customer& customer = Take();
    EXPECT_FLOAT_EQ(customer.defaultSpeed, 3.5f);
    EXPECT_FLOAT_EQ(customer.aiSystem->agent->Speed(), 5.5f);
    // The animator figures here and in the next test both fit 1 + value / 2: a value of 2 gives
    // 2.0 and a value of 1 gives 1.5.
    EXPECT_FLOAT_EQ(customer.aiSystem->animator->Speed(), 2.0f);
}

TEST_F(CustomerTest, LaterUpgradeAddsToTheAuthoredSpeedEvenAfterAReturnToThePool)
{
    SetUpgradeLevel(UpgradesType::CustomerSpeed, 1);
    Customer& customer = Take();
    // The customer is already back in the pool when the upgrade is raised, so the new speed has to
    // reach it there.
    BrindleKit::PoolManager::Instance()->Queue(ePoolType::Customer_, &customer.GetGameObject());
    SetUpgradeLevel(UpgradesType::CustomerSpeed, 2); // value 1
    FloorEvents::OnUpgrade.Raise(-1);
    // The authored speed must not be measured again from an agent that already carries an upgrade:
    // 5.5 + 1 would give 6.5 instead of 4.5.
    EXPECT_FLOAT_EQ(customer.defaultSpeed, 3.5f);
    EXPECT_FLOAT_EQ(customer.aiSystem->agent->Speed(), 4.5f);
    EXPECT_FLOAT_EQ(customer.aiSystem->animator->Speed(), 1.5f);
}

TEST_F(CustomerTest, ActivationPicksASkinFromTheUnitManagersList)
{
    // A list with a single entry makes the pick certain, whatever way it is chosen.
    m_Units->skinData = {"SkinGreen"};
    Customer& customer = Take();
    EXPECT_EQ(customer.meshRenderer->BaseColor(), *SkinColor("SkinGreen"));

    BrindleKit::PoolManager::Instance()->Queue(ePoolType::Customer_, &customer.GetGameObject());
    m_Units->skinData = {"NoSuchMaterial"};
    Take();
    EXPECT_EQ(customer.meshRenderer->BaseColor(), *SkinColor("SkinGreen")) << "an unknown skin keeps the look";
}

TEST_F(CustomerTest, VipKeepsItsSuit)
{
    m_Units->skinData = {"SkinGreen"};
    Engine::GameObject* vip = BrindleKit::PoolManager::Instance()->Dequeue(ePoolType::VipCustomer_);
    // The skin list does hold a valid entry here, but without a renderer on the customer there is
    // nothing to recolour.
    EXPECT_EQ(vip->GetComponent<Customer>()->meshRenderer, nullptr);
    EXPECT_NE(vip->GetTransform().Find("Crown"), nullptr);
}

} // namespace

namespace {

TEST_F(CustomerTest, ArrivalWatchWaitsOneSecondThenTheDelayBeforeTheCallback)
{
    Customer& customer = Take();
    const glm::vec3 here = customer.GetTransform().Position();
    for (const float delay : {0.0f, 0.5f}) {
        SCOPED_TRACE(delay);
        // A walk to where it already stands: only the watch's own waits remain.
        double reachedAt = -1.0;
        const double start = Now();
        customer.aiSystem->SetPath(here, [&] { reachedAt = Now(); }, delay);
        // Stops 0.05 seconds short of the expected call: at 0.95 without a delay, and at 1.45 with
        // a delay of half a second.
        Advance(0.95f + delay);
        // The time starts at -1, so a negative value means that the callback has not run yet.
        EXPECT_LT(reachedAt, 0.0) << "called before the first second and the delay were over";
        ASSERT_TRUE(RunUntil([&] { return reachedAt >= 0.0; }, 0.5f));
        // Time advances in whole frames, so the call may land slightly off the exact moment; two
        // frames are allowed either way.
        EXPECT_NEAR(reachedAt - start, 1.0 + delay, 2.0 * Frame);
    }
}

} // namespace
