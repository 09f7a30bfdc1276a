// Builder of the game scene from the content in assets/.
#include "game/GameScene.h"

#include "game/GameNavigation.h"
#include "game/data/DataManager.h"
#include "game/data/PoolDefinitions.h"
#include "game/data/TemplateLibrary.h"
#include "game/floor/CashTemplates.h"
#include "game/floor/CounterTemplates.h"
#include "game/floor/CustomerManager.h"
#include "game/floor/CustomerTemplates.h"
#include "game/floor/FloorHub.h"
#include "game/floor/PlayerTemplates.h"
#include "game/floor/PopUpManager.h"
#include "game/floor/WaiterTemplates.h"
#include "game/meta/GuideManager.h"
#include "game/progression/GameMachine.h"
#include "game/progression/GameUpgrades.h"
#include "game/progression/ProgressionTemplates.h"
#include "game/progression/RestaurantBuilder.h"
#include "game/progression/RestaurantContent.h"
#include "game/progression/Screen_GameUpgrade.h"
#include "game/progression/Screen_MachineUpgrade.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitManager.h"
#include "game/progression/WaiterUnlockSystem.h"
#include "game/meta/Achievement.h"
#include "game/meta/DailyEvent.h"
#include "game/meta/DecorManager.h"
#include "game/meta/GameDecor.h"
#include "game/meta/Shop.h"
#include "game/meta/TradePanel.h"
#include "game/meta/EventBar.h"
#include "game/meta/QuestData.h"
#include "game/meta/SpinWheel.h"
#include "game/screens/MenuScreens.h"
#include "game/screens/NetConnection.h"
#include "game/screens/ProfileBar.h"
#include "game/screens/RewardsContent.h"
#include "game/screens/Screen_Brieface.h"
#include "game/screens/Screen_Map.h"
#include "game/screens/Screen_Profile.h"
#include "game/screens/Screen_Reward.h"
#include "game/screens/Screen_SpinWheel.h"
#include "game/screens/Screen_WelcomeBack.h"

#include "framework/ads/AdmobMediation.h"
#include "framework/ads/AdsInterstitialPreview.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/AdsTestPanels.h"
#include "framework/ads/BannerPanel.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/GameManager.h"
#include "framework/core/Managers.h"
#include "framework/core/PoolManager.h"
#include "framework/core/StorageManager.h"
#include "framework/prompts/RateUsPopUp.h"
#include "framework/remoteconfig/RemoteSettingsManager.h"

#include "crosspromo/MG_Manager.h"
#include "crosspromo/SetNativeAd.h"
#include "crosspromo/VideoInterstitial.h"
#include "framework/ui/HUDManager.h"
#include "framework/ui/HapticManager.h"
#include "framework/ui/InputManager.h"
#include "framework/ui/InteractionManager.h"
#include "framework/ui/SoundManager.h"
#include "framework/ui/SplashScreenManager.h"
#include "framework/ui/CoinLerpAnim.h"

#include "engine/audio/ClipSynth.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>

