// The tab bar's switch.
#include "game/screens/SwitchPanel.h"

#include "game/floor/GameSounds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace Restaurant::Screens {

// Switches tabs by index: the outgoing tab is hidden before the chosen one is shown, so picking
// the current tab again hides it, then leaves it shown, with no click sound.
void SwitchPanel::SelectPanel(int i_Index)
{
    if (i_Index < 0 || static_cast<std::size_t>(i_Index) >= panel.size()) {
        Engine::Log::Warning("tab bar '{}': no tab {} of {}", GetGameObject().Name(), i_Index, panel.size());
        return;
    }
    if (i_Index != currentPanel) Restaurant::Floor::PlayUIClickSound();
    // currentPanel is a public field and may lie outside the list; then nothing is hidden and the
    // new tab still shows.
    if (currentPanel >= 0 && static_cast<std::size_t>(currentPanel) < panel.size()) {
        Panel& current = panel[static_cast<std::size_t>(currentPanel)];
        if (current.holder) current.holder->SetActive(false);
        if (current.iconBg) current.iconBg->SetColor(disableColor);
    }
    currentPanel = i_Index;
    Panel& next = panel[static_cast<std::size_t>(currentPanel)];
    if (next.iconBg) next.iconBg->SetColor(enableColor);
    if (next.holder) next.holder->SetActive(true);
}

} // namespace Restaurant::Screens
