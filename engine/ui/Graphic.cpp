// Colour and alpha of drawn UI elements.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Graphic::SetAlpha(float i_Alpha)
{
    // A value that is not finite becomes 0, as clamp does not catch NaN.
    m_Color.a = std::isfinite(i_Alpha) ? std::clamp(i_Alpha, 0.0f, 1.0f) : 0.0f;
}

UiColor Graphic::DrawColor() const
{
    UiColor color = m_Color * m_Tint;
    // Colour alpha 0.8, tint alpha 0.5 and group alpha 0.5 give 0.2. The groups are resolved up to
    // the root on each call.
    color.a *= CanvasGroup::Resolve(GetGameObject()).Alpha;
    return color;
}

RectTransform* Graphic::GetRectTransform() const
{
    return GetComponent<RectTransform>();
}

} // namespace Engine
