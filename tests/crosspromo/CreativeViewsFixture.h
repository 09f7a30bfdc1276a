// A world for the creative views: a catalogue whose more-games cache and lists the test
// fills, the game-side front, the analytics manager with the AppsFlyer stand-in and a
// recorder, the sound manager and the registry, and small real videos.
#pragma once

#include "crosspromo/ZepFixture.h"
#include "doubles/Recorders.h"
#include "engine/video/VideoFiles.h"

#include "crosspromo/ZEP_Ads.h"

#include "services/analytics/AnalyticsStandIns.h"
#include "services/analytics/AppsFlyerStandIn.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/Managers.h"
#include "framework/core/StorageManager.h"
#include "framework/ui/SoundManager.h"

#include "engine/animation/Animator.h"

#include <algorithm>
#include <cctype>

namespace TestSupport {

class CreativeViewsTest : public ZepTest {
protected:
    void SetUp() override
    {
        ZepTest::SetUp();
        // The shipped layouts are copied into the test's own assets folder, so views are built
        // from the real files and not from simplified ones.
        for (const char* layout : {"ui/moregames.json", "ui/moregames_item.json", "ui/moregames_button.json", "ui/video_interstitial.json", "ui/native_ad.json",
                                   "animation/CreativeScreen.json"})
            WriteFile(m_Dir / "assets" / layout, ReadFile(fs::path(RESTAURANT_ASSETS_DIR) / layout));
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        m_Services = std::make_unique<Services::AnalyticsStandIns>((m_Dir / "data").string(), &m_Queue);
        m_Services->Install();
        {
            Engine::Scene::BuildScope scope(*m_Scene);
            m_Scene->CreateObject("StorageManager").AddComponent<BrindleKit::StorageManager>();
            m_Scene->CreateObject("Managers").AddComponent<BrindleKit::Managers>();
            m_Scene->CreateObject("Analytics").AddComponent<BrindleKit::AnalyticsManager>();
        }
        BrindleKit::AnalyticsManager::Existing()->AddService(m_Recorder);
        m_Sound = &BrindleKit::SoundManager::Build(*m_Scene);

        Engine::GameObject& object = m_Scene->CreateObject("ZEP");
        // Inactive until the front has its catalogue and its consent flag, so that start-up
        // already sees both.
        object.SetActive(false);
        m_Zep = &object.AddComponent<ZEP::ZEP_Settings>();
        ::ZEP_Ads& side = object.AddComponent<::ZEP_Ads>();
        side.ZEP_Settings_instance = m_Zep->GetHandle<ZEP::ZEP_Settings>();
        side.assumeConsent = true;
        object.SetActive(true);
        // Without a client the chain stops at once; the test gives the catalogue its contents.
        m_Zep->http = &m_Client;
        // Set by hand after activation, because no chain will set it and requests are refused
        // while it is false.
        m_Zep->isInitialized = true;
        m_Video = m_Videos.Plates("plates.mp4", 15); // half a second
    }
    void TearDown() override
    {
        // The scene goes first because its components may still use the services while they are
        // destroyed. The hook is then emptied, and only after that is the object behind it freed.
        m_Scene.reset();
        BrindleKit::AnalyticsManagerBase::InstallServices({});
        m_Services.reset();
        ZepTest::TearDown();
    }

    // A finished creative of the type for an app, its video at i_VideoURL.
    ZEP::Ad_Details_Loaded Record(const std::string& i_Name, const std::string& i_VideoURL,
                                  ZEP::CreativeType i_Type = ZEP::CreativeType::VideoMoreGames, int i_Index = 1) const
    {
        ZEP::Ad_Details_Loaded ad;
        ad.name = i_Name;
        ad.label = i_Name;
        std::replace(ad.label.begin(), ad.label.end(), '_', ' ');
        std::string id = i_Name;
        // The character is taken as unsigned because tolower is undefined for negative values.
        // Pancake_Tower becomes pancake_tower, with its underscore kept, and only the label gets
        // spaces.
        std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        ad.appURL = m_Zep->zEP_Settings.playstoreLink + "com.example." + id;
        ad.videoURL = i_VideoURL;
        auto picture = std::make_shared<Engine::Picture>();
        picture->Width = 2;
        picture->Height = 2;
        // 2 x 2 pixels of four bytes each make 16.
        picture->Pixels.assign(16, 200);
        ad.texture = picture;
        ad.creativeIndex = i_Index;
        ad.creativeType = i_Type;
        ad.adStatus = ZEP::AdStatus::Loaded;
        return ad;
    }
    std::string FileUrl(const std::string& i_Path) const { return "file://" + i_Path; }

    // Game seconds of frames.
    void Run(float i_Seconds)
    {
        // The cast cuts off the fraction, so adding 0.5 rounds to the nearest frame: 0.5 s gives
        // 30.5 and then 30 frames, at 60 frames a second.
        for (int i = 0; i < static_cast<int>(i_Seconds * 60.0f + 0.5f); ++i) Frame();
    }
    long long AppsFlyerCount(const std::string& i_Event) const
    {
        const auto& counts = m_Services->AppsFlyer().Log().Counts();
        // An event that was never sent has no entry, which counts as 0.
        const auto it = counts.find(i_Event);
        return it == counts.end() ? 0 : it->second;
    }
    long Events(const std::string& i_Category, const std::string& i_Action, const std::string& i_Label) const
    {
        // All three texts must match exactly; other fields of the event are not compared.
        return std::count_if(m_Recorder->Events.begin(), m_Recorder->Events.end(), [&](const BrindleKit::AnalyticsEvent& e) {
            return e.Category == i_Category && e.Action == i_Action && e.Label == i_Label;
        });
    }
    std::size_t Opened() const { return Engine::Application::OpenedUrls().size(); }

    std::unique_ptr<Services::AnalyticsStandIns> m_Services;
    std::shared_ptr<TestDoubles::AnalyticsRecorder> m_Recorder = std::make_shared<TestDoubles::AnalyticsRecorder>();
    BrindleKit::SoundManager* m_Sound = nullptr;
    ZEP::ZEP_Settings* m_Zep = nullptr;
    VideoFolder m_Videos;
    std::string m_Video;
};

} // namespace TestSupport
