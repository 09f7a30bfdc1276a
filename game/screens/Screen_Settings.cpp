// Settings panel: the three switches and the close button.
#include "game/screens/Screen_Settings.h"

#include "framework/core/StorageManager.h"
#include "framework/ui/InteractionManager.h"
#include "framework/ui/SoundManager.h"
#include "framework/ui/ToggleButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

namespace Restaurant::Screens {

void Screen_Settings::SetRefs()
{
    m_Toggles = GetGameObject().GetComponentsInChildren<BrindleKit::UI::ToggleButton>(true);
    m_CloseButton = Engine::UiLayout::FindElement<Engine::Button>(GetGameObject(), "CloseButton");
    BindRateUsRow();
}

void Screen_Settings::Start()
{
    MenuScreenBase::Start();
    using BrindleKit::SoundManager;
    if (m_Toggles.size() > 0 && m_Toggles[0]) {
        const SoundManager* sound = SoundManager::Existing();
        m_Toggles[0]->Set("Music", !(sound && sound->IsMusicMuted()), [](bool i_On) {
            if (SoundManager* s = SoundManager::Existing()) s->SetMusicMute(!i_On);
        });
    }
    if (m_Toggles.size() > 1 && m_Toggles[1]) {
        const SoundManager* sound = SoundManager::Existing();
        m_Toggles[1]->Set("SFX", !(sound && sound->IsSFXMuted()), [](bool i_On) {
            if (SoundManager* s = SoundManager::Existing()) s->SetSFXMute(!i_On);
        });
    }
    if (m_Toggles.size() > 2 && m_Toggles[2])
        m_Toggles[2]->Set("Vibration", BrindleKit::StorageManager::Instance()->IsVibrationOn(),
                          [](bool i_On) { BrindleKit::StorageManager::Instance()->SetIsVibrationOn(i_On); });
}

void Screen_Settings::OnEnable()
{
    MenuScreenBase::OnEnable();
    if (m_CloseButton) m_CloseButton->OnClick.Subscribe(Life(), [this] { Close(); });
    if (m_RateUsButton) m_RateUsButton->OnClick.Subscribe(Life(), [this] { RateUs(); });
}

void Screen_Settings::OnDisable()
{
    MenuScreenBase::OnDisable();
    if (m_CloseButton) m_CloseButton->OnClick.Clear();
    if (m_RateUsButton) m_RateUsButton->OnClick.Clear();
}

// --- Rate us ------------------------------------------------------------------------------

namespace {
// A star button in the window's top-right corner, clear of the title and of every row.
constexpr const char* RateUsRowLayout = R"({
  "name": "RateUsButton", "type": "Button",
  "rect": { "anchor": "top-right", "position": [-30, -30], "size": [170, 170] },
  "image": { "sprite": "button_round", "color": "#F2C94C" },
  "children": [
    { "name": "Icon", "type": "Image", "rect": { "anchor": "top", "position": [0, -12], "size": [96, 96] },
      "image": { "sprite": "star", "raycastTarget": false } },
    { "name": "Label", "type": "Text", "rect": { "anchor": "bottom", "position": [0, 8], "size": [160, 56] },
      "text": { "text": "Rate us", "fontSize": 34, "bold": true, "color": "#5D4037", "raycastTarget": false } }
  ]
})";
} // namespace

void Screen_Settings::BindRateUsRow()
{
    if (m_RateUsButton) return;
    if (Engine::GameObject* window = Engine::UiLayout::FindObject(GetGameObject(), "Window"))
        if (Engine::GameObject* row = Engine::UiLayout::BuildFromText(window->GetTransform(), RateUsRowLayout, "settings rate-us row"))
            m_RateUsButton = row->GetComponent<Engine::Button>();
}

void Screen_Settings::RateUs()
{
    Close();
    if (auto* interaction = BrindleKit::InteractionManager::Find()) interaction->ShowRateUsPanel();
}

} // namespace Restaurant::Screens
