// The autoplay at the spin wheel: it spins while videos last, claims each reward, closes the
// panel when no video is left, and the report lists every spin's reward.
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
class AutoplayAtTheWheel : public GameWorld {
protected:
    void SetUp() override
    {
        GameWorld::SetUp();
        RestaurantContent r = SmallRestaurant("R0", 0, 2);
        r.unitDetail.unitPatchDetail[0].patchUnitDetail[0] = PatchUnitDetail{0, UnlockType::UnlockSystem, UnlockType::SpinWheel};
        PoolsContent pools = TestPools();
        pools.pools.push_back(PoolEntry{ePoolType::SpinWheel, {"SpinWheel"}, 0});
        Start(WorldContent{{r}}, pools, [this] {
            m_Panel = Screen_SpinWheel::Build(*m_Scene);
            m_Reward = Screen_Reward::Build(*m_Scene);
            WheelScreens& screens = WheelScreens::Of(*m_Scene);
            screens.videoLoaded = [this] { return m_VideosLeft > 0; };
            screens.showVideo = [this](std::function<void()> i_Success, std::function<void()> i_Failure) {
                if (m_VideosLeft-- > 0) i_Success();
                else i_Failure();
            };
        });
        Run(0.1f);
        PatchUnit* slot = UnitAt(0).unitPatch.at(0)->patchUnit.at(0);
        m_Wheel = slot->obj ? slot->obj->GetComponent<SpinWheelScreen>() : nullptr;
        ASSERT_NE(m_Wheel, nullptr);
        for (GameReward& slice : m_Wheel->fortuneWheelData.gameReward) slice = GameReward{"coin", RewardType::Cash, 30, ""};
    }
    Screen_SpinWheel* m_Panel = nullptr;
    Screen_Reward* m_Reward = nullptr;
    SpinWheelScreen* m_Wheel = nullptr;
    int m_VideosLeft = 2;
};
} // namespace

TEST_F(AutoplayAtTheWheel, SpinsWhileVideosLastThenClosesThePanelAndTheReportListsEachReward)
{
    Restaurant::App::Autoplay autoplay(1);
    Restaurant::App::EconomyReport report(*m_Scene);
    const int before = Coins();
    // The player stands in the wheel's zone.
    m_Wheel->OnEnter();
    const auto* camera = m_Scene->FindObjectOfType<Restaurant::Floor::PlayerManager>(true)->virtualCamera;
    bool closed = false;
    for (int frame = 0; frame < 60 * 60 && !closed; ++frame) {
        autoplay.BeforeStep(*m_Scene);
        m_Scene->Step(kFrame);
        report.AfterStep();
        // Done once the camera is back on the player after the second spin.
        closed = autoplay.WheelSpins() == 2 && camera->FollowOffset == Restaurant::Floor::PlayerManager::FollowOffset &&
                 !m_Panel->GetGameObject().ActiveSelf();
    }
    ASSERT_TRUE(closed) << "spins " << autoplay.WheelSpins();
    EXPECT_EQ(Coins() - before, 60);
    const auto& rewards = report.Rewards();
    EXPECT_EQ(std::count_if(rewards.begin(), rewards.end(), [](const auto& r) { return r.Kind == "wheel_reward" && r.Price == 30; }), 2);
    EXPECT_FALSE(m_Reward->GetGameObject().ActiveSelf());
}
