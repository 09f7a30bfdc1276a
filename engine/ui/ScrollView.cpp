// Dragging and clamping of scroll content.
#include "engine/ui/ScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

// Scrolls a content rectangle by rewriting its anchored position, with limits measured in the
// viewport's local space. Drags, the normalised setters and the clamp share one path:
// ComputeBounds measures both rectangles, an offset is derived from them, MoveContent applies it,
// and RaiseIfMoved compares the result with a position saved beforehand. A drag must begin with
// HandleBeginDrag, which stores the start point and content position that HandleDrag works from.
// While no drag is active, LateUpdate pulls the content back to its limits.
void ScrollView::SetContent(RectTransform* i_Content)
{
    m_Content = i_Content ? i_Content->GetHandle<RectTransform>() : Handle<RectTransform>();
}

RectTransform* ScrollView::Viewport() const
{
    if (RectTransform* viewport = m_Viewport.Get()) return viewport;
    return GetRectTransform();
}

void ScrollView::SetViewport(RectTransform* i_Viewport)
{
    m_Viewport = i_Viewport ? i_Viewport->GetHandle<RectTransform>() : Handle<RectTransform>();
}

// Returns false and leaves o_Bounds untouched when content or viewport is null. The content box is
// axis-aligned in viewport space, so scaled or rotated content is measured by its extents there.
bool ScrollView::ComputeBounds(Bounds& o_Bounds) const
{
    const RectTransform* content = m_Content.Get();
    const RectTransform* viewport = Viewport();
    if (!content || !viewport) return false;
    const UiRect view = viewport->LocalRect();
    o_Bounds.ViewMin = view.Min;
    o_Bounds.ViewMax = view.Max();
    // Inverted extremes make the first corner replace both. lowest() is needed because min() for
    // float is the smallest positive normal value.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    // One inverse for the four corners (the clamp runs every frame).
    const glm::mat4 toView = viewport->GetTransform().WorldToLocalMatrix();
    for (const glm::vec3& corner : content->WorldCorners()) {
        const glm::vec2 local(toView * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, local);
        hi = glm::max(hi, local);
    }
    o_Bounds.ContentMin = lo;
    o_Bounds.ContentMax = hi;
    return true;
}

// An axis that is switched off keeps offset 0. Content larger than the view can leave a gap on one
// side only, so the two edge tests exclude each other: with view 0..100 and content 20..220, the
// offset is -20 and the content lands on 0..200.
glm::vec2 ScrollView::ClampOffset(const Bounds& i_Bounds) const
{
    glm::vec2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !m_Horizontal : !m_Vertical) continue;
        const float viewSize = i_Bounds.ViewMax[axis] - i_Bounds.ViewMin[axis];
        const float contentSize = i_Bounds.ContentMax[axis] - i_Bounds.ContentMin[axis];
        if (contentSize <= viewSize) {
            // Short content rests at the top, or at the left.
            offset[axis] = axis == 1 ? i_Bounds.ViewMax[axis] - i_Bounds.ContentMax[axis]
                                     : i_Bounds.ViewMin[axis] - i_Bounds.ContentMin[axis];
        } else if (i_Bounds.ContentMin[axis] > i_Bounds.ViewMin[axis]) {
            offset[axis] = i_Bounds.ViewMin[axis] - i_Bounds.ContentMin[axis];
        } else if (i_Bounds.ContentMax[axis] < i_Bounds.ViewMax[axis]) {
            offset[axis] = i_Bounds.ViewMax[axis] - i_Bounds.ContentMax[axis];
        }
    }
    return offset;
}

void ScrollView::MoveContent(glm::vec2 i_ViewOffset) const
{
    RectTransform* content = m_Content.Get();
    const RectTransform* viewport = Viewport();
    if (!content || !viewport || (i_ViewOffset.x == 0.0f && i_ViewOffset.y == 0.0f)) return;
    // The offset is measured in the viewport; the anchored position lives in the
    // content's parent, which may be scaled differently.
    const Transform& view = viewport->GetTransform();
    // Converting two points and subtracting cancels the translations, leaving only the
    // displacement. With no rotation, a viewport at world scale 1 and a content parent at scale 2,
    // an offset of 10 becomes 5 anchored units.
    const glm::vec3 a = view.TransformPoint(glm::vec3(0.0f));
    const glm::vec3 b = view.TransformPoint(glm::vec3(i_ViewOffset, 0.0f));
    const Transform* parent = content->GetTransform().Parent();
    const glm::vec3 la = parent ? parent->InverseTransformPoint(a) : a;
    const glm::vec3 lb = parent ? parent->InverseTransformPoint(b) : b;
    content->SetAnchoredPosition(content->AnchoredPosition() + glm::vec2(lb - la));
}

