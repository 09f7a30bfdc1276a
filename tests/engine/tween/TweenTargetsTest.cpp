// What tweens drive: positions, rotations, jumps, scales, punches, fills, fades and values.
#include "TweenFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

using namespace Engine;
using namespace TweenTest;

namespace {
// Runs tweens for a set number of steps and compares what they drive with values worked out by
// hand. Checks made part of the way use linear easing where the value depends on it, and a small
// tolerance. Several end checks ask for exact equality, because the last step has to land on the
// end value itself, not on a rounded sum of steps. Start values are read from the target when a
// tween starts, so a test sets the target up before that.
class TweenTargets : public TweenFixture {
protected:
    // Heading of the object's forward axis about Y, degrees (positive turns towards +X).
    static float Yaw(const Transform& i_T)
    {
        // Forward (0, 0, 1) gives 0 and (1, 0, 0) gives 90. The result lies between -180 and 180,
        // so a turn to 270 reads as -90.
        const glm::vec3 f = i_T.Forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};
} // namespace

TEST_F(TweenTargets, MoveReachesTheWorldPositionUnderAMovedAndScaledParent)
{
    Transform& parent = MakeObject("parent");
    parent.SetPosition(glm::vec3(5, 1, 0));
    parent.SetLocalScale(glm::vec3(2.0f));
    Transform& child = MakeObject("child");
    child.SetParent(&parent, false);
    // The end is a world position, so the local one must come out as ((-3 - 5) / 2, (0 - 1) / 2, 4
    // / 2) = (-4, -0.5, 2).
    Tween::Move(child, glm::vec3(-3, 0, 4), 0.5f);
    Transform& local = MakeObject("local");
    local.SetParent(&parent, false);
    Tween::LocalMove(local, glm::vec3(1, 0, 0), 0.5f);
    Frames(30);
    const glm::vec3 world = child.Position();
    EXPECT_NEAR(world.x, -3.0f, 1e-4f);
    EXPECT_NEAR(world.y, 0.0f, 1e-4f);
    EXPECT_NEAR(world.z, 4.0f, 1e-4f);
    EXPECT_EQ(local.LocalPosition(), glm::vec3(1, 0, 0));
    // The parent's scale and offset apply on top of the local end: 5 + 2 * 1 = 7.
    EXPECT_NEAR(local.Position().x, 7.0f, 1e-4f);
}

TEST_F(TweenTargets, RotationTakesTheShortWayOrTurnsBeyond360AsAsked)
{
    struct Case {
        const char* Name;
        RotateMode Mode;
        bool Relative;
        glm::vec3 Degrees;
        float YawAtHalf;
        float YawAtEnd;
    };
    // The first two share an end but not a path: half way, the short way round is at -45 and the
    // long one at 270 / 2 = 135. The full turn ends on the heading it began with, so just its
    // half-way value proves that it turned.
    const Case cases[] = {
        {"shortest to 270 goes back 90", RotateMode::Shortest, false, {0, 270, 0}, -45.0f, -90.0f},
        {"beyond 360 to 270 goes forward", RotateMode::Beyond360, false, {0, 270, 0}, 135.0f, -90.0f},
        {"relative full turn", RotateMode::Beyond360, true, {0, 360, 0}, 180.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Transform& t = MakeObject();
        Tween::Rotate(t, c.Degrees, 1.0f, c.Mode).SetEase(Ease::Linear).SetRelative(c.Relative);
        Frames(30);
        EXPECT_NEAR(std::abs(Yaw(t)), std::abs(c.YawAtHalf), 0.05f); // 180 and -180 are one heading
        // The check above drops the sign, so -45 and 45 would both pass it. Here the direction is
        // checked as well, except near 180, where either sign may be read.
        if (std::abs(c.YawAtHalf) < 179.0f) {
            EXPECT_NEAR(Yaw(t), c.YawAtHalf, 0.05f);
        }
        Frames(30);
        EXPECT_NEAR(Yaw(t), c.YawAtEnd, 0.05f);
    }
}

TEST_F(TweenTargets, QuaternionRotationEndsOnTheTargetInWorldAndLocalSpace)
{
    Transform& parent = MakeObject("parent");
    // With the parent turned, world and local rotation differ, so a tween that wrote to the wrong
    // space would miss its target.
    parent.SetEulerAngles(glm::vec3(0, 90, 0));
    Transform& world = MakeObject("world");
    world.SetParent(&parent, false);
    Transform& local = MakeObject("local");
    local.SetParent(&parent, false);
    const glm::quat target = glm::quat(glm::radians(glm::vec3(30, -45, 10)));
    Tween::Rotate(world, target, 0.5f);
    Tween::LocalRotate(local, target, 0.5f);
    Frames(30);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(world.Rotation(), target)), 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(local.LocalRotation(), target)), 1.0f, 1e-5f);
}

