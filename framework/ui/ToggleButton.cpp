// Toggle switch: knob slide, image swap and the state callback.
#include "framework/ui/ToggleButton.h"

#include "framework/ui/ImageToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace BrindleKit::UI {

// Runs a two-state switch whose changes all pass through SetState, which stops a running slide,
// places or slides the knob, swaps the image and raises OnToggle. Clicks reach it through
// OnButtonDown, subscribed while the component is enabled. Enabling also applies the current state
// without a slide, so listeners are told of it again. Create builds the layout and binds the
// references that enabling relies on.
void ToggleButton::OnEnable()
{
    if (m_Button) m_Button->OnClick.Subscribe(Life(), [this] { OnButtonDown(); });
    SetState(m_isOn, false);
}

void ToggleButton::OnDisable()
{
    // Removes every listener of the button, not only this one. Without it a second enable would
    // subscribe twice, and one click would flip the state and flip it back.
    if (m_Button) m_Button->OnClick.Clear();
}

void ToggleButton::Set(const std::string& i_Title, bool i_State, ToggleCallback i_Callback)
{
    if (m_Title) m_Title->SetText(i_Title);
    // Runs before the new callback is subscribed, so the caller is not told of the state it has
    // just passed in.
    SetState(i_State, false);
    OnToggle.Clear();
    if (i_Callback) OnToggle.Subscribe(Life(), std::move(i_Callback)); // the toggle owns its one callback
}

void ToggleButton::SetState(bool i_SetTrue, bool i_Animate)
{
    Engine::TweenSystem& tweens = GetScene().System<Engine::TweenSystem>();
    // An older slide left running would pull the knob away from the position set below.
    tweens.Kill(*this);
    m_CurrentPosition = i_SetTrue ? m_OnPosition : m_OffPosition;
    if (m_ToggleImage && m_CurrentPosition) {
        Engine::Transform& knob = m_ToggleImage->GetTransform();
        // Bring the node's layout up to date so its local position is the laid-out one.
        if (auto* rect = m_CurrentPosition->GetGameObject().GetComponent<Engine::RectTransform>()) rect->ForceLayout();
        // Used as the knob's own local position, so the knob and both position nodes must share
        // the same parent space.
        const glm::vec3 to = m_CurrentPosition->LocalPosition();
        if (i_Animate)
            tweens.LocalMove(knob, to, SlideDuration).SetEase(Engine::Ease::OutCirc).SetId(*this);
        else
            knob.SetLocalPosition(to);
    }
    if (m_ToggleImage) m_ToggleImage->Set(i_SetTrue);
    m_isOn = i_SetTrue;
    // Raised even when the state is unchanged, and after m_isOn is set, so a listener reading IsOn
    // gets the new value. A slide has only just begun by then.
    OnToggle.Raise(i_SetTrue);
}

void ToggleButton::OnButtonDown()
{
    GetScene().System<Engine::TweenSystem>().Kill(*this);
    SetState(!m_isOn, true);
}

void ToggleButton::SetRefs()
{
    Engine::Transform& self = GetTransform();
    m_Button = GetComponent<Engine::Button>();
    if (Engine::Transform* title = self.FindDeep("Title"))
        m_Title = title->GetGameObject().GetComponent<Engine::Text>();
    m_ToggleImage = GetGameObject().GetComponentInChildren<ImageToggle>(true);
    m_OffPosition = self.FindDeep("offPosition");
    m_OnPosition = self.FindDeep("onPosition");
}

ToggleButton* ToggleButton::Create(Engine::Transform& i_Parent, std::string i_Name)
{
    Engine::Scene& scene = i_Parent.GetGameObject().GetScene();
    // m_Button is null until SetRefs has run, so enabling must wait for it or no click would be
    // subscribed; the scope holds it back.
    Engine::Scene::BuildScope scope(scene);
    Engine::GameObject* root = Engine::UiLayout::Build(i_Parent, "ui/ToggleButton.json");
    if (!root) return nullptr;
    root->SetName(std::move(i_Name));
    Engine::GameObject* knob = Engine::UiLayout::FindObject(*root, "Knob");
    if (!knob) return nullptr;
    ImageToggle& images = knob->AddComponent<ImageToggle>();
    images.OnImage = Engine::UiLayout::FindElement<Engine::Image>(*root, "On");
    images.OffImage = Engine::UiLayout::FindElement<Engine::Image>(*root, "Off");
    ToggleButton& toggle = root->AddComponent<ToggleButton>();
    toggle.SetRefs();
    return &toggle;
}

} // namespace BrindleKit::UI
