// Floor seams: tutorial state, character powers and the player, read in one place.
#include "game/floor/FloorGuide.h"

#include "game/floor/PlayerReff.h"

#include "framework/core/StorageKeys.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace Restaurant {
namespace {
constexpr std::array<std::string_view, 10> s_GuideNames{
    "none",      "dragScreen",        "DelayAfterDrag", "OrderGuideStart", "OrderGuideDelay",
    "OrderDeliverGuide", "OrderDeliverGuideDelay", "OrderDeliverGuideCompleted", "UnlockTables", "UnlockPatch"};

struct SeamState {
    std::function<float(UpgradesType)> PowerSource;
    Engine::Handle<PlayerReff> Player;
};

SeamState& State()
{
    static SeamState s_State;
    static const bool s_Hooked = [] {
        Engine::Scene::AddResetHook([] { FloorSeams::Reset(); });
        return true;
    }();
    (void)s_Hooked;
    return s_State;
}
} // namespace

FloorGuideState FloorSeams::GuideState()
{
    if (!Engine::Prefs::HasKey(BrindleKit::StorageKeys::GuideState)) return FloorGuideState::UnlockPatch;
    const std::string stored = Engine::Prefs::GetString(BrindleKit::StorageKeys::GuideState);
    for (std::size_t i = 0; i < s_GuideNames.size(); ++i)
        if (stored == s_GuideNames[i]) return static_cast<FloorGuideState>(i);
    int number = -1;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), number);
    if (error == std::errc() && end == stored.data() + stored.size() && number >= 0 &&
        number < static_cast<int>(s_GuideNames.size()))
        return static_cast<FloorGuideState>(number);
    Engine::Log::Warning("stored tutorial state '{}' is not a state; reading it as finished", stored);
    return FloorGuideState::UnlockPatch;
}

void FloorSeams::SetGuideState(FloorGuideState i_State)
{
    const auto index = static_cast<std::size_t>(i_State);
    if (index >= s_GuideNames.size()) return;
    Engine::Prefs::SetString(BrindleKit::StorageKeys::GuideState, s_GuideNames[index]);
}

float FloorSeams::CharacterPower(UpgradesType i_Type)
{
    const auto& source = State().PowerSource;
    return source ? source(i_Type) : 0.0f;
}

void FloorSeams::SetCharacterPowerSource(std::function<float(UpgradesType)> i_Source)
{
    State().PowerSource = std::move(i_Source);
}

PlayerReff* FloorSeams::Player()
{
    SeamState& state = State();
    if (PlayerReff* kept = state.Player.Get()) return kept;
    if (!Engine::Scene::HasCurrent()) return nullptr;
    PlayerReff* found = Engine::Scene::Current().FindObjectOfType<PlayerReff>(true);
    if (found) state.Player = found->GetHandle<PlayerReff>();
    return found;
}

void FloorSeams::Reset()
{
    SeamState& state = State();
    state.PowerSource = nullptr;
    state.Player = {};
}

} // namespace Restaurant
