// Text colour animator.
#include "framework/ui/TextBlinker.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"

namespace BrindleKit {

void TextBlinker::ResetValues()
{
    AnimatorBase::ResetValues();
    // Returns to the configured Initial, not to a colour recorded from the label.
    if (Engine::Text* target = Target()) target->SetColor(Initial);
}

void TextBlinker::StartAnimation()
{
    AnimatorBase::StartAnimation();
    Engine::Text* target = Target();
    if (!target) return;
    // The accessors below hold a plain pointer to the label, which may sit on another object, so
    // the tween is given the label's life rather than the animator's.
    const auto owner = target->Life();
    Launch(Tweens().To<glm::vec4>([target] { return target->Color(); },
                                  [target](const glm::vec4& i_C) { target->SetColor(i_C); }, Final, Duration, owner),
           false, false);
}

} // namespace BrindleKit
