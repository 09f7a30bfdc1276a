// Canvas scaling, screen placement, layout passes and the draw list.
#include "engine/ui/Canvas.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Fits a canvas to the screen and gathers what it draws. Screen size and scale mode give a scale
// factor, and ApplyRoot writes that factor, with the matching size in canvas units, onto the
// canvas's own rectangle. Accepted changes to these inputs run Layout at once, while a changed
// application screen shows up through NeedsLayout. CollectDrawItems lays out first, then walks the
// object tree, handing alpha and clip rectangle down from parent to child.
Canvas& Canvas::Create(Scene& i_Scene, std::string i_Name, int i_SortOrder)
{
    GameObject& object = i_Scene.CreateObject(std::move(i_Name));
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortOrder(i_SortOrder);
    canvas.Layout();
    return canvas;
}

void Canvas::SetScaleMode(CanvasScaleMode i_Mode)
{
    m_ScaleMode = i_Mode;
    Layout();
}

void Canvas::SetReferenceResolution(glm::vec2 i_Resolution)
{
    // Written as a negated test so that NaN is refused too, since every ordered comparison with it
    // is false.
    if (!(i_Resolution.x > 0.0f && i_Resolution.y > 0.0f)) {
        Log::Warning("canvas '{}': reference resolution {}x{} refused, kept {}x{}", GetGameObject().Name(),
                     i_Resolution.x, i_Resolution.y, m_ReferenceResolution.x, m_ReferenceResolution.y);
        return;
    }
    m_ReferenceResolution = i_Resolution;
    Layout();
}

void Canvas::SetMatchWidthOrHeight(float i_Match)
{
    // NaN and infinity become 0, which scales by width alone.
    m_Match = std::isfinite(i_Match) ? std::clamp(i_Match, 0.0f, 1.0f) : 0.0f;
    Layout();
}

void Canvas::SetConstantScaleFactor(float i_Scale)
{
    if (!(i_Scale > 0.0f) || !std::isfinite(i_Scale)) {
        Log::Warning("canvas '{}': scale factor {} refused, kept {}", GetGameObject().Name(), i_Scale, m_ConstantScale);
        return;
    }
    m_ConstantScale = i_Scale;
    Layout();
}

glm::ivec2 Canvas::ScreenSize() const
{
    if (m_ExplicitScreen) return m_Screen;
    const int w = Application::ScreenWidth(), h = Application::ScreenHeight();
    if (w > 0 && h > 0) return {w, h};
    // No usable screen reported: lay out as if the screen were the reference.
    return {static_cast<int>(m_ReferenceResolution.x), static_cast<int>(m_ReferenceResolution.y)};
}

void Canvas::SetScreenSize(int i_Width, int i_Height)
{
    if (i_Width <= 0 || i_Height <= 0) {
        Log::Warning("canvas '{}': screen size {}x{} refused", GetGameObject().Name(), i_Width, i_Height);
        return;
    }
    m_ExplicitScreen = true;
    m_Screen = {i_Width, i_Height};
    Layout();
}

void Canvas::FollowApplicationScreen()
{
    m_ExplicitScreen = false;
    Layout();
}

float Canvas::ScaleFactor() const
{
    if (m_ScaleMode == CanvasScaleMode::ConstantPixelSize) return m_ConstantScale;
    const glm::vec2 screen(ScreenSize());
    // Blending logarithms lets doubling and halving cancel out. With a 1600x300 screen, an 800x600
    // reference and a match of 0.5, the logs are 1 and -1, so the factor is 2^0 = 1; averaging the
    // plain ratios 2 and 0.5 would give 1.25.
    const float logWidth = std::log2(screen.x / m_ReferenceResolution.x);
    const float logHeight = std::log2(screen.y / m_ReferenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * m_Match);
}

glm::vec2 Canvas::Size() const
{
    return glm::vec2(ScreenSize()) / ScaleFactor();
}

RectTransform* Canvas::GetRectTransform() const
{
    return GetComponent<RectTransform>();
}

void Canvas::Layout()
{
    if (const RectTransform* rect = GetRectTransform()) {
        rect->LayoutSubtree();
        m_LaidOutScreen = ScreenSize();
    }
}

bool Canvas::NeedsLayout() const
{
    return ScreenSize() != m_LaidOutScreen;
}

