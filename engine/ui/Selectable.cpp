// Interactable state and the colour transition of controls.
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// Turns the control's own flag, the canvas groups above it and two pointer flags into one of three
// states, and shows that state as a tint on the target graphic. The setters and pointer handlers
// store their change and then call RefreshTransition, which works the state out afresh. No state
// is cached, so a new input to CurrentState needs the same call after it changes.
void Selectable::SetInteractable(bool i_Interactable)
{
    m_Interactable = i_Interactable;
    RefreshTransition();
}

bool Selectable::IsInteractable() const
{
    return m_Interactable && IsActiveAndEnabled() && CanvasGroup::Resolve(GetGameObject()).Interactable;
}

Graphic* Selectable::TargetGraphic() const
{
    return m_HasTarget ? m_Target.Get() : GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* i_Graphic)
{
    // White is the neutral multiplier; without it the old graphic would keep this control's last
    // tint.
    if (Graphic* old = TargetGraphic(); old && old != i_Graphic) old->SetTintColor(UiColor(1.0f));
    // Set even for null, so that null means no tint at all and not a return to the graphic on the
    // same object.
    m_HasTarget = true;
    m_Target = i_Graphic ? i_Graphic->GetHandle<Graphic>() : Handle<Graphic>();
    RefreshTransition();
}

void Selectable::SetColors(const ColorBlock& i_Colors)
{
    m_Colors = i_Colors;
    RefreshTransition();
}

SelectionState Selectable::CurrentState() const
{
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    return SelectionState::Normal;
}

void Selectable::RefreshTransition()
{
    Graphic* target = TargetGraphic();
    if (!target) return;
    switch (CurrentState()) {
    case SelectionState::Normal:
        target->SetTintColor(m_Colors.Normal);
        break;
    case SelectionState::Pressed:
        target->SetTintColor(m_Colors.Pressed);
        break;
    case SelectionState::Disabled:
        target->SetTintColor(m_Colors.Disabled);
        break;
    }
}

void Selectable::HandlePointerDown(const PointerEventData& /*i_Event*/)
{
    m_PointerDown = true;
    m_PointerInside = true;
    RefreshTransition();
}

void Selectable::HandlePointerUp(const PointerEventData& /*i_Event*/)
{
    m_PointerDown = false;
    RefreshTransition();
}

void Selectable::HandlePointerExit(const PointerEventData& /*i_Event*/)
{
    // m_PointerDown stays set, so a held pointer that comes back in shows Pressed again.
    m_PointerInside = false;
    RefreshTransition();
}

void Selectable::HandlePointerEnter(const PointerEventData& /*i_Event*/)
{
    m_PointerInside = true;
    RefreshTransition();
}

void Selectable::OnEnable()
{
    RefreshTransition();
}

void Selectable::OnDisable()
{
    // A control disabled in mid-press would otherwise still count as pressed when enabled again.
    m_PointerDown = false;
    m_PointerInside = false;
    // Inactive controls are not drawn; leave the graphic with its plain colour.
    if (Graphic* target = TargetGraphic()) target->SetTintColor(m_Colors.Normal);
}

} // namespace Engine
