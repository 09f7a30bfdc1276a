// The floor's registrations: the hub, the character powers and the kept player.
#include "game/floor/FloorHub.h"

#include "game/floor/PlayerReff.h"

namespace Restaurant::Floor {

// Answers the floor's questions from whatever is registered at the moment, falling back to neutral
// values when nothing is. Comparing pointers here keeps a departing hub from removing its
// replacement. Clear drops the registrations and the kept player together.
void FloorHub::ClearHub(const IFloorHub* i_Hub)
{
    if (m_Hub == i_Hub) m_Hub = nullptr;
}

float FloorHub::UpgradeValue(UpgradesType i_Type) const { return m_Hub ? m_Hub->GetUpgradeValue(i_Type) : 0.0f; }

void FloorHub::ShowInterstitialAd()
{
    if (m_Hub) m_Hub->ShowInterstitialAd();
}

Engine::GameObject* FloorHub::Ground() const { return m_Hub ? m_Hub->Ground() : nullptr; }

const std::vector<std::string>& FloorHub::SkinData() const
{
    // A reference is returned, so the empty list must outlive the call.
    static const std::vector<std::string> s_None;
    return m_Hub ? m_Hub->SkinData() : s_None;
}

float FloorHub::CharacterPower(UpgradesType i_Type) const { return m_PowerSource ? m_PowerSource(i_Type) : 0.0f; }

void FloorHub::SetCharacterPowerSource(std::function<float(UpgradesType)> i_Source) { m_PowerSource = std::move(i_Source); }

PlayerReff* FloorHub::Player()
{
    if (PlayerReff* kept = m_Player.Get()) return kept;
    // Reached when no player is kept or the handle no longer resolves. A failed search stores
    // nothing, so the next call searches again.
    PlayerReff* found = m_Scene.FindObjectOfType<PlayerReff>(true);
    if (found) m_Player = found->GetHandle<PlayerReff>();
    return found;
}

void FloorHub::Clear()
{
    m_Hub = nullptr;
    m_PowerSource = nullptr;
    m_Player = {};
}

} // namespace Restaurant::Floor
