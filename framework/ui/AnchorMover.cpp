// Anchored-move animator.
#include "framework/ui/AnchorMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"

namespace BrindleKit {

// Captures the element's anchored position once, on first use, and tweens from there to
// FinalPosition. Both a reset and a start put the element back first, because ending a tween
// leaves it at its end value. Without a UI rectangle nothing moves, and the warning is logged
// once.
bool AnchorMover::Init()
{
    if (!m_WasInit) {
        m_WasInit = true;
        m_Rect = GetComponent<Engine::RectTransform>();
        if (m_Rect)
            m_InitialPosition = m_Rect->AnchoredPosition3D();
        else
            Engine::Log::Warning("anchor mover on '{}' has no UI rectangle to move", GetGameObject().Name());
    }
    return m_Rect != nullptr;
}

void AnchorMover::ResetValues()
{
    // The tween must end before the position is restored, or its end value would overwrite it.
    AnimatorBase::ResetValues();
    if (Init()) m_Rect->SetAnchoredPosition3D(m_InitialPosition);
}

void AnchorMover::StartAnimation()
{
    AnimatorBase::StartAnimation();
    if (!Init()) return;
    m_Rect->SetAnchoredPosition3D(m_InitialPosition);
    Engine::RectTransform* rect = m_Rect;
    Launch(Tweens().To<glm::vec3>([rect] { return rect->AnchoredPosition3D(); },
                                  [rect](const glm::vec3& i_V) { rect->SetAnchoredPosition3D(i_V); }, FinalPosition,
                                  Duration, Life()),
           true, false);
}

} // namespace BrindleKit
