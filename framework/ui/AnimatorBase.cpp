// The animator lifecycle shared by every member.
#include "framework/ui/AnimatorBase.h"

#include "framework/core/GameManager.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

#include <cmath>

namespace BrindleKit {

// Runs the life of one tween: enabling subscribes to the game reset, restores the initial value
// and may start playing, and disabling ends both subscription and tween. An animator such as
// AnchorMover calls the base StartAnimation first, then hands its new tween to Launch, which
// stores it in Tween so that a later stop can reach it.
Engine::TweenSystem& AnimatorBase::Tweens() const
{
    return GetScene().System<Engine::TweenSystem>();
}

void AnimatorBase::Awake()
{
    if (RandomStartTime) {
        StartTime = GetScene().Rng().Value();
        if (StartTime >= 1.0f) StartTime = 0.0f; // [0, 1): the end is the start of a loop
    }
}

void AnimatorBase::OnEnable()
{
    m_ResetSubscription = GameManagerBase::OnGameReset.Subscribe(Life(), [this] { OnGameReset(); });
    ResetValues();
    if (PlayOnEnable) StartAnimation();
}

void AnimatorBase::OnDisable()
{
    GameManagerBase::OnGameReset.Unsubscribe(m_ResetSubscription);
    StopAnimation();
}

void AnimatorBase::OnGameReset()
{
    const int id = FinalID();
    // These two identifiers leave the tween running through a reset.
    if (id == TweenIDsBase::RateUsRays || id == TweenIDsBase::NoKillOnReset) return;
    ResetValues();
}

void AnimatorBase::ResetValues()
{
    StopAnimation();
}

void AnimatorBase::StartAnimation()
{
    Tween.Kill(true);
    m_IsPlaying = true;
}

void AnimatorBase::StopAnimation()
{
    m_IsPlaying = false;
    Tween.Kill(true);
}

void AnimatorBase::SetId(Engine::TweenHandle& io_Tween)
{
    if (FinalID() != k_NoId) io_Tween.SetId(FinalID());
}

void AnimatorBase::Launch(Engine::TweenHandle i_Tween, bool i_ApplyRelative, bool i_ApplyUpdate)
{
    i_Tween.SetEase(Ease).SetLoops(LoopCount, LoopType);
    if (i_ApplyRelative) i_Tween.SetRelative(IsRelative);
    if (i_ApplyUpdate) i_Tween.SetUpdate(UpdateType).SetUnscaled(UpdateFrameIndependant);
    Tween = i_Tween;
    SetId(Tween);
    // With StartTime 0.25 and Duration 2 the tween begins 0.5 seconds in.
    if (StartTime > 0.0f && StartTime < 1.0f) Tween.Goto(StartTime * Duration);
}

} // namespace BrindleKit
