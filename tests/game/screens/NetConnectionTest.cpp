// The no-internet overlay in the game world: the pop-up manager's minute checks freeze a
// running game without a connection, and the overlay lets it go once the network is back.
#include "game/GameWorldFixture.h"

#include "game/floor/PopUpManager.h"
#include "game/screens/NetConnection.h"

#include "engine/core/GameClock.h"

namespace {
using namespace GameTest;

class NetConnectionTest : public GameWorld {
protected:
    void SetUp() override
    {
        GameWorld::SetUp();
        Start(WorldContent{{SmallRestaurant("R0", 0)}});
        m_Overlay = PopUpManager::Instance()->internetConnection;
        ASSERT_NE(m_Overlay, nullptr);
        ASSERT_NE(m_Overlay->GetComponent<Restaurant::Screens::NetConnection>(), nullptr);
    }
    static void SetOnline(bool i_Online)
    {
        Engine::Application::SetInternetReachability(i_Online ? Engine::NetworkReachability::ReachableViaCarrierDataNetwork
                                                               : Engine::NetworkReachability::NotReachable);
    }

    Engine::GameObject* m_Overlay = nullptr;
};

TEST_F(NetConnectionTest, LostWhileSlowedItWaitsForACheckThatFindsTheGameRunning)
{
    SetOnline(false);
    Engine::Time::SetTimeScale(0.5f);
    Run(121.0f); // 60.5 game s: the first check found 0.5
    EXPECT_EQ(Engine::Time::TimeScale(), 0.5f);
    EXPECT_FALSE(m_Overlay->ActiveSelf());
    Engine::Time::SetTimeScale(1.0f);
    Run(59.0f); // 119.5 game s: no check yet since
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(m_Overlay->ActiveSelf());
    Run(1.0f); // the check at 120 finds 1
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(m_Overlay->ActiveSelf());
}

TEST_F(NetConnectionTest, TheOverlayUnfreezesOnlyItsOwnFreezeOnceTheNetworkIsBack)
{
    SetOnline(false);
    Run(60.1f);
    ASSERT_EQ(Engine::Time::TimeScale(), 0.0f);
    ASSERT_TRUE(m_Overlay->ActiveSelf());
    Run(30.0f);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "still no network: still frozen";
    EXPECT_TRUE(m_Overlay->ActiveSelf());

    // Another screen changed the scale meanwhile: not the overlay's to touch.
    Engine::Time::SetTimeScale(0.25f);
    SetOnline(true);
    Run(0.1f);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.25f);
    EXPECT_TRUE(m_Overlay->ActiveSelf());

    Engine::Time::SetTimeScale(0.0f);
    Run(0.05f);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(m_Overlay->ActiveSelf());
}

} // namespace
