// The logo splash timeline.
#include "framework/ui/SplashScreenManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <cctype>

namespace BrindleKit {
namespace {
// Plays a logo fade and then a background fade as one tween sequence, with callbacks near its
// start and at its end. Waking binds the references and, when ShowSplash is set, calls PlaySplash,
// which builds the sequence. Its kill handler runs Finish, so completion and KillSplash hide the
// canvas by the same path. IsFinished turns true earlier, halfway through the background fade.
// Build sets the fields before the object wakes, because waking may already use them.
constexpr float StartCallbackAt = 0.025f;

// Null both when no descendant has the name and when the one found has no image, so callers need
// one check.
Engine::Image* DeepImage(Engine::GameObject& i_Root, std::string_view i_Name)
{
    Engine::Transform* found = i_Root.GetTransform().FindDeep(i_Name);
    return found ? found->GetGameObject().GetComponent<Engine::Image>() : nullptr;
}

// The logo is a shape with its lettering on it: the lettering follows the shape's alpha.
void MatchChildrenAlpha(Engine::Image& i_Logo)
{
    // Copies the alpha instead of scaling it: a child at 0.5 takes the logo's 0.9 at that update.
    for (Engine::Graphic* graphic : i_Logo.GetGameObject().GetComponentsInChildren<Engine::Graphic>(true))
        if (graphic != &i_Logo) graphic->SetAlpha(i_Logo.Alpha());
}
} // namespace

void SplashScreenManager::SetRefs()
{
    // References already set are kept. The search has to include inactive objects, since Build
    // leaves the overlay inactive.
    if (!m_SplashCanvas) m_SplashCanvas = GetGameObject().GetComponentInChildren<Engine::Canvas>(true);
    if (!m_SplashBackground) m_SplashBackground = DeepImage(GetGameObject(), "SplashBackground");
    if (!m_SplashLogo) m_SplashLogo = DeepImage(GetGameObject(), "SplashLogo");
}

float SplashScreenManager::FinishPoint() const
{
    // With the timings from Build this is 0.6 + 0.8 + 0 + 0.3 = 1.7 seconds, while the background
    // fade ends at 2.0.
    return LogoFadeDelay + LogoFadeDuration + BackgroundFadeDelay + BackgroundFadeDuration * 0.5f;
}

void SplashScreenManager::OnAwakeEvent()
{
    SetRefs();
    if (ShowSplash) PlaySplash();
}

void SplashScreenManager::PlaySplash()
{
    // Killing a running sequence calls Finish, which hides the canvas, so this has to come before
    // the canvas is activated below.
    if (m_Sequence.IsActive()) m_Sequence.Kill();
    IsFinished = false;
    if (m_SplashCanvas) m_SplashCanvas->GetGameObject().SetActive(true);
    if (m_SplashBackground) m_SplashBackground->GetGameObject().SetActive(true);

    // The fades first: a callback inserted early would move everything appended after it.
    m_Sequence = Engine::Tween::Sequence(*this);
    m_Sequence.AppendInterval(LogoFadeDelay);
    if (m_SplashLogo) {
        Engine::Image* logo = m_SplashLogo;
        m_Sequence.Append(Engine::Tween::Fade(*logo, 0.0f, LogoFadeDuration).OnUpdate([logo] { MatchChildrenAlpha(*logo); }));
    }
    m_Sequence.AppendInterval(BackgroundFadeDelay);
    if (m_SplashBackground) m_Sequence.Append(Engine::Tween::Fade(*m_SplashBackground, 0.0f, BackgroundFadeDuration));
    m_Sequence.InsertCallback(StartCallbackAt, [this] {
        if (OnSplashScreenShownStart) OnSplashScreenShownStart();
    });
    m_Sequence.InsertCallback(FinishPoint(), [this] { IsFinished = true; });
    // The overlay is not game time: a frozen game still clears its logo.
    m_Sequence.SetUnscaled(true);
    // Runs after completion and after a kill alike.
    m_Sequence.OnKill([this] { Finish(); });
}

void SplashScreenManager::KillSplash()
{
    // Finish is not called here because the kill handler does it; a second call would run the
    // finished callback twice.
    if (m_Sequence.IsActive()) m_Sequence.Kill();
}

bool SplashScreenManager::IsPlaying() const { return m_Sequence.IsActive(); }

void SplashScreenManager::Finish()
{
    // Hidden first, so the callback finds the overlay already gone.
    if (m_SplashCanvas) m_SplashCanvas->GetGameObject().SetActive(false);
    if (OnSplashScreenShownFinished) OnSplashScreenShownFinished();
}

SplashScreenManager& SplashScreenManager::Build(Engine::GameObject& i_Parent, bool i_ShowSplash)
{
    Engine::Scene& scene = i_Parent.GetScene();
    Engine::GameObject& object = scene.CreateObject("SplashScreenManager", &i_Parent.GetTransform());
    if (Engine::GameObject* overlay = Engine::UiLayout::Build(scene, "ui/splash.json")) {
        overlay->GetTransform().SetParent(&object.GetTransform(), false);
        // With ShowSplash false nothing would hide the overlay later, so it must start hidden.
        overlay->SetActive(false);
        // The lettering names the publisher the build carries.
        if (const std::string& company = Engine::Application::CompanyName(); !company.empty())
            if (Engine::Transform* name = overlay->GetTransform().FindDeep("Name"))
                if (auto* text = name->GetGameObject().GetComponent<Engine::Text>()) {
                    std::string upper = company;
                    // The cast matters for bytes outside ASCII: where char is signed they are
                    // negative, and std::toupper is undefined for such values.
                    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                    text->SetText(upper);
                }
    } else {
        Engine::Log::Warning("splash: the overlay could not be built; the logo splash shows nothing");
    }
    // Woken once its fields are set, also outside a scene build.
    object.SetActive(false);
    SplashScreenManager& manager = object.AddComponent<SplashScreenManager>();
    manager.ShowSplash = i_ShowSplash;
    manager.LogoFadeDelay = 0.6f;
    manager.LogoFadeDuration = 0.8f;
    manager.BackgroundFadeDuration = 0.6f;
    object.SetActive(true);
    return manager;
}

} // namespace BrindleKit
