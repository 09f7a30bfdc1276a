// Column and row stacking of child rectangles.
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void LayoutGroup::Arrange()
{
    if (RectTransform* rect = GetComponent<RectTransform>()) rect->ForceLayout();
}

void LayoutGroup::ArrangeChildren() const
{
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    const float left = m_Padding.x, right = m_Padding.y, top = m_Padding.z, bottom = m_Padding.w;
    const bool vertical = m_Axis == LayoutAxis::Vertical;
    float cursor = vertical ? top : left;
    bool first = true;
    for (const Transform* child : GetTransform().Children()) {
        RectTransform* rect = child->GetGameObject().GetComponent<RectTransform>();
        if (!rect) continue;
        // Inactive rows take no room but get their anchors and cross size now, so they
        // are measured right (touch-target checks) before they are first shown.
        const bool placed = child->GetGameObject().ActiveSelf();
        if (placed && !first) cursor += m_Spacing;
        if (vertical) {
            rect->m_AnchorMin = glm::vec2(0.0f, 1.0f);
            rect->m_AnchorMax = glm::vec2(1.0f, 1.0f);
            rect->m_Pivot = glm::vec2(0.5f, 1.0f);
            rect->m_SizeDelta.x = -(left + right);
            rect->m_AnchoredPosition = glm::vec2((left - right) * 0.5f, -cursor);
            if (placed) cursor += rect->m_SizeDelta.y;
        } else {
            rect->m_AnchorMin = glm::vec2(0.0f, 0.0f);
            rect->m_AnchorMax = glm::vec2(0.0f, 1.0f);
            rect->m_Pivot = glm::vec2(0.0f, 0.5f);
            rect->m_SizeDelta.y = -(top + bottom);
            rect->m_AnchoredPosition = glm::vec2(cursor, (bottom - top) * 0.5f);
            if (placed) cursor += rect->m_SizeDelta.x;
        }
        if (placed) first = false;
        // The position was set here, not moved from outside: keep the layout from
        // reading the old Transform spot back in.
        rect->m_HasWritten = false;
    }
    if (!m_FitContent) return;
    const float total = cursor + (vertical ? bottom : right);
    const RectTransform* parent = own->ParentRect();
    const glm::vec2 parentSize = parent ? parent->m_Size : glm::vec2(0.0f);
    if (vertical)
        own->m_SizeDelta.y = total - parentSize.y * (own->m_AnchorMax.y - own->m_AnchorMin.y);
    else
        own->m_SizeDelta.x = total - parentSize.x * (own->m_AnchorMax.x - own->m_AnchorMin.x);
}

} // namespace Engine
