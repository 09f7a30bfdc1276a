// Light settings and registration.
#include "engine/graphics/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/RenderRegistry.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Engine {

// The default direction is only nearly unit length (its squared length is 1.0004), so it is
// normalised here.
Light::Light()
{
    m_Settings.Direction = glm::normalize(m_Settings.Direction);
}

void Light::SetDirection(const glm::vec3& i_Direction)
{
    const float length = glm::length(i_Direction);
    // Also true for a NaN length. The previous direction then stays, which avoids a division by
    // zero.
    if (!(length > 1e-6f)) {
        Log::Warning("Light: zero direction refused");
        return;
    }
    m_Settings.Direction = i_Direction / length;
}

void Light::SetShadowStrength(float i_Strength)
{
    // Out-of-range strengths are pulled to the nearest limit, so 1.5 is stored as 1.
    m_Settings.ShadowStrength = std::clamp(i_Strength, 0.0f, 1.0f);
}

void Light::OnEnable()
{
    RenderRegistry::AddOrdered(RenderRegistry::Of(GetScene()).m_Lights, *this);
}

void Light::OnDisable()
{
    if (auto* registry = GetScene().FindSystem<RenderRegistry>())
        RenderRegistry::RemoveOrdered(registry->m_Lights, *this);
}

} // namespace Engine
