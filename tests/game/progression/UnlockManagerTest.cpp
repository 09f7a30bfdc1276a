// Unlock spots: the pay-in steps, video spots, the first second and partly paid spots.
#include "game/GameWorldFixture.h"

#include "game/floor/GameSounds.h"
#include "game/floor/Product.h"
#include "game/progression/ProgressionTemplates.h"

#include "framework/ui/SoundManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/WorldLabel.h"

#include <algorithm>

using namespace GameTest;

namespace {
// A world without restaurants, holding one spot and one receiver. Each change of balance is logged
// as the amount paid, so a test can read the individual steps and not just the total.
class SpotTest : public GameWorld {
protected:
    void SetUp() override
    {
        GameWorld::SetUp();
        Start(WorldContent{});
        m_Receiver = &m_Scene->CreateObject("Receiver");
        Engine::GameObject& object = m_Scene->CreateObject("Spot");
        ProgressionTemplates::BuildUnlockSpot(object);
        m_Spot = object.GetComponent<UnlockManager>();
        // OnUnlock is shared between spots and passes the receiver, so the filter keeps the count
        // to this spot's purchases.
        UnlockManager::OnUnlock.Subscribe(m_Scene->Life(), [this](Engine::GameObject* i_Receiver) {
            if (i_Receiver == m_Receiver) ++m_Unlocks;
        });
        BrindleKit::StorageManager::OnCoinsAmountChanged.Subscribe(m_Scene->Life(), [this](int i_Coins) {
            m_Steps.push_back(m_LastCoins - i_Coins);
            m_LastCoins = i_Coins;
        });
    }

    // Order matters: setting the balance can itself raise a coin change, so the step log is
    // cleared afterwards. Init comes last because it works from the fields set above it, and an
    // amount already stored under the key takes precedence over i_Price.
    void Offer(int i_Price, int i_Balance)
    {
        SetCoins(i_Balance);
        m_LastCoins = i_Balance;
        m_Steps.clear();
        m_Spot->receiver = m_Receiver;
        m_Spot->unlockCost = i_Price;
        m_Spot->playerPrefLabel = kKey;
        m_Spot->Init();
    }

    static constexpr const char* kKey = "TestSpot";
    Engine::GameObject* m_Receiver = nullptr;
    UnlockManager* m_Spot = nullptr;
    std::vector<int> m_Steps;
    int m_LastCoins = 0;
    int m_Unlocks = 0;
};
} // namespace

