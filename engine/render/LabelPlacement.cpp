// Label placement: clamp into the picture, then step out of each keep-out box.
#include "engine/render/LabelPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Engine {
namespace {
bool Overlaps(const Rect& i_A, const Rect& i_B)
{
    return i_A.X < i_B.X + i_B.Width && i_B.X < i_A.X + i_A.Width && i_A.Y < i_B.Y + i_B.Height &&
           i_B.Y < i_A.Y + i_A.Height;
}

Rect Moved(const Rect& i_Box, glm::vec2 i_By) { return Rect{i_Box.X + i_By.x, i_Box.Y + i_By.y, i_Box.Width, i_Box.Height}; }

// The shift that brings the box inside [margin, picture - margin] on both axes.
glm::vec2 ClampShift(const Rect& i_Box, glm::vec2 i_Picture, float i_Margin)
{
    auto axis = [&](float i_Lo, float i_Size, float i_Extent) {
        const float lo = i_Margin;
        const float hi = i_Extent - i_Margin - i_Size;
        if (hi < lo) return lo - i_Lo; // larger than the picture: pin the near edge
        return std::clamp(i_Lo, lo, hi) - i_Lo;
    };
    return {axis(i_Box.X, i_Box.Width, i_Picture.x), axis(i_Box.Y, i_Box.Height, i_Picture.y)};
}

bool Inside(const Rect& i_Box, glm::vec2 i_Picture, float i_Margin)
{
    constexpr float Slack = 0.01f;
    return i_Box.X >= i_Margin - Slack && i_Box.Y >= i_Margin - Slack &&
           i_Box.X + i_Box.Width <= i_Picture.x - i_Margin + Slack &&
           i_Box.Y + i_Box.Height <= i_Picture.y - i_Margin + Slack;
}
} // namespace

glm::vec2 PlaceLabelBox(const Rect& i_Box, glm::vec2 i_Picture, std::span<const Rect> i_KeepOut, float i_Margin)
{
    i_Margin = std::max(0.0f, i_Margin);
    glm::vec2 shift = ClampShift(i_Box, i_Picture, i_Margin);
    // A few rounds: stepping out of one box may step into a neighbour.
    for (int round = 0; round < 4; ++round) {
        const Rect box = Moved(i_Box, shift);
        const Rect* hit = nullptr;
        for (const Rect& k : i_KeepOut)
            if (k.Width > 0 && k.Height > 0 && Overlaps(box, k)) {
                hit = &k;
                break;
            }
        if (!hit) return shift;
        const Rect& k = *hit;
        // The four ways out, each just past the keep-out box's edge plus the margin.
        const std::array<glm::vec2, 4> ways{
            glm::vec2{0.0f, k.Y + k.Height + i_Margin - box.Y}, // below
            glm::vec2{0.0f, k.Y - i_Margin - (box.Y + box.Height)}, // above
            glm::vec2{k.X + k.Width + i_Margin - box.X, 0.0f}, // right
            glm::vec2{k.X - i_Margin - (box.X + box.Width), 0.0f}, // left
        };
        glm::vec2 best = ways[0];
        float bestLength = std::numeric_limits<float>::max();
        for (const glm::vec2& way : ways) {
            const float length = std::abs(way.x) + std::abs(way.y);
            if (length < bestLength && Inside(Moved(box, way), i_Picture, i_Margin)) {
                best = way;
                bestLength = length;
            }
        }
        shift += best;
    }
    return shift;
}

} // namespace Engine
