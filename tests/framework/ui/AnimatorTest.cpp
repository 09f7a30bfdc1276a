// Element animators on the stepped clock: end values, reset, start time, loops, real time and game resets.
#include "UiShellFixture.h"

#include "framework/core/GameManager.h"
#include "framework/ui/AnchorMover.h"
#include "framework/ui/Mover.h"
#include "framework/ui/Rotator.h"
#include "framework/ui/Scaler.h"
#include "framework/ui/TextBlinker.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

using namespace BrindleKit;

namespace {
// One member of the family: how to put it on an element, and the value it drives.
struct Member {
    // Also used as the element's name and as the label in failure messages.
    std::string Name;
    std::function<AnimatorBase&(Engine::GameObject&)> Add;
    // Scale, position, angle and colour are all packed into a vec4 so that one comparison serves
    // every animator. Components an animator doesn't use are 0 on both sides.
    std::function<glm::vec4(Engine::GameObject&)> Value;
    glm::vec4 Initial;
    glm::vec4 Final;
};

// Builds the table that drives the shared end value test. Final must agree with the target that
// Add sets, and Initial with the element before it is animated. Duration and easing are left
// alone, so the rows also check the defaults. A new animator is covered by adding a row here.
std::vector<Member> Members()
{
    return {
        {"Scaler",
         [](Engine::GameObject& o) -> AnimatorBase& {
             Scaler& a = o.AddComponent<Scaler>();
             a.FinalScale = glm::vec3(2.0f);
             return a;
         },
         [](Engine::GameObject& o) { return glm::vec4(o.GetTransform().LocalScale(), 0.0f); }, glm::vec4(1, 1, 1, 0),
         glm::vec4(2, 2, 2, 0)},
        {"Mover",
         [](Engine::GameObject& o) -> AnimatorBase& {
             Mover& a = o.AddComponent<Mover>();
             a.FinalPosition = glm::vec3(10, 0, 0);
             return a;
         },
         [](Engine::GameObject& o) { return glm::vec4(o.GetTransform().LocalPosition(), 0.0f); }, glm::vec4(0),
         glm::vec4(10, 0, 0, 0)},
        {"Rotator",
         [](Engine::GameObject& o) -> AnimatorBase& {
             Rotator& a = o.AddComponent<Rotator>();
             // Only the z angle is read back, so this row covers a turn about one axis.
             a.FinalLocalRotation = glm::vec3(0, 0, 90);
             return a;
         },
         [](Engine::GameObject& o) { return glm::vec4(0, 0, o.GetTransform().LocalEulerAngles().z, 0); }, glm::vec4(0),
         glm::vec4(0, 0, 90, 0)},
        {"AnchorMover",
         [](Engine::GameObject& o) -> AnimatorBase& {
             AnchorMover& a = o.AddComponent<AnchorMover>();
             a.FinalPosition = glm::vec3(0, 300, 0);
             return a;
         },
         [](Engine::GameObject& o) {
             // This animator is measured by its anchored position, whereas the Mover row reads the
             // local position.
             return glm::vec4(o.GetComponent<Engine::RectTransform>()->AnchoredPosition3D(), 0);
         },
         glm::vec4(0), glm::vec4(0, 300, 0, 0)},
        {"TextBlinker",
         [](Engine::GameObject& o) -> AnimatorBase& {
             TextBlinker& a = o.AddComponent<TextBlinker>();
             // Element() adds the Text before Add is called, so the lookup finds it.
             a.Text = o.GetComponent<Engine::Text>();
             a.Initial = Engine::UiColor(1, 1, 1, 1);
             a.Final = Engine::UiColor(1, 0, 0, 0);
             return a;
         },
         [](Engine::GameObject& o) { return o.GetComponent<Engine::Text>()->Color(); }, glm::vec4(1, 1, 1, 1),
         glm::vec4(1, 0, 0, 0)},
    };
}

// Compares by the length of the difference over all four components, so small errors in several of
// them add up towards the 0.001 limit.
bool Near(const glm::vec4& i_A, const glm::vec4& i_B)
{
    return glm::length(i_A - i_B) < 1e-3f;
}

class AnimatorTest : public UiShellTest {
protected:
    // A UI element (rectangle and text) on a canvas, with the member added.
    Engine::GameObject& Element(const char* i_Name = "Element")
    {
        // The canvas is made on first use and shared by later elements of the same test.
        if (!m_Canvas) m_Canvas = &MakeCanvas();
        Engine::RectTransform& rect = Engine::RectTransform::Create(*m_Canvas->GetRectTransform(), i_Name);
        rect.GetGameObject().AddComponent<Engine::Text>();
        return rect.GetGameObject();
    }
    // Points into the current scene and doesn't own the canvas. It must go back to null when a
    // test replaces the world.
    Engine::Canvas* m_Canvas = nullptr;
};
} // namespace

