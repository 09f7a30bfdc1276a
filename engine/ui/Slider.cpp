// Slider value, range and pointer tracking.
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Holds a value inside a range and maps it to and from positions along a track. Changes of value
// or range end in Apply, which clamps, stores, moves the fill and handle, and then raises the
// event if the value differs. A pointer position becomes a fraction of the track, then a value,
// and takes the same path. Direction affects just the drawing and the pointer mapping, which must
// mirror each other.
void Slider::SetRange(float i_Min, float i_Max)
{
    if (!std::isfinite(i_Min) || !std::isfinite(i_Max)) return;
    if (i_Min > i_Max) std::swap(i_Min, i_Max);
    m_Min = i_Min;
    m_Max = i_Max;
    // Re-clamps against the new ends: a value of 0 in a new range of 5 to 10 becomes 5 and raises
    // the event.
    Apply(m_Value, true);
}

void Slider::SetWholeNumbers(bool i_Whole)
{
    m_WholeNumbers = i_Whole;
    Apply(m_Value, true);
}

void Slider::SetDirection(SliderDirection i_Direction)
{
    m_Direction = i_Direction;
    UpdateVisuals();
}

void Slider::SetValue(float i_Value)
{
    Apply(i_Value, true);
}

void Slider::SetValueWithoutNotify(float i_Value)
{
    Apply(i_Value, false);
}

float Slider::NormalizedValue() const
{
    return m_Max > m_Min ? (m_Value - m_Min) / (m_Max - m_Min) : 0.0f;
}

void Slider::SetNormalizedValue(float i_Value)
{
    if (!std::isfinite(i_Value)) return;
    SetValue(m_Min + std::clamp(i_Value, 0.0f, 1.0f) * (m_Max - m_Min));
}

float Slider::Clamp(float i_Value) const
{
    // Returning the present value makes Apply see no change, so NaN or infinity never gets stored.
    if (!std::isfinite(i_Value)) return m_Value;
    float value = std::clamp(i_Value, m_Min, m_Max);
    if (m_WholeNumbers) {
        // The ends round inwards: 0.5 to 3.5 allows 1 to 3. A range such as 0.2 to 0.8 holds no
        // whole number (lo 1, hi 0) and settles on its minimum.
        const float lo = std::ceil(m_Min), hi = std::floor(m_Max);
        value = lo <= hi ? std::clamp(std::round(value), lo, hi) : m_Min;
    }
    return value;
}

void Slider::Apply(float i_Value, bool i_Notify)
{
    const float value = Clamp(i_Value);
    const bool changed = value != m_Value;
    m_Value = value;
    // Runs even for an unchanged value, since a new range moves its place on the track. It comes
    // before the event, so handlers find the visuals up to date.
    UpdateVisuals();
    if (changed && i_Notify) OnValueChanged.Raise(m_Value);
}

bool Slider::Horizontal() const
{
    return m_Direction == SliderDirection::LeftToRight || m_Direction == SliderDirection::RightToLeft;
}

bool Slider::Reversed() const
{
    return m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom;
}

void Slider::SetFillRect(RectTransform* i_Fill)
{
    m_Fill = i_Fill ? i_Fill->GetHandle<RectTransform>() : Handle<RectTransform>();
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* i_Handle)
{
    m_Handle = i_Handle ? i_Handle->GetHandle<RectTransform>() : Handle<RectTransform>();
    UpdateVisuals();
}

void Slider::UpdateVisuals() const
{
    const float n = NormalizedValue();
    const int axis = Horizontal() ? 0 : 1;
    if (RectTransform* fill = m_Fill.Get()) {
        glm::vec2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
        // At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed. Anchors on the other
        // axis are kept.
        lo[axis] = Reversed() ? 1.0f - n : 0.0f;
        hi[axis] = Reversed() ? 1.0f : n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = m_Handle.Get()) {
        glm::vec2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
        lo[axis] = hi[axis] = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(glm::vec2 i_ScreenPosition)
{
    const RectTransform* rect = GetRectTransform();
    if (!rect) return;
    const int axis = Horizontal() ? 0 : 1;
    const UiRect local = rect->LocalRect();
    if (local.Size[axis] <= 0.0f) return;
    float t = (rect->ScreenToLocal(i_ScreenPosition)[axis] - local.Min[axis]) / local.Size[axis];
    t = std::clamp(t, 0.0f, 1.0f);
    // Undoes the mirroring of UpdateVisuals: with RightToLeft, a press at a quarter from the left
    // gives 0.75, which draws the handle at 0.25, under the pointer.
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::HandlePointerDown(const PointerEventData& i_Event)
{
    Selectable::HandlePointerDown(i_Event);
    if (IsInteractable()) SetFromPointer(i_Event.ScreenPosition);
}

void Slider::HandleDrag(const PointerEventData& i_Event)
{
    if (IsInteractable()) SetFromPointer(i_Event.ScreenPosition);
}

} // namespace Engine
