// The no-internet overlay: shown by the pop-up manager when it freezes the game for lack
// of a connection; every frame it looks for the connection and unfreezes once it is back.
#pragma once

#include "engine/core/Component.h"

namespace Restaurant::Screens {

class NetConnection : public Engine::Component {
public:
    // The overlay of ui/no_internet.json as a new root of i_Scene, hidden.
    static Engine::GameObject* Build(Engine::Scene& i_Scene);

protected:
    // With any reachability while the time scale is exactly 0: time scale 1, overlay hidden.
    void Update() override;
};

} // namespace Restaurant::Screens
