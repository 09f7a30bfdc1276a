// Drag tracking from the pointer the full-screen input button reports.
#include "framework/ui/InputManager.h"

#include "framework/core/GameConfig.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"

namespace BrindleKit {

void ScreenData::CalculateData()
{
    OriginalRes = glm::vec2(static_cast<float>(Engine::Application::ScreenWidth()),
                            static_cast<float>(Engine::Application::ScreenHeight()));
    OriginalDPI = Engine::Application::ScreenDpi();
    // With both axes at 1, Scaling is (1 + 1) * 0.5 = 1, so FinalRes and FinalDPI equal the
    // original values.
    ScalingVector = glm::vec2(1.0f);
    Scaling = (ScalingVector.x + ScalingVector.y) * 0.5f;
    FinalRes = ScalingVector * OriginalRes;
    FinalDPI = OriginalDPI * Scaling;
    // Must come before the division below. A 1080x1920 screen that reports 0 dpi is taken as 320
    // dpi, which gives 3.375 x 6 inches.
    if (FinalDPI == 0.0f) FinalDPI = 320.0f;
    ScreenSizeInch = FinalRes / FinalDPI * ScalingVector;
    ScreenSizeCm = ScreenSizeInch * 2.54f;
}

void InputManager::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    m_ScreenData.CalculateData();
    if (LogScreenData)
        Engine::Log::Info("screen {}x{} px at {} dpi: {:.2f}x{:.2f} in", m_ScreenData.FinalRes.x,
                          m_ScreenData.FinalRes.y, m_ScreenData.FinalDPI, m_ScreenData.ScreenSizeInch.x,
                          m_ScreenData.ScreenSizeInch.y);
}

glm::vec3 InputManager::PointerScaled() const
{
    const glm::vec2 pointer = GetScene().System<Engine::EventSystem>().PointerPosition(m_PointerId);
    return glm::vec3(pointer * m_ScreenData.Scaling, 0.0f);
}

void InputManager::InputDown(int i_PointerId)
{
    // Stored first because PointerScaled looks the pointer up by this id; otherwise the press
    // point would be read from the previous press's pointer.
    m_PointerId = i_PointerId;
    m_IsInputDown = true;
    m_InputDownPos = PointerScaled();
    m_LastInputPos = m_InputDownPos;
    m_Drag = glm::vec2(0.0f);
    m_DeltaDrag = glm::vec2(0.0f);
}

void InputManager::InputUp()
{
    m_IsInputDown = false;
    // FixedUpdate returns early once the finger is up, so the last drag would stay visible to
    // callers if it were not cleared here.
    m_Drag = glm::vec2(0.0f);
    m_DeltaDrag = glm::vec2(0.0f);
}

void InputManager::FixedUpdate()
{
    if (!m_IsInputDown) return;
    const glm::vec3 now = PointerScaled();
    // Drag is measured from the press, DeltaDrag from the previous step: a press at x = 100
    // followed by steps at 130 and 150 gives drags of 30 and 50, but deltas of 30 and 20.
    m_Drag = glm::vec2(now - m_InputDownPos);
    m_DeltaDrag = glm::vec2(now - m_LastInputPos);
    // Moved on only after the delta is taken, or the delta would come out as zero.
    m_LastInputPos = now;
}

glm::vec2 InputManager::ToInches(glm::vec2 i_Raw) const
{
    const InputVariablesEditor& input = GameConfig::Instance()->Input;
    const glm::vec2 sensitivity(input.DragSensitivityX, input.DragSensitivityY);
    const float dpi = m_ScreenData.FinalDPI > 0.0f ? m_ScreenData.FinalDPI : 320.0f;
    // Sensitivity is read at each query, not at the press. With a sensitivity of 2 and a scaling
    // of 1, 160 pixels at 320 dpi count as 1 inch.
    return i_Raw * sensitivity / dpi * m_ScreenData.Scaling;
}

glm::vec2 InputManager::Drag() const
{
    return ToInches(m_Drag);
}
glm::vec2 InputManager::DeltaDrag() const
{
    return ToInches(m_DeltaDrag);
}

} // namespace BrindleKit
