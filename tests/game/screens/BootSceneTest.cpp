// The boot: the consent gate in front of the splash, the splash's pause, the loading panel
// that outlives the boot scene, and the consent as the ad network receives it.
#include "game/BootScene.h"
#include "game/GameScene.h"
#include "game/screens/ConscentPopup.h"
#include "game/screens/LoadAddress.h"
#include "game/screens/Screen_Loading.h"
#include "game/screens/Splash.h"

#include "support/LogCapture.h"

#include "services/ads/SimulatedAdService.h"

#include "framework/ads/AdService.h"
#include "framework/core/Constants.h"
#include "framework/prompts/ConsentStore.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
using namespace Restaurant;
using namespace Restaurant::Screens;
using BrindleKit::Constants;

// Starts the boot scene from its real layouts and steps it frame by frame, checking what the
// player sees, what is saved and what the ad service is told. Launch builds a fresh scene and
// service over the same saved preferences, so a test can store an answer, launch again and watch
// the outcome. Consent releases the splash, the splash starts the load after its pause, and the
// loading panel stays until a second after the load. Smaller groups check the publisher pages and
// an asset loader that gives up its request together with its component.
constexpr float kBootFrame = 1.0f / 60.0f;
// Build steps of the stand-in restaurant scene: enough frames to watch the bar fill.
constexpr int kGameSteps = 6;

// A launch of the boot scene over the real layouts, with a stand-in restaurant scene and
// the simulated ad network receiving the consent. The save survives Relaunch.
class BootTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Preferences outlive a fixture, so an answer left by another test would open the gate in
        // the first launch.
        Engine::Prefs::DeleteAll();
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
        Engine::Application::SetCompanyName(Constants::PebbleRow);
        Launch();
    }
    void TearDown() override
    {
        BrindleKit::IAdService::Use(nullptr);
        m_Ads.reset();
        m_Scene.reset();
        Engine::Prefs::DeleteAll();
        Engine::Application::SetCompanyName("");
    }

    // Unhooks and frees the old service and scene before building new ones, then looks up the
    // pop-up and panel again, because pointers into the old scene are dead. A failed ASSERT leaves
    // this method but not the test that called it.
    void Launch()
    {
        BrindleKit::IAdService::Use(nullptr);
        m_Ads.reset();
        m_Scene.reset();
        m_Scene = std::make_unique<Engine::Scene>(3);
        m_Ads = std::make_shared<Services::SimulatedAdService>(Services::SimulatedAdConfig{}, 1, m_Queue);
        // Installed before the boot scene loads, so a hand-over in its first frames has a
        // receiver.
        BrindleKit::IAdService::Use(m_Ads);
        Engine::SceneManager::Register(GameSceneName, Engine::SceneDefinition{std::vector<std::function<void(Engine::Scene&)>>(
                                                         kGameSteps, [](Engine::Scene& i_Scene) { i_Scene.CreateObject("GamePart"); })});
        RegisterBootScene();
        ASSERT_TRUE(Engine::SceneManager::LoadScene(*m_Scene, BootSceneName));
        m_Popup = m_Scene->FindObjectOfType<ConscentPopup>(true);
        m_Loading = m_Scene->FindObjectOfType<Screen_Loading>(true);
        ASSERT_NE(m_Popup, nullptr);
        ASSERT_NE(m_Loading, nullptr);
        ASSERT_NE(m_Popup->acceptButton, nullptr);
    }
    void Run(float i_Seconds)
    {
        // Adding 0.5 rounds to the nearest frame, so 0.9 seconds give 54 steps even if the float
        // product falls just below 54.
        for (int i = 0; i < static_cast<int>(i_Seconds * 60.0f + 0.5f); ++i) m_Scene->Step(kBootFrame);
    }
    bool AcceptShown() const { return m_Popup->acceptButton->ActiveInHierarchy(); }
    // Sends the press through the event system instead of calling the handler, so the button's
    // wiring is tested too. False means no Button component or a refused click.
    bool PressAccept()
    {
        const auto* button = m_Popup->acceptButton->GetComponent<Engine::Button>();
        return button && m_Scene->System<Engine::EventSystem>().Click(*button);
    }
    static bool GameLoaded() { return Engine::SceneManager::ActiveSceneName() == GameSceneName; }

    Engine::MainThreadQueue m_Queue;
    std::shared_ptr<Services::SimulatedAdService> m_Ads;
    std::unique_ptr<Engine::Scene> m_Scene;
    ConscentPopup* m_Popup = nullptr;
    Screen_Loading* m_Loading = nullptr;
};

