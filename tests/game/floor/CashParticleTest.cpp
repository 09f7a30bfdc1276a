// Cash piles: what each bill pays, the magnet range and its upgrades, the return to the pool.
#include "CustomerFloorScene.h"

#include "engine/particles/ParticleSystem.h"

#include <climits>

using namespace FloorTest;

namespace {

// Drops cash piles from the pool and follows them through delayed set-up, collection and return.
// Most tests work on a pile that has finished its set-up, and they change the magnet range through
// two inputs, the upgrade level and the character's power, followed by the upgrade event. Coins
// are read from the storage manager, and sounds and haptics from the recorders. Two further groups
// cover a player who arrives after a pile's set-up, and the exact pull on a single bill.
class CashParticleTest : public CustomerFloorTest {
protected:
    void SetUp() override
    {
        CustomerFloorTest::SetUp();
        m_Spawner->proccessingTime = 1.0e6f;
        AddPlayer();
        Step();
    }
    // A pile dropped away from the player and set up (0.1 s after activation).
    CashParticle& ReadyPile(ePoolType i_Kind, int i_Reward, const glm::vec3& i_At = glm::vec3(-6.0f, 2.0f, 6.0f))
    {
        CashParticle& pile = DropPile(i_Kind, i_Reward, i_At);
        Advance(0.1f + 0.02f); // set up 0.1 s after activation
        EXPECT_TRUE(pile.IsInitialised());
        return pile;
    }
    // Replaces the source of character powers: MagnetRange gives the chosen value and any other
    // type gives zero. The value is captured by copy because the function is called after this
    // method has returned.
    void SetPower(float i_MagnetPower)
    {
        FloorHub::Of(m_Scene).SetCharacterPowerSource(
            [i_MagnetPower](UpgradesType i_Type) { return i_Type == UpgradesType::MagnetRange ? i_MagnetPower : 0.0f; });
    }
};

TEST_F(CashParticleTest, EachBillCreditsAFifthOfTheRewardRoundedDown)
{
    struct Case {
        int reward;
        int perBill;
    };
    // Integer division drops the remainder: 4 / 5 pays 0 per bill, 12 / 5 pays 2 and 15 / 5 pays
    // 3. INT_MAX / 5 is 429496729.
    const Case cases[] = {{4, 0}, {12, 2}, {15, 3}, {0, 0}, {INT_MAX, INT_MAX / 5}};
    int collected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reward " << c.reward);
        CashParticle& pile = ReadyPile(ePoolType::CashParticle, c.reward);
        for (int bill = 0; bill < 5; ++bill) {
            // Restarting from 100 for each bill isolates its payment and keeps the largest case in
            // range: five bills of 429496729 make 2147483645, and adding 100 to that would
            // overflow an int.
            BrindleKit::StorageManager::Instance()->SetCoinsAmount(100);
            m_Player->playerUI->ResetCollectedAmount();
            pile.CollectParticle();
            ++collected;
            EXPECT_EQ(Coins(), 100 + c.perBill) << "bill " << bill;
            EXPECT_EQ(m_Player->playerUI->collectedAmount, c.perBill);
        }
        BrindleKit::StorageManager::Instance()->SetCoinsAmount(100);
        pile.CollectParticle();
        EXPECT_EQ(Coins(), 100) << "a sixth bill of a five-bill pile pays nothing";
        BrindleKit::PoolManager::Instance()->Queue(ePoolType::CashParticle, &pile.GetGameObject());
    }
    // The counter covers bills worth nothing, so these still play the sound and the haptic, 25 of
    // each in all. The sixth bills are left out of it and must therefore be silent.
    EXPECT_EQ(m_Audio.CountPlays("CashCollect"), collected);
    EXPECT_EQ(m_Haptics.Count(Engine::HapticType::MediumImpact), collected);
}

TEST_F(CashParticleTest, MagnetRangeAddsTheUpgradeAndTheCharactersPowerToTheAuthoredRadius)
{
    SetUpgradeLevel(UpgradesType::MagnetRange, 1); // value 1.5
    SetPower(0.5f);
    // DropPile is used directly because the helper would already have waited out the delay that is
    // checked here.
    CashParticle& pile = DropPile(ePoolType::CashParticle, 10, glm::vec3(-6.0f, 2.0f, 6.0f));
    Step();
    EXPECT_FALSE(pile.IsInitialised()) << "set-up waits 0.1 s after activation";
    Advance(0.1f);
    ASSERT_TRUE(pile.IsInitialised());
    // triggerSize keeps the authored figure while the particle system carries the sum. Starting a
    // later calculation from the enlarged figure would count the bonuses twice.
    EXPECT_FLOAT_EQ(pile.triggerSize, PileMagnetScale) << "the authored size";
    EXPECT_FLOAT_EQ(pile.System()->TriggerRadiusScale(), PileMagnetScale + 1.5f + 0.5f);
    EXPECT_EQ(pile.System()->CollisionPlaneCount(), 1u);
    EXPECT_EQ(pile.System()->TriggerColliderCount(), 1u);
}

