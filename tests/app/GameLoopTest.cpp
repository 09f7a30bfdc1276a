// The run's frame loop and its input routing, headless: presses reach the UI first and
// the joystick only when no UI element took them; hooks, clamps, pause and quit.
#include "app/GameLoop.h"
#include "app/InputRouter.h"
#include "app/PlayRig.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

#if RESTAURANT_HAVE_INPUT
#include "engine/input/Joystick.h"
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Restaurant::App;

namespace {

// A 540 x 960 screen with a 1080 x 1920 canvas: a button in the top-left corner.
class PlayInput : public ::testing::Test {
protected:
    // Builds the scene in the order the tests depend on: screen size, canvas, button, then
    // PreparePlay, which connects the scene to the loop's input router and returns the rig. A step
    // of one sixtieth of a second runs before a test sends its first press.
    void SetUp() override
    {
        Engine::Application::SetScreen(540, 960, 320.0f);
        m_Canvas = &Engine::Canvas::Create(m_Scene, "Canvas");
        // The canvas is twice as large as the screen in both directions, so 200 canvas units cover
        // 100 pixels. Presses at (50, 50) therefore land on this button and presses at (300, 600)
        // miss it.
        m_Button = &AddButton("Shop", glm::vec2(0, 1), glm::vec2(0, 1), glm::vec2(200, 200));
        m_Button->OnClick.Subscribe(m_Scene.Life(), [this] { ++m_Clicks; });
        m_Rig = PreparePlay(m_Scene, m_Loop.Input());
        m_Scene.Step(1.0f / 60.0f);
    }
    // The screen size is held by Application and not by the scene, so it would carry over to later
    // tests in the same process.
    void TearDown() override { Engine::Application::SetScreen(1080, 1920, 420.0f); }

    // A button anchored to a corner of the canvas (size in canvas units).
    Engine::Button& AddButton(const char* i_Name, glm::vec2 i_Anchor, glm::vec2 i_Pivot, glm::vec2 i_Size)
    {
        // The new rect becomes a child of the canvas's own rect, so its anchor, pivot and size are
        // in canvas units, not pixels.
        Engine::RectTransform& rect = Engine::RectTransform::Create(*m_Canvas->GetRectTransform(), i_Name);
        rect.Set(i_Anchor, i_Anchor, i_Pivot, glm::vec2(0.0f), i_Size);
        rect.GetGameObject().AddComponent<Engine::Image>();
        return rect.GetGameObject().AddComponent<Engine::Button>();
    }

