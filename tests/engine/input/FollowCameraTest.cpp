// The follow camera rig: placement at the follow offset, looking at the target, damping.
#include "InputTestScene.h"

namespace InputTest {
namespace {

// Checks where the rig puts the camera and which way it aims it. The set-up hangs the rig on the
// shared camera and gives it one target as both follow and look-at point. A test then changes the
// target, the rig or the camera, steps the scene and compares the camera's transform with a pose
// worked out by hand. Unless a test sets a damping, the rig is expected to reach its goal within a
// single step.
class FollowCameraTest : public InputFixture {
  protected:
    void SetUp() override
    {
        // The base set-up creates the camera object, so it has to run before the rig can be added
        // to it.
        InputFixture::SetUp();
        m_Rig = &m_Camera->AddComponent<Engine::FollowCamera>();
        m_Target = &m_Scene.CreateObject("Target");
        m_Target->GetTransform().SetPosition({3.0f, 1.0f, 4.0f});
        m_Rig->SetFollow(&m_Target->GetTransform());
        m_Rig->SetLookAt(&m_Target->GetTransform());
    }

    Engine::FollowCamera* m_Rig = nullptr;
    Engine::GameObject* m_Target = nullptr;
};

TEST_F(FollowCameraTest, SitsAtTheFollowOffsetLookingAtTheTarget)
{
    m_Scene.Step(Frame);
    const Engine::Transform& camera = m_Camera->GetTransform();
    const glm::vec3 at = camera.Position();
    EXPECT_NEAR(at.x, 3.0f, 1e-5f);
    // The rig's offset is left at its default, so these numbers pin it to (0, 10, -10): 1 + 10 =
    // 11 and 4 - 10 = -6.
    EXPECT_NEAR(at.y, 11.0f, 1e-5f);
    EXPECT_NEAR(at.z, -6.0f, 1e-5f);
    const glm::vec3 forward = camera.Forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.y, -std::sqrt(0.5f), 1e-5f) << "45 degrees down";
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-5f);
}

// A mover runs before the camera in the same frame: the camera frames where it ended.
TEST_F(FollowCameraTest, FollowsAMovingTargetWithinTheSameFrame)
{
    m_Character->GetTransform().SetPosition(glm::vec3(0.0f));
    m_Rig->SetFollow(&m_Character->GetTransform());
    m_Rig->SetLookAt(&m_Character->GetTransform());
    Drag(Up(1.0f));
    m_Scene.Step(Frame);
    EXPECT_NEAR(m_Camera->GetTransform().Position().z, Position().z - 10.0f, 1e-5f);
    // The start was set to the origin, so this shows the character really moved; without it the
    // check above would also pass for a character standing still.
    EXPECT_GT(Position().z, 0.0f);
    EXPECT_EQ(m_Rig->ExecutionOrder(), 100);
}

TEST_F(FollowCameraTest, TrackedObjectOffsetShiftsThePointLookedAt)
{
    m_Rig->TrackedObjectOffset = {0.0f, 0.0f, 10.0f};
    m_Scene.Step(Frame);
    const glm::vec3 forward = m_Camera->GetTransform().Forward();
    // The point looked at is (3, 1, 4 + 10). The target is not turned, so the test does not tell
    // an offset in world axes from one in the target's axes.
    const glm::vec3 wanted = glm::normalize(glm::vec3(3.0f, 1.0f, 14.0f) - m_Camera->GetTransform().Position());
    EXPECT_NEAR(glm::dot(forward, wanted), 1.0f, 1e-5f);
    EXPECT_NEAR(m_Camera->GetTransform().Position().z, -6.0f, 1e-5f) << "the position keeps to the follow offset";
}

TEST_F(FollowCameraTest, DampingClosesTheDistanceOverTime)
{
    m_Rig->Damping = 0.2f;
    // Snapping first starts the camera from rest at z = -6, so the move below is the only distance
    // left to close.
    m_Rig->Snap();
    m_Target->GetTransform().SetPosition({3.0f, 1.0f, 14.0f});
    m_Scene.Step(Frame);
    const float first = m_Camera->GetTransform().Position().z;
    EXPECT_GT(first, -6.0f);
    EXPECT_LT(first, 4.0f) << "not there at once";
    Run(2.0f);
    // The goal is 14 - 10 = 4. After about 2 s at damping 0.2 the gap of 10 has shrunk by
    // exp(-10), to roughly 0.0004.
    EXPECT_NEAR(m_Camera->GetTransform().Position().z, 4.0f, 1e-3f);
}

