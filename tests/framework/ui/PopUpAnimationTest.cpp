// The shared pop-up show and hide: sounds, the open and close triggers, the delayed
// deactivation and the signal to the event buttons.
#include "UiShellFixture.h"

#include "framework/ui/PopUpAnimation.h"
#include "framework/ui/SoundManager.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

#include <glm/vec3.hpp>

#include <vector>

using namespace BrindleKit;

namespace {

// Shows and hides screens through ExtentionMethods::Activate and Deactivate and checks what is
// visible at chosen moments. MakeScreen wires a hidden screen, the test activates it, and Run
// steps the scene so that the animators and the delayed hide can advance. m_Signals gathers what
// OnEnableEventButton sends on the way: false for a show, true for a hide. A repeated or ignored
// call therefore shows up as a wrong list, even when the screen itself looks right.
class PopUpAnimationTest : public UiShellTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the subscription below needs m_Scene; tied to the
        // scene's life, it ends with the scene.
        UiShellTest::SetUp();
        ExtentionMethods::OnEnableEventButton.Subscribe(m_Scene->Life(), [this](bool i_State) { m_Signals.push_back(i_State); });
    }

    // A hidden screen with a window and a dimmer, each with the panel controller.
    Engine::GameObject& MakeScreen(bool i_Animated)
    {
        Engine::GameObject& screen = m_Scene->CreateObject("Screen");
        Engine::GameObject& window = m_Scene->CreateObject("Window", &screen.GetTransform());
        Engine::GameObject& dim = m_Scene->CreateObject("Dim", &screen.GetTransform());
        PopupAnimation& popup = screen.AddComponent<PopupAnimation>();
        popup.WindowContent = &window;
        popup.BlackLayImage = &dim;
        popup.AnimateOnLoad = popup.AnimateOnDestroy = i_Animated;
        // Window and dimmer load the same controller but end up in different states of it: Open
        // and Close for the window, FadeIn and FadeOut for the dimmer.
        popup.PopupAnimator = &window.AddComponent<Engine::Animator>(Engine::AnimatorController::Load("animation/Panel.json"));
        popup.BlackLayFadeAnimator = &dim.AddComponent<Engine::Animator>(Engine::AnimatorController::Load("animation/Panel.json"));
        m_Popup = &popup;
        // Hidden last, once everything is wired, so that a test's Activate is a real change from
        // hidden to shown.
        screen.SetActive(false);
        return screen;
    }
    void Run(float i_Seconds)
    {
        // Adding 0.5 rounds to the nearest frame. Without it, a product that falls just under a
        // whole number, such as 26.99 for 0.45 s, would lose a step.
        for (int i = 0; i < static_cast<int>(i_Seconds * 60.0f + 0.5f); ++i) m_Scene->Step(1.0f / 60.0f);
    }

    std::vector<bool> m_Signals;
    PopupAnimation* m_Popup = nullptr;
};

TEST_F(PopUpAnimationTest, ActivateShowsOpensAndFadesInWhileTheEventButtonsStepAside)
{
    Engine::GameObject& screen = MakeScreen(true);
    ExtentionMethods::Activate(screen);
    Run(0.1f);
    EXPECT_TRUE(screen.ActiveSelf());
    EXPECT_TRUE(m_Popup->PopupAnimator->IsInState("Open"));
    EXPECT_TRUE(m_Popup->BlackLayFadeAnimator->IsInState("FadeIn"));
    EXPECT_EQ(m_Signals, std::vector<bool>{false});
}

TEST_F(PopUpAnimationTest, DeactivatePlaysTheCloseAndHidesHalfASecondLater)
{
    Engine::GameObject& screen = MakeScreen(true);
    ExtentionMethods::Activate(screen);
    Run(0.6f);
    ExtentionMethods::Deactivate(screen);
    Run(0.1f);
    EXPECT_TRUE(m_Popup->PopupAnimator->IsInState("Close"));
    EXPECT_TRUE(m_Popup->BlackLayFadeAnimator->IsInState("FadeOut"));
    EXPECT_TRUE(screen.ActiveSelf());
    // From the moment the hide is asked for, the screen no longer counts as shown, although its
    // object stays active until the close has played.
    EXPECT_FALSE(ExtentionMethods::IsShown(screen));
    // A second hide while closing changes nothing.
    ExtentionMethods::Deactivate(screen);
    // This ends 0.55 s after the first hide but only 0.45 s after the second. Had the second
    // restarted the half-second wait, the screen would still be active.
    Run(0.45f);
    EXPECT_FALSE(screen.ActiveSelf());
    EXPECT_EQ(m_Signals, (std::vector<bool>{false, true}));
}