namespace Restaurant {
using namespace Data;
using namespace Floor;
using namespace Progression;
namespace GameSceneSteps {

void BuildManagers(Engine::Scene& i_Scene)
{
    Engine::GameObject& registry = i_Scene.CreateObject("Managers");
    BrindleKit::Managers& managers = registry.AddComponent<BrindleKit::Managers>();
    i_Scene.CreateObject("StorageManager", &registry.GetTransform()).AddComponent<BrindleKit::StorageManager>();
    i_Scene.CreateObject("GameManager", &registry.GetTransform()).AddComponent<BrindleKit::GameManager>();
    Engine::Transform* under = &registry.GetTransform();
    i_Scene.CreateObject("AnalyticsManager", under).AddComponent<BrindleKit::AnalyticsManager>();
    i_Scene.CreateObject("RemoteSettingsManager", under).AddComponent<BrindleKit::RemoteSettingsManager>();
    // The ads manager finds its network among its children when it wakes.
    Engine::GameObject& adsObject = i_Scene.CreateObject("AdsManager", under);
    BrindleKit::AdmobMediation::Build(adsObject);
    BrindleKit::AdsManager& ads = adsObject.AddComponent<BrindleKit::AdsManager>();
    // Past the remote configuration's own 3 s time-out, so its answer normally comes first.
    ads.RemoteConfigTimeoutSeconds = AdsRemoteConfigTimeoutSeconds;
    // The countdown in front of interstitials, the banner tracker, and in development
    // builds the hidden ads test panel with its dummy ad screens.
    BrindleKit::AdsInterstitialPreview::Build(i_Scene, &ads);
    i_Scene.CreateObject("BannerHelpManager", under).AddComponent<BrindleKit::BannerHelpManager>();
    if (Engine::Application::IsDevelopmentBuild()) BrindleKit::AdsDebugButtons::Build(i_Scene);
    i_Scene.CreateObject("InputManager", under).AddComponent<BrindleKit::InputManager>();
    BrindleKit::SoundManager::Build(i_Scene, under);
    i_Scene.CreateObject("HapticManager", under).AddComponent<BrindleKit::HapticManager>();
    // The device build shows the studio's logo once at the start.
    BrindleKit::SplashScreenManager::Build(registry, true);
    // The rate-us prompt with its star panel, held by the interaction manager.
    Engine::GameObject& interaction = i_Scene.CreateObject("InteractionManager", under);
    interaction.AddComponent<BrindleKit::InteractionManager>();
    BrindleKit::RateUsPopUp::Build(i_Scene, interaction);
    managers.Reset();
}

// Adds no spawner itself: the lambda does that when it is called with a unit and its layout.
void RegisterFloorParts()
{
    // Every open restaurant gets its customer spawner at its entrance.
    RestaurantBuilder::RegisterPart("Customers", [](Unit& i_Unit, const UnitLayout& i_Layout) {
        CustomerManager& customers = i_Unit.GetGameObject().AddComponent<CustomerManager>();
        customers.customerSpawnPoint = i_Layout.entrance;
        customers.proccessingTime = CustomerProcessingTime;
        i_Unit.customerManager = &customers;
    });
}

void BuildPools(Engine::Scene& i_Scene, const PoolsContent& i_Pools)
{
    ProgressionTemplates::Register();
    GameMachine::Register();
    Meta::SpinWheelScreen::Register();
    RegisterCustomerTemplates();
    RegisterCashTemplates();
    RegisterCounterTemplates();
    RegisterPlayerTemplates();
    RegisterWaiterTemplates();
    RegisterFloorParts();
    RestaurantBuilder::RegisterFloorParts();
    Meta::UnitDecor::RegisterPart();
    TemplateLibrary::Register("CoinUI", BrindleKit::Animation::CoinLerpAnim::MakeTemplate().Build);
    BrindleKit::PoolManager& pool = i_Scene.CreateObject("PoolManager").AddComponent<BrindleKit::PoolManager>();
    ApplyPoolDefinitions(pool, i_Pools);
}

void BuildData(Engine::Scene& i_Scene)
{
    i_Scene.CreateObject("DataManager").AddComponent<DataManager>();
    i_Scene.CreateObject("DecorManager").AddComponent<Meta::DecorManager>().decorData = DecorData::Load();
}

void BuildRestaurants(Engine::Scene& i_Scene, const WorldContent& i_World, const UpgradesData& i_GameUpgrades)
{
    for (const std::string& fault : Validate(i_World, nullptr)) Engine::Log::Warning("restaurant content: {}", fault);

    // One ground plane under every restaurant: the floor cash piles land on.
    glm::vec3 min(-20.0f, 0.0f, -20.0f), max(20.0f, 0.0f, 20.0f);
    for (const RestaurantContent& r : i_World.restaurants) {
        // Around the restaurant, and out to one step beyond its last patch, whichever way
        // its patch line grows.
        const float steps = static_cast<float>(r.unitDetail.unitPatchDetail.size() + 2);
        const glm::vec3 lineEnd = r.position + r.startPos + r.direction * (static_cast<float>(r.offset) * steps);
        min = glm::min(min, glm::min(r.position, lineEnd) - glm::vec3(20.0f, 0.0f, 20.0f));
        max = glm::max(max, glm::max(r.position, lineEnd) + glm::vec3(20.0f, 0.0f, 20.0f));
    }
    Engine::GameObject& ground = i_Scene.CreateObject("Ground");
    ground.GetTransform().SetPosition(glm::vec3((min.x + max.x) * 0.5f, -0.01f, (min.z + max.z) * 0.5f));
    ground.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Plane, Engine::Color::Hex(0x7FB069))
        .SetLocalScale(glm::vec3(max.x - min.x, 1.0f, max.z - min.z));

