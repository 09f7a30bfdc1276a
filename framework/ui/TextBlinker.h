// The text colour animator: a label's colour from Initial to Final (blinking prompts).
#pragma once

#include "framework/ui/AnimatorBase.h"

#include "engine/ui/UiTypes.h"

namespace Engine {
class Text;
}

namespace BrindleKit {

class TextBlinker : public AnimatorBase {
public:
    Engine::UiColor Initial{1.0f};
    Engine::UiColor Final{1.0f};
    // The plain text animated; when unset, the rich (outlined) text is.
    Engine::Text* Text = nullptr;
    Engine::Text* RichText = nullptr;

    void ResetValues() override;
    void StartAnimation() override;

private:
    Engine::Text* Target() const { return Text ? Text : RichText; }
};

} // namespace BrindleKit
