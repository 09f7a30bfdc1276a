// The spin wheel: the zone's second, the spin paid by a video, the stop at the nearest
// marker, the reward pop-up and the panel coming back; the slices' file.
#include "game/GameWorldFixture.h"

#include "game/floor/PlayerManager.h"
#include "game/meta/SpinWheel.h"
#include "game/screens/Screen_Reward.h"
#include "game/screens/Screen_SpinWheel.h"

#include "support/LogCapture.h"

#include "engine/core/Resources.h"
#include "engine/input/FollowCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace GameTest;
using namespace Restaurant::Meta;
using namespace Restaurant::Screens;

namespace {
// Fixture that puts the wheel into a one-restaurant world and drives it by calling its zone and
// close methods and clicking its panel. The two video callbacks stand in for the advertisement: a
// test sets m_VideoLoaded and m_VideoWatched, and m_VideosShown counts the requests over the whole
// test without being reset.
class Wheel : public GameWorld {
protected:
    void SetUp() override
    {
        GameWorld::SetUp();
        RestaurantContent r = SmallRestaurant("R0", 0, 2);
        // The wheel takes the first slot of the first patch. SetUp reads the same slot back below,
        // so the two pairs of indices have to change together.
        r.unitDetail.unitPatchDetail[0].patchUnitDetail[0] = PatchUnitDetail{0, UnlockType::UnlockSystem, UnlockType::SpinWheel};
        PoolsContent pools = TestPools();
        pools.pools.push_back(PoolEntry{ePoolType::SpinWheel, {"SpinWheel"}, 0});
        Start(WorldContent{{r}}, pools, [this] {
            m_Panel = Screen_SpinWheel::Build(*m_Scene);
            m_Reward = Screen_Reward::Build(*m_Scene);
            WheelScreens& screens = WheelScreens::Of(*m_Scene);
            // Both callbacks read the flags through this when they are called, so a test can
            // change the flags at any moment after the start and the next check sees the new
            // value.
            screens.videoLoaded = [this] { return m_VideoLoaded; };
            // Exactly one of the answers is given before the call returns, so a click on the spin
            // button is settled without waiting for a video to play.
            screens.showVideo = [this](std::function<void()> i_Success, std::function<void()> i_Failure) {
                ++m_VideosShown;
                if (m_VideoWatched) i_Success();
                else i_Failure();
            };
        });
        Run(0.1f);
        PatchUnit* slot = UnitAt(0).unitPatch.at(0)->patchUnit.at(0);
        // An empty slot gives a null wheel instead of a crash. The assertion after it then fails
        // SetUp, and the test body is not run.
        m_Wheel = slot->obj ? slot->obj->GetComponent<SpinWheelScreen>() : nullptr;
        ASSERT_NE(m_Wheel, nullptr);
        ASSERT_NE(m_Panel, nullptr);
        ASSERT_NE(m_Reward, nullptr);
    }
    // Every slice pays the same: whichever wins, the payment is known.
    void AllSlices(const GameReward& i_Reward)
    {
        // Only the contents are replaced. The number of slices stays, so the slice numbers on the
        // markers still fit the list.
        for (GameReward& slice : m_Wheel->fortuneWheelData.gameReward) slice = i_Reward;
    }
    bool PanelShown() const { return m_Panel->IsShown(); }
    bool Click(const Engine::Button* i_Button) { return i_Button && m_Scene->System<Engine::EventSystem>().Click(*i_Button); }
    // Steps until the condition holds, at most i_Seconds of game time.
    bool RunUntil(const std::function<bool()>& i_Done, float i_Seconds)
    {
        // Unlike the loop of the screens' fixture, this one steps before it looks, so a condition
        // that already holds still costs one frame. Two seconds make 120 steps, each followed by a
        // check.
        for (int i = 0; i < static_cast<int>(i_Seconds * 60.0f); ++i) {
            m_Scene->Step(kFrame);
            if (i_Done()) return true;
        }
        return false;
    }
    void OpenPanel()
    {
        // There is no OnExit here, so the player is still in the zone when the test goes on. A
        // failed assertion below leaves only this helper, not the test that called it.
        m_Wheel->OnEnter();
        ASSERT_TRUE(RunUntil([this] { return PanelShown(); }, 2.0f));
    }

    Screen_SpinWheel* m_Panel = nullptr;
    Screen_Reward* m_Reward = nullptr;
    SpinWheelScreen* m_Wheel = nullptr;
    bool m_VideoLoaded = true;
    bool m_VideoWatched = true;
    int m_VideosShown = 0;
};
} // namespace