    UnitManager& units = i_Scene.CreateObject("UnitManager").AddComponent<UnitManager>();
    units.ground = &ground;
    units.gameUpgrades = i_GameUpgrades;
    units.machineData = GameMachineData::Load(GameMachinesResource);
    units.skinData = CustomerSkinNames();
    // The floor built before it (the pooled customers, piles and counters) wakes in the
    // same build: it must find its hub from the start, not only once the manager wakes.
    FloorHub::Of(i_Scene).SetHub(&units);
    RegisterReceptionParts(i_World);
    for (const RestaurantContent& r : i_World.restaurants) units.unit.push_back(&RestaurantBuilder::Build(i_Scene, r));
    i_Scene.CreateObject("Navigation").AddComponent<GameNavigation>();
}

void BuildFloor(Engine::Scene& i_Scene)
{
    PopUpManager& popUp = i_Scene.CreateObject("PopUpManager").AddComponent<PopUpManager>();
    // What the network check shows when it freezes the game; it unfreezes on its own.
    popUp.internetConnection = Screens::NetConnection::Build(i_Scene);

    // The player starts in the first restaurant, in front of its counters.
    const auto* units = i_Scene.FindObjectOfType<UnitManager>(true);
    glm::vec3 spawn(0.0f, 0.0f, 4.0f);
    if (units && !units->unit.empty()) spawn = units->unit.front()->GetTransform().Position() + glm::vec3(0.0f, 0.0f, 4.0f);
    BuildPlayerRig(i_Scene, spawn, &i_Scene.System<Engine::NavMeshWorld>());

    // The HUD: coin counter, level label and the coin flight into the balance.
    if (BrindleKit::HUDManager* hud = BrindleKit::HUDManager::Build(i_Scene)) {
        const auto popUpHandle = popUp.GetHandle<PopUpManager>();
        hud->CoinReceiver = [popUpHandle](int i_Coins) {
            if (PopUpManager* p = popUpHandle.Get()) p->DepositCash(i_Coins);
        };
        hud->ClaimClip = Engine::ClipSynth::Get("CoinTick");
        const auto hudHandle = hud->GetHandle<BrindleKit::HUDManager>();
        popUp.coinFlight = [hudHandle, popUpHandle](int i_Amount, Engine::RectTransform* i_From, std::function<void()> i_Done) {
            BrindleKit::HUDManager* h = hudHandle.Get();
            if (h && i_From) {
                h->AnimateCoins(i_Amount, *i_From, std::move(i_Done));
                return;
            }
            if (PopUpManager* p = popUpHandle.Get()) p->DepositCash(i_Amount);
            if (i_Done) i_Done();
        };
    }
}

void BuildTutorial(Engine::Scene& i_Scene)
{
    Meta::GuideManager& guide = Meta::BuildGuide(i_Scene);
    if (auto* units = i_Scene.FindObjectOfType<UnitManager>(true)) units->guideManager = guide.GetHandle<Engine::Component>();
    if (auto* popUp = i_Scene.FindObjectOfType<PopUpManager>(true); popUp && guide.dragScreen)
        popUp->dragScreen = guide.dragScreen->GetHandle<Engine::Component>();
}

void BuildAchievements(Engine::Scene& i_Scene)
{
    Meta::Screen_Achievement* screen = Meta::Screen_Achievement::Build(i_Scene);
    if (Meta::DailyEvent* bar = i_Scene.FindObjectOfType<Meta::DailyEvent>(true); screen && bar) screen->ConnectButton(*bar);
    // The manager takes the data manager's list when the level starts.
    i_Scene.CreateObject("AchievementManager").AddComponent<Meta::AchievementManager>();
}

// The studio's other games: the more-games screen behind its button, the video
// interstitial the ads manager falls back to, a native box in the settings panel.
void BuildCrossPromotionViews(Engine::Scene& i_Scene)
{
    MG_Manager::Build(i_Scene);
    VideoInterstitial::Build(i_Scene);
    for (Engine::GameObject* root : i_Scene.RootObjects())
        if (root->Name() == "MenuScreens")
            if (Engine::GameObject* settings = Engine::UiLayout::FindObject(*root, "Screen_Settings"))
                if (Engine::GameObject* window = Engine::UiLayout::FindObject(*settings, "Window"))
                    BrindleKit::SetNativeAd::Build(window->GetTransform());
}

} // namespace GameSceneSteps

