// The scene's directional light with its ambient term and the floor-blob shadow settings.
#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Color.h"

#include <glm/vec3.hpp>

namespace Engine {

class Light : public Component {
public:
    // The direction the light travels, in world space (towards the floor); normalised on
    // set. A zero vector is refused with a log line.
    const glm::vec3& Direction() const { return m_Direction; }
    void SetDirection(const glm::vec3& i_Direction);
    const Color& LightColor() const { return m_Color; }
    void SetLightColor(const Color& i_Color) { m_Color = i_Color; }
    // Multiplier of the light colour [Limit: >= 0].
    float Intensity() const { return m_Intensity; }
    void SetIntensity(float i_Intensity) { m_Intensity = i_Intensity < 0 ? 0 : i_Intensity; }
    // Light that reaches every surface, whatever its facing.
    const Color& AmbientColor() const { return m_Ambient; }
    void SetAmbientColor(const Color& i_Color) { m_Ambient = i_Color; }

    // Height of the floor the blob shadows lie on, in world units.
    float GroundHeight() const { return m_GroundHeight; }
    void SetGroundHeight(float i_Height) { m_GroundHeight = i_Height; }
    // Darkness at the centre of a blob for an object standing on the floor [Limit: 0..1].
    float ShadowStrength() const { return m_ShadowStrength; }
    void SetShadowStrength(float i_Strength);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 m_Direction{0.35f, -0.85f, 0.4f};
    Color m_Color = Color::Hex(0xFFF6E8);
    float m_Intensity = 0.55f;
    Color m_Ambient = Color::Hex(0xB4B8C8);
    float m_GroundHeight = 0.0f;
    float m_ShadowStrength = 0.35f;
};

} // namespace Engine
