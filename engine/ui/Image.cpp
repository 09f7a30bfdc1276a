// Image fill: amount and the covered part of the rectangle.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Image::SetFillAmount(float i_Amount)
{
    // NaN and both infinities become 0, so an infinite amount empties the fill instead of
    // completing it. std::clamp alone would let NaN through.
    m_FillAmount = std::isfinite(i_Amount) ? std::clamp(i_Amount, 0.0f, 1.0f) : 0.0f;
}

bool Image::FillCovers(glm::vec2 i_Uv) const
{
    if (m_Type != ImageType::Filled || m_FillAmount >= 1.0f) return true;
    // Settled before the method is looked at: with an amount of 0 the edge tests below would still
    // cover points exactly on the starting edge.
    if (m_FillAmount <= 0.0f) return false;
    switch (m_FillMethod) {
    case FillMethod::Horizontal:
        return m_FillOrigin == FillOrigin::Right ? i_Uv.x >= 1.0f - m_FillAmount : i_Uv.x <= m_FillAmount;
    case FillMethod::Vertical:
        return m_FillOrigin == FillOrigin::Top ? i_Uv.y >= 1.0f - m_FillAmount : i_Uv.y <= m_FillAmount;
    case FillMethod::Radial360: {
        const glm::vec2 d = i_Uv - glm::vec2(0.5f);
        // The centre has no direction, so it counts as covered for any amount above 0.
        if (d.x == 0.0f && d.y == 0.0f) return true;
        constexpr float pi = 3.14159265358979f;
        float start = 0.0f; // anticlockwise from +x, radians
        switch (m_FillOrigin) {
        case FillOrigin::Right:
            start = 0.0f;
            break;
        case FillOrigin::Top:
            start = 0.5f * pi;
            break;
        case FillOrigin::Left:
            start = pi;
            break;
        case FillOrigin::Bottom:
            start = 1.5f * pi;
            break;
        }
        const float angle = std::atan2(d.y, d.x);
        float swept = m_Clockwise ? start - angle : angle - start;
        // fmod keeps the sign, hence the added turn. Clockwise from Top, the left edge's middle
        // gives pi/2 - pi = -pi/2, which becomes 3pi/2: covered from amount 0.75.
        swept = std::fmod(swept, 2.0f * pi);
        if (swept < 0.0f) swept += 2.0f * pi;
        return swept <= m_FillAmount * 2.0f * pi;
    }
    }
    return true;
}

} // namespace Engine
