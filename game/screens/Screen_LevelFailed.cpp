// Level-failed panel: the restart.
#include "game/screens/Screen_LevelFailed.h"

#include "framework/core/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

namespace Restaurant::Screens {

// Wires the restart button each time the panel is shown and unwires it when hidden; a tap resets
// the game and then closes the panel.
void Screen_LevelFailed::SetRefs()
{
    m_TapToRestart = Engine::UiLayout::FindElement<Engine::Button>(GetGameObject(), "Tap To Restart");
}

void Screen_LevelFailed::OnEnable()
{
    MenuScreenBase::OnEnable();
    if (m_TapToRestart)
        m_TapToRestart->OnClick.Subscribe(Life(), [this] {
            BrindleKit::GameManager::Instance()->ResetGame();
            Close();
        });
}

void Screen_LevelFailed::OnDisable()
{
    MenuScreenBase::OnDisable();
    // Handlers left here would add up over showings and reset the game several times for one tap.
    if (m_TapToRestart) m_TapToRestart->OnClick.Clear();
}

} // namespace Restaurant::Screens