TEST_F(TweenTargets, JumpRisesToItsHeightAtEachArcsTopAndLandsOnTheEnd)
{
    struct Case {
        int Arcs;
        int Step; // of 60 steps in all
        float ExpectedY;
    };
    // From (0,0,0) to (6,3,0) with height 2: the straight line rises 3 over the whole jump.
    const Case cases[] = {
        {1, 30, 1.5f + 2.0f}, {1, 15, 0.75f + 1.5f}, {2, 15, 0.75f + 2.0f}, {2, 30, 1.5f}, {3, 10, 0.5f + 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Arcs << " arcs at step " << c.Step);
        Transform& t = MakeObject();
        Tween::Jump(t, glm::vec3(6, 3, 0), 2.0f, c.Arcs, 1.0f).SetEase(Ease::Linear);
        Frames(c.Step);
        // Each arc adds 4 * height * p * (1 - p) to the straight line, p being the progress within
        // that arc. One arc at step 15 has p = 0.25, which gives 1.5 on top of 3 * 0.25 = 0.75.
        // With two arcs step 15 is the top of the first, and step 30 is the landing between them,
        // where nothing is added.
        EXPECT_NEAR(t.Position().y, c.ExpectedY, 1e-3f);
        EXPECT_NEAR(t.Position().x, 6.0f * static_cast<float>(c.Step) / 60.0f, 1e-3f);
        Frames(60 - c.Step);
        EXPECT_EQ(t.Position(), glm::vec3(6, 3, 0));
    }
}

TEST_F(TweenTargets, JumpThatEndsWhereItStartsStillHops)
{
    Transform& t = MakeObject();
    t.SetPosition(glm::vec3(1, 0, 1));
    float highest = 0;
    // Start and end are equal, so the hop is the only movement; the tween must not be skipped for
    // having no distance to cover. The peak is sampled once a step and can fall between two steps,
    // hence the wider tolerance.
    Tween::Jump(t, t.Position(), 1.0f, 1, 0.35f).OnUpdate([&] { highest = std::max(highest, t.Position().y); });
    Frames(21);
    EXPECT_NEAR(highest, 1.0f, 0.01f);
    EXPECT_EQ(t.Position(), glm::vec3(1, 0, 1));
}

