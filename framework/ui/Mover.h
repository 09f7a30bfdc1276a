// The move animator: local or world position to FinalPosition.
#pragma once

#include "framework/ui/AnimatorBase.h"

#include <glm/vec3.hpp>

namespace BrindleKit {

class Mover : public AnimatorBase {
public:
    // Local position (true) or world position.
    bool IsLocal = true;
    glm::vec3 FinalPosition{0.0f};

    void ResetValues() override;
    void StartAnimation() override;

protected:
    void Awake() override;

private:
    glm::vec3 m_InitialPosition{0.0f};
};

} // namespace BrindleKit
