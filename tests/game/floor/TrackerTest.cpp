// The camera's follow point: following the model, camera tours and the frozen player.
#include "PlayerFloorScene.h"

#include "game/floor/PlayerManager.h"
#include "game/floor/Tracker.h"

#include "engine/core/GameObject.h"
#include "engine/input/CharacterController.h"
#include "engine/input/FollowCamera.h"
#include "engine/input/Joystick.h"

#include <glm/geometric.hpp>

namespace PlayerFloor {
namespace {

// Builds a player, joystick, tracker and camera rig with the player at (2, 0, 3). The minimum tour
// distance is set to 3 so that tests can choose targets on either side of it, and one frame lets
// the tracker reach the player first.
class TrackerTest : public PlayerFloorTest {
  protected:
    void SetUp() override
    {
        PlayerFloorTest::SetUp();
        m_Rig = BuildPlayerRig(m_Scene, {2.0f, 0.0f, 3.0f});
        m_Rig.tracker->minDistance = 3.0f;
        Step();
    }
    glm::vec3 TrackerAt() const { return m_Rig.tracker->GetTransform().Position(); }
    bool Frozen() const { return m_Rig.player->input->StopMovement(); }
    // Drags the stick 200 units towards the top of the screen, where y is smaller, and does not
    // let go. The player walks along +z for as long as it is not frozen.
    void PushUp()
    {
        m_Rig.joystick->PointerDown({270.0f, 700.0f});
        m_Rig.joystick->PointerDrag({270.0f, 500.0f});
    }

    PlayerRig m_Rig;
};

TEST_F(TrackerTest, FollowsTheModelAtItsOwnHeight)
{
    m_Rig.player->GetTransform().SetPosition({-5.0f, 0.3f, 7.0f});
    Step();
    // The tracker takes x and z from the model but keeps its own height of 1, ignoring the model's
    // 0.3.
    EXPECT_EQ(TrackerAt(), glm::vec3(-5.0f, 1.0f, 7.0f));
}

TEST_F(TrackerTest, TourShowsTheSpotAndReturnsWhileThePlayerStands)
{
    const glm::vec3 spot{12.0f, 1.0f, 20.0f};
    // The stick is held before the tour begins, so a player that stands still proves the freeze
    // and not a lack of input.
    PushUp();
    m_Rig.tracker->MoveTracker(spot);
    EXPECT_TRUE(Frozen());
    EXPECT_FALSE(m_Rig.tracker->canFollowPlayer);
    const glm::vec3 start = m_Rig.player->GetTransform().Position();
    Advance(2.0f);
    EXPECT_LT(glm::distance(TrackerAt(), spot), 0.05f);
    // The checks at 2.9 s and 3.1 s bracket the end of the tour: the player is still frozen at the
    // first and free at the second.
    Advance(0.9f);
    EXPECT_TRUE(Frozen());
    EXPECT_EQ(m_Rig.player->GetTransform().Position(), start) << "the joystick did not move it";
    Advance(0.2f);
    EXPECT_FALSE(Frozen());
    EXPECT_TRUE(m_Rig.tracker->canFollowPlayer);
    const glm::vec3 now = m_Rig.player->GetTransform().Position();
    // It follows on physics steps, which some 60 Hz frames lack: up to two frames behind.
    EXPECT_LT(glm::distance(TrackerAt(), glm::vec3(now.x, 1.0f, now.z)), 2.5f * PlayerSpeed * Frame)
        << "following again";
    Advance(0.5f);
    EXPECT_GT(m_Rig.player->GetTransform().Position().z, start.z + 1.0f) << "free again";
}

TEST_F(TrackerTest, TourNearerThanMinDistanceDoesNotFreezeThePlayer)
{
    // 2.9 is just under the minimum distance of 3, so the request is dropped: no tour starts and
    // the tracker keeps following.
    m_Rig.tracker->MoveTracker(TrackerAt() + glm::vec3(2.9f, 0.0f, 0.0f));
    EXPECT_FALSE(Frozen());
    EXPECT_TRUE(m_Rig.tracker->canFollowPlayer);
    EXPECT_FALSE(m_Rig.tracker->IsTouring());
    PushUp();
    const glm::vec3 start = m_Rig.player->GetTransform().Position();
    Advance(0.5f);
    EXPECT_GT(m_Rig.player->GetTransform().Position().z, start.z + 1.0f);
}

TEST_F(TrackerTest, CameraFramesTheTrackerFromTheFollowOffset)
{
    m_Rig.player->GetTransform().SetPosition({1.0f, 0.0f, 1.0f});
    Step();
    const glm::vec3 camera = m_Rig.camera->GetTransform().Position();
    const glm::vec3 expected = TrackerAt() + glm::vec3(0.0f, 10.0f, -10.0f);
    EXPECT_LT(glm::distance(camera, expected), 1e-4f);
    // Two unit vectors have a dot product of 1 when they point the same way, so this checks that
    // the camera looks straight at the tracker.
    const glm::vec3 look = glm::normalize(TrackerAt() - camera);
    EXPECT_NEAR(glm::dot(m_Rig.camera->GetTransform().Forward(), look), 1.0f, 1e-5f);
}

} // namespace
} // namespace PlayerFloor
