// The welcome-back pop-up: coins for the time away, growing to the full reward at an hour,
// with a video that multiplies them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace Engine {
class Button;
class RectTransform;
class Scene;
class Text;
} // namespace Engine

namespace Restaurant::Screens {

struct RewardsContent;

class Screen_WelcomeBack : public Engine::Component {
public:
    Engine::Text* txtCurrReward = nullptr;
    Engine::Text* txtVideoReward = nullptr;
    // Where the coin flight starts.
    Engine::RectTransform* stack = nullptr;
    Engine::Button* btnVideo = nullptr;
    Engine::Button* nothanks = nullptr;
    // Coins after an hour or more away.
    int totalRaward = 1000;
    // Coins on offer.
    int currReward = 0;
    // The video's multiplier.
    int _XValue = 3;
    // Not used.
    bool isStartBefore = false;

    // Shortest time away that is rewarded, and the time away that earns the full reward.
    static constexpr double MinimumAwayMinutes = 10.0;
    static constexpr double FullRewardMinutes = 60.0;
    static constexpr const char* LayoutResource = "ui/welcomeback.json";
    static constexpr const char* VideoPlacement = "None";

    // Raised with the coins when a reward is collected (before they land).
    static inline Engine::Event<int> OnRewardCollected;

    // Built hidden from its layout ("txtCurrReward", "txtVideoReward", "stack", "btnVideo",
    // "nothanks", a "Window" and "Dim"), listening to the welcome-back check and to the
    // app's returns. Null, with a log line, when the layout is refused.
    static Screen_WelcomeBack* Build(Engine::Scene& i_Scene, const RewardsContent& i_Content,
                                     std::string_view i_Resource = LayoutResource);

    // Offers the reward for the time away, once per return: nothing under ten minutes, nor
    // while an offer is up, nor again for a return already offered.
    void CheckForReward(bool i_Paused = false);
    void VideoReward();
    void NoThanks();
    void OnVideoSuccess();
    void OnVideoFail();
    void CollectReward();
    void Close();
    bool IsShown() const;
    // An offer is up or its coins are flying.
    bool IsBusy() const { return m_Offered || m_Collecting; }

private:
    bool m_Offered = false;
    bool m_Collecting = false;
    bool m_WaitingForVideo = false;
    // The stored departure of the last return offered: a check of the same return pays nothing.
    std::string m_OfferedDeparture;
};

} // namespace Restaurant::Screens
