// The character controller: joystick running relative to the camera's yaw, turning,
// the stop flag, the floor clamp and the animator parameters.
#include "InputTestScene.h"

#include "engine/nav/NavMeshWorld.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace InputTest {
namespace {

// Adds nothing to InputFixture; it gives these tests their own suite name.
class CharacterControllerTest : public InputFixture {};

// One second at full deflection covers 4 units, which is the speed the other distances here build
// on. MoveSpeed is the share of that speed, 1 for a full drag, and not units per second.
TEST_F(CharacterControllerTest, DragUpRunsAlongPlusZAtItsSpeed)
{
    Drag(Up(1.0f));
    Run(1.0f);
    EXPECT_NEAR(Position().z, 4.0f, 1e-3f);
    EXPECT_NEAR(Position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(Position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(m_Controller->Velocity().z, 4.0f, 1e-3f);
    EXPECT_FLOAT_EQ(m_Animator->GetFloat("MoveSpeed"), 1.0f);
    EXPECT_TRUE(m_Animator->IsInState("Run"));
}

// Joystick directions follow the camera's yaw: screen-up is the camera's forward on the floor.
TEST_F(CharacterControllerTest, DirectionsTurnWithTheCameraYaw)
{
    // Drag is in screen pixels with y growing downwards, so a negative y means up.
    struct Case {
        float CameraYaw;
        glm::vec2 Drag;
        glm::vec3 Direction;
    };
    // A drag of this length is a full deflection; the radius has to be multiplied by Scale to get
    // pixels.
    const float r = Engine::Joystick::DefaultRadius * Scale;
    const Case cases[] = {
        {0.0f, {r, 0.0f}, {1, 0, 0}},    // right is +X
        {0.0f, {0.0f, r}, {0, 0, -1}},   // down is -Z
        {90.0f, {0.0f, -r}, {1, 0, 0}},  // camera turned right: up is +X
        {180.0f, {r, 0.0f}, {-1, 0, 0}}, // camera turned round: right is -X
    };
    for (const Case& c : cases) {
        // Starting every case at the origin lets the final position be read as the distance moved.
        m_Character->GetTransform().SetPosition(glm::vec3(0.0f));
        // Pitched down 45 degrees as the game's camera is; the pitch must not matter.
        m_Camera->GetTransform().SetEulerAngles({45.0f, c.CameraYaw, 0.0f});
        Drag(c.Drag);
        Run(0.5f);
        const glm::vec3 moved = Position();
        // 4 units per second for 0.5 seconds make 2. The facing is carried over from the case
        // before, so the full distance also shows that running does not wait for the turn.
        EXPECT_NEAR(moved.x, c.Direction.x * 2.0f, 1e-3f) << "yaw " << c.CameraYaw;
        EXPECT_NEAR(moved.z, c.Direction.z * 2.0f, 1e-3f) << "yaw " << c.CameraYaw;
        // Releases the stick so that the next case starts with a fresh press.
        m_Joystick->PointerUp();
    }
}

TEST_F(CharacterControllerTest, PartialDeflectionRunsSlower)
{
    Drag(Up(0.5f));
    Run(1.0f);
    // Half deflection halves both the distance, 0.5 x 4 x 1 = 2, and the animator's value.
    EXPECT_NEAR(Position().z, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(m_Animator->GetFloat("MoveSpeed"), 0.5f);
}

TEST_F(CharacterControllerTest, StopFlagFreezesItUntilCleared)
{
    Drag(Up(1.0f));
    Run(0.5f);
    const glm::vec3 at = Position();
    const glm::quat facing = m_Character->GetTransform().Rotation();
    m_Controller->SetStopMovement(true);
    // The stick is moved to the right while the flag is set, so input is present and only the flag
    // holds the character. Position and rotation are compared exactly because neither may be
    // touched.
    Drag({Engine::Joystick::DefaultRadius * Scale, 0.0f});
    Run(1.0f);
    EXPECT_EQ(Position(), at);
    EXPECT_EQ(m_Character->GetTransform().Rotation(), facing);
    EXPECT_EQ(m_Animator->GetFloat("MoveSpeed"), 0.0f);
    EXPECT_TRUE(m_Animator->IsInState("Idle"));
    m_Controller->SetStopMovement(false);
    Run(0.5f);
    // The drag made during the stop is still held, so clearing the flag is enough to start running
    // right: 4 x 0.5 = 2 units.
    EXPECT_NEAR(Position().x - at.x, 2.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, TurnsSmoothlyToFaceWhereItRuns)
{
    Drag({0.0f, Engine::Joystick::DefaultRadius * Scale}); // down: -Z, a half turn from facing +Z
    m_Scene.Step(Frame);
    // The angle of the whole rotation away from the unturned pose, which faces +Z. After one frame
    // it must lie strictly between no turn and the half turn asked for.
    const float afterOne = glm::degrees(glm::angle(m_Character->GetTransform().Rotation()));
    EXPECT_GT(afterOne, 1.0f);
    EXPECT_LT(afterOne, 179.0f) << "no snap";
    Run(0.5f);
    const glm::vec3 forward = m_Character->GetTransform().Forward();
    EXPECT_NEAR(forward.z, -1.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, FloorClampCallbackDecidesWhereItMayStand)
{
    // The callback receives the old and the wanted position and returns the one to use. Here it
    // caps z at 1.5, where two free seconds would have reached 8.
    m_Controller->SetFloorClamp(
        [](const glm::vec3&, const glm::vec3& i_To) { return glm::vec3(i_To.x, i_To.y, std::min(i_To.z, 1.5f)); });
    Drag(Up(1.0f));
    Run(2.0f);
    EXPECT_FLOAT_EQ(Position().z, 1.5f);
    // The velocity reports the movement that took place, not the one the stick asks for, so it
    // drops to zero at the limit.
    EXPECT_NEAR(m_Controller->Velocity().z, 0.0f, 1e-6f) << "blocked, it has no speed";
}

TEST_F(CharacterControllerTest, NavMeshKeepsItOnTheWalkableFloor)
{
    Engine::NavMeshWorld& nav = m_Scene.System<Engine::NavMeshWorld>();
    // Opposite corners in x and z, then the floor height: a square 6 units wide around the origin.
    nav.AddFloorArea(Engine::NavFloorArea{{-3.0f, -3.0f}, {3.0f, 3.0f}, 0.0f});
    m_Controller->SetNavMesh(&nav);
    const float r = Engine::Joystick::DefaultRadius * Scale;
    // Three seconds at full speed would cover 12 units, twice the width of the floor, so each drag
    // pushes the character against an edge. The second one goes diagonally into a corner.
    for (glm::vec2 drag : {glm::vec2(0.0f, -r), glm::vec2(r, -r), glm::vec2(-r, 0.0f), glm::vec2(0.0f, r)}) {
        Drag(drag);
        Run(3.0f);
        const glm::vec3 at = Position();
        EXPECT_TRUE(nav.IsWalkable(at)) << at.x << "," << at.z;
        EXPECT_LE(std::abs(at.x), 3.0f);
        EXPECT_LE(std::abs(at.z), 3.0f);
        m_Joystick->PointerUp();
    }
    // Something else put it elsewhere on the floor (a warp): it carries on from there.
    m_Character->GetTransform().SetPosition({1.0f, 0.0f, 1.0f});
    Drag(Up(0.25f));
    Run(0.5f);
    EXPECT_NEAR(Position().x, 1.0f, 1e-2f);
    // From z = 1 at a quarter of the speed: 0.25 x 4 x 0.5 = 0.5 further. Had the controller kept
    // its own idea of the position, it would have pulled the character back to the edge.
    EXPECT_NEAR(Position().z, 1.5f, 1e-2f);
}

TEST_F(CharacterControllerTest, CarryingFlagIsKeptAcrossAnimatorRebinds)
{
    m_Controller->SetWithOrder(true);
    EXPECT_TRUE(m_Animator->GetBool("WithOrder"));
    Engine::GameObject& other = m_Scene.CreateObject("Other Model", &m_Character->GetTransform());
    Engine::Animator& next = other.AddComponent<Engine::Animator>(RunController());
    // The flag is not set again, so the controller has to remember it and hand it to the newly
    // bound animator.
    m_Controller->BindAnimator(&next);
    EXPECT_TRUE(next.GetBool("WithOrder"));
    EXPECT_EQ(m_Controller->GetAnimator(), &next);
    m_Scene.Destroy(other);
    // Stepping once lets the removal take effect before the controller is asked to run without an
    // animator.
    m_Scene.Step(Frame);
    Drag(Up(1.0f));
    m_Scene.Step(Frame);
    EXPECT_EQ(m_Controller->GetAnimator(), nullptr) << "a destroyed animator reads as none";
    EXPECT_GT(Position().z, 0.0f) << "and the character still runs";
}

TEST_F(CharacterControllerTest, FindsTheScenesJoystickWhenNoneWasGiven)
{
    Engine::GameObject* character = nullptr;
    {
        // The scope closes before the first step, so the new character is complete when it starts
        // to run. It is given no joystick and has to find the scene's own.
        Engine::Scene::BuildScope scope(m_Scene);
        character = &m_Scene.CreateObject("Second");
        character->AddComponent<Engine::CharacterController>().SetSpeed(1.0f);
    }
    Drag(Up(1.0f));
    Run(1.0f);
    // Speed 1 for one second, which sets it apart from the fixture's character running at 4 on the
    // same stick.
    EXPECT_NEAR(character->GetTransform().Position().z, 1.0f, 1e-3f);
}

} // namespace
} // namespace InputTest