TEST_F(Wheel, ThePanelOpensOnlyAfterAFullSecondInTheZone)
{
    struct Case {
        float stay;
        bool shown;
    };
    // The stays of 0.5 and 0.95 seconds also guard against adding up: together they make 1.45
    // seconds, so a timer that kept its time over an exit would open the panel in the second case.
    // The second run after each OnExit would likewise reveal a timer that goes on without the
    // player.
    for (const Case c : {Case{0.5f, false}, Case{0.95f, false}, Case{1.1f, true}}) {
        m_Wheel->OnEnter();
        Run(c.stay);
        m_Wheel->OnExit();
        Run(1.0f);
        EXPECT_EQ(PanelShown(), c.shown) << c.stay;
        if (PanelShown()) {
            // The camera is on the wheel until the close gives it back.
            const auto* camera = m_Scene->FindObjectOfType<Restaurant::Floor::PlayerManager>(true)->virtualCamera;
            EXPECT_EQ(camera->FollowOffset, SpinWheelScreen::CameraOffset);
            Click(m_Panel->btnClose);
            Run(1.0f);
            EXPECT_FALSE(PanelShown());
            EXPECT_EQ(camera->FollowOffset, Restaurant::Floor::PlayerManager::FollowOffset);
        }
    }
}

TEST_F(Wheel, WithoutAVideoOrWhenItFailsTheDiscStaysAndThePanelStays)
{
    m_VideoLoaded = false;
    OpenPanel();
    // Taken before anything was clicked and compared at the very end, so neither the dead button
    // nor the failed video may have moved the disc.
    const float angle = m_Wheel->spinWheel->Angle();
    EXPECT_FALSE(m_Panel->btnSpin->Interactable());
    Click(m_Panel->btnSpin);
    Run(1.0f);
    EXPECT_EQ(m_VideosShown, 0);
    EXPECT_TRUE(PanelShown());

    // The panel has to be gone before it is opened again, otherwise OpenPanel would be content
    // with the one still showing and the button would not be tested on a new opening.
    m_Wheel->Close();
    Run(1.0f);
    m_VideoLoaded = true;
    m_VideoWatched = false;
    OpenPanel();
    ASSERT_TRUE(m_Panel->btnSpin->Interactable());
    EXPECT_TRUE(Click(m_Panel->btnSpin));
    Run(1.0f);
    // One in total: the dead button of the first half must not have asked for a video either.
    EXPECT_EQ(m_VideosShown, 1);
    EXPECT_TRUE(PanelShown()) << "a closed video brings the panel back";
    EXPECT_FALSE(m_Wheel->isWheelRotation);
    EXPECT_FLOAT_EQ(m_Wheel->spinWheel->Angle(), angle);
}

TEST_F(Wheel, ASpinTurnsFiveSecondsAndPaysTheSliceThroughThePopUp)
{
    struct Case {
        GameReward slice;
        const char* shown;
        int paid;
    };
    // The cash slice shows its amount and pays it. The slice of type None shows its statement
    // instead and leaves the purse alone, though it goes through the same pop-up and the same
    // claim button.
    for (const Case& c : {Case{{"coin", RewardType::Cash, 40, ""}, "40", 40},
                          Case{{"gift", RewardType::None, 0, "Better luck next spin!"}, "Better luck next spin!", 0}}) {
        AllSlices(c.slice);
        OpenPanel();
        // Read anew for each case, because the 40 coins of the first are still in the purse during
        // the second, where the difference has to be 0.
        const int before = Coins();
        ASSERT_TRUE(Click(m_Panel->btnSpin));
        Run(1.0f);
        EXPECT_TRUE(m_Wheel->isWheelRotation);
        EXPECT_FALSE(PanelShown()) << "the panel steps aside while the disc turns";
        // One second has already run, so the disc has up to seven seconds from the click to stop.
        // RunUntil returns in the frame the flag falls, which lets the next line see the moment
        // before the pop-up.
        ASSERT_TRUE(RunUntil([this] { return !m_Wheel->isWheelRotation; }, 6.0f));
        EXPECT_FALSE(m_Reward->IsShown()) << "the slice is announced first";
        ASSERT_TRUE(RunUntil([this] { return m_Reward->IsShown(); }, 2.0f));
        EXPECT_EQ(m_Reward->itemUI.detail->GetText(), c.shown);
        ASSERT_TRUE(Click(m_Reward->claimButton));
        ASSERT_TRUE(RunUntil([this] { return !m_Reward->IsShown(); }, 5.0f));
        EXPECT_EQ(Coins() - before, c.paid) << c.shown;
        // The panel comes back, the spin button following the video.
        m_VideoLoaded = false;
        // The video was taken away while the panel was hidden, so a button that kept its state
        // from before the spin would still be live here.
        ASSERT_TRUE(RunUntil([this] { return PanelShown(); }, 2.0f));
        EXPECT_FALSE(m_Panel->btnSpin->Interactable());
        // Puts the loaded video and the hidden panel back, which the next case needs for its own
        // opening and click.
        m_VideoLoaded = true;
        m_Wheel->Close();
        Run(1.0f);
    }
}

