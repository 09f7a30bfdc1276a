// Base of every full-screen menu panel: the open and close pipelines, each step a virtual
// call a panel may override, reported to the menu manager.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace BrindleKit::MenuManagerV1 {

class MenuScreenBase : public Engine::Component {
public:
    // A game reset hides the panel when true and shows it when false.
    bool HideOnReset = true;

    // The name the registry keeps the panel under: its class name ("Screen_Settings").
    virtual std::string ClassName() const = 0;

    // Back to the panel's state at a game reset (see HideOnReset).
    virtual void Reset();
    // Open: OnScreenOpenStart -> OpenAnim -> OnScreenOpenEnd.
    virtual void Open();
    virtual void OnScreenOpenStart();
    // The base has no animation: active at once, then OnScreenOpenEnd.
    virtual void OpenAnim();
    virtual void OnScreenOpenEnd();
    // Close, the mirror of Open.
    virtual void Close();
    virtual void OnScreenCloseStart();
    virtual void CloseAnim();
    virtual void OnScreenCloseEnd();
    // Open and Close, but only while the game is playing.
    virtual void OpenDebug();
    virtual void CloseDebug();
};

} // namespace BrindleKit::MenuManagerV1

namespace BrindleKit {
using MenuManagerV1::MenuScreenBase;
}
