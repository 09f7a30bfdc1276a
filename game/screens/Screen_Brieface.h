// The VIP bag pop-up: shown while the player stands on a dropped bag; each bag opened is
// worth 250 coins more than the last, until one is collected.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <string_view>

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Scene;
class Text;
} // namespace Engine

namespace Restaurant::Screens {

class Screen_Brieface : public Engine::Component {
public:
    Engine::Text* txtCurrReward = nullptr;
    // Where the coin flight starts.
    Engine::RectTransform* stack = nullptr;
    Engine::Button* btnVideo = nullptr;
    // The plain "open" button.
    Engine::Button* nothanks = nullptr;
    // Not used.
    int totalRaward = 0;
    // Coins on offer.
    int currReward = 0;
    // The stored counter as last read.
    int briefcaseCounter = 0;

    // The bag being opened; empty when none, or once it is gone.
    Engine::GameObject* Bag() const;
    void SetBag(Engine::GameObject& i_Bag);

    // Coins each bag adds to the next one's value.
    static constexpr int BagStep = 250;
    static constexpr const char* LayoutResource = "ui/briefcase.json";
    static constexpr const char* VideoPlacement = "None";

    // Raised with the coins when a bag is collected (before they land).
    static inline Engine::Event<int> OnRewardCollected;

    // Built hidden from its layout ("txtCurrReward", "stack", "btnVideo", "nothanks", a
    // "Window" and "Dim"), listening to the bags. Null, with a log line, when refused.
    static Screen_Brieface* Build(Engine::Scene& i_Scene, std::string_view i_Resource = LayoutResource);

    // The player stepped on i_Bag: Init, the bag, the screen.
    void OpenFor(Engine::GameObject& i_Bag);
    // The player stepped off: the screen hides; the bag keeps its offer.
    void StepOff();

    // A new offer, only when no bag is assigned (none yet, or the last one is gone).
    void Init();
    void VideoReward();
    void NoThanks();
    void OnVideoSuccess();
    void OnVideoFail();
    void CollectReward();
    // After the coin flight: the bag goes, the screen hides.
    void Close();
    bool IsShown() const;

private:
    Engine::Handle<Engine::Component> m_Bag;
    bool m_Collecting = false;
    bool m_WaitingForVideo = false;
};

} // namespace Restaurant::Screens