TEST_F(BootTest, FirstLaunchShowsAcceptAfterASecondAndHoldsTheBootUntilPressed)
{
    m_Scene->Step(kBootFrame);
    EXPECT_TRUE(m_Popup->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(AcceptShown());
    // The first frame plus these 54 make 55, short of the 60 in a second; the 12 of the next run
    // bring it to 67.
    Run(0.9f);
    EXPECT_FALSE(AcceptShown());
    Run(0.2f);
    EXPECT_TRUE(AcceptShown());
    Run(30.0f);
    EXPECT_FALSE(GameLoaded()) << "nobody pressed: the restaurant never loads";
    EXPECT_FALSE(Engine::Prefs::HasKey(Constants::ConsentPopUp));
    EXPECT_EQ(m_Ads->ConsentHandOvers(), 0);

    ASSERT_TRUE(PressAccept());
    EXPECT_EQ(Engine::Prefs::GetInt(Constants::ConsentPopUp), 1);
    EXPECT_FALSE(m_Popup->GetGameObject().ActiveSelf());
    EXPECT_TRUE(m_Ads->Consent());
    // The pause counts from the press, not from the launch: 114 frames are short of 120, and the
    // 30 after them also cover the six build steps.
    Run(1.9f);
    EXPECT_FALSE(GameLoaded()) << "the splash waits two seconds first";
    Run(0.5f);
    EXPECT_TRUE(GameLoaded());
}

TEST_F(BootTest, ALaterLaunchStepsAsideInItsFirstFrame)
{
    Engine::Prefs::SetInt(Constants::ConsentPopUp, 1);
    // SetUp has already launched once without an answer, so the stored one needs another launch to
    // be read at boot.
    Launch();
    m_Scene->Step(kBootFrame);
    EXPECT_FALSE(m_Popup->GetGameObject().ActiveSelf());
    EXPECT_TRUE(m_Scene->FindObjectOfType<Splash>(true)->Enabled());
    EXPECT_TRUE(m_Ads->Consent()) << "consent is handed over on every launch";
    Run(2.5f);
    EXPECT_TRUE(GameLoaded());
}

TEST_F(BootTest, TheStoredAnswerDecidesTheGateAndTheHandOver)
{
    struct Case {
        const char* Name;
        int ConsentPopUp; // -1000: absent
        int Withdrawn;    // -1000: absent
        bool Asks;
        bool Consent;
    };
    // Of these stored values just 1 counts as accepted; 0 and -5 ask like a missing key. A
    // withdrawal of 1 stops the question but does not override an accepted 1, as the last row
    // shows.
    const Case cases[] = {
        {"absent", -1000, -1000, true, false},
        {"zero", 0, -1000, true, false},
        {"negative (a damaged save)", -5, -1000, true, false},
        {"accepted", 1, -1000, false, true},
        {"withdrawn in the settings", 0, 1, false, false},
        {"accepted again after a withdrawal", 1, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine::Prefs::DeleteAll();
        if (c.ConsentPopUp != -1000) Engine::Prefs::SetInt(Constants::ConsentPopUp, c.ConsentPopUp);
        if (c.Withdrawn != -1000) Engine::Prefs::SetInt(Constants::ConsentWithdrawn, c.Withdrawn);
        Launch();
        // Three seconds exceed the two-second pause plus the six build steps, so a case without a
        // question has reached the restaurant by now.
        Run(3.0f);
        // The boot scene (and its pop-up) is gone once the restaurant loaded.
        const auto* popup = m_Scene->FindObjectOfType<ConscentPopup>(true);
        EXPECT_EQ(popup && popup->GetGameObject().ActiveSelf(), c.Asks);
        EXPECT_EQ(GameLoaded(), !c.Asks);
        if (!c.Asks) EXPECT_EQ(m_Ads->Consent(), c.Consent);
        else EXPECT_EQ(m_Ads->ConsentHandOvers(), 0);
    }
}

TEST_F(BootTest, AcceptingIsStoredOnceAndHandedOverOnce)
{
    Run(1.2f);
    m_Popup->ConscentAccept();
    const int handOvers = m_Ads->ConsentHandOvers();
    m_Popup->ConscentAccept();
    EXPECT_EQ(Engine::Prefs::GetInt(Constants::ConsentPopUp), 1);
    EXPECT_FALSE(Engine::Prefs::HasKey(Constants::ConsentWithdrawn));
    Run(2.5f);
    EXPECT_TRUE(GameLoaded());
    EXPECT_GT(handOvers, 0);
    // If the first press makes 1 hand-over, the total may end at 2, and any made while the
    // restaurant loads count towards that limit.
    EXPECT_LE(m_Ads->ConsentHandOvers(), 2 * handOvers) << "a second press hands it over at most once more";
}

TEST_F(BootTest, WithdrawalReachesTheNetworkAndSurvivesARestart)
{
    Engine::Prefs::SetInt(Constants::ConsentPopUp, 1);
    Launch();
    Run(0.1f);
    ASSERT_TRUE(m_Ads->Consent());
    BrindleKit::ConsentStore::Withdraw();
    EXPECT_FALSE(m_Ads->Consent());
    EXPECT_EQ(Engine::Prefs::GetInt(Constants::ConsentPopUp), 0);

    Launch();
    Run(0.1f);
    EXPECT_FALSE(m_Popup->GetGameObject().ActiveSelf()) << "a withdrawal is an answer: no second ask";
    EXPECT_FALSE(m_Ads->Consent());
    // The relaunch made a new service, and one that was told nothing might also report no consent;
    // the count shows that the refusal was really sent.
    EXPECT_GT(m_Ads->ConsentHandOvers(), 0);

    BrindleKit::ConsentStore::Accept();
    EXPECT_TRUE(m_Ads->Consent());
    Launch();
    Run(0.1f);
    EXPECT_TRUE(m_Ads->Consent());
}

TEST_F(BootTest, ThePrivacyButtonOpensThePublishersPage)
{
    struct Case {
        const char* Company;
        bool Opens;
    };
    for (const Case c : {Case{Constants::PebbleRow, true}, Case{Constants::MossAndTide, true},
                         Case{Constants::EmberHallGames, true}, Case{"Some Other Studio", false}, Case{"", false}}) {
        SCOPED_TRACE(c.Company);
        Engine::Application::SetCompanyName(c.Company);
        Launch();
        TestSupport::LogCapture log;
        m_Popup->PrivacyPolicy();
        const auto& opened = Engine::Application::OpenedUrls();
        if (c.Opens) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened.front(), Constants::PP());
            // Searching backwards from position 0 can match at the start alone, so a result of 0
            // means the address begins with this prefix.
            EXPECT_EQ(opened.front().rfind("https://", 0), 0u);
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_TRUE(Constants::PP().empty());
        }
        EXPECT_TRUE(log.Lines().empty()) << log.All();
    }
}

