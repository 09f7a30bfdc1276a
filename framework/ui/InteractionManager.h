// The registry's front for the engagement prompts: shows and closes the rate-us prompt.
#pragma once

#include "framework/prompts/RateUsEditor.h"

#include "engine/core/Component.h"

namespace BrindleKit {

// What the rate-us prompt offers the registry; the prompt implements it.
class IRateUsPopup {
public:
    virtual ~IRateUsPopup() = default;
    // The level check; true when it fired.
    virtual bool TryShowOnLevel(int i_LevelId, ePopupMode i_PopupMode) = 0;
    // Starts the store's review flow.
    virtual void ShowPopup() = 0;
    // Hides the star panel.
    virtual void ClosePopup() = 0;
    // Shows the star panel.
    virtual void ShowRatingPanel() = 0;
};

class InteractionManager : public Engine::Component {
public:
    // Set in the scene; may be missing, and then every operation does nothing.
    IRateUsPopup* RateUsPopup = nullptr;

    void ShowRateUsPopup()
    {
        if (RateUsPopup) RateUsPopup->ShowPopup();
    }
    void CloseRateUsPopup()
    {
        if (RateUsPopup) RateUsPopup->ClosePopup();
    }
    void ShowRateUsPanel()
    {
        if (RateUsPopup) RateUsPopup->ShowRatingPanel();
    }
    bool TryShowRateUsOnSpecificLevel(int i_LevelId, ePopupMode i_PopupMode)
    {
        return RateUsPopup && RateUsPopup->TryShowOnLevel(i_LevelId, i_PopupMode);
    }

    // The registry's interaction manager, else the scene's first; null when there is none.
    static InteractionManager* Find();
};

} // namespace BrindleKit
