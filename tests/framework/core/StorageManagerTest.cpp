// The storage manager's persistent properties and counters.
#include "FrameworkFixture.h"

#include "framework/core/PrefsBool.h"
#include "framework/core/StorageKeys.h"
#include "framework/core/StorageManager.h"

#include <string>
#include <utility>
#include <vector>

using namespace BrindleKit;
using Engine::Prefs;

using StorageTest = FrameworkTest;

// Checks the values StorageManager keeps in the preference store and the rules by which setting
// one value affects others. The fixture empties the store before each of its tests. A new launch
// is imitated by destroying the manager's object, stepping the scene once so that it is really
// gone, and asking for Instance() again, which starts a new manager on the same store. Some tests
// write to the store directly to set up what an earlier run would have left behind. The last test
// needs no scene and compares key strings alone.
TEST_F(StorageTest, LaunchCountRisesOncePerLaunch)
{
    StorageManager* first = StorageManager::Instance();
    EXPECT_EQ(first->GameLaunchCount(), 1);
    EXPECT_TRUE(first->IsFirstLaunch());
    m_Scene.Destroy(first->GetGameObject());
    m_Scene.Step(0.016f);
    StorageManager* second = StorageManager::Instance();
    EXPECT_EQ(second->GameLaunchCount(), 2);
    EXPECT_FALSE(second->IsFirstLaunch());
}

