// Move animator.
#include "framework/ui/Mover.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace BrindleKit {

void Mover::Awake()
{
    AnimatorBase::Awake();
    // Recorded in the space IsLocal selects now. ResetValues writes it back in the space selected
    // then, so IsLocal must keep its value after this point.
    m_InitialPosition = IsLocal ? GetTransform().LocalPosition() : GetTransform().Position();
}

void Mover::ResetValues()
{
    AnimatorBase::ResetValues();
    if (IsLocal)
        GetTransform().SetLocalPosition(m_InitialPosition);
    else
        GetTransform().SetPosition(m_InitialPosition);
}

void Mover::StartAnimation()
{
    AnimatorBase::StartAnimation();
    Engine::TweenSystem& tweens = Tweens();
    // The target, duration and space are read at each start, so changes apply from the next run.
    Launch(IsLocal ? tweens.LocalMove(GetTransform(), FinalPosition, Duration)
                   : tweens.Move(GetTransform(), FinalPosition, Duration),
           true, false);
}

} // namespace BrindleKit
