// The VIP's briefcase: its jump off the table, its minute of life and its pick-up zone.
#include "CustomerFloorScene.h"

#include "game/floor/Briefcase.h"

#include "engine/animation/Animator.h"

using namespace FloorTest;

namespace {

// Places one bag at a fixed drop point in the customer floor scene with a player present, then
// moves time or the player and watches the bag. Its jump has to finish before the landing position
// or the pick-up zone can be tested, so those tests first advance just over a second.
class BriefcaseTest : public CustomerFloorTest {
protected:
    void SetUp() override
    {
        CustomerFloorTest::SetUp();
        m_Spawner->proccessingTime = 1.0e6f;
        AddPlayer();
        Step();
        m_Bag = m_Scene.Instantiate(BriefcaseTemplate());
        m_Bag->GetTransform().SetPosition(m_DropPoint);
    }
    const glm::vec3 m_DropPoint{-5.0f, 1.0f, 2.0f};
    Engine::GameObject* m_Bag = nullptr;
};

TEST_F(BriefcaseTest, JumpsThreeUnitsBackAndWakesItsAnimatorOnLanding)
{
    Engine::Animator* anim = m_Bag->GetComponent<Briefcase>()->anim;
    Step();
    EXPECT_FALSE(anim->Enabled());
    Advance(1.0f + 0.05f); // a 1 s jump
    const glm::vec3 landed = m_Bag->GetTransform().Position();
    EXPECT_NEAR(landed.x, m_DropPoint.x, 1e-4f);
    EXPECT_NEAR(landed.y, m_DropPoint.y, 1e-4f);
    // The jump runs along negative z, from 2 to -1, and ends at the starting height.
    EXPECT_NEAR(landed.z, m_DropPoint.z - 3.0f, 1e-4f);
    EXPECT_TRUE(anim->Enabled());
}

TEST_F(BriefcaseTest, LeftAloneItIsDestroyedAfterAMinute)
{
    // A handle can be asked whether the bag still exists; m_Bag would dangle after the
    // destruction. The checks fall at 59.8 s and 60.1 s.
    const Engine::Handle<Engine::GameObject> bag = m_Bag->GetHandle();
    Advance(60.0f - 0.2f);
    EXPECT_TRUE(bag);
    Advance(0.3f);
    EXPECT_FALSE(bag);
}

TEST_F(BriefcaseTest, SteppingOnItOpensTheBagScreenAndSteppingOffClosesIt)
{
    Advance(1.0f + 0.05f); // a 1 s jump
    Engine::GameObject* opened = nullptr;
    int closed = 0;
    Briefcase::OnBagScreenOpen.Subscribe(m_Scene.Life(), [&](Engine::GameObject& i_Bag) { opened = &i_Bag; });
    Briefcase::OnBagScreenClose.Subscribe(m_Scene.Life(), [&] { ++closed; });
    const glm::vec3 at = m_Bag->GetTransform().Position();
    // Only x and z come from the bag, which leaves the player at floor height.
    m_Player->GetTransform().SetPosition(glm::vec3(at.x, 0.0f, at.z));
    Step(3);
    EXPECT_EQ(opened, m_Bag);
    EXPECT_EQ(closed, 0);
    m_Player->GetTransform().SetPosition(PlayerHome);
    Step(3);
    EXPECT_EQ(closed, 1);
}

} // namespace