    Engine::Scene m_Scene;
    // Built from m_Scene, so it must stay declared after it: members are constructed in order of
    // declaration and destroyed in reverse. The null pointer stands where the Loop tests pass a
    // preference store, so nothing is saved here.
    GameLoop m_Loop{m_Scene, nullptr};
    Engine::Canvas* m_Canvas = nullptr;
    Engine::Button* m_Button = nullptr;
    PlayRig m_Rig;
    int m_Clicks = 0;
};

TEST_F(PlayInput, ThePlayRigAddsACameraALightAndAJoystickToABareScene)
{
    // SetUp adds only a canvas and a button itself, so the camera and the light found here come
    // from PreparePlay.
    EXPECT_NE(Engine::Camera::Main(m_Scene), nullptr);
    EXPECT_EQ(m_Rig.MainCamera, Engine::Camera::Main(m_Scene));
    EXPECT_NE(m_Scene.FindObjectOfType<Engine::Light>(), nullptr);
#if RESTAURANT_HAVE_INPUT
    EXPECT_NE(m_Rig.Joystick, nullptr);
    EXPECT_EQ(m_Loop.Input().GetJoystick(), m_Rig.Joystick);
#endif
}

#if RESTAURANT_HAVE_INPUT
TEST_F(PlayInput, APressOnAButtonStaysWithTheUiAndAPressElsewhereSteers)
{
    InputRouter& input = m_Loop.Input();
    Engine::Joystick& joystick = *m_Rig.Joystick;

    // The button covers the top-left 100 x 100 pixels.
    input.PointerDown(0, {50, 50});
    EXPECT_EQ(input.LastUiHit(), &m_Button->GetGameObject());
    EXPECT_FALSE(joystick.IsPressed()) << "the button took the press";
    // The pointer has left the button while still held down. The press still belongs to the UI, so
    // the joystick must not pick it up halfway.
    input.PointerMove(0, {50, 300});
    EXPECT_EQ(joystick.Value(), glm::vec2(0.0f));
    // The release is back over the button, which completes the click.
    input.PointerUp(0, {50, 50});
    EXPECT_EQ(m_Clicks, 1);

    input.PointerDown(0, {300, 600});
    EXPECT_EQ(input.LastUiHit(), nullptr);
    ASSERT_TRUE(joystick.IsPressed()) << "nothing of the UI there: the joystick appears";
    EXPECT_EQ(joystick.BaseScreenPosition(), glm::vec2(300, 600));
    // Screen y grows downwards, so going from 600 to 500 moves up the screen, while the joystick's
    // y is positive for up.
    input.PointerMove(0, {300, 500});
    EXPECT_GT(joystick.Value().y, 0.5f) << "dragged up the screen: steering up";
    EXPECT_NEAR(joystick.Value().x, 0.0f, 1e-4f);
    input.PointerUp(0, {300, 500});
    EXPECT_FALSE(joystick.IsPressed());
    // Still 1: the steering press and its release did not reach the button.
    EXPECT_EQ(m_Clicks, 1);
}

TEST_F(PlayInput, OnlyTheFirstFreePointerSteersAndItsReleaseEndsTheSteering)
{
    InputRouter& input = m_Loop.Input();
    Engine::Joystick& joystick = *m_Rig.Joystick;
    // Pointer 1 comes first and owns the joystick until its own release. Pointer 2 also lands on
    // free ground, but its press, move and release must leave the base, the value and the pressed
    // state alone.
    input.PointerDown(1, {300, 600});
    input.PointerDown(2, {100, 800});
    EXPECT_EQ(input.JoystickPointer(), 1);
    EXPECT_EQ(joystick.BaseScreenPosition(), glm::vec2(300, 600)) << "a second finger does not move the joystick";
    input.PointerMove(2, {100, 100});
    EXPECT_EQ(joystick.Value(), glm::vec2(0.0f));
    input.PointerUp(2, {100, 100});
    EXPECT_TRUE(joystick.IsPressed());
    input.PointerUp(1, {300, 600});
    EXPECT_FALSE(joystick.IsPressed());
    // -1 means that no pointer is steering, so the next free press can take over.
    EXPECT_EQ(input.JoystickPointer(), -1);
}

TEST_F(PlayInput, TheHudInputSurfaceHearsThePressAndTheJoystickStillAppears)
{
    // A full-screen invisible button under the rest, as the HUD has.
    Engine::Button& surface = AddButton("Input", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(1080, 1920));
    // The first sibling lies beneath the later ones, so the shop button keeps its corner. On top,
    // this surface would take the shop button's presses.
    surface.GetTransform().SetSiblingIndex(0);
    int downs = 0;
    surface.OnPointerDown.Subscribe(m_Scene.Life(), [&](const Engine::PointerEventData&) { ++downs; });
    // Run again because the surface did not exist when SetUp prepared the scene. The result is not
    // stored, so the checks below also need the joystick in m_Rig to remain the one in use.
    PreparePlay(m_Scene, m_Loop.Input());

    m_Loop.Input().PointerDown(0, {300, 600});
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(m_Rig.Joystick->IsPressed());
    m_Loop.Input().PointerUp(0, {300, 600});

    m_Loop.Input().PointerDown(0, {50, 50});
    EXPECT_FALSE(m_Rig.Joystick->IsPressed()) << "the shop button over the surface still keeps its press";
    // The surface hears only presses that reach it: the count stays at 1 after the press on the
    // shop button.
    EXPECT_EQ(downs, 1);
}

TEST_F(PlayInput, KeysSteerUnlessAnInputFieldHasTheFocus)
{
    InputRouter& input = m_Loop.Input();
    input.SetKey(MoveKey::Right, true);
    // A held key drives the same joystick value as a drag, and letting go brings it back to zero.
    EXPECT_GT(m_Rig.Joystick->Value().x, 0.9f);
    input.SetKey(MoveKey::Right, false);
    EXPECT_EQ(m_Rig.Joystick->Value(), glm::vec2(0.0f));

    Engine::RectTransform& rect = Engine::RectTransform::Create(*m_Canvas->GetRectTransform(), "Name");
    auto& field = rect.GetGameObject().AddComponent<Engine::InputField>();
    // Focus is set before the key goes down, as the router has to see it at that moment.
    m_Scene.System<Engine::EventSystem>().SetFocus(&field);
    input.SetKey(MoveKey::Up, true);
    EXPECT_EQ(m_Rig.Joystick->Value(), glm::vec2(0.0f)) << "typing a 'w' into the name does not walk";
}

TEST_F(PlayInput, PausingLetsGoOfTheJoystick)
{
    m_Loop.Input().PointerDown(0, {300, 600});
    // A pointer and a key are both held, so the zero value below shows that pausing drops both
    // sources of steering.
    m_Loop.Input().SetKey(MoveKey::Left, true);
    m_Loop.SetPaused(true);
    EXPECT_FALSE(m_Rig.Joystick->IsPressed());
    EXPECT_EQ(m_Rig.Joystick->Value(), glm::vec2(0.0f));
    // Pausing the loop also sets the pause flag in Application, which outlives this scene, and
    // this fixture's TearDown does not reset it.
    m_Loop.SetPaused(false);
}
#endif

// Records the hooks the loop sends into the scene.
class HookProbe : public Engine::Component {
public:
    // Points to the fixture's log and is not owned. It must be set before the first frame, since
    // the hooks use it without a null check.
    std::vector<std::string>* Log = nullptr;

protected:
    void Update() override { Log->push_back("update " + std::to_string(GetScene().Clock().UnscaledDeltaTime())); }
    void OnApplicationPause(bool i_Paused) override { Log->push_back(i_Paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Log->push_back("quit"); }
};

// Gives each test a scene with a HookProbe and a real preference file on disk. The loop is left to
// the tests, which build it on both, and m_Log then collects the order of events they compare.
class Loop : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Dir = std::filesystem::temp_directory_path() / ("restaurant-loop-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Dir);
        m_Store.Open((m_Dir / "prefs.sqlite").string());
        m_Scene.CreateObject("Probe").AddComponent<HookProbe>().Log = &m_Log;
    }
    void TearDown() override
    {
        // The store lets go of its file before the directory is deleted. The pause flag is reset
        // last because it belongs to Application and would reach the next test.
        m_Store.Close();
        std::filesystem::remove_all(m_Dir);
        Engine::Application::SetPaused(false);
    }

