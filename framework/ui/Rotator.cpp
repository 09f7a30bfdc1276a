// Rotation animator.
#include "framework/ui/Rotator.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace BrindleKit {

void Rotator::Awake()
{
    AnimatorBase::Awake();
    // Kept as a quaternion, so a reset restores the exact orientation without passing through
    // Euler angles. IsLocal must not change afterwards, as ResetValues uses it to choose where to
    // write.
    m_InitialRotation = IsLocal ? GetTransform().LocalRotation() : GetTransform().Rotation();
}

void Rotator::ResetValues()
{
    AnimatorBase::ResetValues();
    if (IsLocal)
        GetTransform().SetLocalRotation(m_InitialRotation);
    else
        GetTransform().SetRotation(m_InitialRotation);
}

void Rotator::StartAnimation()
{
    AnimatorBase::StartAnimation();
    Engine::TweenSystem& tweens = Tweens();
    // Despite its name, FinalLocalRotation is used as the world rotation when IsLocal is false.
    Launch(IsLocal ? tweens.LocalRotate(GetTransform(), FinalLocalRotation, Duration, Mode)
                   : tweens.Rotate(GetTransform(), FinalLocalRotation, Duration, Mode),
           true, false);
}

} // namespace BrindleKit
