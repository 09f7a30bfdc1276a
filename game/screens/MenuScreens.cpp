// The menu canvas: panels, their parts and the registry.
#include "game/screens/MenuScreens.h"

#include "game/screens/RewardSlider.h"
#include "game/screens/RewardsContent.h"
#include "game/screens/RateManager.h"
#include "game/screens/Screen_LevelCompleted.h"
#include "game/screens/Screen_LevelFailed.h"
#include "game/screens/Screen_LevelFailedwithRevive.h"
#include "game/screens/Screen_Settings.h"
#include "game/screens/Screen_Welcome.h"

#include "framework/menus/MenuManager.h"
#include "framework/menus/MenuScreensRefs.h"
#include "framework/ui/CoinGroup.h"
#include "framework/ui/ExtendedButton.h"
#include "framework/ui/ImageToggle.h"
#include "framework/ui/PopUpAnimation.h"
#include "framework/ui/ToggleButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <string>

namespace Restaurant::Screens::MenuScreens {
namespace {
// Turns the menu layout into working panels: Build creates the canvas, Panel attaches a screen
// component to a named object and hides it, and Extend gives plain objects a button. A panel name
// missing from the layout yields null, so only that panel's block is skipped and the rest are
// still built. Within a block the extra parts come first and SetRefs last, because panels bind to
// their children by name. The registry goes on the root once the panels are in place.
template <class T> T* Panel(Engine::GameObject& i_Root, std::string_view i_Name)
{
    Engine::GameObject* object = Engine::UiLayout::FindObject(i_Root, i_Name);
    if (!object) return nullptr;
    T& panel = object->AddComponent<T>();
    object->SetActive(false);
    return &panel;
}

// The claim and revive buttons tint their labels too when they cannot be pressed.
void Extend(Engine::GameObject& i_Root, std::string_view i_Name)
{
    // A missing object, or one that already has a button, is left untouched, so no second button
    // is stacked on it. Without an Image the button is still added, but no target graphic is set
    // here.
    Engine::GameObject* object = Engine::UiLayout::FindObject(i_Root, i_Name);
    if (!object || object->GetComponent<Engine::Button>()) return;
    auto& button = object->AddComponent<BrindleKit::ExtendedButton>();
    if (auto* image = object->GetComponent<Engine::Image>()) button.SetTargetGraphic(image);
    button.SetRefs();
}
} // namespace

Engine::GameObject* Build(Engine::Scene& i_Scene, const RewardsContent& i_Rewards, std::string_view i_Resource)
{
    // Called only for its effect: the manager is requested before the layout is tried, so this
    // happens even when the build fails below.
    BrindleKit::MenuManager::Instance();
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, i_Resource);
    if (!root) {
        Engine::Log::Error("menu panels '{}' could not be built; the level screens open nothing", i_Resource);
        return nullptr;
    }
    if (auto* welcome = Panel<Screen_Welcome>(*root, "Screen_Welcome")) {
        // The image toggle has to be on the object before the welcome panel's SetRefs runs. A
        // missing "On" or "Off" child leaves that image null.
        if (Engine::GameObject* vibration = Engine::UiLayout::FindObject(welcome->GetGameObject(), "VibrationButton")) {
            auto& images = vibration->AddComponent<BrindleKit::UI::ImageToggle>();
            images.OnImage = Engine::UiLayout::FindElement<Engine::Image>(*vibration, "On");
            images.OffImage = Engine::UiLayout::FindElement<Engine::Image>(*vibration, "Off");
        }
        welcome->SetRefs();
        welcome->HideOnReset = false;
    }
    if (auto* settings = Panel<Screen_Settings>(*root, "Screen_Settings")) {
        // The index sets the row height: 200 - 180 * i puts the four toggles at 200, 20, -160 and
        // -340.
        if (Engine::GameObject* list = Engine::UiLayout::FindObject(settings->GetGameObject(), "Toggles"))
            for (int i = 0; const char* name : {"MusicToggle", "SFXToggle", "VibrationToggle", Screen_Settings::ConsentToggleName}) {
                // One under the other, 180 units apart, from the top of the list; the
                // privacy row's consent switch last.
                if (auto* toggle = BrindleKit::UI::ToggleButton::Create(list->GetTransform(), name))
                    if (auto* rect = toggle->GetGameObject().GetComponent<Engine::RectTransform>())
                        rect->SetAnchoredPosition(glm::vec2(0.0f, 200.0f - 180.0f * static_cast<float>(i)));
                // Counts even when a toggle could not be created, so the later rows keep their
                // places and a gap stays.
                ++i;
            }
        settings->SetRefs();
        // The in-game settings button shows the panel directly, outside the pipeline, as
        // the pop-up manager's settings buttons do.
        // It steps aside while a pop-up is up, as the event buttons do.
        if (auto* open = Engine::UiLayout::FindElement<Engine::Button>(*root, "btnSetting")) {
            // Each subscription is bound to the object its handler captures: the click to the
            // settings panel, the show/hide event to the button itself.
            open->OnClick.Subscribe(settings->Life(), [settings] { settings->GetGameObject().SetActive(true); });
            BrindleKit::ExtentionMethods::OnEnableEventButton.Subscribe(
                open->Life(), [open](bool i_Show) { open->GetGameObject().SetActive(i_Show); });
        }
    }
    if (auto* completed = Panel<Screen_LevelCompleted>(*root, "Screen_LevelCompleted")) {
        Engine::GameObject& panel = completed->GetGameObject();
        if (Engine::GameObject* group = Engine::UiLayout::FindObject(panel, "Coin Group"))
            group->AddComponent<BrindleKit::UI::CoinGroup>().SetRefs();
        if (Engine::GameObject* bar = Engine::UiLayout::FindObject(panel, "Reward Slider")) {
            auto& slider = bar->AddComponent<RewardSlider>();
            slider.slider = bar->GetComponent<Engine::Slider>();
            slider.rewardMultiplier = i_Rewards.rewardMultiplier;
            // Labels are stored at the same index as their multipliers: three multipliers look up
            // "Cell0" to "Cell2". A cell that is not found is still pushed as null, which keeps
            // the later ones aligned; the slider skips null labels.
            for (std::size_t i = 0; i < i_Rewards.rewardMultiplier.size(); ++i)
                slider.txtRewardMultiplier.push_back(Engine::UiLayout::FindElement<Engine::Text>(*bar, "Cell" + std::to_string(i)));
        }
        // The button is added before SetRefs so that the panel can find it when it binds.
        Extend(panel, "Claim RV Button");
        completed->SetRefs();
        // The game's own review asker waits here, never at launch.
        panel.AddComponent<RateManager>();
    }
    if (auto* revive = Panel<Screen_LevelFailedwithRevive>(*root, "Screen_LevelFailedwithRevive")) {
        Extend(revive->GetGameObject(), "Revive Button");
        revive->SetRefs();
    }
    if (auto* failed = Panel<Screen_LevelFailed>(*root, "Screen_LevelFailed")) failed->SetRefs();
    root->AddComponent<BrindleKit::MenuScreensRefs>();
    return root;
}

} // namespace Restaurant::Screens::MenuScreens