TEST(PublisherPages, EachPublisherHasOnlyItsOwnPages)
{
    for (const char* company : {Constants::PebbleRow, Constants::MossAndTide, Constants::EmberHallGames})
        EXPECT_FALSE(Constants::PP(company).empty()) << company;
    EXPECT_FALSE(Constants::FacebookPage(Constants::PebbleRow).empty());
    EXPECT_TRUE(Constants::FacebookPage(Constants::MossAndTide).empty());
    EXPECT_TRUE(Constants::FacebookPage(Constants::EmberHallGames).empty());
    EXPECT_FALSE(Constants::MoreGames(Constants::MossAndTide).empty());
    EXPECT_TRUE(Constants::MoreGames(Constants::PebbleRow).empty());
    EXPECT_TRUE(Constants::MoreGames(Constants::EmberHallGames).empty());
    // Names are matched exactly: lower case or a trailing space finds no page, the same as an
    // empty name.
    for (const char* other : {"", "pebble row", "Pebble Row "}) {
        EXPECT_TRUE(Constants::PP(other).empty()) << "'" << other << "'";
        EXPECT_TRUE(Constants::FacebookPage(other).empty());
        EXPECT_TRUE(Constants::MoreGames(other).empty());
    }
}

TEST_F(BootTest, TheLoadingPanelFillsWithTheLoadAndOutlivesTheBootScene)
{
    Engine::Prefs::SetInt(Constants::ConsentPopUp, 1);
    Launch();
    ASSERT_NE(m_Loading->filler, nullptr);
    Run(2.0f);
    float last = m_Loading->filler->FillAmount();
    bool rose = false;
    for (int i = 0; i < 60 && !GameLoaded(); ++i) {
        m_Scene->Step(kBootFrame);
        // The fill may stand still for a frame but must not drop; rose then shows that it moved at
        // least once, which a bar full from the start would not.
        EXPECT_GE(m_Loading->filler->FillAmount(), last);
        rose |= m_Loading->filler->FillAmount() > last;
        last = m_Loading->filler->FillAmount();
    }
    ASSERT_TRUE(GameLoaded());
    EXPECT_TRUE(rose);
    EXPECT_FLOAT_EQ(last, 1.0f) << "0.9 of progress fills the bar";
    // The panel's second runs from the end of the load: 54 frames keep it, and 12 more make 66 and
    // remove it. The tests search the scene for it because m_Loading dangles once the panel is
    // destroyed.
    Run(0.9f);
    ASSERT_NE(m_Scene->FindObjectOfType<Screen_Loading>(), nullptr) << "kept over the new scene";
    EXPECT_EQ(m_Scene->FindObjectOfType<ConscentPopup>(true), nullptr) << "the boot scene itself is gone";
    Run(0.2f);
    EXPECT_EQ(m_Scene->FindObjectOfType<Screen_Loading>(true), nullptr) << "removed a second after the load";
}

