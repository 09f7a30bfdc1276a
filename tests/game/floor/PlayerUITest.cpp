// The "+N$" label: the running amount, the push animation and its reset, the placement.
#include "PlayerFloorScene.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/WorldLabel.h"

#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <initializer_list>

namespace PlayerFloor {
namespace {

class PlayerUITest : public PlayerFloorTest {
  protected:
    void SetUp() override
    {
        PlayerFloorTest::SetUp();
        m_UI = AddPlayer().playerUI;
        Step();
    }
    // A change made after two still frames, in which the label's pose work is skipped.
    struct Change {
        const char* Name;
        std::function<void()> Make;
    };
    // Makes each change after still frames, steps once and checks the label.
    void AfterStillFrames(std::initializer_list<Change> i_Changes, const std::function<void()>& i_Check)
    {
        for (const Change& c : i_Changes) {
            SCOPED_TRACE(c.Name);
            Step();
            Step();
            c.Make();
            Step();
            i_Check();
        }
    }
    PlayerUI* m_UI = nullptr;
};

TEST_F(PlayerUITest, TwoPickupsOfTenShowTwentyWithNoSpaces)
{
    m_UI->ShowCash(10);
    m_UI->ShowCash(10);
    EXPECT_EQ(m_UI->text->Text(), "+20$");
    EXPECT_EQ(m_UI->collectedAmount, 20);
}

TEST_F(PlayerUITest, PushesOnceAndStartsCountingAgainWhenThePushEnds)
{
    m_UI->ShowCash(4);
    // Setting the trigger does not start the push yet; the next step lets the animator use it up
    // and enter the state.
    EXPECT_TRUE(m_UI->anim->GetBool(PlayerUI::PushTrigger));
    Step();
    EXPECT_TRUE(m_UI->anim->IsInState(PlayerUI::PushState));
    EXPECT_TRUE(m_UI->text->Visible());
    // During a push the amount still grows, 4 + 4 = 8, but the trigger must stay clear, or the
    // animation would play a second time.
    m_UI->ShowCash(4);
    EXPECT_FALSE(m_UI->anim->GetBool(PlayerUI::PushTrigger)) << "no second push while pushing";
    EXPECT_EQ(m_UI->text->Text(), "+8$");
    Advance(0.7f);
    EXPECT_FALSE(m_UI->anim->IsInState(PlayerUI::PushState));
    EXPECT_EQ(m_UI->collectedAmount, 0) << "the push's end event reset it";
    EXPECT_FALSE(m_UI->text->Visible());
    // Shows +5$ and not +13$, because the reset at the end of the push dropped the earlier 8.
    m_UI->ShowCash(5);
    EXPECT_EQ(m_UI->text->Text(), "+5$");
}

TEST_F(PlayerUITest, FloatsAboveThePlayerFacingTheCameraWhateverThePlayerDoes)
{
    Engine::Transform& player = m_Player->GetTransform();
    player.SetPosition({4.0f, 0.0f, -2.0f});
    player.SetEulerAngles({0.0f, 130.0f, 0.0f});
    Step();
    const Engine::Transform& label = m_UI->GetTransform();
    const glm::vec3 at = label.Position();
    EXPECT_NEAR(at.x, 4.0f, 1e-5f);
    EXPECT_NEAR(at.y, 3.0f, 1e-5f);
    // From the player at (4, 0, -2) the offset is (0, 3, -0.1) along the world axes. Had it turned
    // with the player's 130 degrees, x would differ from 4.
    EXPECT_NEAR(at.z, -2.1f, 1e-5f);
    const glm::quat expected = glm::quat(glm::radians(glm::vec3(45.0f, 0.0f, 0.0f)));
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1;
    // the absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(label.Rotation(), expected)), 1.0f, 1e-5f);
}

// The rotation is worked out again only when something it depends on changed: after still
// frames, each kind of change still turns the label back to its angles.
TEST_F(PlayerUITest, FacesItsAnglesAgainAfterEachKindOfChange)
{
    Engine::Transform& player = m_Player->GetTransform();
    Engine::Transform& label = m_UI->GetTransform();
    AfterStillFrames(
        {
            {"the player turns", [&] { player.SetEulerAngles({0.0f, 75.0f, 0.0f}); }},
            {"the angles are set anew", [&] { m_UI->rot = glm::vec3(30.0f, 10.0f, 0.0f); }},
            {"something else turns the label", [&] { label.SetLocalEulerAngles({0.0f, 0.0f, 90.0f}); }},
            {"the player turns back", [&] { player.SetEulerAngles({0.0f, 0.0f, 0.0f}); }},
        },
        [&] {
            const glm::quat expected = glm::quat(glm::radians(m_UI->rot));
            EXPECT_NEAR(std::abs(glm::dot(label.Rotation(), expected)), 1.0f, 1e-5f);
        });
}

// The placement is likewise skipped while nothing moved: after still frames, each kind of
// change still puts the label back over the player at its offset.
TEST_F(PlayerUITest, FloatsAtItsOffsetAgainAfterEachKindOfChange)
{
    Engine::Transform& player = m_Player->GetTransform();
    Engine::Transform& label = m_UI->GetTransform();
    AfterStillFrames(
        {
            {"the player walks", [&] { player.SetPosition({1.5f, 0.0f, 7.0f}); }},
            {"the offset is set anew", [&] { m_UI->posOffset = glm::vec3(0.5f, 2.0f, 0.0f); }},
            {"something else moves the label", [&] { label.SetLocalPosition({9.0f, 9.0f, 9.0f}); }},
            {"the player turns", [&] { player.SetEulerAngles({0.0f, 90.0f, 0.0f}); }},
            {"the player grows", [&] { player.SetLocalScale({2.0f, 2.0f, 2.0f}); }},
            {"the player walks back", [&] { player.SetPosition({0.0f, 0.0f, 0.0f}); }},
        },
        [&] {
            const glm::vec3 expected = player.Position() + m_UI->posOffset;
            const glm::vec3 at = label.Position();
            EXPECT_NEAR(at.x, expected.x, 1e-4f);
            EXPECT_NEAR(at.y, expected.y, 1e-4f);
            EXPECT_NEAR(at.z, expected.z, 1e-4f);
        });
}

TEST_F(PlayerUITest, HugeAmountsSaturateRatherThanWrap)
{
    m_UI->ShowCash(2147483000);
    // The second amount no longer fits: 647 of it reach the largest int, and the rest is dropped.
    m_UI->ShowCash(2147483000);
    EXPECT_EQ(m_UI->collectedAmount, 2147483647);
}

} // namespace
} // namespace PlayerFloor
