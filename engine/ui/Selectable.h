// Base of the interactive controls: the interactable flag and the colour transition.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

class Graphic;

// Tints of the target graphic per state, multiplied with its colour.
struct ColorBlock {
    UiColor Normal{1.0f, 1.0f, 1.0f, 1.0f};
    UiColor Pressed{0.78f, 0.78f, 0.78f, 1.0f};
    UiColor Disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public UiBehaviour {
  public:
    // The control's own flag; see IsInteractable for the effective state. Virtual so a
    // derived button can tint its other graphics along.
    bool Interactable() const { return m_Interactable; }
    virtual void SetInteractable(bool i_Interactable);
    // The flag, every canvas group above interactable, and the control active and enabled.
    bool IsInteractable() const;

    // The graphic tinted by the transition; the graphic on the same object unless set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* i_Graphic);
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& i_Colors);

    // Held down by a pointer that is still inside.
    bool IsPressed() const { return m_PointerDown && m_PointerInside && IsInteractable(); }
    SelectionState CurrentState() const;
    // Re-applies the tint for the current state (canvas groups call it when they change).
    void RefreshTransition();

    bool WantsPointer() const override { return true; }
    bool AcceptsPointer() const override { return IsInteractable(); }
    void HandlePointerDown(const PointerEventData& i_Event) override;
    void HandlePointerUp(const PointerEventData& i_Event) override;
    void HandlePointerExit(const PointerEventData& i_Event) override;
    void HandlePointerEnter(const PointerEventData& i_Event) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool m_Interactable = true;
    bool m_PointerDown = false;
    bool m_PointerInside = false;
    bool m_HasTarget = false;
    Handle<Graphic> m_Target;
    ColorBlock m_Colors;
};

} // namespace Engine
