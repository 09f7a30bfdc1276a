// Debug loop button.
#include "framework/ui/GameLoopDebugButton.h"

#include "framework/ui/ExtendedButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace BrindleKit {

// Turns a button press into a request for the chosen level-flow step. SetRefs finds the button and
// takes the names from m_Type, so the type must be set before it runs. OnEnable then subscribes to
// the press and OnDisable unsubscribes, both doing nothing without a button.
const char* ToString(eGameLoopDebugType i_Type)
{
    switch (i_Type) {
    case eGameLoopDebugType::Complete:
        return "Complete";
    case eGameLoopDebugType::FailedWithRevive:
        return "FailedWithRevive";
    case eGameLoopDebugType::Failed:
        return "Failed";
    case eGameLoopDebugType::PrevLevel:
        return "PrevLevel";
    case eGameLoopDebugType::NextLevel:
        return "NextLevel";
    case eGameLoopDebugType::ResetLevel:
        return "ResetLevel";
    case eGameLoopDebugType::ResetGame:
        return "ResetGame";
    }
    // Reached when the value matches no case, such as an out-of-range integer cast to the enum.
    return "Unknown";
}

void GameLoopDebugButton::SetRefs()
{
    m_Button = GetComponent<ExtendedButton>();
    GetGameObject().SetName(ToString(m_Type));
    if (Engine::Text* label = GetGameObject().GetComponentInChildren<Engine::Text>(true))
        label->SetText(ToString(m_Type));
}

void GameLoopDebugButton::OnEnable()
{
    // Acts on the press itself, without waiting for the release.
    if (m_Button) m_Subscription = m_Button->onDown.Subscribe(Life(), [this] { Click(); });
}

void GameLoopDebugButton::OnDisable()
{
    if (m_Button) m_Button->onDown.Unsubscribe(m_Subscription);
}

void GameLoopDebugButton::Click()
{
    GameManager::Instance()->SimulateGameLoop(m_Type);
}

} // namespace BrindleKit
