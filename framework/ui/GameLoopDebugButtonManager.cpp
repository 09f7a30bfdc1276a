// Debug loop panel: visibility by game state and the two switches.
#include "framework/ui/GameLoopDebugButtonManager.h"

#include "framework/core/GameConfig.h"
#include "framework/core/GameManager.h"
#include "framework/ui/ExtendedButton.h"
#include "framework/ui/GameLoopDebugButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace BrindleKit {

// Shows or hides a debug panel by polling. The click handlers only change flags; Update reads the
// state each frame and brings the objects' active states and the caption in line with it. The
// manager sits on the root, not on the objects it hides, so hiding them does not stop Update from
// showing them again. MakeTemplate builds the canvas, the panel and one row per loop type.
void GameLoopDebugButtonManager::OnEnable()
{
    if (SwitchButtonsState) SwitchButtonsState->OnClick.Subscribe(Life(), [this] { m_ShowButtons = !m_ShowButtons; });
    if (HideButton)
        HideButton->OnClick.Subscribe(Life(), [] { GameConfig::Instance()->Debug.m_ShowGameLoopButtons = false; });
}

void GameLoopDebugButtonManager::OnDisable()
{
    // Clear drops every listener of the event, not just the one from OnEnable. If that one stayed,
    // a second enable would add another toggle and one click would flip the flag twice, back to
    // where it was.
    if (SwitchButtonsState) SwitchButtonsState->OnClick.Clear();
    if (HideButton) HideButton->OnClick.Clear();
}

void GameLoopDebugButtonManager::Update()
{
    const GameManager* game = GameManager::Existing();
    // With no game manager this is false, so the panel stays hidden.
    const bool playing = game && (game->GameState == eGameState::Playing || game->GameState == eGameState::Idle);
    const bool visible = playing && GameConfig::Instance()->Debug.ShowGameLoopButtons();
    // Compared first, so that SetActive is called on a change and not in every frame.
    if (SwitchButtonsState && SwitchButtonsState->GetGameObject().ActiveSelf() != visible)
        SwitchButtonsState->GetGameObject().SetActive(visible);
    if (HideButton && HideButton->GetGameObject().ActiveSelf() != visible)
        HideButton->GetGameObject().SetActive(visible);
    // m_ShowButtons keeps its value while the panel is hidden, so the list comes back open or
    // folded as it was left.
    const bool showList = visible && m_ShowButtons;
    if (ButtonsParent && ButtonsParent->ActiveSelf() != showList) ButtonsParent->SetActive(showList);
    if (SwitchButtonsStateText) SwitchButtonsStateText->SetText(m_ShowButtons ? "Hide loop" : "Loop");
}

Engine::Template GameLoopDebugButtonManager::MakeTemplate()
{
    return Engine::Template{
        "GameLoopDebugButtons", [](Engine::GameObject& i_Root) {
            // Its own canvas, over every screen of the game.
            i_Root.AddComponent<Engine::RectTransform>();
            i_Root.AddComponent<Engine::Canvas>().SetSortOrder(CanvasSortOrder);
            Engine::GameObject* panel = Engine::UiLayout::Build(i_Root, "ui/GameLoopDebugButtons.json");
            if (!panel) return;
            auto& manager = i_Root.AddComponent<GameLoopDebugButtonManager>();
            manager.SwitchButtonsState = Engine::UiLayout::FindElement<Engine::Button>(*panel, "SwitchButtonsState");
            manager.HideButton = Engine::UiLayout::FindElement<Engine::Button>(*panel, "HideButton");
            manager.SwitchButtonsStateText =
                Engine::UiLayout::FindElement<Engine::Text>(*panel, "SwitchButtonsStateText");
            manager.ButtonsParent = Engine::UiLayout::FindObject(*panel, "ButtonsParent");
            if (!manager.ButtonsParent) return;
            // Relies on the enum values running from 0 without gaps and on ResetGame being the
            // last; a type added after it would get no row.
            for (int type = 0; type <= static_cast<int>(eGameLoopDebugType::ResetGame); ++type) {
                Engine::GameObject* row =
                    Engine::UiLayout::Build(*manager.ButtonsParent, "ui/GameLoopDebugButton.json");
                if (!row) return;
                // The order matters: the loop button's SetRefs looks up the ExtendedButton and
                // names the row from m_Type, so both must be in place before it runs.
                row->AddComponent<ExtendedButton>().SetRefs();
                auto& button = row->AddComponent<GameLoopDebugButton>();
                button.m_Type = static_cast<eGameLoopDebugType>(type);
                button.SetRefs();
            }
        }};
}

} // namespace BrindleKit
