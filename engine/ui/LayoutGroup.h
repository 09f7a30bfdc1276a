// Stacks the active children of an element in a column or a row (list rows, scroll content).
#pragma once

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace Engine {

enum class LayoutAxis { Vertical, Horizontal };

// Vertical: children stretch across the width inside the padding and are placed top to
// bottom with their own heights. Horizontal: children stretch over the height and are
// placed left to right with their own widths. Inactive children take no room. With
// FitContent the element's own height (or width) becomes the stacked total, so a scroll
// view's content grows with its rows. Applied by every layout pass (canvas layouts, the
// event system before each press, the draw list).
class LayoutGroup : public Component {
  public:
    LayoutAxis Axis() const { return m_Axis; }
    void SetAxis(LayoutAxis i_Axis) { m_Axis = i_Axis; }
    // Gap between neighbours, canvas units. [Limit: >= 0]
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float i_Spacing) { m_Spacing = i_Spacing < 0.0f ? 0.0f : i_Spacing; }
    // Left, right, top, bottom, canvas units.
    glm::vec4 Padding() const { return m_Padding; }
    void SetPadding(const glm::vec4& i_Padding) { m_Padding = i_Padding; }
    bool FitContent() const { return m_FitContent; }
    void SetFitContent(bool i_Fit) { m_FitContent = i_Fit; }

    // Arranges the children now and lays out the subtree.
    void Arrange();

  private:
    friend class RectTransform;
    // Places the children (anchors, pivot, position) without laying them out.
    void ArrangeChildren() const;

    LayoutAxis m_Axis = LayoutAxis::Vertical;
    float m_Spacing = 0.0f;
    glm::vec4 m_Padding{0.0f};
    bool m_FitContent = false;
};

} // namespace Engine
