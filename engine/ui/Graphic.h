// Base of everything a canvas draws (images, texts): colour, tint and hit-test flag.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TweenTargets.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

class RectTransform;

class Graphic : public Component, public IAlphaTarget {
  public:
    // The authored colour, RGBA in [0, 1].
    UiColor Color() const { return m_Color; }
    void SetColor(const UiColor& i_Color) { m_Color = i_Color; }
    // The colour's alpha. [Limit: 0..1, clamped]
    float Alpha() const override { return m_Color.a; }
    void SetAlpha(float i_Alpha) override;

    // Multiplied with the colour when drawn; buttons and toggles set it for their
    // pressed and disabled looks, so the authored colour stays untouched.
    UiColor TintColor() const { return m_Tint; }
    void SetTintColor(const UiColor& i_Tint) { m_Tint = i_Tint; }

    // Whether presses can land on this graphic; false makes it transparent to the
    // pointer, so what lies below receives the press.
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool i_Target) { m_RaycastTarget = i_Target; }

    // Colour times tint, with the alpha of the enclosing canvas groups applied.
    UiColor DrawColor() const;

    RectTransform* GetRectTransform() const;

  private:
    UiColor m_Color{1.0f};
    UiColor m_Tint{1.0f};
    bool m_RaycastTarget = true;
};

} // namespace Engine
