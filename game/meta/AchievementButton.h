// The button that opens the achievement screen, with its badge of claimable achievements.
#pragma once

#include "engine/core/Component.h"

#include <string_view>

namespace Engine {
class Button;
class GameObject;
class Scene;
class Text;
} // namespace Engine

namespace Restaurant::Meta {

// On the root of the button's canvas. The badge shows while some achievement can be
// claimed, with how many.
class AchievementButton : public Engine::Component {
public:
    Engine::Button* achievement = nullptr;
    // The badge node and its count.
    Engine::GameObject* badge = nullptr;
    Engine::Text* txtBadge = nullptr;

    static constexpr const char* LayoutResource = "ui/achievement_button.json";

    // Builds the button ("btnAchievement" with "Badge" and "txtBadge"); a click opens the
    // achievement screen. Null, with a log line, when the layout is refused.
    static AchievementButton* Build(Engine::Scene& i_Scene, std::string_view i_Resource = LayoutResource);

    // Shows the badge with i_Count [Limit: >= 0], hidden at 0.
    void ShowBadge(int i_Count);
};

} // namespace Restaurant::Meta
