// The multiplier bar of the level-completed panel: a needle swings over the cells and the
// cell under it when stopped gives the multiplier.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace Engine {
class Slider;
class Text;
} // namespace Engine

namespace Restaurant::Screens {

class RewardSlider : public Engine::Component {
public:
    // Its range is authored; the needle's value is clamped to it.
    Engine::Slider* slider = nullptr;
    // One multiplier per whole slider value.
    std::vector<int> rewardMultiplier;
    std::vector<Engine::Text*> txtRewardMultiplier;
    // The needle is moving.
    bool sliderState = false;

    // Highest needle value: it swings from 0 to this and back twice every pi seconds.
    static constexpr float Swing = 5.0f;

    // Cell i shows "X" and multiplier i.
    void InitSlider();
    void SetSliderState(bool i_State) { sliderState = i_State; }
    // Moves or stops the needle, and shows or hides the bar.
    void SetEnableState(bool i_State);
    // The multiplier of the cell under the needle; 1 with a log line when the cells do
    // not reach that far.
    int RewardValue() const;

protected:
    void Awake() override { InitSlider(); }
    void Update() override;
};

} // namespace Restaurant::Screens
