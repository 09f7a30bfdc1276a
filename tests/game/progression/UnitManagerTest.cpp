// The unit manager: ad pacing, the development balance and the global upgrade values.
#include "game/GameWorldFixture.h"

using namespace GameTest;

// adTimeCounter holds the second of the latest ad request, so the test tells a request from
// whether that counter moved on. The two cases lie on either side of 120 s.
TEST_F(GameWorld, InterstitialIsPacedTwoMinutesAfterARewardedVideo)
{
    struct Case {
        float SecondsAfterVideo;
        bool Requested;
    };
    for (const Case c : {Case{100.0f, false}, Case{121.0f, true}}) {
        SCOPED_TRACE(c.SecondsAfterVideo);
        Start(WorldContent{});
        UnitManager& units = *UnitManager::Instance();
        Run(0.5f);
        units.ShowRewardVideo(nullptr, nullptr, "Somewhere");
        const int atVideo = units.adTimeCounter;
        Run(c.SecondsAfterVideo);
        units.ShowInterstitialAd();
        if (c.Requested) EXPECT_EQ(units.adTimeCounter, static_cast<int>(Engine::Time::TimeSinceStart()));
        else EXPECT_EQ(units.adTimeCounter, atVideo);
    }
}

TEST_F(GameWorld, DevelopmentBuildStartsEveryRunWithItsGrantAndAReleaseBuildDoesNot)
{
    for (const bool development : {false, true}) {
        SCOPED_TRACE(development);
        Engine::Prefs::DeleteAll();
        Engine::Application::SetDevelopmentBuild(development);
        Engine::Prefs::SetInt("CoinsAmount", 120);
        Start(WorldContent{{SmallRestaurant("A", 0)}});
        // The grant replaces the stored 120 instead of adding to it.
        EXPECT_EQ(Coins(), development ? UnitManager::DevelopmentCoins : 120);
    }
    // The flag is global to the process, so it is put back for the tests that follow.
    Engine::Application::SetDevelopmentBuild(false);
}

TEST_F(GameWorld, GlobalUpgradeValueIsZeroUntilBoughtThenTheLevelsValue)
{
    UpgradeDetail extra;
    extra.upgradeType = UpgradesType::ExtraMoney;
    for (float v : {3.0f, 5.0f, 10.0f, 15.0f, 20.0f}) extra.upgradeLevel.push_back(UpgradeLevel{100, v, ""});
    m_GameUpgrades.upgrades.upgradeDetails = {extra};
    Start(WorldContent{});
    struct Case {
        int StoredLevel;
        float Value;
    };
    // The stored level is also the index into the list: 1 gives 5 and 4 gives 20. Level 0 gives 0
    // rather than the first entry's 3, and 9, past the end, gives the last entry.
    for (const Case c : {Case{0, 0.0f}, Case{1, 5.0f}, Case{4, 20.0f}, Case{9, 20.0f}}) {
        SCOPED_TRACE(c.StoredLevel);
        Engine::Prefs::SetInt("GameUpgradesExtraMoney", c.StoredLevel);
        EXPECT_FLOAT_EQ(UnitManager::Instance()->GetUpgradeValue(UpgradesType::ExtraMoney), c.Value);
    }
    EXPECT_FLOAT_EQ(UnitManager::Instance()->GetUpgradeValue(UpgradesType::MagnetRange), 0.0f) << "no such row";
}