TEST_F(CashParticleTest, LaterUpgradeEnlargesEveryPileSetUpAtLeastOnce)
{
    // Three states are compared: a pile in use, a pile set up once and returned to the pool, and
    // one that has never been set up.
    CashParticle& out = ReadyPile(ePoolType::CashParticle, 10);
    CashParticle& back = ReadyPile(ePoolType::GoldParticle, 10, glm::vec3(6.0f, 2.0f, 6.0f));
    BrindleKit::PoolManager::Instance()->Queue(ePoolType::GoldParticle, &back.GetGameObject());
    CashParticle* neverUsed = nullptr;
    // The search has to reach piles still waiting unused in the pool.
    for (CashParticle* pile : m_Scene.FindObjectsOfType<CashParticle>(true))
        if (!pile->IsInitialised()) neverUsed = pile;
    ASSERT_NE(neverUsed, nullptr);

    SetUpgradeLevel(UpgradesType::MagnetRange, 2); // value 2.5
    SetPower(0.5f);
    // Raised after both inputs are in place, so the piles recalculate from the final figures.
    FloorEvents::OnUpgrade.Raise(-1);
    const float enlarged = PileMagnetScale + 2.5f + 0.5f;
    EXPECT_FLOAT_EQ(out.System()->TriggerRadiusScale(), enlarged);
    EXPECT_FLOAT_EQ(back.System()->TriggerRadiusScale(), enlarged) << "a pile back in the pool follows too";
    // A pile that was never set up keeps the authored scale; it takes in the bonuses during its
    // own set-up.
    EXPECT_FLOAT_EQ(neverUsed->System()->TriggerRadiusScale(), PileMagnetScale);

    // Used again, a pile keeps the enlarged range and is not set up twice.
    Engine::GameObject* again = BrindleKit::PoolManager::Instance()->Dequeue(ePoolType::GoldParticle);
    // The same object must come back, otherwise the counts of one below would say nothing about a
    // repeated set-up.
    ASSERT_EQ(again, &back.GetGameObject());
    Advance(0.1f + 0.02f); // set up 0.1 s after activation
    EXPECT_FLOAT_EQ(back.System()->TriggerRadiusScale(), enlarged);
    EXPECT_EQ(back.System()->CollisionPlaneCount(), 1u);
    EXPECT_EQ(back.System()->TriggerColliderCount(), 1u);
}

TEST_F(CashParticleTest, BiggerMagnetDrawsBillsFromFurtherAway)
{
    const glm::vec3 at(-6.0f, 2.0f, 6.0f);
    CashParticle& pile = ReadyPile(ePoolType::GoldParticle, 25, at);
    Advance(2.5f); // the bills land
    glm::vec3 middle(0.0f);
    // Adds a fifth of each of the five bill positions, which gives their average.
    for (const Engine::Particle& bill : pile.System()->Particles()) middle += bill.Position / 5.0f;
    // Six units is far beyond the authored reach of 1 * 0.5 = 0.5, yet well inside the enlarged
    // 23.5 * 0.5 = 11.75, which leaves room for the bills' scatter around the middle.
    m_Player->GetTransform().SetPosition(glm::vec3(middle.x + 6.0f, 0.0f, middle.z));
    Advance(0.5f);
    EXPECT_EQ(Coins(), 0) << "out of reach with the authored range";

    // 1 + 2.5 + 20: the player's collider of radius 0.5 reaches 11.75 units.
    SetUpgradeLevel(UpgradesType::MagnetRange, 2);
    SetPower(20.0f);
    FloorEvents::OnUpgrade.Raise(-1);
    // The pile deactivates itself once its last bill is collected, which makes this the sign that
    // all five were drawn in.
    ASSERT_TRUE(RunUntil([&] { return !pile.GetGameObject().ActiveSelf(); }, 3.0f));
    EXPECT_EQ(Coins(), 25);
    const auto& available = BrindleKit::PoolManager::Instance()->AvailableObjects.Find(ePoolType::GoldParticle)->List;
    EXPECT_NE(std::find(available.begin(), available.end(), &pile.GetGameObject()), available.end())
        << "an empty gold pile goes back under its own kind";
}

} // namespace

