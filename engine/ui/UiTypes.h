// Small value types shared by the UI toolkit: rectangles, colours and pointer events.
//
// Coordinates: screen positions are pixels with the origin at the bottom-left corner of
// the screen and y pointing up (as OpenGL's window space). Touch and window systems that
// count y downwards convert with ScreenFromTopLeft. Canvas units ("reference units") are
// the units layouts are authored in; a canvas maps them to pixels by its scale factor.
#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {

class GameObject;

// RGBA, each component in [0, 1].
using UiColor = glm::vec4;

// Axis-aligned rectangle: Min is the bottom-left corner, Size is never negative in
// results the toolkit computes.
struct UiRect {
    glm::vec2 Min{0.0f};
    glm::vec2 Size{0.0f};

    glm::vec2 Max() const { return Min + Size; }
    glm::vec2 Center() const { return Min + Size * 0.5f; }
    float Width() const { return Size.x; }
    float Height() const { return Size.y; }
    // Edges included, so a point on a shared edge hits whichever element is on top.
    bool Contains(glm::vec2 i_Point) const
    {
        return i_Point.x >= Min.x && i_Point.y >= Min.y && i_Point.x <= Min.x + Size.x && i_Point.y <= Min.y + Size.y;
    }
    // The overlap of two rectangles; an empty (zero-size) rectangle when they do not meet.
    UiRect Intersect(const UiRect& i_Other) const
    {
        const glm::vec2 lo = glm::max(Min, i_Other.Min);
        const glm::vec2 hi = glm::min(Max(), i_Other.Max());
        return UiRect{lo, glm::max(hi - lo, glm::vec2(0.0f))};
    }
    static UiRect FromMinMax(glm::vec2 i_Min, glm::vec2 i_Max) { return UiRect{i_Min, i_Max - i_Min}; }
};

// A window or touch position counted from the top-left corner, y down, as the toolkit's
// screen position (bottom-left origin, y up). i_ScreenHeight in pixels.
inline glm::vec2 ScreenFromTopLeft(glm::vec2 i_Position, int i_ScreenHeight)
{
    return glm::vec2(i_Position.x, static_cast<float>(i_ScreenHeight) - i_Position.y);
}

// What an element receives with every pointer event. Screen fields are pixels; the other
// positions and deltas are in the reference units of the receiving element's canvas.
struct PointerEventData {
    int PointerId = 0;
    glm::vec2 ScreenPosition{0.0f};
    glm::vec2 PressScreenPosition{0.0f};
    // Pixels moved since the previous event of this pointer.
    glm::vec2 ScreenDelta{0.0f};
    // Canvas units from the canvas's bottom-left corner.
    glm::vec2 Position{0.0f};
    glm::vec2 PressPosition{0.0f};
    // Canvas units moved since the previous event of this pointer.
    glm::vec2 Delta{0.0f};
    // A drag has begun (the pointer travelled beyond the event system's drag threshold).
    bool Dragging = false;
    // False once the press can no longer become a click (a scroll view took the drag,
    // or the press was cancelled).
    bool EligibleForClick = true;
    // The object whose graphic the pointer is over, or null.
    GameObject* Hovered = nullptr;
};

} // namespace Engine