TEST_F(PopUpAnimationTest, TheWindowGrowsInAndShrinksOutWhileTheDimmerFadesAndBothComeBackAtRest)
{
    Engine::GameObject& screen = m_Scene->CreateObject("Screen");
    Engine::GameObject& window = m_Scene->CreateObject("Window", &m_Scene->CreateObject("Frame", &screen.GetTransform()).GetTransform());
    Engine::GameObject& dim = m_Scene->CreateObject("Dim", &screen.GetTransform());
    Engine::Image& shade = dim.AddComponent<Engine::Image>();
    // The resting alpha 0.6 and scale 2 are deliberately not 1, so an animation that ends at a
    // fixed 1 instead of the authored value fails.
    shade.SetAlpha(0.6f);
    window.GetTransform().SetLocalScale(glm::vec3(2.0f));
    PopupAnimation& popup = PopupAnimation::AttachTo(screen);
    ASSERT_EQ(popup.WindowContent, &window) << "found below a frame, not only among the children";
    ASSERT_EQ(popup.BlackLayImage, &dim);
    screen.SetActive(false);

    ExtentionMethods::Activate(screen);
    Run(1.0f / 60.0f);
    // The limits are relative to rest: 1.8 is 90% of the scale 2, and 0.3 is half of the alpha
    // 0.6.
    EXPECT_LT(window.GetTransform().LocalScale().x, 1.8f) << "the opening starts small";
    EXPECT_LT(shade.Alpha(), 0.3f);
    Run(0.4f);
    EXPECT_NEAR(window.GetTransform().LocalScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(shade.Alpha(), 0.6f, 1e-3f);

    ExtentionMethods::Deactivate(screen);
    // At 0.35 s the close is well under way but the half second is not over; the next 0.2 s
    // carries it past the hide.
    Run(0.35f);
    EXPECT_LT(window.GetTransform().LocalScale().x, 1.8f) << "the closing shrinks";
    EXPECT_LT(shade.Alpha(), 0.3f);
    Run(0.2f);
    EXPECT_FALSE(screen.ActiveSelf());
    EXPECT_NEAR(window.GetTransform().LocalScale().x, 2.0f, 1e-3f) << "hidden at its resting size";
    EXPECT_NEAR(shade.Alpha(), 0.6f, 1e-3f);

    // Shown again half-way through a close: it grows back to the resting size, not to the
    // half-shrunk one.
    ExtentionMethods::Activate(screen);
    Run(0.5f);
    ExtentionMethods::Deactivate(screen);
    // The close is broken off after 0.2 s, when the window is smaller than at rest. The resting
    // size must come from before the close, not from the window as it is now.
    Run(0.2f);
    ExtentionMethods::Activate(screen);
    Run(0.5f);
    EXPECT_NEAR(window.GetTransform().LocalScale().x, 2.0f, 1e-3f);
}

TEST_F(PopUpAnimationTest, WithoutAnimationOnDestroyOrAWindowTheScreenHidesAtOnce)
{
    Engine::GameObject& plain = MakeScreen(false);
    ExtentionMethods::Activate(plain);
    // No step runs between the hide and the check, so the screen has to be inactive when
    // Deactivate returns.
    ExtentionMethods::Deactivate(plain);
    EXPECT_FALSE(plain.ActiveSelf());

    Engine::GameObject& bare = m_Scene->CreateObject("Bare");
    // SetActive bypasses the show and hide helpers and sends no signal, so the two entries counted
    // below are those of the plain screen.
    bare.SetActive(false);
    ExtentionMethods::Deactivate(bare);
    EXPECT_TRUE(m_Signals.size() == 2) << "a hidden screen's hide is ignored";
    ExtentionMethods::Activate(bare);
    ExtentionMethods::Deactivate(bare);
    EXPECT_FALSE(bare.ActiveSelf());
    EXPECT_EQ(m_Signals, (std::vector<bool>{false, true, false, true}));
}

TEST_F(PopUpAnimationTest, ShowingAgainWhileClosingCallsTheHideOff)
{
    Engine::GameObject& screen = MakeScreen(true);
    ExtentionMethods::Activate(screen);
    ExtentionMethods::Deactivate(screen);
    Run(0.2f);
    ExtentionMethods::Activate(screen);
    // One second is twice the hide's delay, so a hide still pending from the first Deactivate
    // would have struck by now.
    Run(1.0f);
    EXPECT_TRUE(screen.ActiveSelf());
    EXPECT_TRUE(ExtentionMethods::IsShown(screen));
}

TEST_F(PopUpAnimationTest, OpenAndCloseEachPlayTheirSound)
{
    UseConfig();
    SoundManager* sound = nullptr;
    {
        Engine::Scene::BuildScope scope(*m_Scene);
        m_Scene->CreateObject("StorageManager").AddComponent<StorageManager>();
        sound = &SoundManager::Build(*m_Scene);
    }
    m_Scene->Step(1.0f / 60.0f);
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->SFXUIAudioSource, nullptr);
    Engine::GameObject& screen = MakeScreen(false);
    ExtentionMethods::Activate(screen);
    EXPECT_TRUE(sound->SFXUIAudioSource->IsPlaying());
    // No time passes in this test, so the opening sound would still be playing at the last check.
    // Stopping it leaves the closing sound as the only thing that can make the source play.
    sound->SFXUIAudioSource->Stop();
    ExtentionMethods::Deactivate(screen);
    EXPECT_TRUE(sound->SFXUIAudioSource->IsPlaying());
}

} // namespace