TEST_F(AnimatorTest, EveryMemberReachesItsEndStaysThereWhenStoppedAndResetRestoresTheStart)
{
    for (const Member& m : Members()) {
        Engine::GameObject& element = Element(m.Name.c_str());
        AnimatorBase& animator = m.Add(element);
        ASSERT_TRUE(Near(m.Value(element), m.Initial)) << m.Name;
        animator.StartAnimation();
        EXPECT_TRUE(animator.IsPlaying());
        Run(0.5);
        // Half a second is half of the default one-second duration. For AnchorMover that means y =
        // 150, and for TextBlinker the colour (1, 0.5, 0.5, 0.5).
        const glm::vec4 half = m.Value(element);
        EXPECT_TRUE(Near(half, (m.Initial + m.Final) * 0.5f)) << m.Name << " is linear by default";
        // Stopping at the halfway point must jump to the end value, not freeze the element where
        // it is.
        animator.StopAnimation();
        EXPECT_FALSE(animator.IsPlaying());
        EXPECT_TRUE(Near(m.Value(element), m.Final)) << m.Name << " stops at the end value";
        Run(0.2);
        EXPECT_TRUE(Near(m.Value(element), m.Final)) << m.Name << " stays until reset";
        animator.ResetValues();
        EXPECT_TRUE(Near(m.Value(element), m.Initial)) << m.Name;
    }
}

TEST_F(AnimatorTest, StartTimeHalfStartsHalfWayThroughTheFirstLoop)
{
    Engine::GameObject& element = Element();
    Scaler& scaler = element.AddComponent<Scaler>();
    scaler.FinalScale = glm::vec3(3.0f);
    scaler.StartTime = 0.5f;
    scaler.LoopCount = 2;
    scaler.StartAnimation();
    // A step of zero seconds applies the start time without advancing the animation: 1 + (3 - 1) *
    // 0.5 = 2.
    m_Scene->Step(0.0f);
    EXPECT_NEAR(element.GetTransform().LocalScale().x, 2.0f, 1e-3f);
    // Progress is now 0.5 + 0.25 = 0.75, which gives 1 + 2 * 0.75 = 2.5.
    Run(0.25);
    EXPECT_NEAR(element.GetTransform().LocalScale().x, 2.5f, 1e-2f);
    // Progress reaches 1.25, so the second loop is a quarter done: 1 + 2 * 0.25 = 1.5.
    Run(0.5);
    EXPECT_NEAR(element.GetTransform().LocalScale().x, 1.5f, 1e-2f) << "the second loop starts from the start again";
}

TEST_F(AnimatorTest, ScalerFromItsInitialScaleToTheFinalPops)
{
    Engine::GameObject& element = Element();
    Scaler& scaler = element.AddComponent<Scaler>();
    scaler.SetInitialScaleStart = true;
    scaler.InitialScale = glm::vec3(1.5f);
    scaler.FinalScale = glm::vec3(1.0f);
    scaler.Duration = 0.2f;
    scaler.StartAnimation();
    // The initial scale has to be in place as soon as StartAnimation returns, before a frame is
    // run.
    EXPECT_EQ(element.GetTransform().LocalScale(), glm::vec3(1.5f));
    // Runs past the 0.2 second duration so the scale lands exactly on its final value, which
    // allows an exact comparison.
    Run(0.3);
    EXPECT_EQ(element.GetTransform().LocalScale(), glm::vec3(1.0f));
    // The creation scale is the element's own scale of 1, not the 1.5 that the animation started
    // from.
    EXPECT_EQ(scaler.CreationScale(), glm::vec3(1.0f));
}

TEST_F(AnimatorTest, OnlyTheScalerRunsOnRealTimeWhenAskedAndTheClockIsStopped)
{
    Engine::GameObject& scaled = Element("Scaled");
    Scaler& scaler = scaled.AddComponent<Scaler>();
    scaler.FinalScale = glm::vec3(2.0f);
    scaler.UpdateFrameIndependant = true;
    Engine::GameObject& moved = Element("Moved");
    Mover& mover = moved.AddComponent<Mover>();
    mover.FinalPosition = glm::vec3(10, 0, 0);
    mover.UpdateFrameIndependant = true;
    // With game time stopped, movement can come only from real time. Both animators ask for it, so
    // the difference below lies in the animator and not in its settings.
    m_Scene->Clock().SetTimeScale(0.0f);
    scaler.StartAnimation();
    mover.StartAnimation();
    Run(0.5);
    EXPECT_NEAR(scaled.GetTransform().LocalScale().x, 1.5f, 1e-2f);
    EXPECT_EQ(moved.GetTransform().LocalPosition(), glm::vec3(0.0f)) << "the mover keeps game time";
}