    std::filesystem::path m_Dir;
    Engine::PreferenceStore m_Store;
    Engine::Scene m_Scene;
    std::vector<std::string> m_Log;
};

TEST_F(Loop, TheFrameHookRunsBeforeTheStepAndLongFramesAreClamped)
{
    GameLoop loop(m_Scene, &m_Store);
    loop.SetFrameHook([&](GameLoop& io_Loop, float i_Delta) {
        // The frame number shows that the count goes up only after the hook: the first hook sees
        // frame 0.
        m_Log.push_back("hook " + std::to_string(i_Delta) + " at frame " + std::to_string(io_Loop.FrameCount()));
    });
    // Three cases: 0.5 s is cut to MaxFrameTime, 0.01 s passes unchanged and -1 s becomes 0. The
    // last still counts as a frame and still updates the scene.
    loop.Frame(0.5f);
    loop.Frame(0.01f);
    loop.Frame(-1.0f);
    const std::vector<std::string> expected = {
        "hook " + std::to_string(GameLoop::MaxFrameTime) + " at frame 0",
        "update " + std::to_string(GameLoop::MaxFrameTime),
        "hook " + std::to_string(0.01f) + " at frame 1",
        "update " + std::to_string(0.01f),
        "hook " + std::to_string(0.0f) + " at frame 2",
        "update " + std::to_string(0.0f),
    };
    EXPECT_EQ(m_Log, expected);
    EXPECT_EQ(loop.FrameCount(), 3);
    // The stepped time adds up the clamped values, MaxFrameTime + 0.01 + 0, and not the times
    // passed in.
    EXPECT_NEAR(loop.SteppedSeconds(), GameLoop::MaxFrameTime + 0.01, 1e-6);
}

TEST_F(Loop, PauseSavesStopsSteppingAndTheQuitRunsOnce)
{
    GameLoop loop(m_Scene, &m_Store);
    loop.Frame(GameLoop::FixedStep);
    m_Store.SetInt("Probe", 7);
    loop.SetPaused(true);
    // The second call changes nothing, so the expected log has a single "pause" for the two.
    loop.SetPaused(true);
    EXPECT_TRUE(Engine::Application::IsPaused());
    loop.Frame(GameLoop::FixedStep);
    EXPECT_EQ(loop.FrameCount(), 1) << "nothing steps in the background";
    {
        // A second store on the same file sees only what was written to disk, while m_Store is
        // still open. If the pause had not saved, the fallback 0 would come back.
        Engine::PreferenceStore reader;
        reader.Open((m_Dir / "prefs.sqlite").string());
        EXPECT_EQ(reader.GetInt("Probe", 0), 7) << "the pause wrote the save";
    }
    loop.SetPaused(false);
    loop.Shutdown();
    loop.Shutdown();
    loop.Frame(GameLoop::FixedStep);
    // The second "pause" comes from Shutdown, which pauses before it sends "quit". The repeated
    // Shutdown and the Frame after it add nothing.
    const std::vector<std::string> expected = {"update " + std::to_string(GameLoop::FixedStep), "pause", "resume",
                                               "pause", "quit"};
    EXPECT_EQ(m_Log, expected);
}

TEST_F(Loop, AStopRequestOrAnApplicationQuitEndsTheLoop)
{
    GameLoop loop(m_Scene, &m_Store);
    EXPECT_FALSE(loop.ShouldStop());
    Engine::Application::Quit();
    EXPECT_TRUE(loop.ShouldStop());
    // The quit request lives in Application, outside the loop, so it has to be cleared before
    // RequestStop can be tested by itself.
    Engine::Application::ClearQuitRequest();
    EXPECT_FALSE(loop.ShouldStop());
    loop.RequestStop();
    EXPECT_TRUE(loop.ShouldStop());
}

} // namespace