void RegisterGameScene()
{
    using namespace GameSceneSteps;
    Engine::SceneManager::Register(
        GameSceneName,
        Engine::SceneDefinition{{
            BuildManagers,
            [](Engine::Scene& i_Scene) {
                BuildPools(i_Scene, PoolsContent::Load(PoolsResource).value_or(PoolsContent{}));
                GameUpgrades::Register();
            },
            BuildData,
            [](Engine::Scene& i_Scene) {
                BuildRestaurants(i_Scene, WorldContent::Load(RestaurantsResource).value_or(WorldContent{}),
                                 UpgradesData::Load(GameUpgradesResource));
            },
            BuildFloor,
            [](Engine::Scene& i_Scene) { Screen_GameUpgrade::Build(i_Scene); },
            [](Engine::Scene& i_Scene) { Screen_MachineUpgrade::Build(i_Scene); },
            [](Engine::Scene& i_Scene) {
                Meta::EventBar::BuildMeta(i_Scene, Meta::DailyEventsContent::Load(),
                                          Meta::QuestData::Load().value_or(Meta::QuestData{}));
            },
            BuildTutorial,
            BuildAchievements,
            // The spin wheel's panel and reward pop-up; the profile and the map behind
            // their HUD buttons.
            [](Engine::Scene& i_Scene) {
                Screens::Screen_SpinWheel::Build(i_Scene);
                Screens::Screen_Reward::Build(i_Scene);
                Screens::ProfileBar::Build(i_Scene, Screens::Screen_Profile::Build(i_Scene), Screens::ScreenMap::Build(i_Scene));
            },
            // The character shop behind its HUD button, and the decor shop the decor spots open.
            [](Engine::Scene& i_Scene) {
                Meta::Shop::Build(i_Scene);
                Meta::TradePanel::Build(i_Scene);
            },
            // The reward pop-ups (welcome back, VIP bags) and the menu panels of the level flow.
            [](Engine::Scene& i_Scene) {
                const Screens::RewardsContent rewards = Screens::RewardsContent::Load();
                Screens::Screen_WelcomeBack::Build(i_Scene, rewards);
                Screens::Screen_Brieface::Build(i_Scene);
                Screens::MenuScreens::Build(i_Scene, rewards);
            },
            BuildCrossPromotionViews,
        }});
}

} // namespace Restaurant
