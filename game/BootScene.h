// The boot scene: the title splash with the consent pop-up over it, and the loading
// panel that brings in the restaurant once the player has answered.
#pragma once

namespace Engine {
class Scene;
}

namespace Restaurant {

inline constexpr const char* BootSceneName = "Boot";

// Registers the boot scene's builder under BootSceneName; it loads GameSceneName.
void RegisterBootScene();

namespace BootSceneSteps {
// The title splash (its Splash component disabled), the loading panel and the consent
// pop-up, which enables the splash once consent is known.
void Build(Engine::Scene& i_Scene);
} // namespace BootSceneSteps

} // namespace Restaurant
