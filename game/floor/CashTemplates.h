// Builders of the cash pile templates (pool kinds CashParticle and GoldParticle): a burst
// of five bills or gold bars with a long life, gravity, a floor plane and the magnet trigger.
#pragma once

#include "engine/core/Scene.h"

namespace Restaurant {

// Green bills, paid by normal customers.
Engine::Template CashParticleTemplate();
// Gold bars, paid by VIPs and during the gold rush.
Engine::Template GoldParticleTemplate();
// Registers both in the template library under "CashParticle" and "GoldParticle".
void RegisterCashTemplates();

} // namespace Restaurant
