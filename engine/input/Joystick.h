// The on-screen joystick: it appears where the pointer goes down and steers while the
// pointer is dragged. Pointer events come from the caller (the window, a UI event
// router, the autoplay, a test), so it works headless; the arrow keys and WASD combine
// in through a key state the caller feeds.
//
// Screen points are pixels with the origin at the top-left corner, y down (as the window
// reports the pointer). The output is a 2-vector with x to the right and y up the
// screen, of length at most 1: the drag vector divided by the radius.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstddef>

namespace Engine {

// The four directions the keyboard steers with (arrows and WASD map onto them).
enum class JoystickKey { Up = 0, Down = 1, Left = 2, Right = 3 };

class Joystick : public Component {
  public:
    // The canvas reference width the radius is measured in (portrait 1080 x 1920).
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float DefaultRadius = 160.0f;

    // --- pointer ---------------------------------------------------------------------
    // The pointer went down: the joystick appears there, centred, with no deflection.
    // Ignored while the joystick's object is hidden or the component disabled, or
    // when the point is not finite (logged).
    void PointerDown(glm::vec2 i_ScreenPos);
    // The pointer moved while down: steers by the vector from where it went down.
    // Ignored while the pointer is not down.
    void PointerDrag(glm::vec2 i_ScreenPos);
    // The pointer was lifted: the joystick disappears and stops steering.
    void PointerUp();
    bool IsPressed() const { return m_Pressed; }
    // Where the joystick appeared, and where its knob is (the base plus the deflection,
    // held within the radius), screen pixels. Meaningful while pressed.
    glm::vec2 BaseScreenPosition() const { return m_Base; }
    glm::vec2 KnobScreenPosition() const;

    // --- keyboard --------------------------------------------------------------------
    // A key went down (true) or up (false); opposite keys cancel out.
    void SetKey(JoystickKey i_Key, bool i_Down);
    bool IsKeyDown(JoystickKey i_Key) const { return m_Keys[static_cast<std::size_t>(i_Key)]; }
    // Lets go of every key (focus lost).
    void ReleaseKeys();

    // --- output ----------------------------------------------------------------------
    // The steering vector: pointer and keys together, length in [0, 1].
    glm::vec2 Value() const;
    // Its length, in [0, 1].
    float Magnitude() const;
    // Its direction of unit length, or zero when it is not deflected.
    glm::vec2 Direction() const;

    // --- settings --------------------------------------------------------------------
    // Drag distance that gives full deflection, reference pixels [Limit: > 0].
    float Radius() const { return m_Radius; }
    void SetRadius(float i_ReferencePixels);
    // Deflections below this share of the radius read as zero [Limit: 0..0.9].
    float DeadZone() const { return m_DeadZone; }
    void SetDeadZone(float i_Share);
    // Screen pixels per reference pixel. By default the screen width over the reference
    // width (the canvas's match-width scaling), from the application's screen size.
    float PixelsPerReferencePixel() const;
    // Fixes the scale [Limit: > 0]; 0 follows the application's screen again.
    void SetPixelsPerReferencePixel(float i_Scale);

  protected:
    // A hidden joystick lets go: nothing steers until the next press.
    void OnDisable() override;

  private:
    glm::vec2 PointerValue(float i_Scale) const;

    // The last steering worked out and what it came from: the walker reads it every frame
    // while the drag often stays put, and the same inputs give the same bits.
    struct Steering {
        glm::vec2 Drag{0.0f};
        float Scale = 0.0f;
        float Radius = 0.0f;
        float DeadZone = 0.0f;
        std::array<bool, 4> Keys{};
        bool Pressed = false;
        bool Known = false;
        glm::vec2 Value{0.0f};
    };
    mutable Steering m_Last;

    glm::vec2 m_Base{0.0f};
    glm::vec2 m_Drag{0.0f}; // pointer minus base, screen pixels
    std::array<bool, 4> m_Keys{};
    float m_Radius = DefaultRadius;
    float m_DeadZone = 0.05f;
    float m_FixedScale = 0.0f;
    bool m_Pressed = false;
};

} // namespace Engine