TEST_F(StorageTest, CoinsStillFlyingWhenTheGameStoppedAreCreditedAtTheNextStart)
{
    struct Case {
        const char* Name;
        int Balance, InFlight, Expected;
    };
    const Case cases[] = {
        {"a flight cut short", 10, 40, 50},
        {"nothing in flight", 10, 0, 10},
        {"a stored negative is nothing", 10, -7, 10},
        {"the balance saturates", 2147483600, 100, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StorageManager* storage = StorageManager::Instance();
        storage->SetCoinsAmount(c.Balance);
        // The amount goes straight into the store, as if the game had stopped before the coins
        // landed.
        Prefs::SetInt(StorageKeys::CoinsInFlight, c.InFlight);
        m_Scene.Destroy(storage->GetGameObject());
        m_Scene.Step(0.016f);
        StorageManager* next = StorageManager::Instance();
        // The new manager adds what was in flight to the balance, so 10 and 40 give 50. In the
        // last row 2147483600 + 100 would pass the largest int by 53, so the balance stops at
        // 2147483647.
        EXPECT_EQ(next->CoinsAmount(), c.Expected);
        // The amount is cleared in the same start, or the following launch would credit the same
        // coins again.
        EXPECT_EQ(next->CoinsInFlight(), 0);
    }
    StorageManager* storage = StorageManager::Instance();
    storage->AddCoinsInFlight(30);
    // 30 - 50 would give -20, and the setter stops at 0.
    storage->AddCoinsInFlight(-50);
    EXPECT_EQ(storage->CoinsInFlight(), 0) << "never below nothing";
}

TEST_F(StorageTest, SettingCoinsRaisesTheEventEvenForTheSameValue)
{
    StorageManager* storage = StorageManager::Instance();
    std::vector<int> seen;
    StorageManager::OnCoinsAmountChanged.Subscribe(storage->Life(), [&](int v) { seen.push_back(v); });
    storage->SetCoinsAmount(25);
    storage->SetCoinsAmount(25);
    // This comparison has to come before the -5 below, which raises the event a third time.
    EXPECT_EQ(seen, (std::vector<int>{25, 25}));
    EXPECT_EQ(Prefs::GetInt("CoinsAmount"), 25);
    storage->SetCoinsAmount(-5);
    EXPECT_EQ(storage->CoinsAmount(), -5) << "no clamping: spenders check the balance";
}

TEST_F(StorageTest, CurrentLevelResetsAttemptsOnlyWhenItChangesAndHighScoreLevelNeverFalls)
{
    StorageManager* storage = StorageManager::Instance();
    storage->SetCurrentLevel(3);
    storage->SetCurrentLevelAttempts(4);
    // Setting the level it already has keeps the 4 attempts. The move to 2 then clears them, while
    // the highest level stays at 3.
    storage->SetCurrentLevel(3);
    EXPECT_EQ(storage->CurrentLevelAttempts(), 4);
    storage->SetCurrentLevel(2);
    EXPECT_EQ(storage->CurrentLevelAttempts(), 0);
    EXPECT_EQ(storage->HighScoreLevel(), 3);
    storage->SetCurrentScore(10);
    storage->SetCurrentScore(4);
    EXPECT_EQ(storage->HighScore(), 10);
}

TEST_F(StorageTest, SessionAttemptsCountOnlyWhenTheyRise)
{
    StorageManager* storage = StorageManager::Instance();
    storage->SetGameOverSessionAttempts(1);
    EXPECT_EQ(storage->TotalAttempts(), 1);
    EXPECT_EQ(storage->CurrentLevelAttempts(), 1);
    EXPECT_FALSE(storage->IsFirstAttempt());
    // Neither repeating 1 nor falling to 0 is a rise, so the total stays at 1. The same rule keeps
    // the repeated win below from counting twice.
    storage->SetGameOverSessionAttempts(1);
    storage->SetGameOverSessionAttempts(0);
    EXPECT_EQ(storage->TotalAttempts(), 1);
    storage->SetGameWonSessionAttempts(1);
    storage->SetGameWonSessionAttempts(1);
    EXPECT_EQ(storage->TotalGameWins(), 1);
}

TEST_F(StorageTest, BooleanKeysAreTrueOnlyForOne)
{
    struct Case {
        const char* Key;
        bool Stored;
        int Value;
        bool Expected;
    };
    // A missing key gives the default, which is false for the two mute flags and true for
    // vibration. The stored 2 and -1 show that a non-zero value other than 1 reads as false.
    const Case cases[] = {
        {"IsSFXMuted", false, 0, false}, {"IsMusicMuted", false, 0, false}, {"IsVibrationOn", false, 0, true},
        {"IsSFXMuted", true, 2, false},  {"IsSFXMuted", true, 1, true},     {"IsVibrationOn", true, 0, false},
        {"IsVibrationOn", true, -1, false},
    };
    StorageManager* storage = StorageManager::Instance();
    for (const Case& c : cases) {
        // Clearing the store keeps a value from one row out of the next. One manager serves all
        // rows, so its getters must read the store each time and not a copy made at creation.
        Prefs::DeleteAll();
        if (c.Stored) Prefs::SetInt(c.Key, c.Value);
        const std::string key = c.Key;
        const bool read = key == "IsSFXMuted" ? storage->IsSFXMuted()
                          : key == "IsMusicMuted" ? storage->IsMusicMuted()
                                                  : storage->IsVibrationOn();
        EXPECT_EQ(read, c.Expected) << c.Key << " stored=" << c.Stored << " value=" << c.Value;
    }
    PrefsBool::SetBool("Flag", true);
    EXPECT_EQ(Prefs::GetInt("Flag"), 1);
    EXPECT_TRUE(PrefsBool::GetBool("Missing", true));
}

TEST_F(StorageTest, InterstitialCoolDownCountsDownOnceASecondAndStopsAtZero)
{
    StorageManager* storage = StorageManager::Instance();
    storage->InterstitialCoolDownCounter = 3;
    // Each tick takes slightly more than a second, so only two fit into these three seconds and
    // the counter goes from 3 to 1.
    m_Scene.Run(60 * 3); // three seconds: the tick needs a little more than a second each
    EXPECT_EQ(storage->InterstitialCoolDownCounter, 1);
    // Three more seconds leave time for more than the one tick still needed, so this also shows
    // that the counter stops at 0.
    m_Scene.Run(60 * 3);
    EXPECT_EQ(storage->InterstitialCoolDownCounter, 0);
    m_Scene.Run(120);
    EXPECT_EQ(storage->InterstitialCoolDownCounter, 0);
}

TEST_F(StorageTest, ClearPreferencesReturnsDefaults)
{
    StorageManager* storage = StorageManager::Instance();
    storage->SetCoinsAmount(99);
    storage->SetIsVibrationOn(false);
    // The manager stays alive through the clearing, and its getters must return the defaults
    // straight away, including true for vibration and 1 for the highest level.
    storage->ClearPreferences();
    EXPECT_EQ(storage->CoinsAmount(), 0);
    EXPECT_TRUE(storage->IsVibrationOn());
    EXPECT_EQ(storage->HighScoreLevel(), 1);
}

TEST_F(StorageTest, CountersStoredAtTheLargestIntStayThere)
{
    constexpr int kMax = 2147483647;
    StorageManager* storage = StorageManager::Instance();
    storage->SetCurrentLevelAttempts(kMax);
    storage->SetTotalAttempts(kMax);
    storage->SetTotalGameWins(kMax);
    // This rise would add one to both the level's attempts and the total. Adding to the largest
    // int is undefined behaviour in C++, so the counters have to stop there instead.
    storage->SetGameOverSessionAttempts(1);
    storage->SetGameWonSessionAttempts(1);
    EXPECT_EQ(storage->CurrentLevelAttempts(), kMax);
    EXPECT_EQ(storage->TotalAttempts(), kMax);
    EXPECT_EQ(storage->TotalGameWins(), kMax);

    // The next launch counts on top of the largest int.
    storage->SetGameLaunchCount(kMax);
    m_Scene.Destroy(storage->GetGameObject());
    m_Scene.Step(0.016f);
    EXPECT_EQ(StorageManager::Instance()->GameLaunchCount(), kMax);
}

TEST(StorageKeysTest, BuiltKeysAreTheSavesOwnStrings)
{
    namespace Keys = BrindleKit::StorageKeys;
    // The expected strings are written out in full because a changed key would no longer find
    // values that players have already saved. The order of the parts varies: WaiterUpgradeLevel
    // puts the unit last and WaiterUnlockCost puts it first. Numbers are added without padding or
    // a separator, so PatchUnitCost("L", 2, 3) gives LPatch2PatchUnit3.
    const std::pair<std::string, std::string> cases[] = {
        {Keys::GameLaunchCount, "GameLaunchCount"},
        {Keys::CurrentLevelAttempts, "CurrentLevelAttempts"},
        {Keys::HighScoreLevel, "HighScoreLevel"},
        {Keys::CoinsAmount, "CoinsAmount"},
        {Keys::IsSFXMuted, "IsSFXMuted"},
        {Keys::IsMusicMuted, "IsMusicMuted"},
        {Keys::IsVibrationOn, "IsVibrationOn"},
        {Keys::TradeData, "TradeData"},
        {Keys::Version, "Version"},
        {Keys::TotalOrderRequest, "TotalOrderRequest"},
        {Keys::TotalTablesUnlock, "TotalTablesUnlock"},
        {Keys::UnitUnlockCost("Diner"), "UnitUnlockCostDiner"},
        {Keys::GameUpgrades("MagnetRange"), "GameUpgradesMagnetRange"},
        {Keys::WaiterUpgradeLevel("WaiterSpeed", "Diner"), "WaiterSpeedDiner"},
        {Keys::WaiterUpgradeLevel("WaiterMagnet", "Diner"), "WaiterMagnetDiner"},
        {Keys::WaiterUnlockCost("Diner"), "DinerWaiterUnlockCost"},
        {Keys::WaiterTotalUnlock("Diner"), "WaiterTotalUnlockDiner"},
        {Keys::PatchCost("Diner", 0), "DinerPatch0"},
        {Keys::PatchCost("Diner", 12), "DinerPatch12"},
        {Keys::PatchUnitCost("L", 2, 3), "LPatch2PatchUnit3"},
        {Keys::PatchUnitCost("L", 10, 0), "LPatch10PatchUnit0"},
        {Keys::GuideState, "GuideState"},
        {Keys::SelectedPlayer, "SelectedPlayer"},
    };
    for (const auto& [built, stored] : cases) EXPECT_EQ(built, stored);
}
