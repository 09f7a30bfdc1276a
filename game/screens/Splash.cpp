// The boot splash's pause before the load.
#include "game/screens/Splash.h"

#include "game/screens/Screen_Loading.h"

#include "engine/core/Log.h"

namespace Restaurant::Screens {

// Runs the splash as a routine that waits, then hands the level name to the loading panel, or logs
// an error and stops when no panel is set.
void Splash::Start() { StartRoutine(WaitThenLoad()); }

Engine::Routine Splash::WaitThenLoad()
{
    co_await Engine::WaitForSeconds(LoadDelay);
    if (!loading) {
        Engine::Log::Error("splash: no loading panel; '{}' is not loaded", levelName);
        co_return;
    }
    loading->LoadLevel(levelName);
}

} // namespace Restaurant::Screens
