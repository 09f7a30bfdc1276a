// The player manager: the selected character's model, replacing it, the camera reset,
// and the character list read from JSON.
#include "PlayerFloorScene.h"

#include "game/floor/PlayerManager.h"
#include "game/floor/PlayerSelection.h"
#include "game/floor/Tracker.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/CharacterController.h"
#include "engine/input/FollowCamera.h"
#include "engine/input/Joystick.h"

#include "support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace PlayerFloor {
namespace {

// Checks that a stored character number ends up as a model wired into the whole player rig, and
// that character lists survive bad input. The number goes into the preferences first, because the
// manager picks it up when the rig is built or CreatePlayer is called. ExpectBound then compares
// the tracker, animator and renderer references with the manager's current model. The loader tests
// need no scene: they point the global resource root at a temporary folder, write JSON there and
// inspect what Load returns.
void SelectCharacter(int i_Number)
{
    Engine::Prefs::SetInt(BrindleKit::StorageKeys::SelectedPlayer, i_Number);
}

class PlayerManagerTest : public PlayerFloorTest {
  protected:
    PlayerManager& Build()
    {
        // Each call overwrites m_Rig, so references taken from an earlier rig must not be used as
        // if they belonged to the new one.
        m_Rig = BuildPlayerRig(m_Scene, glm::vec3(0.0f));
        return *m_Rig.manager;
    }
    // The model is bound everywhere the game reads it.
    void ExpectBound(const PlayerManager& i_Manager)
    {
        Engine::GameObject* model = i_Manager.playerModel;
        // A failed ASSERT leaves only this helper, not the test that called it, so the calling
        // test carries on with its next statement.
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetTransform().Parent(), &m_Rig.player->GetTransform());
        // The tracker follows the model and not the player root, so a replaced model has to be
        // handed to it again.
        EXPECT_EQ(m_Rig.tracker->player, &model->GetTransform());
        EXPECT_EQ(m_Rig.player->input->CharacterAnimator(), model->GetComponent<Engine::Animator>());
        ASSERT_NE(m_Rig.player->meshRenderer, nullptr);
        EXPECT_EQ(m_Rig.player->meshRenderer->GetGameObject().Name(), "Body");
        // The name alone would also match a renderer left over from the previous model; being
        // under the current model rules that out.
        EXPECT_TRUE(m_Rig.player->meshRenderer->GetTransform().IsChildOf(model->GetTransform()));
    }

    PlayerRig m_Rig;
};

TEST_F(PlayerManagerTest, BuildsTheStoredSelectedCharacter)
{
    // The number must be stored before Build, which creates the first model.
    SelectCharacter(2);
    PlayerManager& manager = Build();
    EXPECT_EQ(manager.playerSelectionData.playerSelection.details.size(), 4u) << "the shipped list";
    // Numbers count from zero: in the shipped list of four, 0 is Chef, 2 is Gardener and 3 is
    // Royal.
    EXPECT_EQ(manager.currPlayerIndex, 2);
    EXPECT_EQ(manager.playerModel->Name(), "Gardener");
    ExpectBound(manager);
}

TEST_F(PlayerManagerTest, NewCharacterReplacesTheModelAndEmptiesTheStack)
{
    PlayerManager& manager = Build();
    Step();
    Engine::GameObject* old = manager.playerModel;
    // The raw pointer is only compared with the new model. Whether the old one still exists is
    // asked of the handle, which turns false once its object is gone.
    const Engine::Handle<Engine::GameObject> oldHandle = old->GetHandle();
    // Two carried items give the replacement a stack to empty and a WithOrder flag to carry over
    // to the new animator.
    m_Rig.player->orderStack->AddItem(Take(ePoolType::Burger), nullptr);
    m_Rig.player->orderStack->AddItem(Take(ePoolType::Cake), nullptr);

    SelectCharacter(3);
    manager.CreatePlayer();
    EXPECT_EQ(manager.currPlayerIndex, 3);
    EXPECT_NE(manager.playerModel, old);
    EXPECT_EQ(manager.playerModel->Name(), "Royal");
    EXPECT_TRUE(m_Rig.player->orderStack->itemList.empty());
    ExpectBound(manager);
    EXPECT_TRUE(manager.playerModel->GetComponent<Engine::Animator>()->GetBool("WithOrder"))
        << "the carrying flag is kept for the new model; emptying does not touch it";
    const Engine::Transform& t = manager.playerModel->GetTransform();
    EXPECT_EQ(t.LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));
    // The old model's release is checked only after a frame has run.
    Step();
    EXPECT_FALSE(oldHandle) << "the old model is released";
}

