// Scale animator.
#include "framework/ui/Scaler.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace BrindleKit {

void Scaler::Awake()
{
    AnimatorBase::Awake();
    m_InitialScale = GetTransform().LocalScale();
}

void Scaler::ResetValues()
{
    AnimatorBase::ResetValues();
    // This is the scale recorded in Awake, not the public InitialScale, which only StartAnimation
    // applies.
    GetTransform().SetLocalScale(m_InitialScale);
}

void Scaler::StartAnimation()
{
    AnimatorBase::StartAnimation();
    // Set before the tween is created; without the flag, a run leaves the current scale as it
    // finds it.
    if (SetInitialScaleStart) GetTransform().SetLocalScale(InitialScale);
    Launch(Tweens().Scale(GetTransform(), FinalScale, Duration), true, true);
}

} // namespace BrindleKit
