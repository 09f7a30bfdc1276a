// Anchor and pivot layout of UI rectangles, written through to the Transform.
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"

#include <algorithm>
#include <limits>

namespace Engine {

// Turns anchors, pivot, anchored position and size delta into a size and a Transform position
// relative to the parent rectangle. Setters and geometry queries first run RefreshChain, which
// re-applies the ancestors from the top down, so parent sizes are current and moves made directly
// on a Transform are adopted. Changes that affect children then go down through LayoutSubtree,
// which also runs layout groups. The Raw functions skip the refresh and rely on the caller having
// done it. Even const queries may write the cached size and the Transform.
RectTransform& RectTransform::Create(RectTransform& i_Parent, std::string i_Name)
{
    GameObject& object = i_Parent.GetScene().CreateObject(std::move(i_Name), &i_Parent.GetTransform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.ForceLayout();
    return rect;
}

// --- authored fields -------------------------------------------------------------------

void RectTransform::SetAnchorMin(glm::vec2 i_Anchor)
{
    RefreshChain();
    m_AnchorMin = i_Anchor;
    LayoutSubtree();
}

void RectTransform::SetAnchorMax(glm::vec2 i_Anchor)
{
    RefreshChain();
    m_AnchorMax = i_Anchor;
    LayoutSubtree();
}

// The size delta stays as it is, so new anchors change the size: under a parent 200 wide, a delta
// of 50 gives 50 with both anchors at 0, but 250 with anchors 0 to 1.
void RectTransform::SetAnchors(glm::vec2 i_Min, glm::vec2 i_Max)
{
    RefreshChain();
    m_AnchorMin = i_Min;
    m_AnchorMax = i_Max;
    LayoutSubtree();
}

// The anchored position places the pivot, so the rectangle shifts around it: between point
// anchors, a width of 100 going from pivot 0 to 1 moves the rectangle 100 to the left. Children
// are measured from this pivot too, hence the subtree layout.
void RectTransform::SetPivot(glm::vec2 i_Pivot)
{
    RefreshChain();
    m_Pivot = i_Pivot;
    LayoutSubtree();
}

glm::vec2 RectTransform::AnchoredPosition() const
{
    RefreshChain();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 i_Position)
{
    // Must come before the assignment: a Transform moved from outside would otherwise be adopted
    // by ApplyLayout below and overwrite the new position.
    RefreshChain();
    m_AnchoredPosition = i_Position;
    // Children sit relative to this element's pivot, so they need no new layout.
    ApplyLayout();
}

glm::vec3 RectTransform::AnchoredPosition3D() const
{
    RefreshChain();
    return glm::vec3(m_AnchoredPosition, m_AnchoredZ);
}

void RectTransform::SetAnchoredPosition3D(const glm::vec3& i_Position)
{
    RefreshChain();
    m_AnchoredPosition = glm::vec2(i_Position);
    m_AnchoredZ = i_Position.z;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(glm::vec2 i_SizeDelta)
{
    RefreshChain();
    m_SizeDelta = i_SizeDelta;
    LayoutSubtree();
}

void RectTransform::SetSize(glm::vec2 i_Size)
{
    RefreshChain();
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent ? parent->m_Size : glm::vec2(0.0f);
    // Inverse of the size formula in ApplyLayout. With a parent 200 wide and anchors 0 to 1, a
    // wanted width of 150 stores -50, and 200 * 1 - 50 gives 150 again.
    m_SizeDelta = i_Size - parentSize * (m_AnchorMax - m_AnchorMin);
    LayoutSubtree();
}

void RectTransform::Set(glm::vec2 i_AnchorMin, glm::vec2 i_AnchorMax, glm::vec2 i_Pivot, glm::vec2 i_Position,
                        glm::vec2 i_SizeDelta)
{
    RefreshChain();
    m_AnchorMin = i_AnchorMin;
    m_AnchorMax = i_AnchorMax;
    m_Pivot = i_Pivot;
    m_AnchoredPosition = i_Position;
    m_SizeDelta = i_SizeDelta;
    LayoutSubtree();
}

// --- results ---------------------------------------------------------------------------

glm::vec2 RectTransform::Size() const
{
    RefreshChain();
    return m_Size;
}

UiRect RectTransform::LocalRect() const
{
    RefreshChain();
    return RawLocalRect();
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const
{
    RefreshChain();
    return RawWorldCorners();
}

UiRect RectTransform::ScreenRect() const
{
    RefreshChain();
    return RawScreenRect();
}

UiRect RectTransform::CanvasRect() const
{
    RefreshChain();
    const UiRect screen = RawScreenRect();
    const Canvas* canvas = GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return UiRect{screen.Min / scale, screen.Size / scale};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 i_ScreenPoint) const
{
    RefreshChain();
    return RawContainsScreenPoint(i_ScreenPoint);
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 i_ScreenPoint) const
{
    RefreshChain();
    // The result is measured from the pivot, which is the local origin, not from the bottom-left
    // corner.
    return glm::vec2(GetTransform().InverseTransformPoint(glm::vec3(i_ScreenPoint, 0.0f)));
}

Canvas* RectTransform::GetCanvas() const
{
    const RectTransform* rect = this;
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        if (rect) {
            if (Canvas* canvas = rect->GetParts().OwnCanvas) return canvas;
            // Becomes null at the first parent without a RectTransform; from there on the walk
            // looks up the canvas by component instead of through the cached parts.
            rect = rect->ParentRect();
        } else if (Canvas* canvas = t->GetGameObject().GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

RectTransform* RectTransform::ParentRect() const
{
    const Transform* parent = GetTransform().Parent();
    if (!parent) return nullptr;
    // A null result is not trusted from the cache, so a RectTransform added to the same parent
    // later is still found.
    if (parent == m_ParentKey)
        if (RectTransform* cached = m_ParentRect.Get()) return cached;
    RectTransform* rect = parent->GetGameObject().GetComponent<RectTransform>();
    m_ParentKey = parent;
    m_ParentRect = rect ? rect->GetHandle<RectTransform>() : Handle<RectTransform>();
    return rect;
}

const RectTransform::Parts& RectTransform::GetParts() const
{
    const auto& components = GetGameObject().Components();
    // The count alone would miss one component removed and another added; the identity of the last
    // one is compared as well.
    bool valid = m_PartsValid && components.size() == m_PartsCount && !components.empty();
    if (valid) {
        // The same token as when the parts were read: the weak reference keeps its control
        // block, so comparing owners tells without the atomic count a lock() would change.
        const std::shared_ptr<LifeToken>& last = components.back()->Life();
        valid = !m_PartsLast.owner_before(last) && !last.owner_before(m_PartsLast) && last->Alive;
    }
    if (!valid) {
        const GameObject& object = GetGameObject();
        m_Parts.OwnCanvas = object.GetComponent<Canvas>();
        m_Parts.Layout = object.GetComponent<LayoutGroup>();
        m_Parts.Group = object.GetComponent<CanvasGroup>();
        m_Parts.Mask = object.GetComponent<RectMask>();
        m_Parts.Drawn = object.GetComponent<Graphic>();
        m_PartsCount = components.size();
        m_PartsLast = components.empty() ? std::weak_ptr<const LifeToken>() : components.back()->Life();
        m_PartsValid = true;
    }
    return m_Parts;
}

void RectTransform::ForceLayout()
{
    RefreshChain();
    LayoutSubtree();
}

// --- layout ----------------------------------------------------------------------------

void RectTransform::RefreshChain() const
{
    // Recursing before ApplyLayout makes the topmost element go first, since each size depends on
    // its parent's. The climb ends at a canvas or at a parent without a RectTransform. Layout
    // groups on the way are not rearranged; that takes LayoutSubtree.
    if (!GetParts().OwnCanvas)
        if (const RectTransform* parent = ParentRect()) parent->RefreshChain();
    ApplyLayout();
}

glm::vec2 RectTransform::AnchorReference(const RectTransform* i_Parent) const
{
    const RectTransform* parent = i_Parent;
    if (!parent) return glm::vec2(0.0f);
    const glm::vec2 parentMin = -parent->m_Pivot * parent->m_Size;
    // The pivot picks the point between the anchors. For a parent 200 wide with pivot 0.5, the
    // left edge is -100; anchors 0 to 0.5 with pivot 0.5 give -100 + 200 * 0.25 = -50.
    return parentMin + parent->m_Size * (m_AnchorMin + (m_AnchorMax - m_AnchorMin) * m_Pivot);
}

void RectTransform::ApplyLayout() const
{
    if (const Canvas* canvas = GetParts().OwnCanvas) {
        canvas->ApplyRoot(*this);
        return;
    }
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent ? parent->m_Size : glm::vec2(0.0f);
    m_Size = parentSize * (m_AnchorMax - m_AnchorMin) + m_SizeDelta;

    Transform& transform = GetTransform();
    const glm::vec2 reference = AnchorReference(parent);
    const glm::vec3 current = transform.LocalPosition();
    // Someone else moved the Transform since the last layout (a tween, a re-parenting
    // that kept the world position): adopt the new spot rather than undo it.
    if (m_HasWritten && current != m_Written) {
        // Uses the current anchors, pivot and parent size, which is why setters refresh before
        // changing any of them.
        m_AnchoredPosition = glm::vec2(current) - reference;
        m_AnchoredZ = current.z;
    }
    const glm::vec3 desired(reference + m_AnchoredPosition, m_AnchoredZ);
    if (desired != current) transform.SetLocalPosition(desired);
    m_Written = desired;
    m_HasWritten = true;
}

void RectTransform::LayoutSubtree() const
{
    ApplyLayout();
    // The parts were read by the layout just now, and nothing since added or removed one.
    if (const LayoutGroup* group = m_Parts.Layout; group && group->Enabled()) {
        group->ArrangeChildren();
        // A group that fits its content has just changed this element's size delta; the size must
        // be updated before the children below read it.
        ApplyLayout();
    }
    for (const Transform* child : GetTransform().Children())
        if (const RectTransform* rect = child->GetGameObject().GetComponent<RectTransform>()) rect->LayoutSubtree();
}

UiRect RectTransform::RawLocalRect() const
{
    // The pivot is the local origin: size 200 by 100 with pivot (0.5, 1) starts at (-100, -100).
    return UiRect{-m_Pivot * m_Size, m_Size};
}

std::array<glm::vec3, 4> RectTransform::RawWorldCorners() const
{
    const UiRect r = RawLocalRect();
    const glm::vec2 lo = r.Min, hi = r.Max();
    const Transform& t = GetTransform();
    return {t.TransformPoint(glm::vec3(lo.x, lo.y, 0.0f)), t.TransformPoint(glm::vec3(lo.x, hi.y, 0.0f)),
            t.TransformPoint(glm::vec3(hi.x, hi.y, 0.0f)), t.TransformPoint(glm::vec3(hi.x, lo.y, 0.0f))};
}

UiRect RectTransform::RawScreenRect() const
{
    const auto corners = RawWorldCorners();
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    // Screen-aligned bounds, so a rotated element gets a larger box: a square of side 100 turned
    // by 45 degrees measures about 141 each way.
    return UiRect::FromMinMax(lo, hi);
}

bool RectTransform::RawContainsScreenPoint(glm::vec2 i_ScreenPoint) const
{
    // Testing in local space follows rotation and scale exactly, where the bounds from
    // RawScreenRect would also accept the empty corners around a rotated element.
    const glm::vec3 local = GetTransform().InverseTransformPoint(glm::vec3(i_ScreenPoint, 0.0f));
    return RawLocalRect().Contains(glm::vec2(local));
}

} // namespace Engine