TEST_F(AnimatorTest, PlayOnEnableRestartsFromTheStartEachActivation)
{
    Engine::GameObject& element = Element();
    Mover& mover = element.AddComponent<Mover>();
    mover.FinalPosition = glm::vec3(0, 8, 0);
    mover.LoopCount = -1;
    mover.LoopType = Engine::LoopType::Yoyo;
    // The flag is set while the element is inactive, so the next activation is the one that starts
    // the mover.
    element.SetActive(false);
    mover.PlayOnEnable = true;
    element.SetActive(true);
    EXPECT_TRUE(mover.IsPlaying());
    // Two one-second loops take y to 8 and back to 0, and a quarter of the third gives 8 * 0.25 =
    // 2.
    Run(2.25);
    EXPECT_NEAR(element.GetTransform().LocalPosition().y, 2.0f, 1e-2f) << "endless yoyo, on its way back";
    element.SetActive(false);
    EXPECT_FALSE(mover.IsPlaying());
    element.SetActive(true);
    // The new activation begins at 0 instead of going on from 2, and half a second later y is 4.
    EXPECT_NEAR(element.GetTransform().LocalPosition().y, 0.0f, 1e-3f);
    Run(0.5);
    EXPECT_NEAR(element.GetTransform().LocalPosition().y, 4.0f, 1e-2f);
}

TEST_F(AnimatorTest, GameResetRestoresEveryAnimatorButThoseWithReservedIdentifiers)
{
    struct Case {
        bool UseNamed;
        int Id;
        bool Restored;
    };
    // A plain Id is restored whether or not it is set. Among the named identifiers, Default is
    // restored while NoKillOnReset and RateUsRays survive the reset.
    const Case cases[] = {{false, AnimatorBase::k_NoId, true},
                          {false, 42, true},
                          {true, TweenIDsBase::Default, true},
                          {true, TweenIDsBase::NoKillOnReset, false},
                          {true, TweenIDsBase::RateUsRays, false}};
    UseConfig();
    m_Scene->CreateObject("StorageManager").AddComponent<StorageManager>();
    GameManager& game = m_Scene->CreateObject("GameManager").AddComponent<GameManager>();
    std::vector<Mover*> movers;
    for (const Case& c : cases) {
        Mover& mover = Element().AddComponent<Mover>();
        mover.FinalPosition = glm::vec3(0, 10, 0);
        // Endless loops keep the movers busy, so one that the reset leaves alone is still moving
        // when it is checked.
        mover.LoopCount = -1;
        // The flag selects which field carries the identifier, and the next line writes the row's
        // value into that same field.
        mover.UseDotweenID = c.UseNamed;
        (c.UseNamed ? mover.DoTweenID : mover.Id) = c.Id;
        mover.StartAnimation();
        movers.push_back(&mover);
    }
    Run(0.5);
    game.ResetGame();
    // Running on after the reset shows that restored movers have stopped as well as gone back to
    // 0. The others reach 0.75 of the way, so y = 7.5.
    Run(0.25);
    for (std::size_t i = 0; i < movers.size(); ++i) {
        const float y = movers[i]->GetTransform().LocalPosition().y;
        if (cases[i].Restored)
            EXPECT_NEAR(y, 0.0f, 1e-3f) << "id " << cases[i].Id;
        else
            EXPECT_NEAR(y, 7.5f, 2e-2f) << "id " << cases[i].Id << " keeps going";
    }
}

TEST_F(AnimatorTest, RandomStartTimeComesFromTheSceneSeed)
{
    float first = -1.0f;
    for (int run = 0; run < 2; ++run) {
        NewWorld();
        // The old canvas belonged to the replaced world. Clearing the pointer makes Element()
        // build one in the new scene.
        m_Canvas = nullptr;
        Engine::GameObject& element = Element();
        element.SetActive(false);
        Scaler& scaler = element.AddComponent<Scaler>();
        scaler.RandomStartTime = true;
        // The component was added and configured while inactive, so RandomStartTime is already set
        // when the element is activated. The start time is drawn by the time this call returns.
        element.SetActive(true);
        EXPECT_GE(scaler.StartTime, 0.0f);
        EXPECT_LT(scaler.StartTime, 1.0f);
        if (run == 0)
            first = scaler.StartTime;
        else
            EXPECT_EQ(scaler.StartTime, first);
    }
}
