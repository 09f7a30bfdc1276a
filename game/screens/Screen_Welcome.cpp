// Welcome panel: the level start and the vibration switch.
#include "game/screens/Screen_Welcome.h"

#include "framework/core/GameConfig.h"
#include "framework/core/GameManager.h"
#include "framework/core/StorageManager.h"
#include "framework/menus/MenuManager.h"
#include "framework/ui/ImageToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

namespace Restaurant::Screens {

// Starts the level from the welcome panel and offers either the settings button or a quick
// vibration switch. SetRefs must find the controls before the first enable, because OnEnable binds
// only what is there. ShowButtons picks between the two buttons from the game configuration, on
// enable and again on Reset.
void Screen_Welcome::SetRefs()
{
    Engine::GameObject& root = GetGameObject();
    m_TapToStart = Engine::UiLayout::FindElement<Engine::Button>(root, "Tap To Start");
    m_VibrationButton = Engine::UiLayout::FindElement<Engine::Button>(root, "VibrationButton");
    // The toggle is looked for below the vibration button, so without that button there is none.
    m_VibrationImageToggle =
        m_VibrationButton ? m_VibrationButton->GetGameObject().GetComponentInChildren<BrindleKit::UI::ImageToggle>(true) : nullptr;
    m_SettingsButton = Engine::UiLayout::FindElement<Engine::Button>(root, "SettingsButton");
}

void Screen_Welcome::ShowButtons()
{
    // The two buttons exclude each other: with UseScreenSettings on, vibration is switched in the
    // settings panel and the quick button is hidden.
    const bool settings = BrindleKit::GameConfig::Instance()->Menus.UseScreenSettings;
    if (m_SettingsButton) m_SettingsButton->GetGameObject().SetActive(settings);
    if (m_VibrationButton) m_VibrationButton->GetGameObject().SetActive(!settings);
}

void Screen_Welcome::OnEnable()
{
    MenuScreenBase::OnEnable();
    if (m_TapToStart)
        m_TapToStart->OnClick.Subscribe(Life(), [this] {
            // The game is started before the panel closes.
            BrindleKit::GameManager::Instance()->StartGame();
            Close();
        });
    if (m_SettingsButton)
        m_SettingsButton->OnClick.Subscribe(Life(), [] { BrindleKit::MenuManager::Instance()->OpenMenuScreen("Screen_Settings"); });
    if (m_VibrationButton)
        m_VibrationButton->OnClick.Subscribe(Life(), [this] {
            BrindleKit::StorageManager* storage = BrindleKit::StorageManager::Instance();
            storage->SetIsVibrationOn(!storage->IsVibrationOn());
            // Reads the value back from storage, so the image shows what is stored, not what was
            // asked for.
            if (m_VibrationImageToggle) m_VibrationImageToggle->Set(storage->IsVibrationOn());
        });
    ShowButtons();
    // The setting can also change in the settings panel, so the image is brought up to date at
    // each enable.
    if (m_VibrationImageToggle) m_VibrationImageToggle->Set(BrindleKit::StorageManager::Instance()->IsVibrationOn());
}

void Screen_Welcome::Reset()
{
    MenuScreenBase::Reset();
    ShowButtons();
}

void Screen_Welcome::OnDisable()
{
    MenuScreenBase::OnDisable();
    // Undoes the subscriptions of OnEnable, so a later enable does not leave two handlers on a
    // button; two on the vibration button would cancel each other out.
    for (Engine::Button* button : {m_TapToStart, m_SettingsButton, m_VibrationButton})
        if (button) button->OnClick.Clear();
}

} // namespace Restaurant::Screens
