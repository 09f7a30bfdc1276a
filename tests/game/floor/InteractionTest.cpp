// The interaction path: the player's sensor, "Trigger"-tagged volumes and their relays.
#include "PlayerFloorScene.h"

#include "game/floor/Interaction.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace PlayerFloor {
namespace {

// Counts what it is told.
class Recorder : public Engine::Component, public IInteractable {
  public:
    // Counts rather than flags, so a second enter or exit from a single crossing fails the
    // equality checks as well.
    int Enters = 0;
    int Exits = 0;
    void OnEnter() override { ++Enters; }
    void OnExit() override { ++Exits; }
};

class InteractionTest : public PlayerFloorTest {
  protected:
    void SetUp() override
    {
        PlayerFloorTest::SetUp();
        // Parks the player ten units off on x before the first step. The boxes made by Volume()
        // reach at most 1.5 units from the origin on x, so a test begins outside them and its
        // first enter comes from a move it makes itself.
        AddPlayer().GetTransform().SetPosition({-10.0f, 0.0f, 0.0f});
        Step();
    }

    // A 2 x 1 x 2 trigger volume at i_At.
    Engine::GameObject& Volume(const glm::vec3& i_At, const char* i_Tag)
    {
        Engine::GameObject& volume = m_Scene.CreateObject("Volume");
        volume.GetTransform().SetPosition(i_At);
        volume.SetTag(i_Tag);
        volume.AddComponent<Engine::BoxCollider>(glm::vec3(2.0f, 1.0f, 2.0f)).SetIsTrigger(true);
        return volume;
    }
    // The recorder's object has no collider, so whatever it counts has to come through a relay on
    // some other object.
    Recorder& Receiver() { return m_Scene.CreateObject("Receiver").AddComponent<Recorder>(); }

    // The player walks into the volume at the origin and out again.
    void WalkThrough()
    {
        // The position is set directly instead of walking there; the two frames after each move
        // give the physics time to notice the overlap or its end before anything is read.
        m_Player->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
        Step(2);
        m_Player->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        Step(2);
    }
};

TEST_F(InteractionTest, TaggedVolumeRelaysEnterAndExitToItsReceiver)
{
    Recorder& receiver = Receiver();
    Trigger& relay = Volume(glm::vec3(0.0f), "Trigger").AddComponent<Trigger>();
    // Only the receiving object is assigned. The test never sets interactable, so finding the
    // recorder there later shows that the relay looked it up on this object by itself.
    relay.receiver = &receiver.GetGameObject();
    m_Player->GetTransform().SetPosition(glm::vec3(0.0f));
    Step(2);
    EXPECT_EQ(receiver.Enters, 1);
    EXPECT_EQ(receiver.Exits, 0);
    EXPECT_EQ(relay.interactable, &receiver);
    m_Player->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    Step(2);
    // Enters is read again after leaving, so that an exit also reported as a second enter would be
    // caught.
    EXPECT_EQ(receiver.Enters, 1);
    EXPECT_EQ(receiver.Exits, 1);
}

TEST_F(InteractionTest, UntaggedVolumesAndObjectsWithoutAnInteractableAreIgnored)
{
    Recorder& receiver = Receiver();
    // This relay is wired exactly like a working one and differs only in the tag, so a count above
    // zero would mean the tag was not checked.
    Volume(glm::vec3(0.0f), "Untagged").AddComponent<Trigger>().receiver = &receiver.GetGameObject();
    Volume({0.0f, 0.0f, 0.5f}, "Trigger"); // tagged, but nothing to tell
    Trigger& lost = Volume({0.0f, 0.0f, -0.5f}, "Trigger").AddComponent<Trigger>();
    // Two ways to have nobody to tell: this receiver exists but carries no interactable, while the
    // orphan below has no receiver assigned. The half-unit offsets keep all four volumes
    // overlapping at the origin, so one walk crosses them all.
    lost.receiver = &m_Scene.CreateObject("Plain");
    Trigger& orphan = Volume({0.5f, 0.0f, 0.0f}, "Trigger").AddComponent<Trigger>();
    WalkThrough();
    EXPECT_EQ(receiver.Enters, 0);
    EXPECT_EQ(receiver.Exits, 0);
    EXPECT_EQ(lost.interactable, nullptr);
    EXPECT_EQ(orphan.interactable, nullptr);
}

TEST_F(InteractionTest, RelayOnItsOwnReceiverTellsTheOtherInteractableNotItself)
{
    Engine::GameObject& volume = Volume(glm::vec3(0.0f), "Trigger");
    Trigger& relay = volume.AddComponent<Trigger>();
    // Keep this order. With the relay added before the recorder, a lookup that took the first
    // interactable on the object could settle on the relay itself, and the recorder would count
    // nothing.
    Recorder& receiver = volume.AddComponent<Recorder>();
    relay.receiver = &volume;
    WalkThrough();
    EXPECT_EQ(receiver.Enters, 1);
    EXPECT_EQ(receiver.Exits, 1);
}

TEST_F(InteractionTest, HidingAVolumeWithThePlayerInsideTellsItsReceiverTheyLeft)
{
    Recorder& receiver = Receiver();
    Engine::GameObject& volume = Volume(glm::vec3(0.0f), "Trigger");
    volume.AddComponent<Trigger>().receiver = &receiver.GetGameObject();
    m_Player->GetTransform().SetPosition(glm::vec3(0.0f));
    Step(2);
    // The player does not move after this, so the exit has to come from the volume being switched
    // off, not from the overlap ending by distance.
    volume.SetActive(false);
    Step(2);
    EXPECT_EQ(receiver.Exits, 1);
}

// The whole path: the player walks into the counter's volume and food arrives until they leave.
TEST_F(InteractionTest, StandingAtACounterFillsTheStackUntilThePlayerLeaves)
{
    Table& table = AddCounter(ePoolType::Coffee, glm::vec3(0.0f));
    // Only x and z are taken from the trigger point; y stays 0 so that the player stands on the
    // floor whatever the height of the point.
    const glm::vec3 front = table.triggerPoint->GetTransform().Position();
    m_Player->GetTransform().SetPosition({front.x, 0.0f, front.z});
    // No upgrade is bought, so the base pace applies: two items are expected within 2.1 seconds
    // and a third is not. The extra tenth leaves room for the frames spent on entering.
    Advance(2.1f);
    EXPECT_TRUE(table.isEnter);
    EXPECT_EQ(m_Player->orderStack->itemList.size(), 2u);
    m_Player->GetTransform().SetPosition({10.0f, 0.0f, 10.0f});
    Advance(2.0f);
    EXPECT_FALSE(table.isEnter);
    // Another two seconds have passed, long enough for more items at the earlier pace, so an
    // unchanged count shows that the delivery stopped with the exit.
    EXPECT_EQ(m_Player->orderStack->itemList.size(), 2u);
    for (const Item* item : m_Player->orderStack->itemList)
        EXPECT_EQ(item->poolType, ePoolType::Coffee);
}

} // namespace
} // namespace PlayerFloor