namespace {

using LatePlayerPileTest = FloorTest::CustomerFloorTest;

TEST_F(LatePlayerPileTest, PileSetUpBeforeThePlayerExistedTakesThePlayerOnItsNextUse)
{
    m_Spawner->proccessingTime = 1.0e6f;
    Step();
    CashParticle& pile = DropPile(ePoolType::CashParticle, 10, glm::vec3(-6.0f, 2.0f, 6.0f));
    Advance(0.1f + 0.02f); // set up 0.1 s after activation
    ASSERT_TRUE(pile.IsInitialised());
    // Set-up completes without a player and simply registers no collider.
    EXPECT_EQ(pile.System()->TriggerColliderCount(), 0u);
    BrindleKit::PoolManager::Instance()->Queue(ePoolType::CashParticle, &pile.GetGameObject());

    AddPlayer();
    Engine::GameObject* again = BrindleKit::PoolManager::Instance()->Dequeue(ePoolType::CashParticle);
    ASSERT_EQ(again, &pile.GetGameObject());
    Advance(0.1f + 0.02f); // set up 0.1 s after activation
    // The pile already counts as initialised on this second use, so the player's collider has to
    // be added outside the part that runs only once.
    EXPECT_EQ(pile.System()->TriggerColliderCount(), 1u);
}

} // namespace

namespace {

using BillPullTest = FloorTest::CustomerFloorTest;

// A bill resting on the floor moves 0.4 of its way to the player's centre per 0.02 s
// physics step (20 per second) and is collected once its squared distance is below 0.3.
TEST_F(BillPullTest, BillsMoveTwoFifthsOfTheWayPerStepAndAreCollectedWithinTheDistance)
{
    struct Case {
        float Distance;
        bool CollectedAtFirstPull;
    };
    // 0.92 -> 0.552 (0.3047 squared) stays; 0.9 -> 0.54 (0.2916 squared) is taken.
    m_Spawner->proccessingTime = 1.0e6f;
    AddPlayer();
    Step();
    for (const Case c : {Case{1.0f, false}, Case{0.92f, false}, Case{0.9f, true}}) {
        SCOPED_TRACE(c.Distance);
        // Undoes the previous case's placement, so the new bills fall with the player and its
        // centre back in their usual positions.
        m_Player->GetTransform().SetPosition(PlayerHome);
        m_Player->center->SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
        CashParticle& pile = DropPile(ePoolType::CashParticle, 25, glm::vec3(-6.0f, 2.0f, 6.0f));
        Advance(2.5f); // set up, and the bills land
        Engine::ParticleSystem& bills = *pile.System();
        ASSERT_EQ(bills.ParticleCount(), 5u);
        // Leaves only the first bill, so the movement and the payment measured below belong to one
        // bill.
        for (std::size_t i = 1; i < 5; ++i) bills.KillParticle(i);
        Step();
        ASSERT_EQ(bills.ParticleCount(), 1u);
        const auto living = [&bills]() -> const Engine::Particle* {
            for (const Engine::Particle& p : bills.Particles())
                if (p.Alive) return &p;
            return nullptr;
        };
        const glm::vec3 bill = living()->Position;
        // The centre at the bill's height, the given distance away along x.
        m_Player->center->SetLocalPosition(glm::vec3(0.0f, bill.y, 0.0f));
        m_Player->GetTransform().SetPosition(glm::vec3(bill.x + c.Distance, 0.0f, bill.z));
        // The balance carries over between cases, so the payment is measured against this value.
        const int coins = Coins();
        bool pulled = false;
        // Pulls happen on physics steps, which need not fall in every frame, so the loop runs
        // until the first visible effect. It stops there because a second pull would change the
        // distance being measured.
        for (int frame = 0; frame < 30 && !pulled; ++frame) {
            Step();
            const Engine::Particle* now = living();
            // A bill that has vanished was collected by the pull and counts as pulled too.
            pulled = !now || glm::length(now->Position - bill) > 1e-4f;
            if (pulled && now) {
                // Covering 0.4 of the way leaves 0.6 of it: from 1.0 the bill ends 0.6 away, and
                // 0.36 squared distance is still above the 0.3 limit.
                EXPECT_NEAR(glm::length(m_Player->center->Position() - now->Position), 0.6f * c.Distance, 2e-3f);
            }
        }
        ASSERT_TRUE(pulled) << "the bill was never drawn in";
        EXPECT_EQ(living() == nullptr, c.CollectedAtFirstPull);
        // One bill of a 25 reward pays 25 / 5 = 5.
        EXPECT_EQ(Coins(), c.CollectedAtFirstPull ? coins + 5 : coins);
        // A bill that was not collected keeps its pile active, so the pile is returned by hand
        // before the next case.
        BrindleKit::PoolManager::Instance()->Queue(ePoolType::CashParticle, &pile.GetGameObject());
    }
}

} // namespace