TEST_F(PlayerManagerTest, UnknownStoredNumberBuildsTheFirstCharacter)
{
    // With four shipped characters the valid numbers are 0 to 3, so 7 lies past the end and -1
    // before the start; both fall back to index 0.
    for (int stored : {7, -1}) {
        SelectCharacter(stored);
        PlayerManager& manager = Build();
        EXPECT_EQ(manager.currPlayerIndex, 0) << stored;
        EXPECT_EQ(manager.playerModel->Name(), "Chef") << stored;
        // The scene is cleared between passes so that the second Build does not add a rig beside
        // the first.
        m_Scene.ClearNonPersistent();
        Step();
    }
}

TEST_F(PlayerManagerTest, ResetPlayerCameraShowsWhatTheShopHidAndFramesTheTracker)
{
    PlayerManager& manager = Build();
    Step();
    // Everything the reset should restore is first put in a wrong state; otherwise the checks
    // below could pass without the reset doing anything.
    m_Rig.joystick->GetGameObject().SetActive(false);
    m_Rig.player->orderStack->stackHolder->GetGameObject().SetActive(false);
    m_Rig.player->meshRenderer->GetGameObject().SetActive(false);
    m_Rig.camera->SetFollow(nullptr);
    m_Rig.camera->FollowOffset = {0.0f, 2.0f, 5.0f};
    // CameraComposer sets the aim offset, checked here on its own so that the zero after the reset
    // is known to be a change.
    manager.CameraComposer({0.0f, 1.5f, 0.0f});
    EXPECT_EQ(m_Rig.camera->TrackedObjectOffset, glm::vec3(0.0f, 1.5f, 0.0f));

    manager.ResetPlayerCamera();
    EXPECT_TRUE(m_Rig.joystick->GetGameObject().ActiveSelf());
    EXPECT_TRUE(m_Rig.player->orderStack->stackHolder->GetGameObject().ActiveSelf());
    EXPECT_TRUE(m_Rig.player->meshRenderer->GetGameObject().ActiveSelf());
    EXPECT_EQ(m_Rig.camera->Follow(), &m_Rig.tracker->GetTransform());
    EXPECT_EQ(m_Rig.camera->LookAt(), &m_Rig.tracker->GetTransform());
    EXPECT_EQ(m_Rig.camera->FollowOffset, glm::vec3(0.0f, 10.0f, -10.0f));
    EXPECT_EQ(m_Rig.camera->TrackedObjectOffset, glm::vec3(0.0f));
}

TEST_F(PlayerManagerTest, CameraManagerUnfollowClearsItsCameras)
{
    Build();
    CameraManager* cameras = m_Scene.FindObjectOfType<CameraManager>();
    ASSERT_NE(cameras, nullptr);
    cameras->CaperaUnfollw();
    EXPECT_EQ(m_Rig.camera->Follow(), nullptr);
    EXPECT_EQ(m_Rig.camera->LookAt(), nullptr);
}

TEST_F(PlayerManagerTest, BallPropertiesHidesTheTagOfAPurchasedEntry)
{
    // The preference key is the entry's object name, so only the object called Ball2 counts as
    // purchased.
    Engine::Prefs::SetString("Ball2", "purchased");
    BallProperties* bought = nullptr;
    BallProperties* other = nullptr;
    {
        Engine::Scene::BuildScope scope(m_Scene);
        // Each pair carries the address of a local pointer, so the loop fills bought and other
        // while giving both entries the same set-up.
        for (auto [name, out] : {std::pair{"Ball2", &bought}, std::pair{"Ball3", &other}}) {
            Engine::GameObject& entry = m_Scene.CreateObject(name);
            *out = &entry.AddComponent<BallProperties>();
            (*out)->seletedTag = &m_Scene.CreateObject("Tag", &entry.GetTransform());
        }
    }
    // The entries get their frame only after both tags are assigned.
    Step();
    EXPECT_FALSE(bought->seletedTag->ActiveSelf());
    EXPECT_TRUE(other->seletedTag->ActiveSelf());
}