TEST_F(SpotTest, PaysInStepsOfFiveBelow200AndOnePercentAbove)
{
    struct Case {
        const char* Name;
        int Price;
        int Balance;
        std::size_t StepCount;
        std::vector<int> FirstSteps;
        int FinalBalance;
        int StoredAfterLeaving;
        bool Unlocks;
    };
    // 150 is 30 steps of 5. From 10000, whole-number percentages give 100, 99 (of 9900), 98 (of
    // 9801) and 97 (of 9703), and the last step of 5 goes one over, so 10001 is paid. A price of 3
    // still costs 5. With 7 coins the step of 10 is cut to the balance, leaving 993.
    const Case cases[] = {
        {"150 from 1000", 150, 1000, 30, {5, 5, 5}, 850, 0, true},
        // 1 % of what is left (2 between 200 and 299), then steps of 5 below 200.
        {"10000 from 20000", 10000, 20000, 456, {100, 99, 98, 97}, 9999, 0, true},
        {"3 takes one step of 5", 3, 10, 1, {5}, 5, 0, true},
        {"7 coins on a price of 1000", 1000, 7, 1, {7}, 0, 993, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The key still holds the remainder of the row before, which Init would use in place of
        // the new price.
        Engine::Prefs::DeleteKey(kKey);
        m_Unlocks = 0;
        Offer(c.Price, c.Balance);
        EXPECT_EQ(m_Spot->CostText(), std::to_string(c.Price));
        // 456 steps at 60 frames a second take about 7.6 seconds after the first one, so 12
        // seconds cover the longest row.
        StandOn(*m_Spot, 12.0f);

        // This has to be an ASSERT: std::equal below reads as many steps as FirstSteps has, and a
        // shorter log would be read past its end.
        ASSERT_EQ(m_Steps.size(), c.StepCount);
        EXPECT_TRUE(std::equal(c.FirstSteps.begin(), c.FirstSteps.end(), m_Steps.begin()));
        EXPECT_EQ(Coins(), c.FinalBalance);
        EXPECT_EQ(Engine::Prefs::GetInt(kKey, -99), c.StoredAfterLeaving);
        EXPECT_EQ(m_Unlocks, c.Unlocks ? 1 : 0);
        if (!c.Unlocks) {
            EXPECT_EQ(m_Spot->CostText(), std::to_string(c.StoredAfterLeaving));
            EXPECT_EQ(m_Spot->itemUI->txtCost->Text(), m_Spot->CostText()) << "the world-space price label";
        }
    }
}

TEST_F(SpotTest, PaysOneStepPerFrameAfterTheFirstSecond)
{
    Offer(150, 1000);
    m_Spot->OnEnter();
    m_Spot->OnEnter(); // a second contact while standing is ignored
    Run(0.95f);
    EXPECT_TRUE(m_Steps.empty()) << "nothing is taken within the first second";
    // 0.95 and 0.25 add up to 1.2 seconds, which leaves 0.2 seconds of paying, about 12 frames. A
    // second routine would double that to about 24, above the upper bound.
    Run(0.25f);
    EXPECT_GE(m_Steps.size(), 12u);
    EXPECT_LE(m_Steps.size(), 16u) << "one step per frame, one routine only";
}

TEST_F(SpotTest, SteppingBackOnWithinTheFirstSecondRestartsTheOneRoutine)
{
    Offer(150, 1000);
    m_Spot->OnEnter();
    Run(0.5f);
    m_Spot->OnExit();
    m_Spot->OnEnter();
    // 1.45 seconds have now passed since the first contact, so a routine that had survived the
    // leave would have been paying for almost half a second.
    Run(0.95f);
    EXPECT_TRUE(m_Steps.empty()) << "the second visit waits its own first second";
    Run(0.25f);
    EXPECT_GE(m_Steps.size(), 12u);
    EXPECT_LE(m_Steps.size(), 16u) << "one step per frame: one routine only";
}

TEST_F(SpotTest, SteppingOffWithinTheFirstSecondTakesNothing)
{
    Offer(150, 1000);
    m_Spot->OnEnter();
    Run(0.5f);
    m_Spot->OnExit();
    Run(3.0f);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(Engine::Prefs::GetInt(kKey, -99), 150);
    EXPECT_EQ(m_Unlocks, 0);
}

TEST_F(SpotTest, StoredMinusOneShowsTheVideoFaceAndNeverTakesCoins)
{
    // Stored before Offer, since Init picks the face from the saved value: -1 makes it a video
    // spot, whatever price is passed in.
    Engine::Prefs::SetInt(kKey, -1);
    Offer(500, 1000);
    EXPECT_EQ(m_Spot->rewardType, UnlockManager::RewardType::WatchVideo);
    EXPECT_FALSE(m_Spot->holder[0]->ActiveSelf());
    EXPECT_TRUE(m_Spot->holder[1]->ActiveSelf());
    // No ad network answers yet: the video fails and the spot keeps waiting.
    StandOn(*m_Spot, 5.0f);
    StandOn(*m_Spot, 5.0f);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(Engine::Prefs::GetInt(kKey, 0), -1);
    EXPECT_EQ(m_Unlocks, 0);
    EXPECT_GT(UnitManager::Instance()->adTimeCounter, 0) << "the video was asked for";
}

TEST_F(SpotTest, TickPitchClimbsDuringAVisitAndIsResetOnLeaving)
{
    Offer(1000, 5000);
    m_Spot->OnEnter();
    Run(3.0f);
    std::vector<float> pitches;
    for (const TestDoubles::SoundPlay& play : m_Audio.Plays())
        if (play.Clip == m_Spot->deductClip) pitches.push_back(play.Settings.Pitch);
    ASSERT_GE(pitches.size(), 3u);
    EXPECT_FLOAT_EQ(pitches.front(), 1.0f) << "nothing paid yet at the first tick";
    EXPECT_TRUE(std::is_sorted(pitches.begin(), pitches.end()));
    // is_sorted accepts equal neighbours, so this asks in addition for a real rise after the
    // second tick.
    EXPECT_GT(pitches.back(), pitches[1]);
    EXPECT_LT(pitches.size() * 3, m_Steps.size()) << "a tick is not restarted while it still sounds";
    m_Spot->OnExit();
    EXPECT_FLOAT_EQ(UiPitch(), 1.0f);
}

TEST_F(SpotTest, TickPitchReachesTheUiSourceThePlayerHears)
{
    const Engine::AudioSource& ui = *BrindleKit::SoundManager::Existing()->SFXUIAudioSource;
    TestDoubles::AudioRecorder& audio = m_Audio;
    audio.Clear();
    Offer(1000, 5000);
    m_Spot->OnEnter();
    float highest = 1.0f;
    for (int frame = 0; frame < 180; ++frame) {
        // Runs one frame at a time so that the source's pitch is sampled in each; after a single
        // long run the peak might be missed.
        Run(1.0f / 60.0f);
        highest = std::max(highest, ui.Pitch());
    }
    EXPECT_GT(highest, 1.05f) << "the source's own pitch climbs";
    std::vector<float> ticks;
    for (const TestDoubles::SoundPlay& play : audio.Plays())
        if (play.Clip == m_Spot->deductClip) ticks.push_back(play.Settings.Pitch);
    ASSERT_GE(ticks.size(), 3u) << "the ticks play on the device";
    EXPECT_FLOAT_EQ(ticks.front(), 1.0f);
    EXPECT_GT(ticks.back(), ticks.front());
    m_Spot->OnExit();
    EXPECT_FLOAT_EQ(ui.Pitch(), 1.0f) << "back to the clip's own pitch on leaving";
}

TEST_F(SpotTest, MutedSoundEffectsPlayNoTicks)
{
    BrindleKit::StorageManager::Instance()->SetIsSFXMuted(true);
    Offer(150, 1000);
    StandOn(*m_Spot, 3.0f);
    EXPECT_EQ(m_Unlocks, 1);
    EXPECT_EQ(m_Audio.CountPlays(m_Spot->deductClip), 0);
}

TEST_F(GameWorld, PartlyPaidRestaurantSurvivesAKilledAppAndResumesFromTheRest)
{
    Start(WorldContent{{SmallRestaurant("A", 0), SmallRestaurant("B", 1000)}});
    Unit* b = &UnitAt(1);
    SetCoins(400);
    // Enters without leaving, so the remainder must reach the save while it is being paid down:
    // 1000 - 400 = 600.
    b->unlockManager->OnEnter();
    Run(10.0f);
    ASSERT_EQ(Coins(), 0);
    EXPECT_EQ(b->unlockManager->CostText(), "600");

    // Killed while standing on the spot: no step-off, no pause.
    Restart();
    // The old pointer belongs to the world that Restart replaced and must not be used again.
    b = &UnitAt(1);
    EXPECT_FALSE(b->IsBuilt());
    EXPECT_EQ(b->unlockManager->remainingCost, 600);
    EXPECT_EQ(b->unlockManager->CostText(), "600");

    SetCoins(700);
    StandOn(*b->unlockManager);
    EXPECT_TRUE(b->IsBuilt());
    EXPECT_EQ(Coins(), 99) << "600 paid, the last step of 5 one over";
    EXPECT_EQ(Engine::Prefs::GetInt("UnitUnlockCostB", -99), 0);
}
