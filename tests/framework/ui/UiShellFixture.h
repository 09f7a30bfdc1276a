// A fresh world for the UI shell tests: empty store, headless audio, the shipped assets,
// a phone-sized screen, and a configuration the test may adjust before building.
#pragma once

#include "framework/core/GameConfig.h"
#include "framework/core/StorageManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class UiShellTest : public ::testing::Test {
protected:
    static constexpr int ScreenWidth = 540;
    static constexpr int ScreenHeight = 960;

    void SetUp() override
    {
        Engine::Prefs::DeleteAll();
        Engine::Application::SetDevelopmentBuild(false);
        Engine::Application::SetScreen(ScreenWidth, ScreenHeight, 320.0f);
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
        Engine::Audio::SetDevice(nullptr);
        m_Config = BrindleKit::GameConfig::Load();
        m_Scene = std::make_unique<Engine::Scene>();
        m_Events = &m_Scene->System<Engine::EventSystem>();
    }
    void TearDown() override
    {
        m_Scene.reset();
        BrindleKit::GameConfig::SetInstance(nullptr);
        Engine::Audio::SetDevice(nullptr);
        Engine::Prefs::DeleteAll();
        Engine::Application::SetScreen(1080, 1920, 420.0f);
    }

    // Makes the (possibly adjusted) configuration the loaded one.
    BrindleKit::GameConfig& UseConfig()
    {
        if (m_Config) BrindleKit::GameConfig::SetInstance(std::move(m_Config));
        return *BrindleKit::GameConfig::Instance();
    }

    // Tears the world down and makes a new one, as a new launch does (the store stays).
    void NewWorld()
    {
        m_Scene.reset();
        m_Scene = std::make_unique<Engine::Scene>();
        m_Events = &m_Scene->System<Engine::EventSystem>();
    }

    // A canvas on the test screen.
    Engine::Canvas& MakeCanvas(const char* i_Name = "Canvas")
    {
        Engine::Canvas& canvas = Engine::Canvas::Create(*m_Scene, i_Name);
        canvas.SetScreenSize(ScreenWidth, ScreenHeight);
        return canvas;
    }

    // Steps frames of 1/60 s for i_Seconds.
    void Run(double i_Seconds)
    {
        const int frames = static_cast<int>(i_Seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i)
            m_Scene->Step(1.0f / 60.0f);
    }

    // Screen pixels at the centre of an element.
    static glm::vec2 Centre(const Engine::RectTransform& i_Rect)
    {
        const auto corners = i_Rect.WorldCorners();
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    }

    std::unique_ptr<BrindleKit::GameConfig> m_Config;
    std::unique_ptr<Engine::Scene> m_Scene;
    Engine::EventSystem* m_Events = nullptr;
};
