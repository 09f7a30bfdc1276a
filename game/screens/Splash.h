// The boot scene's splash: once enabled (by the consent pop-up) it waits, then loads the
// restaurant behind the loading panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>

namespace Restaurant::Screens {

class Screen_Loading;

class Splash : public Engine::Component {
public:
    // Game seconds between the start and the load.
    static constexpr float LoadDelay = 2.0f;

    Screen_Loading* loading = nullptr;
    // The scene loaded after the pause.
    std::string levelName;

protected:
    void Start() override;

private:
    Engine::Routine WaitThenLoad();
};

} // namespace Restaurant::Screens
