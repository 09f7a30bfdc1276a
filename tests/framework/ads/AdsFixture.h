// A world with the storage manager, the ads manager over the AdMob network and the
// simulated ad service, stepped as the headless loop steps it.
#pragma once

#include "services/ads/SimulatedAdService.h"

#include "framework/ads/AdService.h"
#include "framework/ads/AdmobMediation.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/MainThreadDispatcher.h"
#include "framework/core/StorageManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class AdsWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Prefs::DeleteAll();
        Engine::Application::SetDevelopmentBuild(false);
        BrindleKit::MainThreadDispatcher::UseQueue(&m_Queue);
    }
    void TearDown() override
    {
        BrindleKit::IAdService::Use(nullptr);
        m_Service.reset();
        BrindleKit::MainThreadDispatcher::UseQueue(nullptr);
        Engine::Prefs::DeleteAll();
    }

    // The service with i_Config, the storage and the ads manager; the network starts at once.
    // i_Setup runs before the managers wake (settings of the scene object).
    BrindleKit::AdsManager& Start(Services::SimulatedAdConfig i_Config = {},
                                  const std::function<void(BrindleKit::AdsManager&)>& i_Setup = {})
    {
        m_Service = std::make_shared<Services::SimulatedAdService>(i_Config, 7, m_Queue);
        BrindleKit::IAdService::Use(m_Service);
        {
            Engine::Scene::BuildScope scope(m_Scene);
            m_Scene.CreateObject("StorageManager").AddComponent<BrindleKit::StorageManager>();
            Engine::GameObject& object = m_Scene.CreateObject("AdsManager");
            BrindleKit::AdmobMediation::Build(object);
            m_Ads = &object.AddComponent<BrindleKit::AdsManager>();
            if (i_Setup) i_Setup(*m_Ads);
        }
        return *m_Ads;
    }

    // One headless frame: outside work first, then its replies, then the step.
    void Step(float i_Seconds = 1.0f / 60.0f)
    {
        m_Queue.WaitForOutstanding();
        m_Queue.Drain();
        m_Scene.Step(i_Seconds);
    }
    void Run(float i_Seconds)
    {
        for (float t = 0; t < i_Seconds; t += 1.0f / 60.0f) Step();
    }
    // Steps until i_Done, at most i_Cap game seconds; returns whether it came.
    bool RunUntil(const std::function<bool()>& i_Done, float i_Cap = 120.0f)
    {
        for (float t = 0; t < i_Cap; t += 1.0f / 60.0f) {
            if (i_Done()) return true;
            Step();
        }
        return i_Done();
    }

    Engine::Scene m_Scene;
    Engine::MainThreadQueue m_Queue;
    std::shared_ptr<Services::SimulatedAdService> m_Service;
    BrindleKit::AdsManager* m_Ads = nullptr;
};
