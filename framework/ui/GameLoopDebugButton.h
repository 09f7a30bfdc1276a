// A debug button that drives one step of the level flow by hand (development builds only).
#pragma once

#include "framework/core/GameManager.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace BrindleKit {

class ExtendedButton;

class GameLoopDebugButton : public Engine::Component {
public:
    eGameLoopDebugType m_Type = eGameLoopDebugType::Complete;
    ExtendedButton* m_Button = nullptr;

    // Takes the button on this object and names the object (and its label, if any) after the type.
    void SetRefs();
    // Asks the game manager for the flow step of m_Type.
    void Click();

protected:
    // While enabled, a press on the button (its down event) clicks.
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::SubscriptionId m_Subscription = 0;
};

// The member name of a debug loop type ("Complete").
const char* ToString(eGameLoopDebugType i_Type);

} // namespace BrindleKit
