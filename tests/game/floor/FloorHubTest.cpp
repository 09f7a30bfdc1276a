// The floor's registrations belong to their world: the hub answers while it lives, the
// floor falls back to its defaults without one, and nothing registered reaches the next
// world.
#include "game/floor/FloorHub.h"
#include "game/floor/PlayerReff.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Restaurant;
using namespace Restaurant::Floor;

namespace {

// A hub of the test's own: it answers with fixed values and counts ad requests.
class TestHub : public Engine::Component, public IFloorHub {
public:
    // Two different answers show that the requested type is passed on to the hub, since a fixed
    // argument would return the same number for both queries.
    float GetUpgradeValue(UpgradesType i_Type) const override { return i_Type == UpgradesType::MagnetRange ? 1.5f : 0.25f; }
    void ShowInterstitialAd() override { ++adRequests; }
    Engine::GameObject* Ground() const override { return ground; }
    const std::vector<std::string>& SkinData() const override { return skins; }

    int adRequests = 0;
    Engine::GameObject* ground = nullptr;
    std::vector<std::string> skins{"Red", "Blue"};
};

TEST(FloorHub, WithoutAHubTheFloorReadsItsDefaults)
{
    Engine::Scene scene(1);
    FloorHub& floor = FloorHub::Of(scene);
    EXPECT_EQ(floor.Hub(), nullptr);
    EXPECT_FLOAT_EQ(floor.UpgradeValue(UpgradesType::ExtraMoney), 0.0f);
    EXPECT_EQ(floor.Ground(), nullptr);
    EXPECT_TRUE(floor.SkinData().empty());
    EXPECT_FLOAT_EQ(floor.CharacterPower(UpgradesType::ExtraMoney), 0.0f);
    EXPECT_EQ(floor.Player(), nullptr);
    floor.ShowInterstitialAd(); // nothing to ask: no crash
}

TEST(FloorHub, TheRegisteredHubAnswersUntilItLeaves)
{
    Engine::Scene scene(1);
    TestHub& hub = scene.CreateObject("Hub").AddComponent<TestHub>();
    hub.ground = &scene.CreateObject("Ground");
    FloorHub& floor = FloorHub::Of(scene);
    // The hub is registered by its address, and the same address is needed again to clear it.
    floor.SetHub(&hub);
    EXPECT_FLOAT_EQ(floor.UpgradeValue(UpgradesType::MagnetRange), 1.5f);
    EXPECT_FLOAT_EQ(floor.UpgradeValue(UpgradesType::CustomerSpeed), 0.25f);
    EXPECT_EQ(floor.Ground(), hub.ground);
    ASSERT_EQ(floor.SkinData().size(), 2u);
    EXPECT_EQ(floor.SkinData()[1], "Blue");
    floor.ShowInterstitialAd();
    EXPECT_EQ(hub.adRequests, 1);

    TestHub other;
    // This second hub was never registered, so clearing it must leave the first in place.
    // Otherwise a hub that goes away late could remove its successor.
    floor.ClearHub(&other);
    EXPECT_EQ(floor.Hub(), &hub) << "only the registered hub can leave";
    floor.ClearHub(&hub);
    EXPECT_EQ(floor.Hub(), nullptr);
    // The value falls from the hub's 1.5 back to the default of 0, so no earlier answer is kept.
    EXPECT_FLOAT_EQ(floor.UpgradeValue(UpgradesType::MagnetRange), 0.0f);
}

TEST(FloorHub, PowersAndTheHubDoNotReachTheNextWorld)
{
    // The hub is declared outside the inner block and outlives the first scene. Its own
    // destruction therefore cannot be what removes the registration.
    TestHub hub;
    {
        Engine::Scene first(1);
        FloorHub::Of(first).SetHub(&hub);
        FloorHub::Of(first).SetCharacterPowerSource([](UpgradesType) { return 0.5f; });
        // Shows that the source was in use in the first world; without this, the zero read in the
        // second would prove nothing.
        EXPECT_FLOAT_EQ(FloorHub::Of(first).CharacterPower(UpgradesType::ExtraMoney), 0.5f);
    }
    Engine::Scene second(1);
    EXPECT_EQ(FloorHub::Of(second).Hub(), nullptr);
    EXPECT_FLOAT_EQ(FloorHub::Of(second).CharacterPower(UpgradesType::ExtraMoney), 0.0f);

    FloorHub::Of(second).SetCharacterPowerSource([](UpgradesType) { return 0.5f; });
    // Here the scene object itself lives on, so the registrations must go with its contents and
    // not only with its destructor.
    second.Clear();
    EXPECT_FLOAT_EQ(FloorHub::Of(second).CharacterPower(UpgradesType::ExtraMoney), 0.0f) << "a cleared world forgets them";
}

TEST(FloorHub, ThePlayerIsKeptAndFoundAgainOnceGone)
{
    Engine::Scene scene(1);
    FloorHub& floor = FloorHub::Of(scene);
    Engine::GameObject& first = scene.CreateObject("Player");
    PlayerReff& reff = first.AddComponent<PlayerReff>();
    // No call registers the player: the hub finds the component by itself in the scene.
    EXPECT_EQ(floor.Player(), &reff);
    scene.DestroyImmediate(first);
    // The answer kept from the first lookup must not be returned once its object is destroyed, as
    // it would be a dangling pointer.
    EXPECT_EQ(floor.Player(), nullptr);
    PlayerReff& next = scene.CreateObject("Player").AddComponent<PlayerReff>();
    // The lookup just before found no one, and that empty result must not stick either: a player
    // created later is found by the next call.
    EXPECT_EQ(floor.Player(), &next);
}

} // namespace