glm::vec2 ScrollView::NormalizedPosition() const
{
    Bounds b;
    if (!ComputeBounds(b)) return glm::vec2(0.0f, 1.0f);
    // An axis with nothing hidden reports left (0) or top (1), matching where ClampOffset rests
    // short content.
    glm::vec2 n(0.0f, 1.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (b.ContentMax[axis] - b.ContentMin[axis]) - (b.ViewMax[axis] - b.ViewMin[axis]);
        if (hidden <= 0.0f) continue;
        // View 0..100 over content -50..150 hides 100 units, giving (0 + 50) / 100 = 0.5.
        n[axis] = std::clamp((b.ViewMin[axis] - b.ContentMin[axis]) / hidden, 0.0f, 1.0f);
    }
    return n;
}

void ScrollView::SetNormalizedPosition(glm::vec2 i_Position)
{
    Bounds b;
    if (!ComputeBounds(b)) return;
    // ComputeBounds returned true, so m_Content resolves here.
    const glm::vec2 before = m_Content->AnchoredPosition();
    glm::vec2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (b.ContentMax[axis] - b.ContentMin[axis]) - (b.ViewMax[axis] - b.ViewMin[axis]);
        if (hidden <= 0.0f) continue;
        const float n = std::clamp(i_Position[axis], 0.0f, 1.0f);
        // The content's lower edge belongs n * hidden below the view's. With view 0..100 and
        // content 300 long, n = 1 puts it at -200, so the upper edges meet at 100.
        offset[axis] = (b.ViewMin[axis] - n * hidden) - b.ContentMin[axis];
    }
    MoveContent(offset);
    RaiseIfMoved(before);
}

void ScrollView::SetVerticalNormalizedPosition(float i_Position)
{
    // Passing the current x back leaves content that is within its horizontal limits in place.
    SetNormalizedPosition(glm::vec2(NormalizedPosition().x, i_Position));
}

void ScrollView::SetHorizontalNormalizedPosition(float i_Position)
{
    SetNormalizedPosition(glm::vec2(i_Position, NormalizedPosition().y));
}

void ScrollView::Clamp()
{
    Bounds b;
    if (!ComputeBounds(b)) return;
    const glm::vec2 before = m_Content->AnchoredPosition();
    MoveContent(ClampOffset(b));
    RaiseIfMoved(before);
}

void ScrollView::RaiseIfMoved(glm::vec2 i_Before)
{
    const RectTransform* content = m_Content.Get();
    if (!content) return;
    // Clamping goes through world space and back, which leaves float dust behind.
    const glm::vec2 moved = content->AnchoredPosition() - i_Before;
    if (std::fabs(moved.x) > 1e-3f || std::fabs(moved.y) > 1e-3f) OnValueChanged.Raise(NormalizedPosition());
}

void ScrollView::HandleBeginDrag(const PointerEventData& i_Event)
{
    const RectTransform* content = m_Content.Get();
    const RectTransform* viewport = Viewport();
    if (!content || !viewport) return;
    m_Dragging = true;
    m_DragStartLocal = viewport->ScreenToLocal(i_Event.ScreenPosition);
    m_ContentStart = content->AnchoredPosition();
}

void ScrollView::HandleDrag(const PointerEventData& i_Event)
{
    RectTransform* content = m_Content.Get();
    const RectTransform* viewport = Viewport();
    if (!m_Dragging || !content || !viewport) return;
    // Taken before the reset to the drag's start, so the event reflects movement since the
    // previous drag step.
    const glm::vec2 before = content->AnchoredPosition();
    glm::vec2 travel = viewport->ScreenToLocal(i_Event.ScreenPosition) - m_DragStartLocal;
    if (!m_Horizontal) travel.x = 0.0f;
    if (!m_Vertical) travel.y = 0.0f;
    // Position from the drag's start, not summed deltas, so the content stays under
    // the finger; then kept inside its bounds.
    content->SetAnchoredPosition(m_ContentStart);
    MoveContent(travel);
    Bounds b;
    // Bounds are measured again after the move, since the clamp must see the dragged position.
    // Short content is thereby returned to its resting edge on an enabled axis.
    if (ComputeBounds(b)) MoveContent(ClampOffset(b));
    RaiseIfMoved(before);
}

void ScrollView::HandleEndDrag(const PointerEventData& /*i_Event*/)
{
    m_Dragging = false;
}

void ScrollView::LateUpdate()
{
    // HandleDrag clamps its own moves, so this covers the remaining time, including changes in
    // content or viewport size.
    if (!m_Dragging) Clamp();
}

void ScrollView::OnDisable()
{
    // A flag left set would keep LateUpdate from clamping once the view is enabled again.
    m_Dragging = false;
}

} // namespace Engine
