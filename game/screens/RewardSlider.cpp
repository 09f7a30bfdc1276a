// Reward slider: the swinging needle and its cells.
#include "game/screens/RewardSlider.h"

#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace Restaurant::Screens {

// Swings a needle over a row of multiplier cells and turns its position into a payout. InitSlider
// labels the cells up to the shorter of the two lists, Update moves the needle while the state is
// on, and RewardValue reads it; switching the state off leaves it where it stopped.
void RewardSlider::InitSlider()
{
    for (std::size_t i = 0; i < txtRewardMultiplier.size() && i < rewardMultiplier.size(); ++i)
        if (txtRewardMultiplier[i]) txtRewardMultiplier[i]->SetText("X" + std::to_string(rewardMultiplier[i]));
}

void RewardSlider::SetEnableState(bool i_State)
{
    sliderState = i_State;
    GetGameObject().SetActive(i_State);
}

void RewardSlider::Update()
{
    if (!sliderState || !slider) return;
    // Real time: the needle swings the same whatever the game's time scale.
    slider->SetValue(std::fabs(std::sin(2.0f * static_cast<float>(Engine::Time::UnscaledTime()))) * Swing);
}

int RewardSlider::RewardValue() const
{
    const float value = slider ? slider->Value() : 0.0f;
    // Truncation picks the cell: 2.7 gives cell 2. No slider, zero or a negative value gives cell
    // 0, and an empty list falls through to x1.
    const int index = value <= 0.0f ? 0 : static_cast<int>(value);
    if (index >= static_cast<int>(rewardMultiplier.size())) {
        Engine::Log::Warning("reward slider at {} has no multiplier cell {}; paying x1", value, index);
        return 1;
    }
    return rewardMultiplier[static_cast<std::size_t>(index)];
}

} // namespace Restaurant::Screens
