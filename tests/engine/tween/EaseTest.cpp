// Easing curves: exact endpoints, known midpoints, names in content, custom curves.
#include "TweenFixture.h"

#include "engine/tween/Ease.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

using namespace Engine;
using namespace TweenTest;

namespace {
// Relies on the enumerators being consecutive from zero with InOutBounce last. A curve added after
// it would be left out of the loops below.
constexpr int s_EaseCount = static_cast<int>(Ease::InOutBounce) + 1;
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutsideTheRange)
{
    for (int i = 0; i < s_EaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        // Compared exactly, not within a tolerance, so that a finished tween lands on its target
        // and not just beside it.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
        // NaN fails every ordered comparison, so a plain clamp can let it through. It has to count
        // as the start of the curve.
        EXPECT_EQ(EvaluateEase(ease, std::nanf("")), 0.0f);
    }
}

TEST(Ease, MidpointsMatchTheCurvesFormulas)
{
    // The polynomial values can be checked by hand: OutCubic at 0.5 is 1 - 0.5^3 = 0.875.
    // InOutQuad is sampled at 0.25, giving 2 * 0.25^2 = 0.125, because its midpoint of 0.5 would
    // not tell it from Linear.
    struct Case {
        Ease Curve;
        float At;
        float Expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(glm::quarter_pi<float>())},
        {Ease::OutSine, 0.5f, std::sin(glm::quarter_pi<float>())},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f}, // dips below the start
        {Ease::OutBack, 0.5f, 1.0876975f}, // overshoots the end
        {Ease::OutBounce, 0.5f, 0.71875f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.Curve)));
        EXPECT_NEAR(EvaluateEase(c.Curve, c.At), c.Expected, 1e-5f);
    }
}

TEST(Ease, NamesReadBackAndUnknownNamesGiveNothing)
{
    for (int i = 0; i < s_EaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        // ParseEase returns an optional, and an empty one never equals a value, so a name that
        // fails to parse fails here too.
        EXPECT_EQ(ParseEase(EaseName(ease)), ease);
    }
    // Begins with the valid name OutQuad, so matching a prefix is not enough.
    EXPECT_FALSE(ParseEase("OutQuadratic").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
}

class TweenEase : public TweenFixture {};

TEST_F(TweenEase, TweenFollowsItsCurveAtHalfTime)
{
    struct Case {
        Ease Curve;
        float Expected; // share of the way after half the duration
    };
    const Case cases[] = {{Ease::Linear, 0.5f}, {Ease::InQuad, 0.25f}, {Ease::OutQuad, 0.75f}, {Ease::OutBack, 1.0876975f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.Curve)));
        Transform& t = MakeObject();
        Tween::Move(t, glm::vec3(10, 0, 0), 1.0f).SetEase(c.Curve);
        // Thirty steps are half of the one-second tween. OutBack is then at 10 * 1.0876975, past
        // its target, and must still settle on exactly 10 by step 60.
        Frames(30);
        EXPECT_NEAR(t.Position().x, 10.0f * c.Expected, 1e-3f);
        Frames(30);
        EXPECT_FLOAT_EQ(t.Position().x, 10.0f);
    }
}

TEST_F(TweenEase, CustomCurveAndDefaultEaseApply)
{
    Transform& custom = MakeObject("custom");
    Tween::Move(custom, glm::vec3(8, 0, 0), 1.0f).SetEase([](float i_T) { return i_T * i_T * i_T; });
    Transform& byDefault = MakeObject("default");
    Tween::Move(byDefault, glm::vec3(8, 0, 0), 1.0f);
    // Changed after byDefault was created but before any step has run. That tween keeps OutQuad,
    // so the default is taken at creation and not at the first step.
    Tweens().SetDefaultEase(Ease::Linear);
    Transform& linear = MakeObject("linear");
    Tween::Move(linear, glm::vec3(8, 0, 0), 1.0f);
    Frames(30);
    // At half time over a distance of 8: the cube gives 8 * 0.125 = 1, OutQuad 8 * 0.75 = 6 and
    // Linear 8 * 0.5 = 4.
    EXPECT_NEAR(custom.Position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(byDefault.Position().x, 6.0f, 1e-3f); // OutQuad
    EXPECT_NEAR(linear.Position().x, 4.0f, 1e-3f);
}