// A folder of character lists of our own for the loader.
class CharacterListTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        m_OldRoot = Engine::Resources::Root();
        // The process id keeps test processes running side by side out of each other's folders.
        m_Dir = std::filesystem::temp_directory_path() / ("characters-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Dir);
        Engine::Resources::SetRoot(m_Dir.string());
    }
    void TearDown() override
    {
        // The root is global to the process; left unrestored, later tests would look for assets in
        // the folder deleted next.
        Engine::Resources::SetRoot(m_OldRoot);
        std::filesystem::remove_all(m_Dir);
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Load opens it.
    void Write(const char* i_Name, const char* i_Text) { std::ofstream(m_Dir / i_Name) << i_Text; }

    std::filesystem::path m_Dir;
    std::string m_OldRoot;
};

TEST_F(CharacterListTest, MissingOrBrokenListsGiveTheDefaultCharacter)
{
    // The lists fail in different ways: cut-off JSON, a valid but empty list, and an object
    // without the expected key. absent.json is never written.
    Write("broken.json", "{ \"characters\": [ ");
    Write("empty.json", "{ \"characters\": [] }");
    Write("wrong.json", "{ \"people\": 3 }");
    for (const char* name : {"absent.json", "broken.json", "empty.json", "wrong.json"}) {
        const PlayerSelectionData data = PlayerSelectionData::Load(name);
        ASSERT_EQ(data.playerSelection.details.size(), 1u) << name;
        EXPECT_EQ(data.playerSelection.details[0].name, "Chef") << name;
        // The fallback entry must also bring a model template, since a name alone could not be
        // shown in the scene.
        EXPECT_FALSE(data.playerSelection.details[0].realPlayer.Empty()) << name;
    }
}

TEST_F(CharacterListTest, BadFieldsKeepTheirDefaultsAndEveryEntryKeepsItsNumber)
{
    Write("list.json", R"({ "characters": [
        { "name": "A", "cost": 0, "body": "#102030" },
        { "name": "B", "body": "blue", "cost": -4 },
        { "cost": 5 },
        { "name": "D", "cost": 700, "hat": "cap",
          "powers": [ { "upgradesType": "MagnetRange", "opration": "+", "powerLevel": 0.5 }, { "upgradesType": 3 } ] },
        7 ] })");
    // The capture has to exist before Load runs to catch its messages.
    TestSupport::LogCapture log;
    const PlayerSelectionData data = PlayerSelectionData::Load("list.json");
    const auto& details = data.playerSelection.details;
    // The bare 7 still takes up index 4. Dropping bad entries would shift the later ones, and a
    // stored selection would then mean another character.
    ASSERT_EQ(details.size(), 5u);
    EXPECT_EQ(details[0].name, "A");
    EXPECT_EQ(details[1].name, "B") << "a bad colour keeps the default colour, not the default character";
    EXPECT_EQ(details[1].cost, 0);
    // A missing name is made from the entry's index, so the third element becomes Character2.
    EXPECT_EQ(details[2].name, "Character2");
    EXPECT_EQ(details[2].cost, 5);
    EXPECT_EQ(details[3].name, "D");
    EXPECT_EQ(details[3].cost, 700);
    ASSERT_EQ(details[3].playerPower.size(), 1u) << "a power without a known type is dropped";
    EXPECT_EQ(details[3].playerPower[0].upgradesType, UpgradesType::MagnetRange);
    EXPECT_FLOAT_EQ(details[3].playerPower[0].powerLevel, 0.5f);
    EXPECT_EQ(details[4].name, "Character4");
    for (const char* line : {"characters[1].body: \"blue\" is not #RRGGBB", "characters[1].cost: -4 is below 0; keeping 0",
                             "characters[2].name: missing", "characters[3].powers[1].upgradesType: expected a string, got 3",
                             "characters[4]: expected an object"})
        EXPECT_EQ(log.Count({"list.json: ", line}), 1u) << line << "\n" << log.All();
    // Five faults give five lines in total, so the unknown key "hat" and left-out fields such as
    // body or powers are accepted silently.
    EXPECT_EQ(log.Lines().size(), 5u) << log.All();
}

} // namespace
} // namespace PlayerFloor
