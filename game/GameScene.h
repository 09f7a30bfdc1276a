// The game scene: the managers registry and its managers, the pools and the floor hub.
#pragma once

#include <string>

namespace Engine {
class Scene;
}

namespace Restaurant {

inline constexpr const char* GameSceneName = "Game";

// Registers the game scene's builder under GameSceneName.
void RegisterGameScene();

} // namespace Restaurant