TEST_F(TweenTargets, ScaleToVectorOrUniformValue)
{
    Transform& uniform = MakeObject("uniform");
    Transform& vector = MakeObject("vector");
    Tween::Scale(uniform, 0.0f, 0.25f);
    // OutBack overshoots its end before settling, so this also checks that the overshoot is gone
    // after the last step.
    Tween::Scale(vector, glm::vec3(1, 2, 3), 0.25f).SetEase(Ease::OutBack);
    Frames(15);
    EXPECT_EQ(uniform.LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(vector.LocalScale(), glm::vec3(1, 2, 3));
}

TEST_F(TweenTargets, PunchScaleSwingsAroundTheStartAndEndsExactlyOnIt)
{
    struct Case {
        float Elasticity;
        bool GoesBelowStart;
    };
    const Case cases[] = {{1.0f, true}, {0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "elasticity " << c.Elasticity);
        Transform& t = MakeObject();
        t.SetLocalScale(glm::vec3(1.5f));
        float highest = 1.5f, lowest = 1.5f, lastQuarterSwing = 0.0f;
        int completed = 0, updates = 0;
        Tween::PunchScale(t, glm::vec3(0.5f), 0.5f, 4, c.Elasticity)
            .SetEase(Ease::Linear)
            .OnUpdate([&] {
                const float x = t.LocalScale().x;
                highest = std::max(highest, x);
                lowest = std::min(lowest, x);
                // Of 30 steps, those after the 22nd make up the last quarter. By then the swing
                // must be down to a quarter of the punch, 0.125.
                if (++updates > 22) lastQuarterSwing = std::max(lastQuarterSwing, std::abs(x - 1.5f));
            })
            .OnComplete([&] { ++completed; });
        Frames(30);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(t.LocalScale(), glm::vec3(1.5f));
        EXPECT_GT(highest, 1.85f);
        // The punch of 0.5 on a start of 1.5 is an upper bound, since the swings fade from the
        // beginning.
        EXPECT_LE(highest, 2.0f);
        EXPECT_LE(lastQuarterSwing, 0.5f * 0.25f); // the swings die away
        if (c.GoesBelowStart) {
            EXPECT_LT(lowest, 1.3f);
        } else {
            // Without elasticity the scale swings to the side of the punch and never passes back
            // through the start.
            EXPECT_GE(lowest, 1.5f);
        }
    }
}

TEST_F(TweenTargets, FillAndAlphaDriveAnyComponentWithThoseInterfaces)
{
    auto& image = m_Scene.CreateObject("image").AddComponent<FakeImage>();
    Tween::Fill(image, 0.0f, 2.0f).SetEase(Ease::Linear);
    Tween::Fade(image, 0.2f, 1.0f).SetEase(Ease::Linear);
    Frames(60);
    // The fill goes from 1 to 0 in 2 s and is half way after 60 steps, when the fade of 1 s has
    // just ended.
    EXPECT_NEAR(image.FillAmount(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(image.Alpha(), 0.2f);
    // Still true with the fade over, because the fill runs on with the same target.
    EXPECT_TRUE(Tweens().IsTweening(image));
    Frames(60);
    EXPECT_EQ(image.FillAmount(), 0.0f);
    EXPECT_FALSE(Tweens().IsTweening(image));
}

TEST_F(TweenTargets, ValueTweensDriveFloatsVectorsAndColours)
{
    float number = 2.0f;
    glm::vec2 size(10, 10);
    glm::vec3 offset(0.0f);
    glm::vec4 colour(1, 1, 1, 1);
    Tween::To<float>(m_Scene, [&] { return number; }, [&](const float& i_V) { number = i_V; }, 4.0f, 1.0f)
        .SetEase(Ease::Linear);
    Tween::To<glm::vec2>(m_Scene, [&] { return size; }, [&](const glm::vec2& i_V) { size = i_V; }, glm::vec2(30, 20), 1.0f)
        .SetEase(Ease::Linear);
    // The offset starts at zero, so the relative end equals the absolute one: z is 1.5 at half
    // time and 3 at the end.
    Tween::To(m_Scene, [&] { return offset; }, [&](const glm::vec3& i_V) { offset = i_V; }, glm::vec3(1, 2, 3), 1.0f)
        .SetEase(Ease::Linear)
        .SetRelative();
    Tween::To(m_Scene, [&] { return colour; }, [&](const glm::vec4& i_V) { colour = i_V; }, glm::vec4(1, 0, 0, 0.5f), 1.0f)
        .SetEase(Ease::Linear);
    Frames(30);
    // Half way from 2 to 4. The components of the vectors below move independently in the same
    // way, alpha for instance from 1 to 0.5 through 0.75.
    EXPECT_NEAR(number, 3.0f, 1e-4f);
    EXPECT_NEAR(size.x, 20.0f, 1e-3f);
    EXPECT_NEAR(size.y, 15.0f, 1e-3f);
    EXPECT_NEAR(offset.z, 1.5f, 1e-4f);
    EXPECT_NEAR(colour.g, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.a, 0.75f, 1e-4f);
    Frames(30);
    EXPECT_EQ(number, 4.0f);
    EXPECT_EQ(size, glm::vec2(30, 20));
    EXPECT_EQ(offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(colour, glm::vec4(1, 0, 0, 0.5f));
}

TEST_F(TweenTargets, RelativeEndIsAnOffsetFromTheValueAtTheStart)
{
    Transform& t = MakeObject();
    t.SetPosition(glm::vec3(2, 0, 0));
    Tween::Move(t, glm::vec3(1, 1, 0), 0.5f).SetRelative().SetDelay(0.5f);
    Frames(15);
    // Step 15 is still within the delay of 30 steps. The start value is taken when the delay is
    // over, so the end is (5, 0, 0) + (1, 1, 0), not an offset from the (2, 0, 0) at creation.
    t.SetPosition(glm::vec3(5, 0, 0));
    Frames(45);
    EXPECT_EQ(t.Position(), glm::vec3(6, 1, 0));
}

TEST_F(TweenTargets, ValueTweenWithoutGetterOrSetterIsRefusedWithALogLine)
{
    // The getter is missing here. The refusal shows as an empty handle, and no tween is left in
    // the system.
    TweenHandle h = Tween::To<float>(m_Scene, nullptr, [](const float&) {}, 1.0f, 1.0f);
    EXPECT_FALSE(h.IsActive());
    h.SetEase(Ease::Linear).OnComplete([] {}); // setters on an empty handle do nothing
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}
