// A world with a catalogue component, an HTTP client and a studio server in the test
// process, serving the bundled catalogue unless a test changes a reply.
#pragma once

#include "crosspromo/CatalogueServer.h"
#include "support/LogCapture.h"

#include "crosspromo/ZEP_Settings.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/http/HttpClient.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <set>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

namespace TestSupport {
namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& i_Path)
{
    std::ifstream in(i_Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const fs::path& i_Path, const std::string& i_Text)
{
    fs::create_directories(i_Path.parent_path());
    std::ofstream(i_Path, std::ios::binary) << i_Text;
}

class ZepTest : public ::testing::Test {
protected:
    static constexpr const char* Bundled = RESTAURANT_ASSETS_DIR "/crosspromo";

    static void SetUpTestSuite() { s_Server = new CatalogueServer(); }
    static void TearDownTestSuite()
    {
        delete s_Server;
        s_Server = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_Server->IsRunning());
        s_Server->Reset();
        std::random_device rd;
        m_Dir = fs::temp_directory_path() / ("zep-test-" + std::to_string(rd()));
        fs::create_directories(m_Dir / "data");
        Engine::Application::SetPersistentDataPath((m_Dir / "data").string());
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        Engine::Resources::SetRoot((m_Dir / "assets").string());
        WriteSettings(R"({"gameName": "Bistro_Rush", "iconFormat": ".png",
                          "playstoreLink": "https://play.example.com/store/apps/details?id="})");
        Engine::Prefs::DeleteAll();
        // The bundled catalogue, served file by file.
        for (const auto& entry : fs::recursive_directory_iterator(Bundled))
            if (entry.is_regular_file())
                Serve(fs::relative(entry.path(), Bundled).generic_string(), ReadFile(entry.path()));
    }
    void TearDown() override
    {
        m_Scene.reset();
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Headless);
        fs::remove_all(m_Dir);
    }

    void WriteSettings(const std::string& i_Json) { WriteFile(m_Dir / "assets/config/ZEP_Settings.json", i_Json); }
    // i_Path below the catalogue folder ("AppsData/AppsList.txt").
    void Serve(const std::string& i_Path, std::string i_Body, int i_Status = 200, std::size_t i_Missing = 0)
    {
        s_Server->Set("/ZEP/" + i_Path, CatalogueServer::Reply{i_Status, std::move(i_Body), i_Missing});
    }
    std::string ServerBase() const { return s_Server->Base() + "/ZEP/"; }

    // A catalogue component on an object of its own, made active with the address.
    ZEP::ZEP_Settings& MakeCatalogue(const std::string& i_Base)
    {
        Engine::GameObject& object = m_Scene->CreateObject("ZEP");
        object.SetActive(false);
        ZEP::ZEP_Settings& zep = object.AddComponent<ZEP::ZEP_Settings>();
        zep.http = &m_Client;
        zep.domainURL = i_Base;
        object.SetActive(true);
        return zep;
    }
    ZEP::ZEP_Settings& MakeCatalogue() { return MakeCatalogue(ServerBase()); }

    // Frames (wait, poll, drain, step) until i_Done holds; false after a generous cap.
    template <class F> bool StepUntil(F i_Done)
    {
        const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!i_Done()) {
            if (std::chrono::steady_clock::now() > cap) return false;
            Frame();
        }
        return true;
    }
    void Frame()
    {
        m_Queue.WaitForOutstanding();
        m_Client.Poll();
        m_Queue.Drain();
        m_Scene->Step(1.0f / 60.0f);
    }
    // Until the chain has ended one way or the other.
    bool Settle(const ZEP::ZEP_Settings& i_Zep)
    {
        return StepUntil([&] { return i_Zep.isInitializing != "none" && m_Client.InFlight() == 0; });
    }
    // A new world over the same save and data folder: the next start of the app.
    void Restart()
    {
        m_Scene.reset();
        m_Scene = std::make_unique<Engine::Scene>(1);
    }

    static CatalogueServer* s_Server;
    fs::path m_Dir;
    std::unique_ptr<Engine::Scene> m_Scene = std::make_unique<Engine::Scene>(1);
    Engine::MainThreadQueue m_Queue;
    Engine::HttpClient m_Client{m_Queue};
    LogCapture m_Log;
};
inline CatalogueServer* ZepTest::s_Server = nullptr;

} // namespace TestSupport
