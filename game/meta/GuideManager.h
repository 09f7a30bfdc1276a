// The tutorial: a linear state machine stored by name under "GuideState", its drag overlay,
// and the entry actions that add each teaching step.
#pragma once

#include "game/floor/FloorGuide.h"

#include "framework/core/Singleton.h"

#include "engine/core/Event.h"

#include <string_view>

namespace Engine {
class Button;
class Scene;
} // namespace Engine

namespace Restaurant::Meta {

class GuideManager;

// The overlay that asks a new player to touch the screen and move, with a skip control.
class Screen_Drag : public Engine::Component {
public:
    // The full-screen press area.
    Engine::Button* dragArea = nullptr;
    Engine::Button* btnSkip = nullptr;
    Engine::Handle<GuideManager> guideManager;

    // Hides the overlay and moves the tutorial past the drag step.
    void OnDragPress();
    // Hides the overlay only: the state stays, so it returns at the next start.
    void SkipGuide();
    void Show();
    void Hide();
    bool IsShown() const;

    // Builds the overlay from its layout, hidden; null with a log line when it cannot be built.
    static Screen_Drag* Build(Engine::Scene& i_Scene, std::string_view i_Resource = LayoutResource);
    static constexpr const char* LayoutResource = "ui/drag.json";
};

class GuideManager : public BrindleKit::Singleton<GuideManager> {
public:
    using eGuideState = Restaurant::Floor::FloorGuideState;

    // Seconds after creation at which the stored state is read and entered.
    static constexpr float StartDelay = 1.0f;
    // The balance that ends the wait after the first delivery, coins.
    static constexpr int UnlockBalance = 20;

    eGuideState eGuideState_ = eGuideState::none;
    // The drag overlay; null runs the tutorial without it.
    Screen_Drag* dragScreen = nullptr;

    // Reads the stored state (absent: dragScreen) and performs its entry action.
    void GuideState();
    // Stores i_State by name, sets it and enters it.
    void OnGuideCompleted(eGuideState i_State);
    // The coin-change listener while waiting for the balance: the first new balance of
    // UnlockBalance or more starts the unlock step.
    void OnCoinAmountChange(int i_Value);

protected:
    void OnAwakeEvent() override;
    void OnDestroy() override;

private:
    void Enter();
    void ListenForCoins(bool i_Listen);
    // The floor stored a state (a customer's first order): enter it when it is news.
    void OnStateStored(eGuideState i_State);

    Engine::SubscriptionId m_CoinSubscription = 0;
    Engine::SubscriptionId m_StoredSubscription = 0;
    bool m_Storing = false;
};

// Builds the guide manager and its overlay into a scene.
GuideManager& BuildGuide(Engine::Scene& i_Scene);

} // namespace Restaurant::Meta
