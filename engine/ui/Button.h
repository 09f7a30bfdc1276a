// A pressable button: down, up, click and drag events while interactable.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// Events are raised only while the button is interactable; a disabled button still
// swallows presses, so nothing under it reacts. Up follows every down that was raised,
// also when a scroll view takes the drag over (then no click follows). The handlers are
// virtual so derived buttons can add their own behaviour around the base one.
class Button : public Selectable {
  public:
    Event<const PointerEventData&> OnPointerDown;
    Event<const PointerEventData&> OnPointerUp;
    // Down and up inside the button.
    Event<> OnClick;
    // The pointer passed the drag threshold while pressed, then moved (Delta in canvas
    // units), then was released.
    Event<const PointerEventData&> OnBeginDrag;
    Event<const PointerEventData&> OnDrag;
    Event<const PointerEventData&> OnEndDrag;

    // Raises OnClick as a press would, when interactable. Returns whether it did.
    bool Press();

    bool WantsDrag() const override { return true; }
    bool YieldsDragToScrollView() const override { return true; }
    void HandlePointerDown(const PointerEventData& i_Event) override;
    void HandlePointerUp(const PointerEventData& i_Event) override;
    void HandleClick(const PointerEventData& i_Event) override;
    void HandleBeginDrag(const PointerEventData& i_Event) override;
    void HandleDrag(const PointerEventData& i_Event) override;
    void HandleEndDrag(const PointerEventData& i_Event) override;

  protected:
    void OnDisable() override;

  private:
    bool m_DownRaised = false;
    bool m_DragRaised = false;
};

} // namespace Engine
