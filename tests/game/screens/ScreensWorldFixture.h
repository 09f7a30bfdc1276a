// A small game world with the reward pop-ups and the menu panels, a settable device clock
// and a stand-in for the rewarded videos whose answers the test decides.
#pragma once

#include "game/meta/MetaWorldFixture.h"

#include "game/screens/MenuScreens.h"
#include "game/screens/RewardVideo.h"
#include "game/screens/RewardsContent.h"
#include "game/screens/Screen_Brieface.h"
#include "game/screens/Screen_WelcomeBack.h"

#include "engine/ui/EventSystem.h"

#include <functional>

namespace ScreensTest {

using namespace Restaurant::Screens;

// Videos as the test wants them: loaded or not, and answered at once with or without
// the reward, or left unanswered (the answers are kept for the test to give later).
struct FakeVideos {
    enum class Answer { Reward, NoReward, Silent };
    bool Loaded = false;
    Answer Next = Answer::Reward;
    int Requests = 0;
    std::function<void()> PendingSuccess, PendingFailure;

    RewardVideoSource Source()
    {
        return {[this] { return Loaded; },
                [this](std::function<void()> i_Success, std::function<void()> i_Failure, const std::string&) {
                    ++Requests;
                    if (Next == Answer::Reward) i_Success();
                    else if (Next == Answer::NoReward) i_Failure();
                    else {
                        PendingSuccess = std::move(i_Success);
                        PendingFailure = std::move(i_Failure);
                    }
                }};
    }
};

class ScreensWorld : public MetaTest::MetaWorld {
protected:
    void StartScreens()
    {
        Restaurant::WorldContent world;
        world.restaurants.push_back(GameTest::SmallRestaurant("R0", 0));
        m_World = world;
        RestartScreens();
    }
    // A killed app started again from the same save.
    void RestartScreens()
    {
        m_Scene.reset();
        Engine::DateTimeSource::Set([this] { return m_Now; });
        Start(m_World, GameTest::TestPools(), [this] {
            Restaurant::Meta::EventBar::BuildMeta(*m_Scene, m_Timers, m_Quests);
            m_WelcomeBack = Screen_WelcomeBack::Build(*m_Scene, m_Rewards);
            m_Bags = Screen_Brieface::Build(*m_Scene);
            m_Menus = MenuScreens::Build(*m_Scene, m_Rewards);
            RewardVideo::SetSource(m_Videos.Source());
        });
        ASSERT_NE(m_WelcomeBack, nullptr);
        ASSERT_NE(m_Bags, nullptr);
        ASSERT_NE(m_Menus, nullptr);
    }

    bool Click(const Engine::Button* i_Button)
    {
        return i_Button && m_Scene->System<Engine::EventSystem>().Click(*i_Button);
    }
    static bool Interactable(const Engine::Button* i_Button)
    {
        return i_Button && i_Button->GetGameObject().ActiveInHierarchy() && i_Button->Interactable();
    }
    // Steps until the condition holds, at most i_Seconds of game time.
    bool RunUntil(const std::function<bool()>& i_Done, float i_Seconds = 10.0f)
    {
        for (int i = 0; i < static_cast<int>(i_Seconds * 60.0f); ++i) {
            if (i_Done()) return true;
            m_Scene->Step(GameTest::kFrame);
        }
        return i_Done();
    }

    RewardsContent m_Rewards;
    FakeVideos m_Videos;
    Screen_WelcomeBack* m_WelcomeBack = nullptr;
    Screen_Brieface* m_Bags = nullptr;
    Engine::GameObject* m_Menus = nullptr;
};

} // namespace ScreensTest
