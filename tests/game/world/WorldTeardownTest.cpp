// A torn-down world leaves nothing behind: every registry, hook, settings asset and
// record it set is gone before the next world is built.
#include "game/GameWorldFixture.h"

#include "game/floor/FloorHub.h"
#include "game/progression/Screen_GameUpgrade.h"

#include "framework/core/GameConfig.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"

#include <chrono>
#include <memory>

namespace GameTest {
namespace {

// Checks that state held outside a world does not survive it. The one test builds a world, plants
// strays in registries, static hooks, the configuration, the clock and the application's records,
// then destroys the scene and looks for what is left. It then builds a second world and raises the
// events the strays were attached to. The handlers that could still fire share one counter, which
// must be zero at the end.
class WorldTeardown : public GameWorld {};

TEST_F(WorldTeardown, NothingTheOldWorldSetIsSeenByTheNextOne)
{
    Start(WorldContent{{SmallRestaurant("A", 0, 1)}});
    int strays = 0;
    const auto listener = std::make_shared<Engine::LifeToken>(); // outlives the world
    TemplateLibrary::Register("Stray", [](Engine::GameObject&) {});
    RestaurantBuilder::RegisterPart("Stray", [&strays](Unit&, const UnitLayout&) { ++strays; });
    Screen_GameUpgrade::EnableEventButton = [&strays](bool) { ++strays; };
    BrindleKit::GameManager::SetScreenOpener([&strays](const char*) { ++strays; });
    auto adjusted = std::make_unique<BrindleKit::GameConfig>();
    adjusted->Debug.m_GodMode = true;
    BrindleKit::GameConfig::SetInstance(std::move(adjusted));
    Engine::SceneManager::Register("Stray", Engine::SceneDefinition{});
    // Called before the stray opener is installed, so this address leaves a record to be cleared
    // without the opener counting it.
    Engine::Application::OpenURL("https://example.com/");
    Engine::Application::SetUrlOpener([&strays](const std::string&) { ++strays; });
    Engine::Application::Quit();
    const auto longAgo = std::chrono::system_clock::time_point{} + std::chrono::hours(24);
    Engine::DateTimeSource::Set([longAgo] { return longAgo; });
    // The token is still alive in the second world, so a dead listener cannot be the reason this
    // handler stays silent; the subscription itself has to be gone.
    UpgradesPanel::OnUpgrade.Subscribe(listener, [&strays](int) { ++strays; });
    FloorHub::Of(*m_Scene).SetCharacterPowerSource([](UpgradesType) { return 5.0f; });

    m_Scene.reset();
    // With no world at all, the hooks the world's builders install are empty.
    EXPECT_FALSE(Screen_GameUpgrade::EnableEventButton);
    EXPECT_FALSE(TemplateLibrary::Has("Stray"));
    EXPECT_FALSE(Engine::SceneManager::IsRegistered("Stray"));
    EXPECT_TRUE(Engine::Application::OpenedUrls().empty());
    EXPECT_FALSE(Engine::Application::IsQuitRequested());

    Start(WorldContent{{SmallRestaurant("A", 0, 1)}});
    EXPECT_FALSE(BrindleKit::GameConfig::Instance()->Debug.m_GodMode) << "the shipped configuration is loaded again";
    EXPECT_NE(Engine::DateTimeSource::Now(), longAgo);
    EXPECT_EQ(FloorHub::Of(*m_Scene).CharacterPower(UpgradesType::CustomerSpeed), 0.0f);
    // From here to the run below, left-over handlers get their chance: a surviving upgrade
    // handler, for one, would raise the count from 0 to 1.
    UpgradesPanel::OnUpgrade.Raise(1);
    Engine::Application::OpenURL("https://example.com/");
    BrindleKit::GameManager::Instance()->LevelFailedNoContinue();
    // A second of frames also catches strays that act only on a later update.
    Run(1.0f);
    EXPECT_EQ(strays, 0) << "a part, hook, opener or handler of the old world ran";
}

} // namespace
} // namespace GameTest
