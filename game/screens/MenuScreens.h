// Builds the game's menu panels (welcome, settings and the three end-of-level panels) on
// one canvas with their registry, and the menu manager that opens them by name.
#pragma once

#include <string_view>

namespace Engine {
class GameObject;
class Scene;
} // namespace Engine

namespace Restaurant::Screens {

struct RewardsContent;

namespace MenuScreens {
inline constexpr const char* LayoutResource = "ui/menus.json";

// The panels from the layout, each bound by its child names and hidden (the welcome panel
// comes back at a game reset, to start the level again); the registry on their parent;
// the in-game "btnSetting" that shows the settings panel.
// Returns the canvas, or null with a log line when the layout is refused: the level flow
// then opens nothing.
Engine::GameObject* Build(Engine::Scene& i_Scene, const RewardsContent& i_Rewards, std::string_view i_Resource = LayoutResource);
} // namespace MenuScreens

} // namespace Restaurant::Screens
