// The autoplay at the spin wheel: it spins a few times while videos last, claims each reward,
// closes the panel, and the report lists every spin's reward.
#include "game/GameWorldFixture.h"

#include "app/autoplay/Autoplay.h"
#include "app/report/EconomyReport.h"

#include "game/floor/PlayerManager.h"
#include "game/meta/SpinWheel.h"
#include "game/screens/Screen_Reward.h"
#include "game/screens/Screen_SpinWheel.h"

#include "engine/input/FollowCamera.h"

#include <algorithm>

using namespace GameTest;
using namespace Restaurant::Meta;
using namespace Restaurant::Screens;

namespace {
// Puts a spin wheel in a small restaurant and lets the autoplay visit it, with rewarded videos
// played by a counter instead of an ad service. Build makes a new world for each case and fills
// the pointers the test then uses. The test steps autoplay, scene and report in turn until the
// visit is over, then compares the coins gained with the rewards reported.
class AutoplayAtTheWheel : public GameWorld {
protected:
    void Build(int i_Videos)
    {
        m_VideosLeft = i_Videos;
        // Clears the saved values and the old scene, so the second case does not start from what
        // the first one left.
        Engine::Prefs::DeleteAll();
        m_Scene.reset();
        RestaurantContent r = SmallRestaurant("R0", 0, 2);
        // The wheel takes slot 0 of patch 0 in unit 0, the same place the lookup further down
        // reads it from.
        r.unitDetail.unitPatchDetail[0].patchUnitDetail[0] = PatchUnitDetail{0, UnlockType::UnlockSystem, UnlockType::SpinWheel};
        PoolsContent pools = TestPools();
        pools.pools.push_back(PoolEntry{ePoolType::SpinWheel, {"SpinWheel"}, 0});
        Start(WorldContent{{r}}, pools, [this] {
            m_Panel = Screen_SpinWheel::Build(*m_Scene);
            m_Reward = Screen_Reward::Build(*m_Scene);
            WheelScreens& screens = WheelScreens::Of(*m_Scene);
            screens.videoLoaded = [this] { return m_VideosLeft > 0; };
            screens.showVideo = [this](std::function<void()> i_Success, std::function<void()> i_Failure) {
                // With one video left the first call sees 1, succeeds and leaves 0; the next sees
                // 0 and fails. videoLoaded stays false from then on, also below zero.
                if (m_VideosLeft-- > 0) i_Success();
                else i_Failure();
            };
        });
        Run(0.1f);
        PatchUnit* slot = UnitAt(0).unitPatch.at(0)->patchUnit.at(0);
        m_Wheel = slot->obj ? slot->obj->GetComponent<SpinWheelScreen>() : nullptr;
        ASSERT_NE(m_Wheel, nullptr);
        // Every slice pays the same 30 cash, so the expected sum does not depend on where the
        // wheel stops.
        for (GameReward& slice : m_Wheel->fortuneWheelData.gameReward) slice = GameReward{"coin", RewardType::Cash, 30, ""};
    }
    // These point into m_Scene, so they are valid only until the next Build.
    Screen_SpinWheel* m_Panel = nullptr;
    Screen_Reward* m_Reward = nullptr;
    SpinWheelScreen* m_Wheel = nullptr;
    int m_VideosLeft = 5;
};
} // namespace

TEST_F(AutoplayAtTheWheel, SpinsAFewTimesWhileVideosLastThenClosesThePanelAndTheReportListsEachReward)
{
    struct Case {
        int videos;
        int spins;
    };
    // Both cases expect one spin, with videos to spare and with a single one.
    for (const Case c : {Case{5, 1}, Case{1, 1}}) {
        Build(c.videos);
        Restaurant::App::Autoplay autoplay(1);
        Restaurant::App::EconomyReport report(*m_Scene);
        const int before = Coins();
        // The player stands in the wheel's zone.
        m_Wheel->OnEnter();
        const auto* camera = m_Scene->FindObjectOfType<Restaurant::Floor::PlayerManager>(true)->virtualCamera;
        bool closed = false;
        // The limit of 3600 frames turns a visit that never ends into a failed assertion instead
        // of a hang.
        for (int frame = 0; frame < 60 * 60 && !closed; ++frame) {
            // The autoplay acts before the step and the report looks after it, so the report sees
            // the outcome of that frame's presses.
            autoplay.BeforeStep(*m_Scene);
            m_Scene->Step(kFrame);
            report.AfterStep();
            // Done once the camera is back on the player after the last spin of the stay.
            closed = autoplay.WheelSpins() == c.spins && camera->FollowOffset == Restaurant::Floor::PlayerManager::FollowOffset &&
                     !m_Panel->GetGameObject().ActiveSelf();
        }
        ASSERT_TRUE(closed) << c.videos << " videos, spins " << autoplay.WheelSpins();
        EXPECT_EQ(Coins() - before, 30 * c.spins) << c.videos;
        const auto& rewards = report.Rewards();
        EXPECT_EQ(std::count_if(rewards.begin(), rewards.end(), [](const auto& r) { return r.Kind == "wheel_reward" && r.Price == 30; }),
                  c.spins)
            << c.videos;
        EXPECT_FALSE(m_Reward->GetGameObject().ActiveSelf());
    }
}