void Canvas::ApplyRoot(const RectTransform& i_Rect) const
{
    // The canvas owns its own rectangle: whatever was authored on it is replaced, so the
    // RectTransform is written through a non-const path here (it is never a const object).
    RectTransform& rect = const_cast<RectTransform&>(i_Rect);
    const glm::vec2 size = Size();
    rect.m_AnchorMin = rect.m_AnchorMax = rect.m_Pivot = glm::vec2(0.5f);
    rect.m_SizeDelta = size;
    rect.m_Size = size;
    rect.m_AnchoredPosition = glm::vec2(0.0f);

    Transform& transform = rect.GetTransform();
    const glm::vec2 screen(ScreenSize());
    const glm::vec3 centre(screen * 0.5f, 0.0f);
    const float scale = ScaleFactor();
    const Transform* parent = transform.Parent();
    const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    // Dividing by the parent's scale cancels it: a factor of 2 under a parent scaled by 4 gives a
    // local 0.5. A zero parent axis is left undivided, and z aims at a world scale of 1.
    const glm::vec3 local(parentScale.x != 0.0f ? scale / parentScale.x : scale,
                          parentScale.y != 0.0f ? scale / parentScale.y : scale,
                          parentScale.z != 0.0f ? 1.0f / parentScale.z : 1.0f);
    if (transform.LocalScale() != local) transform.SetLocalScale(local);
    if (transform.Rotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
        transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (transform.Position() != centre) transform.SetPosition(centre);
    // Read back after SetPosition, since a parent can make the local position differ from the
    // screen centre.
    rect.m_Written = transform.LocalPosition();
    rect.m_HasWritten = true;
}

void Canvas::CollectTree(const GameObject& i_Object, const GameObject& i_CanvasObject, float i_Alpha, bool i_Clipped,
                         const UiRect& i_Clip, std::vector<UiDrawItem>& o_Items)
{
    // Returning here leaves out the whole subtree, as do the two returns below.
    if (!i_Object.ActiveInHierarchy()) return;
    const RectTransform* rect = i_Object.GetComponent<RectTransform>();
    if (!rect) return;
    const RectTransform::Parts& parts = rect->GetParts();
    // The root is exempt because it carries the very canvas being collected.
    if (&i_Object != &i_CanvasObject && parts.OwnCanvas) return;
    CanvasGroup::State parent;
    parent.Alpha = i_Alpha;
    const float alpha = CanvasGroup::Combine(parent, parts.Group).Alpha;
    if (const Graphic* graphic = parts.Drawn; graphic && graphic->Enabled()) {
        UiDrawItem item;
        item.Source = graphic;
        item.Corners = rect->RawWorldCorners();
        item.Color = graphic->Color() * graphic->TintColor();
        // Group alpha fades the graphic here; the graphic's own colour is not handed to its
        // children.
        item.Color.a *= alpha;
        item.Clipped = i_Clipped;
        item.Clip = i_Clip;
        bool visible = item.Color.a > 0.0f;
        if (visible && i_Clipped) {
            // The test uses the bounding box of the corners, so a rotated graphic may be kept
            // though only an empty part of its box meets the clip. Merely touching the edge counts
            // as hidden.
            glm::vec2 lo = glm::vec2(item.Corners[0]), hi = lo;
            for (const glm::vec3& c : item.Corners) {
                lo = glm::min(lo, glm::vec2(c));
                hi = glm::max(hi, glm::vec2(c));
            }
            const UiRect overlap = UiRect::FromMinMax(lo, hi).Intersect(i_Clip);
            visible = overlap.Size.x > 0.0f && overlap.Size.y > 0.0f;
        }
        // A graphic goes in before its children, and a hidden one is skipped without ending the
        // walk.
        if (visible) o_Items.push_back(item);
    }
    bool clipped = i_Clipped;
    UiRect clip = i_Clip;
    // Applied after the graphic was added, so a mask clips its descendants but not its own object.
    // Nested masks narrow the clip to their intersection.
    if (const RectMask* mask = parts.Mask; mask && mask->Enabled()) {
        const UiRect own = rect->RawScreenRect();
        clip = clipped ? clip.Intersect(own) : own;
        clipped = true;
    }
    for (const Transform* child : i_Object.GetTransform().Children())
        CollectTree(child->GetGameObject(), i_CanvasObject, alpha, clipped, clip, o_Items);
}

void Canvas::CollectDrawItems(std::vector<UiDrawItem>& o_Items)
{
    // Corners and masks are read from the laid-out rectangles, so this must come first. Items are
    // appended; the list is not cleared.
    Layout();
    CollectTree(GetGameObject(), GetGameObject(), 1.0f, false, UiRect{}, o_Items);
}

void Canvas::Awake()
{
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable()
{
    GetScene().System<EventSystem>().Register(*this);
    Layout();
}

void Canvas::OnDisable()
{
    // Uses a lookup that may return null, so disabling also works when no event system is found.
    if (EventSystem* events = GetScene().FindSystem<EventSystem>()) events->Unregister(*this);
}

} // namespace Engine
