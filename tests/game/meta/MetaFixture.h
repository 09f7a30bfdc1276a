// A bare scene on the in-memory store with a settable device clock, for the timers.
#pragma once

#include "game/meta/TimeManager.h"
#include "game/meta/TimerSystem.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace MetaTest {

using namespace Restaurant::Meta;
inline constexpr float kFrame = 1.0f / 60.0f;

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Prefs::DeleteAll();
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
        m_Now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 56));
        Engine::DateTimeSource::Set([this] { return m_Now; });
        m_Scene = std::make_unique<Engine::Scene>(3);
    }
    void TearDown() override
    {
        m_Scene.reset();
        Engine::DateTimeSource::Set({});
        Engine::Prefs::DeleteAll();
    }

    void Run(float i_Seconds)
    {
        const int frames = static_cast<int>(i_Seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) m_Scene->Step(kFrame);
    }
    // The app goes to the background, the device clock moves on, the app comes back.
    void Away(std::chrono::seconds i_Away)
    {
        m_Scene->SendApplicationPause(true);
        m_Now += i_Away;
        m_Scene->SendApplicationPause(false);
    }

    std::chrono::system_clock::time_point m_Now;
    std::unique_ptr<Engine::Scene> m_Scene;
};

} // namespace MetaTest
