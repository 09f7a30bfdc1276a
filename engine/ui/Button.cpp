// Button events from the pointer routing.
#include "engine/ui/Button.h"

namespace Engine {

// Passes pointer input on as button events. Two flags remember which down and begin-drag were
// raised, so an up or end-drag goes out only after its start, even if the button stopped being
// interactable in between. Clicks go through Press, which checks that itself.
bool Button::Press()
{
    if (!IsInteractable()) return false;
    OnClick.Raise();
    return true;
}

void Button::HandlePointerDown(const PointerEventData& i_Event)
{
    Selectable::HandlePointerDown(i_Event);
    if (!IsInteractable()) return;
    m_DownRaised = true;
    OnPointerDown.Raise(i_Event);
}

void Button::HandlePointerUp(const PointerEventData& i_Event)
{
    Selectable::HandlePointerUp(i_Event);
    if (!m_DownRaised) return;
    m_DownRaised = false;
    OnPointerUp.Raise(i_Event);
}

void Button::HandleClick(const PointerEventData& /*i_Event*/)
{
    Press();
}

void Button::HandleBeginDrag(const PointerEventData& i_Event)
{
    if (!m_DownRaised || !IsInteractable()) return;
    m_DragRaised = true;
    OnBeginDrag.Raise(i_Event);
}

void Button::HandleDrag(const PointerEventData& i_Event)
{
    if (m_DragRaised) OnDrag.Raise(i_Event);
}

void Button::HandleEndDrag(const PointerEventData& i_Event)
{
    if (!m_DragRaised) return;
    m_DragRaised = false;
    OnEndDrag.Raise(i_Event);
}

void Button::OnDisable()
{
    // Clearing the flags here keeps a later release from raising an up or end-drag.
    Selectable::OnDisable();
    m_DownRaised = false;
    m_DragRaised = false;
}

} // namespace Engine
