// The studio's logo splash: a full-screen overlay whose logo, then background, fade out
// on one timeline when the managers start.
#pragma once

#include "framework/core/Singleton.h"

#include "engine/tween/TweenHandle.h"

#include <functional>

namespace Engine {
class Canvas;
class Image;
} // namespace Engine

namespace BrindleKit {

class SplashScreenManager : public Singleton<SplashScreenManager> {
public:
    // Run just after the sequence starts.
    std::function<void()> OnSplashScreenShownStart = [] {};
    // Run when the sequence ends or is killed.
    std::function<void()> OnSplashScreenShownFinished = [] {};
    // Play the sequence on a device.
    bool ShowSplash = false;
    // Play it inside the authoring tool (this engine has none, so it never applies).
    bool ShowSplashOnEditor = false;
    // False while the sequence runs, true from its finish point on (while the background
    // still fades). A sequence stopped before that point leaves it false.
    bool IsFinished = true;
    // Seconds, real time [Limit: >= 0].
    float LogoFadeDuration = 1.75f;
    float LogoFadeDelay = 1.0f;
    float BackgroundFadeDuration = 1.25f;
    float BackgroundFadeDelay = 0.0f;

    Engine::Canvas* m_SplashCanvas = nullptr;
    Engine::Image* m_SplashBackground = nullptr;
    Engine::Image* m_SplashLogo = nullptr;

    // Binds the empty references: the first canvas below this object, the deep children
    // "SplashBackground" and "SplashLogo".
    void SetRefs();
    // Seconds from the start at which IsFinished turns true.
    float FinishPoint() const;
    // Builds the timeline and starts it (whatever the flags say).
    void PlaySplash();
    // Stops the timeline where it is: the canvas is hidden and the finished callback runs.
    void KillSplash();
    bool IsPlaying() const;

    // The manager on an object "SplashScreenManager" under i_Parent with the overlay of
    // ui/splash.json below it (its canvas inactive until the splash plays), timed for a
    // short look at the logo: the player has just waited through the loading bar.
    static SplashScreenManager& Build(Engine::GameObject& i_Parent, bool i_ShowSplash);

protected:
    // Binds the references, then plays when ShowSplash asks for it.
    void OnAwakeEvent() override;

private:
    void Finish();

    Engine::SequenceHandle m_Sequence;
};

} // namespace BrindleKit
