// The haptic gate: the registry switch and the player's setting, and the older numbering.
#include "UiShellFixture.h"

#include "framework/core/Managers.h"
#include "framework/ui/HapticManager.h"

#include "engine/audio/Haptics.h"
#include "engine/core/GameObject.h"

using namespace BrindleKit;

// Checks when a haptic request reaches the device record, and which kind it becomes. The first
// test crosses the Managers switch with the stored vibration setting, building a new world for
// each pair; the second sends old numeric kinds through one manager with both gates open. Both
// read the outcome from Engine::Haptics::Played.
TEST_F(UiShellTest, HapticPlaysOnlyWithTheRegistrySwitchAndTheVibrationSettingOn)
{
    struct Case {
        bool Registry;
        bool HapticEnabled;
        int StoredVibration; // -1: never stored
        bool Plays;
    };
    // A setting that was never stored counts as on, and of the stored values 1 plays while 0 and 2
    // do not. Without a Managers component the request stays silent even when the setting is on.
    const Case cases[] = {
        {true, true, -1, true},  {true, true, 1, true},   {true, true, 0, false},    {true, true, 2, false},
        {true, false, 1, false}, {false, true, 1, false}, {false, false, -1, false},
    };
    for (const Case& c : cases) {
        NewWorld();
        // NewWorld keeps the store, so the previous case's setting has to be erased before this
        // case writes its own or leaves it absent.
        Engine::Prefs::DeleteAll();
        if (c.StoredVibration >= 0) Engine::Prefs::SetInt("IsVibrationOn", c.StoredVibration);
        m_Scene->CreateObject("StorageManager").AddComponent<StorageManager>();
        Engine::GameObject& holder = m_Scene->CreateObject("Haptics");
        if (c.Registry) holder.AddComponent<Managers>().IsHapticEnabled = c.HapticEnabled;
        HapticManager& haptics = holder.AddComponent<HapticManager>();
        // The two flags are expected to arrive unchanged in the record, as checked below.
        haptics.Haptic(Engine::HapticType::MediumImpact, false, true);
        ASSERT_EQ(Engine::Haptics::Played().size(), c.Plays ? 1u : 0u)
            << "registry " << c.Registry << " enabled " << c.HapticEnabled << " stored " << c.StoredVibration;
        if (c.Plays) {
            EXPECT_EQ(Engine::Haptics::Played()[0].Type, Engine::HapticType::MediumImpact);
            EXPECT_FALSE(Engine::Haptics::Played()[0].DefaultToRegularVibrate);
            EXPECT_TRUE(Engine::Haptics::Played()[0].AllowVibrationOnLegacyDevices);
        }
    }
}

TEST_F(UiShellTest, OlderHapticNumbersMapToTheSameKindAndUnknownOnesToSuccess)
{
    m_Scene->CreateObject("StorageManager").AddComponent<StorageManager>();
    Engine::GameObject& registry = m_Scene->CreateObject("Managers");
    registry.AddComponent<Managers>();
    HapticManager& haptics = registry.AddComponent<HapticManager>();
    // Number 0 maps to Selection, so the fallback to Success is not a default of zero; -1 stands
    // for the unknown numbers.
    const std::pair<int, Engine::HapticType> cases[] = {
        {0, Engine::HapticType::Selection},   {3, Engine::HapticType::Failure}, {5, Engine::HapticType::MediumImpact},
        {6, Engine::HapticType::HeavyImpact}, {7, Engine::HapticType::Success}, {-1, Engine::HapticType::Success},
    };
    for (const auto& [number, kind] : cases) {
        // Drops the previous number's record, so the count of one and entry 0 belong to this
        // number.
        Engine::Haptics::ClearRecord();
        haptics.Haptic(static_cast<HapticTypes>(number));
        ASSERT_EQ(Engine::Haptics::Played().size(), 1u) << number;
        EXPECT_EQ(Engine::Haptics::Played()[0].Type, kind) << number;
        EXPECT_FALSE(Engine::Haptics::Played()[0].DefaultToRegularVibrate);
    }
}