TEST_F(Wheel, TheMarkerNearestThePointerWinsAndTheEarlierOneOnATie)
{
    Engine::Transform& markers = *m_Wheel->coliderHolder;
    ASSERT_GE(markers.ChildCount(), 4u);
    // Local positions are set in the holder's frame, so the pointer is brought into that frame
    // first. An offset added to it is then the marker's distance from the pointer.
    const glm::vec3 pointer = markers.InverseTransformPoint(m_Wheel->pointer->Position());
    struct Case {
        std::vector<glm::vec3> offsets; // per marker, from the pointer, in the holder's frame
        int slice;
    };
    const glm::vec3 far(0.0f, -5.0f, 0.0f);
    // In the second case markers 2 and 3 both lie 0.2 away, on opposite sides, and the earlier one
    // wins. In the third, 0.1 beats 0.2 although that marker comes later.
    for (const Case& c : {Case{{far, {0.3f, 0.0f, 0.0f}, far, far}, 1},
                          Case{{far, far, {-0.2f, 0.0f, 0.0f}, {0.2f, 0.0f, 0.0f}}, 2},
                          Case{{far, far, {0.2f, 0.0f, 0.0f}, {-0.1f, 0.0f, 0.0f}}, 3}}) {
        // Markers beyond the listed ones go 10 units away, twice as far as the far ones, so the
        // cases hold for a disc with more than four slices.
        for (std::size_t i = 0; i < markers.ChildCount(); ++i)
            markers.GetChild(i)->SetLocalPosition(pointer + (i < c.offsets.size() ? c.offsets[i] : far * 2.0f));
        EXPECT_EQ(m_Wheel->RewardNumber(), c.slice);
    }
    // A marker whose name is not a slice number gives no slice, and pays nothing.
    markers.GetChild(0)->SetLocalPosition(pointer);
    // Marker 0 now lies right on the pointer and beats marker 3, still 0.1 away from the last
    // case. The nearest marker decides even when its name gives no number; the next best does not
    // step in.
    markers.GetChild(0)->GetGameObject().SetName("top");
    EXPECT_EQ(m_Wheel->RewardNumber(), -1);
}

namespace {
class WheelFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run side by side out of each
        // other's files.
        m_Dir = std::filesystem::temp_directory_path() / ("wheel-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Dir / "data");
        Engine::Resources::SetRoot(m_Dir.string());
    }
    void TearDown() override
    {
        // The resource root outlives the test, so it is pointed back at the real assets before the
        // directory goes.
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
        std::filesystem::remove_all(m_Dir);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Load reads it. Each call replaces the text of the one before.
    void Write(const std::string& i_Text) { std::ofstream(m_Dir / "data" / "FortuneWheel.json") << i_Text; }
    std::filesystem::path m_Dir;
};
} // namespace

TEST_F(WheelFile, MalformedSlicesKeepTheBuiltInSlicesWithALogLine)
{
    const FortuneWheelData builtIn = FortuneWheelData::BuiltIn();
    // In the last three texts the second slice is sound, so one bad slice costs the whole list and
    // not just itself.
    for (const char* text : {"{", "[]", R"({"gameReward": [{"rewardValue": 5}]})",
                             R"({"gameReward": [{"rewardValue": -5}, {"rewardValue": 1}]})",
                             R"({"gameReward": [{"rewardValue": "x"}, {"rewardValue": 1}]})",
                             R"({"gameReward": [{"rewardValue": 5, "rewardType": "Jackpot"}, {"rewardValue": 1}]})"}) {
        Write(text);
        // A new capture for each text, so the single line counted below belongs to this text
        // alone.
        TestSupport::LogCapture log;
        const FortuneWheelData data = FortuneWheelData::Load();
        ASSERT_EQ(data.gameReward.size(), builtIn.gameReward.size()) << text;
        EXPECT_EQ(data.gameReward[0].rewardValue, builtIn.gameReward[0].rewardValue) << text;
        EXPECT_EQ(log.Count({"built-in slices"}), 1u) << text << "\n" << log.All();
    }
    // The counterpart that must load: a slice may leave out its type and statement, and a value of
    // 0 is accepted where -5 was not.
    Write(R"({"gameReward": [{"rewardValue": 5, "icon": "cash"}, {"rewardValue": 0, "rewardType": "None", "statement": "Oops"}]})");
    const FortuneWheelData data = FortuneWheelData::Load();
    ASSERT_EQ(data.gameReward.size(), 2u);
    EXPECT_EQ(data.gameReward[1].statement, "Oops");
    EXPECT_EQ(data.gameReward[1].rewardType, RewardType::None);
}

TEST_F(Wheel, WithoutItsScreensTheWheelOpensNothingAndSaysSo)
{
    // Only the panel is taken away; the wheel and its zone stay as SetUp made them.
    WheelScreens::Of(*m_Scene).panel = {};
    TestSupport::LogCapture log;
    m_Wheel->OnEnter();
    // Longer than the second the zone asks for, so the wheel does try to open. The count of one
    // below also means that it does not repeat the line while the player stays.
    Run(1.5f);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(log.Count({"no wheel panel"}), 1u) << log.All();
    const auto* camera = m_Scene->FindObjectOfType<Restaurant::Floor::PlayerManager>(true)->virtualCamera;
    EXPECT_EQ(camera->FollowOffset, Restaurant::Floor::PlayerManager::FollowOffset) << "the camera stays on the player";
}
