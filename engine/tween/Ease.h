// Easing curves, loop kinds and the small enumerations shared by every tween.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

// How a tween's progress in [0, 1] maps to the share of the way from start to end.
// The Back and Elastic curves overshoot (values outside [0, 1] between the endpoints).
enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// How a looping tween starts its next loop: from the start again, or back the way it came.
enum class LoopType : std::uint8_t { Restart, Yoyo };

// How a rotation given as Euler angles is reached: the shortest way (as a quaternion), or
// by turning each angle numerically, so that 360 degrees is a full turn.
enum class RotateMode : std::uint8_t { Shortest, Beyond360 };

// Which frame phase advances a tween: the frame update, the late update or the physics step.
enum class TweenUpdate : std::uint8_t { Normal, Late, Fixed };

// The curve's value at i_Progress, which is clamped to [0, 1]; exactly 0 at 0 and 1 at 1.
float EvaluateEase(Ease i_Ease, float i_Progress);

// The curve's name as written in content ("OutQuad"), and back. Unknown names give nothing.
std::string_view EaseName(Ease i_Ease);
std::optional<Ease> ParseEase(std::string_view i_Name);

} // namespace Engine
