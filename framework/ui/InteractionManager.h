// The registry's front for the engagement prompts: shows and closes the rate-us prompt.
#pragma once

#include "engine/core/Component.h"

namespace BrindleKit {

// What the rate-us prompt offers the registry; the prompt implements it.
class IRateUsPopup {
public:
    virtual ~IRateUsPopup() = default;
    virtual void ShowPopup() = 0;
    virtual void ClosePopup() = 0;
};

class InteractionManager : public Engine::Component {
public:
    // Set in the scene; may be missing, and then both operations do nothing.
    IRateUsPopup* RateUsPopup = nullptr;

    void ShowRateUsPopup()
    {
        if (RateUsPopup) RateUsPopup->ShowPopup();
    }
    void CloseRateUsPopup()
    {
        if (RateUsPopup) RateUsPopup->ClosePopup();
    }
};

} // namespace BrindleKit
