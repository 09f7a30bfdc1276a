// The coin operations with their statistics, and the pop-up manager's background checks.
#include "CustomerFloorScene.h"

#include <climits>

using namespace FloorTest;

namespace {

// Moves coins in and out through the pop-up manager and compares the balance with the running
// statistics and quest counters, which follow different rules. Balances are preset directly in
// storage, which leaves those counters alone. The later tests set reachability and time scale by
// hand and watch whether the game gets frozen. SetUp gives the spawner a processing time of a
// million seconds, far beyond the longest run here of about a minute, and then runs one frame.
class PopUpManagerTest : public CustomerFloorTest {
protected:
    void SetUp() override
    {
        CustomerFloorTest::SetUp();
        m_Spawner->proccessingTime = 1.0e6f;
        Step();
    }
    void SetCoins(int i_Coins) { BrindleKit::StorageManager::Instance()->SetCoinsAmount(i_Coins); }
};

TEST_F(PopUpManagerTest, LevelStartsWithThePopUpManager)
{
    EXPECT_EQ(BrindleKit::GameManager::Instance()->GameState, BrindleKit::eGameState::Playing);
}

TEST_F(PopUpManagerTest, DeductCashTakesAnExactBalanceAndRefusesOneShort)
{
    struct Case {
        int balance;
        int price;
        bool taken;
        int left;
    };
    // An exact balance is enough (50 from 50 leaves 0), one coin short is refused, and a zero
    // price succeeds without changing anything. A negative price is refused, as deducting it would
    // add coins.
    const Case cases[] = {{50, 50, true, 0}, {49, 50, false, 49}, {50, 0, true, 50}, {50, -5, false, 50}};
    // The counters are not reset between cases, so the expected total runs on: it is 50 after the
    // first case and stays there.
    int spent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.price << " from " << c.balance);
        SetCoins(c.balance);
        EXPECT_EQ(m_PopUps->DeductCash(c.price), c.taken);
        EXPECT_EQ(Coins(), c.left);
        if (c.taken) spent += c.price;
        EXPECT_EQ(Stat(GameStats::TotalSpendedMoney), spent);
        EXPECT_EQ(Quest(QuestType::SpendMoney), spent);
    }
}

TEST_F(PopUpManagerTest, CollectCashSaturatesAtTheLargestBalanceInsteadOfWrapping)
{
    SetCoins(INT_MAX - 10);
    m_PopUps->CollectCash(100);
    EXPECT_EQ(Coins(), INT_MAX);
    m_PopUps->CollectCash(1);
    EXPECT_EQ(Coins(), INT_MAX);
    // The statistics count the full amounts, 100 + 1, although only 10 coins fitted into the
    // balance.
    EXPECT_EQ(Stat(GameStats::TotalEarnedMoney), 101);
    EXPECT_EQ(Quest(QuestType::EarnMoney), 101);

    SetCoins(7);
    m_PopUps->CollectCash(5);
    EXPECT_EQ(Coins(), 12);
}

TEST_F(PopUpManagerTest, CoinFlightsCountAtOnceAndPayThroughTheFlight)
{
    int calls = 0;
    // No flight is installed yet, so the deposit and the callback both happen within the call.
    m_PopUps->AnimateCoins(30, nullptr, [&] { ++calls; });
    EXPECT_EQ(Coins(), 30) << "with no HUD flight the coins arrive at once";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Stat(GameStats::TotalEarnedMoney), 30);

    std::function<void()> land;
    int flown = 0;
    m_PopUps->coinFlight = [&](int i_Amount, Engine::RectTransform*, std::function<void()> i_Done) {
        flown = i_Amount;
        land = [this, i_Amount, i_Done] {
            m_PopUps->DepositCash(i_Amount);
            // Calling an empty std::function throws, so a flight started without a callback needs
            // this check.
            if (i_Done) i_Done();
        };
    };
    m_PopUps->AnimateCoins(20, nullptr, [&] { ++calls; });
    // This second flight replaces land, so only its 5 coins arrive below: 30 + 5 = 35. The
    // counters already hold 30 + 20 + 5 = 55.
    m_PopUps->CashCollectEffect(5);
    EXPECT_EQ(Stat(GameStats::TotalEarnedMoney), 55) << "statistics are counted before the coins land";
    EXPECT_EQ(Quest(QuestType::EarnMoney), 55);
    EXPECT_EQ(Coins(), 30);
    EXPECT_EQ(flown, 5);
    land();
    EXPECT_EQ(Coins(), 35);
    EXPECT_EQ(Stat(GameStats::TotalEarnedMoney), 55) << "landing coins are not counted twice";
}

TEST_F(PopUpManagerTest, NetworkCheckFreezesOnlyARunningGameWithoutAConnection)
{
    struct Case {
        Engine::NetworkReachability reach;
        float scaleBefore;
        float scaleAfter;
        bool panel;
    };
    // Only a time scale of exactly 1 is frozen; a game already paused at 0 or slowed to 0.5 keeps
    // its scale and gets no panel.
    const Case cases[] = {
        {Engine::NetworkReachability::NotReachable, 1.0f, 0.0f, true},
        {Engine::NetworkReachability::NotReachable, 0.0f, 0.0f, false},
        {Engine::NetworkReachability::NotReachable, 0.5f, 0.5f, false},
        {Engine::NetworkReachability::ReachableViaCarrierDataNetwork, 1.0f, 1.0f, false},
    };
    Engine::GameObject& panel = m_Scene.CreateObject("NoConnection");
    m_PopUps->internetConnection = &panel;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.scaleBefore);
        // The first case shows the panel, so it is hidden again before each check.
        panel.SetActive(false);
        Engine::Application::SetInternetReachability(c.reach);
        Engine::Time::SetTimeScale(c.scaleBefore);
        m_PopUps->CheckNetworkReachability();
        EXPECT_EQ(Engine::Time::TimeScale(), c.scaleAfter);
        EXPECT_EQ(panel.ActiveSelf(), c.panel);
    }
}

TEST_F(PopUpManagerTest, NetworkIsCheckedEverySixtySeconds)
{
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    // The check is bracketed: nothing at about 59.8 s, frozen by about 60.1 s. The margin also
    // covers the frame run in SetUp.
    Advance(60.0f - 0.2f);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    Advance(0.3f);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
}

} // namespace