TEST_F(BootTest, ALoadDoneAtOnceRemovesThePanelWithoutTouchingTheFill)
{
    ASSERT_NE(m_Loading->filler, nullptr);
    // 0.37 is a mark, neither empty nor full, so a write of either to the fill would show. No
    // consent is stored here, which holds the splash back from starting a load of its own.
    m_Loading->filler->SetFillAmount(0.37f);
    m_Loading->loader = [](const std::string&) { return Engine::AsyncOperation::AlreadyDone(); };
    m_Scene->Step(kBootFrame);
    m_Loading->LoadLevel(GameSceneName);
    EXPECT_TRUE(m_Loading->panel->ActiveSelf());
    Run(0.95f);
    ASSERT_NE(m_Scene->FindObjectOfType<Screen_Loading>(), nullptr);
    EXPECT_FLOAT_EQ(m_Loading->filler->FillAmount(), 0.37f);
    Run(0.1f);
    EXPECT_EQ(m_Scene->FindObjectOfType<Screen_Loading>(true), nullptr);
}

TEST_F(BootTest, AnUnknownSceneIsLoggedAndThePanelDoesNotStay)
{
    m_Scene->Step(kBootFrame);
    TestSupport::LogCapture log;
    m_Loading->LoadLevel("SampleScene 5");
    EXPECT_EQ(log.Count({"SampleScene 5"}), 1u) << log.All();
    // A failed load must take the panel away as well, or it would stay up with nothing left to
    // wait for.
    Run(1.1f);
    EXPECT_EQ(m_Scene->FindObjectOfType<Screen_Loading>(true), nullptr);
}

} // namespace

namespace {

class LoadAddressTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR); }
    // Waits for the read on the other thread to end.
    static bool WaitDone(const Restaurant::Screens::LoadAddress& i_Loader)
    {
        // Result blocks until the read has ended. LoadAddressables has to come first, since
        // opHandle is null before it.
        i_Loader.opHandle->Result();
        return i_Loader.opHandle->IsDone();
    }
    Engine::Scene m_Scene;
};

TEST_F(LoadAddressTest, LoadsItsAssetAndReleasesItWithTheComponent)
{
    auto& loader = m_Scene.CreateObject("Loader").AddComponent<Restaurant::Screens::LoadAddress>();
    EXPECT_EQ(loader.opHandle, nullptr) << "nothing loads until asked";
    loader.asset_ = "ui/loading.json";
    loader.LoadAddressables();
    ASSERT_NE(loader.opHandle, nullptr);
    ASSERT_TRUE(WaitDone(loader));
    ASSERT_TRUE(loader.opHandle->Result().has_value());
    EXPECT_NE(loader.opHandle->Result()->find("Filler"), std::string::npos);

    // A weak pointer leaves ownership with the component, so its expiry shows that destroying the
    // component let the request go. A shared pointer here would itself keep the request alive.
    const std::weak_ptr<Engine::ResourceRequest> kept = loader.opHandle;
    m_Scene.Destroy(loader.GetGameObject());
    m_Scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(kept.expired()) << "released when destroyed";
}

TEST_F(LoadAddressTest, AMissingOrRefusedAssetEndsEmpty)
{
    auto& loader = m_Scene.CreateObject("Loader").AddComponent<Restaurant::Screens::LoadAddress>();
    // The second name climbs out of the asset root and must end like a missing file, with an empty
    // result. One loader serves both names, so it also has to accept a new request after a failed
    // one.
    for (const char* name : {"ui/no-such-file.json", "../outside.json"}) {
        SCOPED_TRACE(name);
        loader.asset_ = name;
        loader.LoadAddressables();
        ASSERT_TRUE(WaitDone(loader));
        EXPECT_FALSE(loader.opHandle->Result().has_value());
    }
}

} // namespace
