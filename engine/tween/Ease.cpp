// Easing curves, taken from glm's easing extension (the curves every tween library uses).
#include "engine/tween/Ease.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/constants.hpp>
#include <glm/gtx/easing.hpp>

#include <array>

namespace Engine {
namespace {

// Maps easing kinds to curve values and to their content names. The enumerator's number is the
// index into this table, so the names must stand in the order of the enum; EaseName reads the
// table by index and ParseEase searches it to get the number back. EvaluateEase does not use the
// table but picks the glm function in a switch, so a new curve needs an enumerator, a name and a
// case.
constexpr std::array<std::string_view, 31> s_Names{
    "Linear",
    "InSine",    "OutSine",    "InOutSine",
    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",
    "InQuart",   "OutQuart",   "InOutQuart",
    "InQuint",   "OutQuint",   "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",
    "InCirc",    "OutCirc",    "InOutCirc",
    "InBack",    "OutBack",    "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};
// InOutBounce is the last enumerator, number 30, so the table must hold 31 names. This checks the
// size only; the order has to be kept by hand.
static_assert(s_Names.size() == static_cast<std::size_t>(Ease::InOutBounce) + 1);

} // namespace

// The first test is written as a negation so that NaN also gives 0. The curves therefore see only
// values strictly between 0 and 1; InQuad at 0.5, for example, gives 0.25.
float EvaluateEase(Ease i_Ease, float i_Progress)
{
    // The endpoints are pinned so a finished tween lands exactly on its end value, whatever
    // rounding the curve's formula carries.
    if (!(i_Progress > 0.0f)) return 0.0f;
    if (i_Progress >= 1.0f) return 1.0f;
    const float t = i_Progress;
    switch (i_Ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return glm::sineEaseIn(t);
    case Ease::OutSine: return glm::sineEaseOut(t);
    case Ease::InOutSine: return glm::sineEaseInOut(t);
    case Ease::InQuad: return glm::quadraticEaseIn(t);
    case Ease::OutQuad: return glm::quadraticEaseOut(t);
    case Ease::InOutQuad: return glm::quadraticEaseInOut(t);
    case Ease::InCubic: return glm::cubicEaseIn(t);
    case Ease::OutCubic: return glm::cubicEaseOut(t);
    case Ease::InOutCubic: return glm::cubicEaseInOut(t);
    case Ease::InQuart: return glm::quarticEaseIn(t);
    case Ease::OutQuart: return glm::quarticEaseOut(t);
    case Ease::InOutQuart: return glm::quarticEaseInOut(t);
    case Ease::InQuint: return glm::quinticEaseIn(t);
    case Ease::OutQuint: return glm::quinticEaseOut(t);
    case Ease::InOutQuint: return glm::quinticEaseInOut(t);
    case Ease::InExpo: return glm::exponentialEaseIn(t);
    case Ease::OutExpo: return glm::exponentialEaseOut(t);
    case Ease::InOutExpo: return glm::exponentialEaseInOut(t);
    case Ease::InCirc: return glm::circularEaseIn(t);
    case Ease::OutCirc: return glm::circularEaseOut(t);
    case Ease::InOutCirc: return glm::circularEaseInOut(t);
    case Ease::InBack: return glm::backEaseIn(t);
    case Ease::OutBack: return glm::backEaseOut(t);
    case Ease::InOutBack: return glm::backEaseInOut(t);
    case Ease::InElastic: return glm::elasticEaseIn(t);
    case Ease::OutElastic: return glm::elasticEaseOut(t);
    case Ease::InOutElastic: return glm::elasticEaseInOut(t);
    case Ease::InBounce: return glm::bounceEaseIn(t);
    case Ease::OutBounce: return glm::bounceEaseOut(t);
    case Ease::InOutBounce: return glm::bounceEaseInOut(t);
    }
    // Reached only by a number that is no enumerator, such as one cast from a bad value; it then
    // behaves as Linear.
    return t;
}

std::string_view EaseName(Ease i_Ease)
{
    // The bounds check keeps a bad enum value from reading past the table; it is named Linear,
    // matching the fallback in EvaluateEase.
    const auto index = static_cast<std::size_t>(i_Ease);
    return index < s_Names.size() ? s_Names[index] : std::string_view("Linear");
}

std::optional<Ease> ParseEase(std::string_view i_Name)
{
    // The match is exact and case-sensitive: "OutQuad" is found at index 5 and becomes
    // Ease::OutQuad, while "outquad" runs to the end and gives nothing.
    for (std::size_t i = 0; i < s_Names.size(); ++i)
        if (s_Names[i] == i_Name) return static_cast<Ease>(i);
    return std::nullopt;
}

} // namespace Engine
