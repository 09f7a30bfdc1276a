// The level-completed panel: 200 coins, or a video for them times the slider's multiplier.
#pragma once

#include "framework/menus/MenuScreenBase.h"

#include "engine/core/Event.h"

namespace Engine {
class Button;
}
namespace BrindleKit {
class ExtendedButton;
}
namespace BrindleKit::UI {
class CoinGroup;
}

namespace Restaurant::Screens {

class RewardSlider;

class Screen_LevelCompleted : public BrindleKit::MenuScreenBase {
public:
    BrindleKit::UI::CoinGroup* m_CoinGroup = nullptr;
    int m_MoneyToReceive = 0;
    RewardSlider* rewardSlider = nullptr;
    BrindleKit::ExtendedButton* m_ClaimRV = nullptr;
    Engine::Button* m_NoThanks = nullptr;
    // False from a press until the panel is shown again (or a video ends without reward).
    bool m_CanClickButtons = false;

    // Coins of a completed level before any multiplier.
    static constexpr int BaseReward = 200;
    // Seconds of real time between the last coin landing and the game reset.
    static constexpr float ResetDelay = 0.5f;
    static constexpr const char* ClaimPlacement = "LevelCompleted_ClaimRV";

    // Raised with the coins when they are paid (before they land).
    static inline Engine::Event<int> OnRewardCollected;

    std::string ClassName() const override { return "Screen_LevelCompleted"; }
    // Binds "Coin Group", "Reward Slider", "Claim RV Button" and "No Thanks Button".
    void SetRefs();

    void ClaimRV();
    void NoThanks();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Pay();
    void OnCoinsLanded();
    bool m_WaitingForVideo = false;
};

} // namespace Restaurant::Screens
