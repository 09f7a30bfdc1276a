// A world with the storage, game and analytics managers over the real analytics
// stand-ins, writing into a folder of the test's own; lines are read back from the files.
#pragma once

#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/GameManager.h"
#include "framework/core/StorageManager.h"
#include "services/analytics/AnalyticsStandIns.h"
#include "services/analytics/FirebaseStandIn.h"
#include "services/analytics/GameAnalyticsStandIn.h"

#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

class AnalyticsFixture : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    void SetUp() override
    {
        Engine::Prefs::DeleteAll();
        Engine::Application::SetDevelopmentBuild(false);
        Engine::Application::SetDeviceUniqueIdentifier("device-1");
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
        std::random_device rd;
        m_Root = std::filesystem::temp_directory_path() / ("analytics-test-" + std::to_string(rd()));
        std::filesystem::create_directories(m_Root);
    }
    void TearDown() override
    {
        m_Scene.reset();
        m_StandIns.reset();
        Engine::Prefs::DeleteAll();
        std::error_code ec;
        std::filesystem::remove_all(m_Root, ec);
    }

    // A fresh world in a fresh data folder; i_Configure sets the manager's fields before
    // its creation hook runs.
    BrindleKit::AnalyticsManager& Start(const std::function<void(BrindleKit::AnalyticsManager&)>& i_Configure = {})
    {
        m_Scene.reset();
        m_StandIns.reset();
        m_Scene = std::make_unique<Engine::Scene>(1);
        m_DataDir = m_Root / ("world" + std::to_string(++m_Worlds));
        m_StandIns = std::make_unique<Services::AnalyticsStandIns>(m_DataDir.string(), &m_Queue, m_FirebaseAvailable);
        m_StandIns->Install();
        Engine::Scene::BuildScope scope(*m_Scene);
        m_Scene->CreateObject("StorageManager").AddComponent<BrindleKit::StorageManager>();
        m_Scene->CreateObject("GameManager").AddComponent<BrindleKit::GameManager>();
        BrindleKit::AnalyticsManager& analytics = m_Scene->CreateObject("AnalyticsManager").AddComponent<BrindleKit::AnalyticsManager>();
        if (i_Configure) i_Configure(analytics);
        return analytics;
    }

    // One frame as the headless loop runs it: outside work waited for, the queue drained.
    void Frame()
    {
        m_Queue.WaitForOutstanding();
        m_Queue.Drain();
        m_Scene->Step(1.0f / 60.0f);
    }
    void Seconds(double i_Seconds)
    {
        for (int i = 0; i < static_cast<int>(i_Seconds * 60.0 + 0.5); ++i) Frame();
    }
    // Steps until the initialised event has been raised; a generous cap of frames.
    bool WaitForFirebase(const BrindleKit::AnalyticsManager& i_Analytics)
    {
        for (int i = 0; i < 600 && !i_Analytics.isInitalized; ++i) Frame();
        return i_Analytics.isInitalized;
    }

    std::filesystem::path File(const std::string& i_Service) const { return m_DataDir / "analytics" / (i_Service + ".jsonl"); }

    // The service's lines so far, optionally only those of one event.
    std::vector<Json> Lines(const std::string& i_Service, const std::string& i_Event = {}) const
    {
        BrindleKit::AnalyticsManagerBase::FlushServices();
        std::vector<Json> lines;
        std::ifstream in(File(i_Service));
        for (std::string line; std::getline(in, line);) {
            Json parsed = Json::parse(line);
            if (i_Event.empty() || parsed["event"] == i_Event) lines.push_back(std::move(parsed));
        }
        return lines;
    }
    // The event names of the service's lines, in order.
    std::vector<std::string> Events(const std::string& i_Service) const
    {
        std::vector<std::string> names;
        for (const Json& line : Lines(i_Service)) names.push_back(line["event"]);
        return names;
    }

    BrindleKit::StorageManager& Storage() const { return *BrindleKit::StorageManager::Existing(); }

    Engine::MainThreadQueue m_Queue;
    std::filesystem::path m_Root;
    std::filesystem::path m_DataDir;
    std::unique_ptr<Services::AnalyticsStandIns> m_StandIns;
    std::unique_ptr<Engine::Scene> m_Scene;
    int m_Worlds = 0;
    // What the next world's Firebase dependency check answers.
    bool m_FirebaseAvailable = true;
};
