// The drag tracker: where the finger went down and how far it has travelled, in inches.
#pragma once

#include "framework/core/ExecutionOrder.h"
#include "framework/core/Singleton.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace BrindleKit {

// Screen metrics taken when the input manager is created.
struct ScreenData {
    // Screen pixels and the density the device reports.
    glm::vec2 OriginalRes{0.0f};
    float OriginalDPI = 0.0f;
    glm::vec2 FinalRes{0.0f};
    // Dots per inch used for drag distances; 320 when the device reports none.
    float FinalDPI = 0.0f;
    glm::vec2 ScreenSizeInch{0.0f};
    glm::vec2 ScreenSizeCm{0.0f};
    glm::vec2 ScalingVector{1.0f};
    float Scaling = 1.0f;

    // Fills the record from the application's screen size and density.
    void CalculateData();
};

class InputManager : public Singleton<InputManager> {
public:
    int ExecutionOrder() const override { return eExecutionOrder::InputManager; }

    bool LogScreenData = false;

    // The finger went down: the press point is the pointer's position now.
    void InputDown(int i_PointerId = 0);
    // The finger was lifted: not pressed, no drag.
    void InputUp();

    bool IsInputDown() const { return m_IsInputDown; }
    // Travel since the press and since the previous physics step, inches scaled per axis
    // by the configured drag sensitivity.
    glm::vec2 Drag() const;
    glm::vec2 DeltaDrag() const;
    const ScreenData& GetScreenData() const { return m_ScreenData; }

protected:
    void OnAwakeEvent() override;
    void FixedUpdate() override;

private:
    glm::vec3 PointerScaled() const;
    glm::vec2 ToInches(glm::vec2 i_Raw) const;

    ScreenData m_ScreenData;
    bool m_IsInputDown = false;
    int m_PointerId = 0;
    glm::vec3 m_InputDownPos{0.0f};
    glm::vec3 m_LastInputPos{0.0f};
    // Raw pixels.
    glm::vec2 m_DeltaDrag{0.0f};
    glm::vec2 m_Drag{0.0f};
};

} // namespace BrindleKit
