// Base of every UI component that receives pointer events from the event system.
//
// The event system sends a press to the nearest component at or above the graphic hit
// that WantsPointer, and drags to the nearest that WantsDrag. The handlers are called
// whatever the interactable state; each component decides whether to act (a disabled
// button swallows the press and does nothing).
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

#include <string_view>

namespace Engine {

class RectTransform;

class UiBehaviour : public Component {
  public:
    RectTransform* GetRectTransform() const;

    // Receives pointer down, up and click.
    virtual bool WantsPointer() const { return false; }
    // Receives begin-drag, drag and end-drag.
    virtual bool WantsDrag() const { return false; }
    // When dragged beyond the threshold inside a scroll view, the scroll view takes the
    // drag over and this element's press ends without a click.
    virtual bool YieldsDragToScrollView() const { return false; }
    // Waits for the event system's drag threshold before a drag begins (false: the
    // first move drags, as a slider's knob follows the finger at once).
    virtual bool UsesDragThreshold() const { return true; }
    // Is a scroll container that can take drags from its children.
    virtual bool IsScrollContainer() const { return false; }
    // A click gives it the keyboard focus (input fields).
    virtual bool TakesFocus() const { return false; }
    // Would act on a press now (interactable, active and enabled).
    virtual bool AcceptsPointer() const { return IsActiveAndEnabled(); }

    virtual void HandlePointerDown(const PointerEventData& /*i_Event*/) {}
    // Also sent, with EligibleForClick false, when a press is taken over or cancelled.
    virtual void HandlePointerUp(const PointerEventData& /*i_Event*/) {}
    // Down and up both inside this element, and the press not taken over.
    virtual void HandleClick(const PointerEventData& /*i_Event*/) {}
    // The pressed pointer left or re-entered this element's rectangle.
    virtual void HandlePointerExit(const PointerEventData& /*i_Event*/) {}
    virtual void HandlePointerEnter(const PointerEventData& /*i_Event*/) {}
    virtual void HandleBeginDrag(const PointerEventData& /*i_Event*/) {}
    virtual void HandleDrag(const PointerEventData& /*i_Event*/) {}
    virtual void HandleEndDrag(const PointerEventData& /*i_Event*/) {}
    virtual void HandleFocus() {}
    virtual void HandleFocusLost() {}
    // Keyboard input while this element holds the focus (UTF-8 text).
    virtual void HandleTextInput(std::string_view /*i_Utf8*/) {}
    virtual void HandleBackspace() {}
    virtual void HandleSubmit() {}
};

} // namespace Engine
