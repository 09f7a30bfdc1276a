// The revive panel: a countdown during which a video continues the level; "No Thanks" or
// the end of the countdown is game over.
#pragma once

#include "framework/menus/MenuScreenBase.h"

#include "engine/tween/TweenHandle.h"

namespace Engine {
class Button;
class Image;
} // namespace Engine
namespace BrindleKit {
class ExtendedButton;
}

namespace Restaurant::Screens {

class Screen_LevelFailedwithRevive : public BrindleKit::MenuScreenBase {
public:
    // Radial fill from 1 down to 0 over the countdown.
    Engine::Image* m_RVCircle = nullptr;
    Engine::TweenHandle m_CircleTween;
    BrindleKit::ExtendedButton* m_Revive = nullptr;
    Engine::Button* m_NoThanks = nullptr;
    bool m_CanClickButtons = false;

    static constexpr const char* RevivePlacement = "LevelFailedRevive_ReviveRV";

    std::string ClassName() const override { return "Screen_LevelFailedwithRevive"; }
    // Binds "RV Circle", "Revive Button" and "No Thanks Button".
    void SetRefs();

    void Revive();
    void NoThanks();
    bool IsWaitingForVideo() const { return m_WaitingForVideo; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GameOver();
    bool m_WaitingForVideo = false;
};

} // namespace Restaurant::Screens
