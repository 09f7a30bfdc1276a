// The rectangle of a UI element: anchors, pivot, anchored position and size delta.
//
// A UI element is an ordinary scene object under a canvas; its parent's RectTransform is
// the rectangle it is anchored in. The layout writes the element's Transform local
// position (x, y in the parent's canvas units, z the anchored depth), so the Transform
// hierarchy yields world positions that are screen pixels (the canvas places itself at
// the screen centre with its scale factor) and local scales and rotations of elements
// apply to drawing and hit testing alike. When something else moves the Transform (a
// tween of the world or local position, a re-parenting that keeps the world position),
// the next layout reads the new spot back into the anchored position instead of
// undoing it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTypes.h"

#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <string>

namespace Engine {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class RectMask;

class RectTransform : public Component {
  public:
    // A new child object carrying a RectTransform: centred anchors and pivot, 100 x 100.
    static RectTransform& Create(RectTransform& i_Parent, std::string i_Name);

    // Fractions (0..1) of the parent rectangle; equal min and max pin a point, different
    // ones stretch the element with the parent.
    glm::vec2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(glm::vec2 i_Anchor);
    glm::vec2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(glm::vec2 i_Anchor);
    void SetAnchors(glm::vec2 i_Min, glm::vec2 i_Max);
    // The point of the element (fractions of its own size) that the anchored position
    // places, and that it scales and rotates about.
    glm::vec2 Pivot() const { return m_Pivot; }
    void SetPivot(glm::vec2 i_Pivot);
    // Offset of the pivot from the anchor reference point, canvas units.
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 i_Position);
    glm::vec3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const glm::vec3& i_Position);
    // Size beyond the span of the anchors, canvas units (the whole size for point anchors).
    glm::vec2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(glm::vec2 i_SizeDelta);
    // Sets the size delta so the element gets this size with its current anchors.
    void SetSize(glm::vec2 i_Size);
    // All five at once (one layout pass), as the layout files give them.
    void Set(glm::vec2 i_AnchorMin, glm::vec2 i_AnchorMax, glm::vec2 i_Pivot, glm::vec2 i_Position,
             glm::vec2 i_SizeDelta);

    // Size of the element in its own local units (canvas units unless scaled).
    glm::vec2 Size() const;
    // The rectangle in the element's own local space; the pivot is at the origin.
    UiRect LocalRect() const;
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right. Local
    // scales and rotations of the element and its parents are included.
    std::array<glm::vec3, 4> WorldCorners() const;
    // Bounds of the world corners, screen pixels.
    UiRect ScreenRect() const;
    // The same bounds in the canvas's reference units, from its bottom-left corner.
    UiRect CanvasRect() const;
    // Whether a screen point (pixels) lies inside the rectangle, in its own space.
    bool ContainsScreenPoint(glm::vec2 i_ScreenPoint) const;
    // A screen point (pixels) in the element's local space (pivot at the origin).
    glm::vec2 ScreenToLocal(glm::vec2 i_ScreenPoint) const;

    // The nearest canvas above (or on) this element, or null.
    Canvas* GetCanvas() const;
    // The RectTransform of the parent object, or null.
    RectTransform* ParentRect() const;
    // Lays out this element's ancestors, then this element and everything below it.
    void ForceLayout();

  private:
    friend class Canvas;
    friend class LayoutGroup;
    friend struct EventSystemHitTest;

    // The UI components on the same object. Layout, hit tests and the draw list ask for
    // them for every element on every pass, and looking them up each time cost more than
    // the layout itself; the cache is checked against the object's component list (its
    // length and its last component, which every addition or removal changes).
    struct Parts {
        Canvas* OwnCanvas = nullptr;
        LayoutGroup* Layout = nullptr;
        CanvasGroup* Group = nullptr;
        RectMask* Mask = nullptr;
        Graphic* Drawn = nullptr;
    };
    const Parts& GetParts() const;

    // Brings the ancestors, then this element, up to date with their parents.
    void RefreshChain() const;
    // This element only; its parent must be up to date.
    void ApplyLayout() const;
    // This element, its list layout if any, then its children, depth first.
    void LayoutSubtree() const;
    UiRect RawLocalRect() const;
    std::array<glm::vec3, 4> RawWorldCorners() const;
    UiRect RawScreenRect() const;
    bool RawContainsScreenPoint(glm::vec2 i_ScreenPoint) const;
    // The anchor reference point in the parent (null: none), canvas units.
    glm::vec2 AnchorReference(const RectTransform* i_Parent) const;

    glm::vec2 m_AnchorMin{0.5f};
    glm::vec2 m_AnchorMax{0.5f};
    glm::vec2 m_Pivot{0.5f};
    mutable glm::vec2 m_AnchoredPosition{0.0f};
    mutable float m_AnchoredZ = 0.0f;
    glm::vec2 m_SizeDelta{100.0f};

    // Results of the last layout.
    mutable glm::vec2 m_Size{100.0f};
    mutable glm::vec3 m_Written{0.0f};
    mutable bool m_HasWritten = false;

    mutable Parts m_Parts;
    mutable bool m_PartsValid = false;
    mutable std::size_t m_PartsCount = 0;
    mutable std::weak_ptr<const LifeToken> m_PartsLast;
    mutable const Transform* m_ParentKey = nullptr;
    mutable Handle<RectTransform> m_ParentRect;
};

} // namespace Engine
