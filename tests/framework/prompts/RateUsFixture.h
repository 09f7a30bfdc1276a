// A world with the storage, game and analytics managers and the rate-us prompt on an
// interaction manager, its star panel built from the game's layout, a recording review
// service and a recording analytics listener.
#pragma once

#include "doubles/Recorders.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/GameConfig.h"
#include "framework/core/GameManager.h"
#include "framework/core/StorageKeys.h"
#include "framework/core/StorageManager.h"
#include "framework/prompts/RateUsPopUp.h"
#include "framework/ui/InteractionManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Builds a fresh scene for each test, with the managers first and the prompt last, and gives tests
// short ways to read what came out. Tests act through m_Popup or the managers, then look at the
// review recorder, the analytics recorder and the preference store. SetUp empties the store and
// calls StartWorld; a test may call StartWorld again to act out a relaunch, since that replaces
// the scene but keeps the saved values.
class RateUsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Prefs::DeleteAll();
        Engine::Application::SetDevelopmentBuild(false);
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
        StartWorld();
    }
    void TearDown() override
    {
        // The scene goes first, so whatever its components may save while they are destroyed is
        // wiped as well.
        m_Scene.reset();
        Engine::Prefs::DeleteAll();
    }

    void StartWorld()
    {
        // The old world is destroyed before the new one is made, so two sets of managers never
        // exist together. Pointers taken from the old scene are dead after this; m_Popup is set
        // anew below.
        m_Scene.reset();
        m_Scene = std::make_unique<Engine::Scene>(1);
        m_Analytics = std::make_shared<TestDoubles::AnalyticsRecorder>();
        Engine::Scene::BuildScope scope(*m_Scene);
        m_Scene->CreateObject("StorageManager").AddComponent<BrindleKit::StorageManager>();
        m_Scene->CreateObject("GameManager").AddComponent<BrindleKit::GameManager>();
        m_Scene->CreateObject("AnalyticsManager").AddComponent<BrindleKit::AnalyticsManager>().AddService(m_Analytics);
        Engine::GameObject& interaction = m_Scene->CreateObject("InteractionManager");
        interaction.AddComponent<BrindleKit::InteractionManager>();
        m_Popup = &BrindleKit::RateUsPopUp::Build(*m_Scene, interaction);
    }

    void Frame() { m_Scene->Step(1.0f / 60.0f); }

    BrindleKit::RateUsEditor& Settings() const { return BrindleKit::GameSettings::Instance()->RateUs; }
    static std::string BlackList() { return Engine::Prefs::GetString(BrindleKit::StorageKeys::RateUsLevelsBlackList); }
    // An absent key reads as 1, so a player who has not answered yet counts as allowed.
    static int AllowedToShow() { return Engine::Prefs::GetInt(BrindleKit::StorageKeys::IsAllowedToShow, 1); }

    // Analytics events of one category, as "action:label".
    std::vector<std::string> Events(const std::string& i_Category) const
    {
        std::vector<std::string> out;
        for (const auto& e : m_Analytics->Events)
            if (e.Category == i_Category) out.push_back(e.Action + ":" + e.Label);
        return out;
    }

    // StartWorld does not replace this recorder, so its counts run on across a relaunch within one
    // test.
    TestDoubles::ReviewRecorder m_Review;
    std::shared_ptr<TestDoubles::AnalyticsRecorder> m_Analytics;
    std::unique_ptr<Engine::Scene> m_Scene;
    BrindleKit::RateUsPopUp* m_Popup = nullptr;
};
