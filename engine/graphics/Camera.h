// A perspective (or orthographic) camera looking along its object's +Z, Y up.
//
// Screen points are in pixels with the origin at the top-left corner, x to the right
// and y down, the way the window reports the pointer.
#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Color.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class Scene;

// A half-line in world space; Direction has unit length.
struct Ray {
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};
};

class Camera : public Component {
  public:
    // Vertical field of view in degrees [Limit: 1..179].
    float FieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float i_Degrees);
    // The narrowest horizontal field of view in degrees [Limit: 0..170]; 0 for none. On a
    // narrow (portrait) picture the vertical field of view widens, up to
    // MaxFieldOfView, so the picture is still this wide.
    float MinHorizontalFieldOfView() const { return m_MinHorizontalFieldOfView; }
    void SetMinHorizontalFieldOfView(float i_Degrees);
    // The narrowest vertical field of view in degrees [Limit: 0..MaxFieldOfView]; 0 for
    // none: a wide (landscape) picture still shows this much depth.
    float MinVerticalFieldOfView() const { return m_MinVerticalFieldOfView; }
    void SetMinVerticalFieldOfView(float i_Degrees);
    static constexpr float MaxFieldOfView = 100.0f;
    // The vertical field of view in degrees used for a picture of this width / height
    // ratio [Limit: > 0].
    float FieldOfViewFor(float i_Aspect) const;
    // Clip distances in world units [Limit: 0 < near < far].
    float NearClip() const { return m_Near; }
    float FarClip() const { return m_Far; }
    void SetClipPlanes(float i_Near, float i_Far);
    const Color& ClearColor() const { return m_ClearColor; }
    void SetClearColor(const Color& i_Color) { m_ClearColor = i_Color; }
    bool Orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool i_Ortho) { m_Orthographic = i_Ortho; }
    // Half the view height in world units, for the orthographic mode [Limit: > 0].
    float OrthographicSize() const { return m_OrthoSize; }
    void SetOrthographicSize(float i_HalfHeight) { m_OrthoSize = i_HalfHeight > 0 ? i_HalfHeight : m_OrthoSize; }
    // A camera flagged main wins over the others; otherwise the first enabled one is main.
    bool IsMain() const { return m_Main; }
    void SetMain(bool i_Main) { m_Main = i_Main; }

    // World to view space: +X right, +Y up, +Z forward (away from the camera).
    glm::mat4 ViewMatrix() const;
    // View to OpenGL clip space for a width / height ratio [Limit: > 0].
    glm::mat4 ProjectionMatrix(float i_Aspect) const;

    // x, y in pixels from the top-left; z is the distance in front of the camera along
    // its forward axis (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& i_World, glm::vec2 i_ScreenSize) const;
    // The ray from the camera through a screen pixel (top-left origin).
    Ray ScreenPointToRay(glm::vec2 i_Screen, glm::vec2 i_ScreenSize) const;

    // The main camera of a scene, or null.
    static Camera* Main(Scene& i_Scene);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    float m_FieldOfView = 60.0f;
    float m_Near = 0.3f;
    float m_Far = 200.0f;
    float m_OrthoSize = 5.0f;
    Color m_ClearColor = Color::Hex(0x9ED8F0);
    float m_MinHorizontalFieldOfView = 0.0f;
    float m_MinVerticalFieldOfView = 0.0f;
    bool m_Orthographic = false;
    bool m_Main = false;
};

} // namespace Engine
