// The reward pop-up: built from its layout, paid through the pop-up manager's coin flight.
#include "game/screens/Screen_Reward.h"

#include "game/floor/PopUpManager.h"

#include "framework/ui/PopUpAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <string>

namespace Restaurant::Screens {

// Shows a won reward and pays it once the player claims it. Build hides the pop-up and registers
// it with the scene's wheel screens, through which a wheel can reach it. The expected order is
// Init with the reward and callback, Show, then Claim from the button; Claim starts the coin
// flight, and the end of the flight leads to Disable_, which hides the pop-up and runs the
// callback.
Screen_Reward* Screen_Reward::Build(Engine::Scene& i_Scene, std::string_view i_Resource)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, i_Resource);
    if (!root) {
        Engine::Log::Error("reward pop-up '{}' could not be built; wheel rewards are not paid", i_Resource);
        return nullptr;
    }
    Screen_Reward& screen = root->AddComponent<Screen_Reward>();
    screen.itemUI.detail = Engine::UiLayout::FindElement<Engine::Text>(*root, "detail");
    screen.itemUI.imgItemIcon = Engine::UiLayout::FindElement<Engine::Image>(*root, "imgItemIcon");
    screen.itemUI.imgTimer = Engine::UiLayout::FindElement<Engine::Image>(*root, "imgTimer");
    screen.claimButton = Engine::UiLayout::FindElement<Engine::Button>(*root, "claimButton");
    if (screen.claimButton) screen.claimButton->OnClick.Subscribe(screen.Life(), [&screen] { screen.Claim(); });
    BrindleKit::PopupAnimation::AttachTo(*root);
    root->SetActive(false);
    WheelScreens::Of(i_Scene).rewardScreen = screen.GetHandle<Engine::Component>();
    return &screen;
}

void Screen_Reward::Init(const GameReward& i_Reward, std::function<void()> i_Callback)
{
    gameReward = i_Reward;
    onRewardClaim = std::move(i_Callback);
    // Claim leaves the button disabled, so each new reward has to enable it again.
    if (claimButton) claimButton->SetInteractable(true);
    // A value of 50 shows "50"; a value of 0 marks a reward with no amount and shows its statement
    // instead.
    if (itemUI.detail)
        itemUI.detail->SetText(gameReward.rewardValue != 0 ? std::to_string(gameReward.rewardValue) : gameReward.statement);
    if (itemUI.imgItemIcon) itemUI.imgItemIcon->SetSprite(gameReward.icon);
}

void Screen_Reward::Show() { BrindleKit::ExtentionMethods::Activate(GetGameObject()); }

bool Screen_Reward::IsShown() const { return BrindleKit::ExtentionMethods::IsShown(GetGameObject()); }

void Screen_Reward::Claim()
{
    if (claimButton) {
        // The button's own state serves as the latch: a second click during the coin flight finds
        // it disabled and pays nothing more.
        if (!claimButton->Interactable()) return;
        claimButton->SetInteractable(false);
    }
    // Stays null when the layout has no imgTimer, and the flight is then given no starting point.
    Engine::RectTransform* from = itemUI.imgTimer ? itemUI.imgTimer->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr;
    // The flight can outlast this screen, so its end goes through a handle and does nothing if the
    // screen is gone.
    auto self = GetHandle<Screen_Reward>();
    auto done = [self] {
        if (Screen_Reward* screen = self.Get()) screen->Disable_();
    };
    if (Restaurant::Floor::PopUpManager* popUps = Restaurant::Floor::PopUpManager::Existing()) {
        popUps->AnimateCoins(gameReward.rewardValue, from, done);
        return;
    }
    Engine::Log::Warning("reward pop-up: no pop-up manager; {} coins are not paid", gameReward.rewardValue);
    // Still closes the pop-up and runs the callback, so whoever waits for the claim is not left
    // hanging.
    done();
}

void Screen_Reward::Disable_()
{
    BrindleKit::ExtentionMethods::Deactivate(GetGameObject());
    // Runs a copy, because the callback may call Init and replace onRewardClaim while it is still
    // executing. Hiding comes first, so a callback that shows the pop-up again is not undone.
    if (std::function<void()> callback = onRewardClaim) callback();
}

} // namespace Restaurant::Screens
