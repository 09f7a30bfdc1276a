// A value between a minimum and a maximum, set by pressing or dragging along the track.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// The track is the slider's own rectangle: a press puts the value under the pointer and
// a drag follows it. Sliders keep their drags inside scroll views.
class Slider : public Selectable {
  public:
    // Raised with the new value whenever it changes.
    Event<float> OnValueChanged;

    float MinValue() const { return m_Min; }
    float MaxValue() const { return m_Max; }
    // Sets both ends and re-clamps the value. [Limit: i_Min <= i_Max, else swapped]
    void SetRange(float i_Min, float i_Max);
    // Values are rounded to whole numbers.
    bool WholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool i_Whole);
    SliderDirection Direction() const { return m_Direction; }
    void SetDirection(SliderDirection i_Direction);

    float Value() const { return m_Value; }
    // Clamped to the range (and rounded with WholeNumbers).
    void SetValue(float i_Value);
    void SetValueWithoutNotify(float i_Value);
    // 0 at the minimum, 1 at the maximum (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float i_Value);

    // Stretched from the start of the track to the value (anchors along the axis). May be null.
    void SetFillRect(RectTransform* i_Fill);
    // Anchored at the value along the axis. May be null.
    void SetHandleRect(RectTransform* i_Handle);

    bool WantsDrag() const override { return true; }
    bool UsesDragThreshold() const override { return false; }
    void HandlePointerDown(const PointerEventData& i_Event) override;
    void HandleDrag(const PointerEventData& i_Event) override;

  private:
    void Apply(float i_Value, bool i_Notify);
    float Clamp(float i_Value) const;
    void UpdateVisuals() const;
    void SetFromPointer(glm::vec2 i_ScreenPosition);
    bool Horizontal() const;
    bool Reversed() const;

    float m_Min = 0.0f;
    float m_Max = 1.0f;
    float m_Value = 0.0f;
    bool m_WholeNumbers = false;
    SliderDirection m_Direction = SliderDirection::LeftToRight;
    Handle<RectTransform> m_Fill;
    Handle<RectTransform> m_Handle;
};

} // namespace Engine
