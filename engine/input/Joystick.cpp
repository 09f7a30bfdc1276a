// The on-screen joystick's steering from pointer drags and keys.
#include "engine/input/Joystick.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SameBits.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Engine {
namespace {
// A NaN or infinity let into m_Base or m_Drag would spread into the steering value and the knob
// position.
bool Finite(glm::vec2 i_V)
{
    return std::isfinite(i_V.x) && std::isfinite(i_V.y);
}

// Longer vectors are brought back to unit length.
glm::vec2 ClampLength(glm::vec2 i_V)
{
    // Divides only above length 1, so a zero vector is never divided: (3, 4) becomes (0.6, 0.8),
    // while (0.3, 0.4) stays.
    const float length = glm::length(i_V);
    return length > 1.0f ? i_V / length : i_V;
}
} // namespace

void Joystick::PointerDown(glm::vec2 i_ScreenPos)
{
    if (!IsActiveAndEnabled()) return;
    if (!Finite(i_ScreenPos)) {
        Log::Warning("joystick press at a point that is not finite ignored");
        return;
    }
    m_Pressed = true;
    m_Base = i_ScreenPos;
    m_Drag = glm::vec2(0.0f);
}

void Joystick::PointerDrag(glm::vec2 i_ScreenPos)
{
    if (!m_Pressed) return;
    if (!Finite(i_ScreenPos)) {
        Log::Warning("joystick drag to a point that is not finite ignored");
        return;
    }
    // Measured from the press point, not from the previous drag, so skipped pointer events leave
    // no error behind.
    m_Drag = i_ScreenPos - m_Base;
}

void Joystick::PointerUp()
{
    m_Pressed = false;
    m_Drag = glm::vec2(0.0f);
}

glm::vec2 Joystick::KnobScreenPosition() const
{
    // The radius is scaled to screen pixels because the drag is in them: 160 at scale 0.5 is 80,
    // so a drag of (200, 0) puts the knob 80 pixels right of the base.
    const float radius = m_Radius * PixelsPerReferencePixel();
    const float length = glm::length(m_Drag);
    return length > radius ? m_Base + m_Drag * (radius / length) : m_Base + m_Drag;
}

void Joystick::SetKey(JoystickKey i_Key, bool i_Down)
{
    m_Keys[static_cast<std::size_t>(i_Key)] = i_Down;
}

void Joystick::ReleaseKeys()
{
    m_Keys.fill(false);
}

glm::vec2 Joystick::PointerValue(float i_Scale) const
{
    if (!m_Pressed) return glm::vec2(0.0f);
    const float radius = m_Radius * i_Scale;
    // Screen y grows downwards; steering y grows up the screen.
    const glm::vec2 value = ClampLength(glm::vec2(m_Drag.x, -m_Drag.y) / radius);
    // The dead zone cuts without rescaling the rest: at 0.05, a deflection of 0.04 reads as zero
    // and 0.06 stays 0.06.
    return glm::length(value) < m_DeadZone ? glm::vec2(0.0f) : value;
}

glm::vec2 Joystick::Value() const
{
    // Nothing held steers nowhere (the sum below is +0 then too).
    if (!m_Pressed && m_Keys == std::array<bool, 4>{}) return glm::vec2(0.0f);
    const float scale = PixelsPerReferencePixel();
    // The cached value is reused only if every input matches bit for bit, settings included, so
    // the setters need not clear it. A new input to the steering must be added to this test and to
    // Steering.
    if (m_Last.Known && m_Last.Pressed == m_Pressed && m_Last.Keys == m_Keys && SameBits(m_Last.Drag, m_Drag) &&
        SameBits(m_Last.Scale, scale) && SameBits(m_Last.Radius, m_Radius) && SameBits(m_Last.DeadZone, m_DeadZone))
        return m_Last.Value;
    glm::vec2 keys{0.0f};
    if (IsKeyDown(JoystickKey::Right)) keys.x += 1.0f;
    if (IsKeyDown(JoystickKey::Left)) keys.x -= 1.0f;
    if (IsKeyDown(JoystickKey::Up)) keys.y += 1.0f;
    if (IsKeyDown(JoystickKey::Down)) keys.y -= 1.0f;
    // Diagonal keys steer no harder than one key: Right and Up give (0.707, 0.707). Opposite keys
    // sum to zero, which has no direction to normalise.
    if (keys.x != 0.0f || keys.y != 0.0f) keys = glm::normalize(keys);
    // Pointer and keys add up before the clamp: (0.6, 0) with Right held gives 1.6, cut to 1.
    const glm::vec2 value = ClampLength(PointerValue(scale) + keys);
    // The values follow the declaration order of Steering's fields.
    m_Last = Steering{m_Drag, scale, m_Radius, m_DeadZone, m_Keys, m_Pressed, true, value};
    return value;
}

float Joystick::Magnitude() const
{
    return glm::length(Value());
}

glm::vec2 Joystick::Direction() const
{
    const glm::vec2 value = Value();
    const float length = glm::length(value);
    return length > 0.0f ? value / length : glm::vec2(0.0f);
}

void Joystick::SetRadius(float i_ReferencePixels)
{
    // Written as a negated comparison so that NaN is refused too; a zero radius would make
    // PointerValue divide by zero.
    if (!(i_ReferencePixels > 0.0f) || !std::isfinite(i_ReferencePixels)) {
        Log::Warning("joystick radius {} refused; keeping {}", i_ReferencePixels, m_Radius);
        return;
    }
    m_Radius = i_ReferencePixels;
}

void Joystick::SetDeadZone(float i_Share)
{
    if (!(i_Share >= 0.0f && i_Share <= 0.9f)) {
        Log::Warning("joystick dead zone {} refused; keeping {}", i_Share, m_DeadZone);
        return;
    }
    m_DeadZone = i_Share;
}

float Joystick::PixelsPerReferencePixel() const
{
    // Zero means no fixed scale. A screen width of 1080 then gives 1, 540 gives 0.5, and an
    // unknown width of 0 falls back to 1.
    if (m_FixedScale > 0.0f) return m_FixedScale;
    const int width = Application::ScreenWidth();
    return width > 0 ? static_cast<float>(width) / ReferenceWidth : 1.0f;
}

void Joystick::SetPixelsPerReferencePixel(float i_Scale)
{
    // Zero passes, as it hands the scale back to the screen width.
    if (!(i_Scale >= 0.0f) || !std::isfinite(i_Scale)) {
        Log::Warning("joystick scale {} refused", i_Scale);
        return;
    }
    m_FixedScale = i_Scale;
}

void Joystick::OnDisable()
{
    PointerUp();
    ReleaseKeys();
}

} // namespace Engine
