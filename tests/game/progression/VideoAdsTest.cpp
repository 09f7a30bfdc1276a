// The game's rewarded videos over the simulated ad network: video buttons are pressable
// only while a video is loaded, a watched video buys, and without ads the game plays on.
#include "game/GameWorldFixture.h"
#include "game/progression/Screen_GameUpgrade.h"

#include "services/ads/SimulatedAdService.h"

#include "framework/ads/AdService.h"
#include "framework/ads/AdsRemoteValues.h"
#include "framework/ads/MainThreadDispatcher.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace GameTest {
namespace {

// Runs the game world against a simulated ad service and checks what a watched video changes in
// the save. The fixture owns the queue that carries the service's replies; each test installs a
// service with a chosen fill rate, starts a world and moves time on with Play, which lets the
// replies in before each step. One test drives an upgrade row, the other a restaurant for sale,
// both with and without videos to load. The service works through the queue, so it is let go
// before the queue is detached.
class VideoAds : public GameWorld {
protected:
    void SetUp() override
    {
        GameWorld::SetUp();
        BrindleKit::MainThreadDispatcher::UseQueue(&m_Queue);
    }
    void TearDown() override
    {
        // Both holders of the service, the global one and the fixture's, are cleared while the
        // world and the queue still exist.
        BrindleKit::IAdService::Use(nullptr);
        m_Service.reset();
        GameWorld::TearDown();
        // The dispatcher was given the address of a fixture member, so it has to forget it before
        // the fixture is destroyed.
        BrindleKit::MainThreadDispatcher::UseQueue(nullptr);
    }
    void UseService(float i_FillRate)
    {
        Services::SimulatedAdConfig config;
        config.fillRate = i_FillRate;
        config.rewardedSeconds = 5.0f;
        m_Service = std::make_shared<Services::SimulatedAdService>(config, 3, m_Queue);
        BrindleKit::IAdService::Use(m_Service);
    }
    // Headless frames: outside work first, then its replies, then the step.
    void Play(float i_Seconds)
    {
        for (int i = 0; i < static_cast<int>(i_Seconds * 60.0f); ++i) {
            m_Queue.WaitForOutstanding();
            m_Queue.Drain();
            m_Scene->Step(kFrame);
        }
    }

    Engine::MainThreadQueue m_Queue;
    std::shared_ptr<Services::SimulatedAdService> m_Service;
};

UpgradesData OneRow()
{
    UpgradeDetail detail;
    detail.title = "Speed";
    detail.upgradeType = UpgradesType::ExtraMoney;
    // The three levels get 500, 500 and 0 as first value and 1, 2 and 3 as second.
    for (int k = 0; k < 3; ++k) detail.upgradeLevel.push_back(UpgradeLevel{k < 2 ? 500 : 0, 1.0f + static_cast<float>(k), ""});
    UpgradesData data;
    data.upgrades.upgradeDetails = {detail};
    return data;
}

} // namespace

TEST_F(VideoAds, AnUpgradeVideoIsOfferedOnlyWhileOneIsLoadedAndAWatchedOneBuysALevel)
{
    struct Case {
        const char* Name;
        float FillRate;
        bool AdsEnabled;
        bool Offered;
    };
    for (const Case c : {Case{"filled", 1.0f, true, true}, Case{"no fill", 0.0f, true, false},
                         Case{"ads switched off", 1.0f, false, false}}) {
        SCOPED_TRACE(c.Name);
        // The first case leaves a bought level behind, while the later ones expect a count of 0.
        Engine::Prefs::DeleteAll();
        UseService(c.FillRate);
        BrindleKit::AdsRemoteValues::IsAdsEnabled().SetValue(c.AdsEnabled);
        m_GameUpgrades = OneRow();
        Screen_GameUpgrade* screen = nullptr;
        Start(WorldContent{{SmallRestaurant("A", 0, 1)}}, TestPools(), [&] { screen = Screen_GameUpgrade::Build(*m_Scene); });
        ASSERT_NE(screen, nullptr);
        screen->GetComponent<Engine::Canvas>()->SetScreenSize(540, 960);
        // Set again after Start, so the row sees the case's value whatever starting the world did
        // to it.
        BrindleKit::AdsRemoteValues::IsAdsEnabled().SetValue(c.AdsEnabled);
        screen->EnableUpgrades();
        UpgradesPanel& row = *screen->upgradesPanel.at(0);
        Engine::Button* video = row.panelUI.btnVideoUnlock;
        ASSERT_TRUE(video && video->GetGameObject().ActiveInHierarchy());
        bool everOffered = false;
        // Looks once per simulated second and stops at the first offer; a case without an offer
        // has to stay refused at all 30 looks.
        for (int s = 0; s < 30 && !everOffered; ++s) {
            Play(1.0f);
            everOffered = video->Interactable();
        }
        EXPECT_EQ(everOffered, c.Offered);
        if (!c.Offered) {
            // Asked anyway (a stale tap): the request ends and the row is offered again.
            row.UnlockButton(UpgradesPanel::VideoButton);
            Play(2.0f);
            EXPECT_FALSE(row.IsLocked());
            EXPECT_EQ(Stat("GameUpgradesExtraMoney"), 0);
            EXPECT_FALSE(m_Service->IsShowing());
            continue;
        }
        ASSERT_TRUE(m_Scene->System<Engine::EventSystem>().Click(*video));
        // Eight seconds outlast the five-second video set in UseService.
        Play(8.0f);
        EXPECT_EQ(Stat("GameUpgradesExtraMoney"), 1);
        EXPECT_EQ(Stat("TotalVideosWatched"), 1);
        EXPECT_EQ(Coins(), 0) << "the video paid, not the coins";
    }
}

TEST_F(VideoAds, AVideoSpotOpensItsRestaurantOnlyWhenTheVideoIsWatched)
{
    for (const float fill : {1.0f, 0.0f}) {
        SCOPED_TRACE(fill);
        Engine::Prefs::DeleteAll();
        UseService(fill);
        Start(WorldContent{{SmallRestaurant("A", 0, 1), SmallRestaurant("B", -1, 1)}});
        Unit& forSale = UnitAt(1);
        // Guards the setup: B, built with -1, must be a unit that opens for a video.
        ASSERT_EQ(forSale.unlockManager->rewardType, UnlockManager::RewardType::WatchVideo);
        Play(8.0f);
        forSale.unlockManager->OnEnter();
        // Ten seconds on the spot leave room for the whole five-second video before stepping off.
        Play(10.0f);
        forSale.unlockManager->OnExit();
        EXPECT_EQ(forSale.IsBuilt(), fill > 0.0f);
        // The game plays on either way.
        Play(2.0f);
        EXPECT_FALSE(m_Service->IsShowing());
    }
}

} // namespace GameTest
