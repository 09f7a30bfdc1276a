// Builders of the cash pile templates (pool kinds CashParticle and GoldParticle): a burst
// of five bills or gold bars with a long life, gravity, a floor plane and the magnet trigger.
#pragma once

#include "engine/core/Scene.h"

namespace Restaurant::Floor {

// Authored magnet size of a pile: its trigger's radius scale before upgrades.
inline constexpr float PileMagnetScale = 3.0f;

// Green bills, paid by normal customers.
Engine::Template CashParticleTemplate();
// Gold bars, paid by VIPs and during the gold rush.
Engine::Template GoldParticleTemplate();
// Registers both in the template library under "CashParticle" and "GoldParticle".
void RegisterCashTemplates();

} // namespace Restaurant::Floor
