// The achievement button: opens the screen and follows the screen's badge count.
#include "game/meta/AchievementButton.h"

#include "game/meta/Achievement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <string>

namespace Restaurant::Meta {

// Builds the achievement button from its layout and links it to the screen in both directions: a
// click opens the current screen, and the screen's static badge event drives ShowBadge. The screen
// is looked up at each click, so it may be built after the button, and a click without one does
// nothing.
AchievementButton* AchievementButton::Build(Engine::Scene& i_Scene, std::string_view i_Resource)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, i_Resource);
    if (!root) {
        Engine::Log::Error("achievement button '{}' could not be built", i_Resource);
        return nullptr;
    }
    AchievementButton& button = root->AddComponent<AchievementButton>();
    button.achievement = Engine::UiLayout::FindElement<Engine::Button>(*root, "btnAchievement");
    button.badge = Engine::UiLayout::FindObject(*root, "Badge");
    button.txtBadge = Engine::UiLayout::FindElement<Engine::Text>(*root, "txtBadge");
    if (button.achievement)
        button.achievement->OnClick.Subscribe(button.Life(), [] {
            if (Screen_Achievement* screen = Screen_Achievement::Current()) screen->EnableScreen();
        });
    // The event is static and can outlive this button, so the callback holds a handle and checks
    // it before use.
    const auto self = button.GetHandle<AchievementButton>();
    Screen_Achievement::OnBadgeChanged.Subscribe(button.Life(), [self](int i_Count) {
        if (AchievementButton* b = self.Get()) b->ShowBadge(i_Count);
    });
    // Overrides whatever the layout shows, so the badge stays hidden until a count above 0
    // arrives.
    button.ShowBadge(0);
    return &button;
}

void AchievementButton::ShowBadge(int i_Count)
{
    if (badge) badge->SetActive(i_Count > 0);
    if (txtBadge) txtBadge->SetText(std::to_string(i_Count));
}

} // namespace Restaurant::Meta