TEST_F(FollowCameraTest, DestroyedTargetLeavesTheCameraWhereItWas)
{
    m_Scene.Step(Frame);
    const glm::vec3 at = m_Camera->GetTransform().Position();
    // m_Target dangles from here on; the rig has to answer null rather than hand out the old
    // transform.
    m_Scene.Destroy(*m_Target);
    Run(0.2f);
    EXPECT_EQ(m_Rig->Follow(), nullptr);
    EXPECT_EQ(m_Camera->GetTransform().Position(), at);
}

// Standing still, the camera is not aimed again; it must still notice being turned or
// moved by someone else, and a change of damping or of frame length.
TEST_F(FollowCameraTest, StillCameraTurnedOrMovedFromOutsideLooksAgainAndDampingFollowsItsInputs)
{
    Engine::Transform& camera = m_Camera->GetTransform();
    auto expectLookingAtTarget = [&](const char* i_When) {
        const glm::vec3 wanted = glm::normalize(glm::vec3(3.0f, 1.0f, 4.0f) - camera.Position());
        EXPECT_NEAR(glm::dot(camera.Forward(), wanted), 1.0f, 1e-5f) << i_When;
    };
    Run(0.5f);
    expectLookingAtTarget("settled");
    camera.SetRotation(glm::angleAxis(1.0f, glm::vec3(0.0f, 1.0f, 0.0f)));
    m_Scene.Step(Frame);
    expectLookingAtTarget("after being turned");

    m_Rig->SetFollow(nullptr); // the camera stays where it is put
    camera.SetPosition({-4.0f, 6.0f, 0.0f});
    m_Scene.Step(Frame);
    expectLookingAtTarget("after being moved");

    m_Rig->SetFollow(&m_Target->GetTransform());
    struct Case {
        float Damping;
        float Delta;
    };
    // Neighbouring cases differ in at most one input, so a blend factor wrongly kept from the step
    // before shows up in the position.
    const Case cases[] = {{0.2f, Frame}, {0.2f, Frame}, {0.5f, Frame}, {0.5f, 0.1f}, {0.2f, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "damping " << c.Damping << " delta " << c.Delta);
        m_Rig->Damping = c.Damping;
        const glm::vec3 before = camera.Position();
        const glm::vec3 wanted = glm::vec3(3.0f, 1.0f, 4.0f) + m_Rig->FollowOffset;
        m_Scene.Step(c.Delta);
        // For damping 0.5 and delta 0.1 the share closed is 1 - exp(-0.2), about 0.18 of the
        // remaining way. The comparison below is exact, so rearranging this expression can fail it
        // by a last bit.
        const glm::vec3 expected = before + (wanted - before) * (1.0f - std::exp(-c.Delta / c.Damping));
        EXPECT_EQ(camera.Position(), expected);
        expectLookingAtTarget("damped");
    }
}

// At rest the aim depends on the camera's parent too: turning the parent, or taking the
// camera out from under it, must aim the camera again.
TEST_F(FollowCameraTest, StillCameraUnderATurnedParentOrUnparentedLooksAgain)
{
    Engine::Transform& camera = m_Camera->GetTransform();
    Engine::GameObject& holder = m_Scene.CreateObject("Holder");
    holder.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    camera.SetParent(&holder.GetTransform());
    auto expectLookingAtTarget = [&](const char* i_When) {
        const glm::vec3 wanted = glm::normalize(glm::vec3(3.0f, 1.0f, 4.0f) - camera.Position());
        EXPECT_NEAR(glm::dot(camera.Forward(), wanted), 1.0f, 1e-5f) << i_When;
    };
    Run(0.2f);
    expectLookingAtTarget("settled under the holder");
    // Only the holder is touched here, so the camera has to notice a change that was not made on
    // its own transform.
    holder.GetTransform().SetRotation(glm::angleAxis(0.7f, glm::vec3(0.0f, 1.0f, 0.0f)));
    m_Scene.Step(Frame);
    expectLookingAtTarget("after the holder turned");
    camera.SetParent(nullptr);
    m_Scene.Step(Frame);
    expectLookingAtTarget("taken out from under the holder");
    const glm::quat rest = camera.Rotation();
    m_Scene.Step(Frame);
    EXPECT_EQ(camera.Rotation(), rest) << "at rest the aim stays to the bit";
}

} // namespace
} // namespace InputTest
