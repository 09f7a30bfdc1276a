// The reward pop-up: the slice won, its coins paid through the coin flight on a claim.
#pragma once

#include "game/meta/SpinWheel.h"

#include "engine/core/Component.h"

#include <functional>
#include <string_view>

namespace Engine {
class Button;
class Image;
class Scene;
class Text;
} // namespace Engine

namespace Restaurant::Screens {
using namespace Meta;

class Screen_Reward : public Engine::Component, public IRewardScreen {
public:
    struct RewardUI {
        Engine::Text* detail = nullptr;
        Engine::Image* imgItemIcon = nullptr;
        // Where the coin flight starts.
        Engine::Image* imgTimer = nullptr;
    };
    RewardUI itemUI;
    Engine::Button* claimButton = nullptr;
    GameReward gameReward;
    std::function<void()> onRewardClaim;

    static constexpr const char* LayoutResource = "ui/reward.json";

    // Builds the pop-up, hidden, from its layout ("detail", "imgItemIcon", "imgTimer",
    // "claimButton", a "Window" and "Dim") and hands it to the scene's wheel screens.
    // Null, with a log line, when the layout is refused.
    static Screen_Reward* Build(Engine::Scene& i_Scene, std::string_view i_Resource = LayoutResource);

    // Remembers the reward and the callback; the claim enabled; the value (or, for 0, the
    // statement) and the icon shown.
    void Init(const GameReward& i_Reward, std::function<void()> i_Callback) override;
    void Show() override;
    // Bound to the claim button: the coin flight of the reward, then Disable_.
    void Claim();
    // Hides the pop-up, then runs the callback.
    void Disable_();
    bool IsShown() const;
};

} // namespace Restaurant::Screens
