// An RGBA colour with components in [0, 1], authored in display (sRGB) space.
#pragma once

#include <glm/vec4.hpp>

#include <cstdint>

namespace Engine {

struct Color {
    float R = 1.0f;
    float G = 1.0f;
    float B = 1.0f;
    float A = 1.0f;

    // From 0xRRGGBB and an opacity in [0, 1].
    static constexpr Color Hex(std::uint32_t i_Rgb, float i_Alpha = 1.0f)
    {
        return Color{static_cast<float>((i_Rgb >> 16) & 0xFFu) / 255.0f,
                     static_cast<float>((i_Rgb >> 8) & 0xFFu) / 255.0f, static_cast<float>(i_Rgb & 0xFFu) / 255.0f,
                     i_Alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float i_Alpha) const { return {R, G, B, i_Alpha}; }
    glm::vec4 ToVec4() const { return {R, G, B, A}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

} // namespace Engine
