// The scale animator: local scale to FinalScale (the coin icon's pop, pulsing buttons).
#pragma once

#include "framework/ui/AnimatorBase.h"

#include <glm/vec3.hpp>

namespace BrindleKit {

class Scaler : public AnimatorBase {
public:
    glm::vec3 FinalScale{1.0f};
    // Start each run from InitialScale rather than from wherever the scale is.
    bool SetInitialScaleStart = false;
    glm::vec3 InitialScale{1.0f};

    // The local scale when the animator was created, which ResetValues restores.
    glm::vec3 CreationScale() const { return m_InitialScale; }

    void ResetValues() override;
    void StartAnimation() override;

protected:
    void Awake() override;

private:
    glm::vec3 m_InitialScale{1.0f};
};

} // namespace BrindleKit
