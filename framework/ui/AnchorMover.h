// The anchored-move animator: a UI element's anchored position to FinalPosition.
#pragma once

#include "framework/ui/AnimatorBase.h"

#include <glm/vec3.hpp>

namespace Engine {
class RectTransform;
}

namespace BrindleKit {

class AnchorMover : public AnimatorBase {
public:
    bool IsLocal = true;
    // Anchored position, canvas units (z the anchored depth).
    glm::vec3 FinalPosition{0.0f};

    void ResetValues() override;
    void StartAnimation() override;

private:
    // Takes the element and its anchored position the first time either is needed.
    bool Init();

    Engine::RectTransform* m_Rect = nullptr;
    glm::vec3 m_InitialPosition{0.0f};
    bool m_WasInit = false;
};

} // namespace BrindleKit
