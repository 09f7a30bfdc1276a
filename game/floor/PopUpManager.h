// The scene-level hub of screens and the one place coins are credited and spent.
#pragma once

#include "framework/core/Singleton.h"

namespace Restaurant {

class Screen_GameUpgrade;

class PopUpManager : public BrindleKit::Singleton<PopUpManager> {
public:
    // The global upgrade screen the upgrade desk opens; reads as null until it is set and
    // once the screen is destroyed.
    Engine::Handle<Screen_GameUpgrade> gameUpgrades;

    // Adds to the balance, saturating at the largest balance instead of wrapping.
    void CollectCash(int i_Value);
    // Takes i_Value from the balance; false (nothing changed) when the balance is short.
    bool DeductCash(int i_Value);

protected:
    // Starts the level.
    void Start() override;
};

} // namespace Restaurant
