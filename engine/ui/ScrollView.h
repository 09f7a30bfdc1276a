// A viewport over larger content that the player drags, clamped to the content's edges.
//
// The content rectangle (usually a child of the viewport) moves by its anchored
// position. It never leaves a gap: content larger than the viewport can be dragged until
// its edges meet the viewport's, content smaller than the viewport stays at the top
// (vertical) or left (horizontal). There is no inertia: the content stops with the finger.
// Normalised position per axis: 0 shows the left or bottom end, 1 the right or top end.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiBehaviour.h"

#include <glm/vec2.hpp>

namespace Engine {

class ScrollView : public UiBehaviour {
  public:
    // Raised with the normalised position whenever the content moves.
    Event<glm::vec2> OnValueChanged;

    RectTransform* Content() const { return m_Content.Get(); }
    void SetContent(RectTransform* i_Content);
    // The clipping window; the scroll view's own rectangle unless set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* i_Viewport);

    bool Horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool i_Horizontal) { m_Horizontal = i_Horizontal; }
    bool Vertical() const { return m_Vertical; }
    void SetVertical(bool i_Vertical) { m_Vertical = i_Vertical; }

    // [Limit: 0..1 per axis, clamped]
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 i_Position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float i_Position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float i_Position);
    // Moves the content back inside its bounds (after rows are added or removed).
    void Clamp();
    bool IsDragging() const { return m_Dragging; }

    bool WantsDrag() const override { return true; }
    bool IsScrollContainer() const override { return true; }
    void HandleBeginDrag(const PointerEventData& i_Event) override;
    void HandleDrag(const PointerEventData& i_Event) override;
    void HandleEndDrag(const PointerEventData& i_Event) override;

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds {
        glm::vec2 ViewMin{0.0f}, ViewMax{0.0f}, ContentMin{0.0f}, ContentMax{0.0f};
    };
    bool ComputeBounds(Bounds& o_Bounds) const;
    // Moves the content by an offset in the viewport's local space.
    void MoveContent(glm::vec2 i_ViewOffset) const;
    // The offset that brings the content back inside its bounds.
    glm::vec2 ClampOffset(const Bounds& i_Bounds) const;
    // Raises OnValueChanged when the content is no longer at i_Before.
    void RaiseIfMoved(glm::vec2 i_Before);

    Handle<RectTransform> m_Content;
    Handle<RectTransform> m_Viewport;
    bool m_Horizontal = false;
    bool m_Vertical = true;
    bool m_Dragging = false;
    glm::vec2 m_DragStartLocal{0.0f};
    glm::vec2 m_ContentStart{0.0f};
};

} // namespace Engine
