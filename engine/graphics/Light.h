// The scene's directional light with its ambient term and the floor-blob shadow settings.
#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Color.h"

#include <glm/vec3.hpp>

namespace Engine {

// Everything the renderer takes from a light; the defaults light a scene that has none.
struct LightSettings {
    glm::vec3 Direction{0.3f, -0.8f, 0.52f}; // unit length, the way the light travels
    Color LightColor = Color::Hex(0xFFF6E8);
    float Intensity = 0.5f;
    Color Ambient = Color::Hex(0x8C8F9C);
    float GroundHeight = 0.0f;
    float ShadowStrength = 0.45f;
};

class Light : public Component {
  public:
    Light();
    const LightSettings& Settings() const { return m_Settings; }

    // The direction the light travels, in world space (towards the floor); normalised on
    // set. A zero vector is refused with a log line.
    const glm::vec3& Direction() const { return m_Settings.Direction; }
    void SetDirection(const glm::vec3& i_Direction);
    const Color& LightColor() const { return m_Settings.LightColor; }
    void SetLightColor(const Color& i_Color) { m_Settings.LightColor = i_Color; }
    // Multiplier of the light colour [Limit: >= 0].
    float Intensity() const { return m_Settings.Intensity; }
    void SetIntensity(float i_Intensity) { m_Settings.Intensity = i_Intensity < 0 ? 0 : i_Intensity; }
    // Light that reaches every surface, whatever its facing.
    const Color& AmbientColor() const { return m_Settings.Ambient; }
    void SetAmbientColor(const Color& i_Color) { m_Settings.Ambient = i_Color; }

    // Height of the floor the blob shadows lie on, in world units.
    float GroundHeight() const { return m_Settings.GroundHeight; }
    void SetGroundHeight(float i_Height) { m_Settings.GroundHeight = i_Height; }
    // Darkness at the centre of a blob for an object standing on the floor [Limit: 0..1].
    float ShadowStrength() const { return m_Settings.ShadowStrength; }
    void SetShadowStrength(float i_Strength);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    LightSettings m_Settings;
};

} // namespace Engine
