// Camera matrices and projections between the world and the screen.
#include "engine/graphics/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/RenderRegistry.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Engine {

// Turns world points into pixels and pixels into rays, by joining a view matrix from the object's
// pose with a projection from the lens settings. Both matrices are built anew on each call, so a
// changed pose or setting counts from the next call on. While enabled, the camera is listed in its
// scene's RenderRegistry, which Main() asks for the main one.
void Camera::SetFieldOfView(float i_Degrees)
{
    // The negated range test also refuses NaN, since comparisons with NaN are false.
    if (!(i_Degrees >= 1.0f && i_Degrees <= 179.0f)) {
        Log::Warning("Camera: field of view {} out of 1..179 degrees; keeping {}", i_Degrees, m_FieldOfView);
        return;
    }
    m_FieldOfView = i_Degrees;
}

void Camera::SetClipPlanes(float i_Near, float i_Far)
{
    if (!(i_Near > 0.0f && i_Far > i_Near)) {
        Log::Warning("Camera: clip planes {}..{} refused; keeping {}..{}", i_Near, i_Far, m_Near, m_Far);
        return;
    }
    m_Near = i_Near;
    m_Far = i_Far;
}

glm::mat4 Camera::ViewMatrix() const
{
    const Transform& t = GetTransform();
    // The inverse of the camera's rigid pose; its scale never distorts the view.
    return glm::mat4_cast(glm::conjugate(t.Rotation())) * glm::translate(glm::mat4(1.0f), -t.Position());
}

void Camera::SetMinHorizontalFieldOfView(float i_Degrees)
{
    m_MinHorizontalFieldOfView = std::clamp(i_Degrees, 0.0f, 170.0f);
}

void Camera::SetMinVerticalFieldOfView(float i_Degrees)
{
    m_MinVerticalFieldOfView = std::clamp(i_Degrees, 0.0f, MaxFieldOfView);
}

float Camera::FieldOfViewFor(float i_Aspect) const
{
    const float aspect = i_Aspect > 0.0f ? i_Aspect : 1.0f;
    float needed = std::max(m_FieldOfView, m_MinVerticalFieldOfView);
    // With a 90 degree minimum and aspect 0.5, tan(45) / 0.5 = 2, which asks for about 127
    // degrees; the cap below brings that to 100.
    if (m_MinHorizontalFieldOfView > 0.0f) // tan(v / 2) = tan(h / 2) / aspect
        needed = std::max(needed, glm::degrees(2.0f * std::atan(std::tan(glm::radians(m_MinHorizontalFieldOfView) * 0.5f) / aspect)));
    // The cap rises to the camera's own field of view, so a setting of 120 stays 120.
    return std::min(needed, std::max(m_FieldOfView, MaxFieldOfView));
}

glm::mat4 Camera::ProjectionMatrix(float i_Aspect) const
{
    const float aspect = i_Aspect > 0.0f ? i_Aspect : 1.0f;
    // Left-handed: view +Z goes into the screen and view +X stays on the right, so the
    // picture is not mirrored.
    if (m_Orthographic)
        return glm::orthoLH_NO(-m_OrthoSize * aspect, m_OrthoSize * aspect, -m_OrthoSize, m_OrthoSize, m_Near, m_Far);
    return glm::perspectiveLH_NO(glm::radians(FieldOfViewFor(aspect)), aspect, m_Near, m_Far);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& i_World, glm::vec2 i_ScreenSize) const
{
    const glm::vec4 view = ViewMatrix() * glm::vec4(i_World, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(i_ScreenSize.x / std::max(1.0f, i_ScreenSize.y)) * view;
    // In perspective, w nears 0 for points level with the camera, hence the floor. Points behind
    // it keep a negative w, so their x and y come out mirrored and only z tells them apart.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    return {(ndc.x * 0.5f + 0.5f) * i_ScreenSize.x, (0.5f - ndc.y * 0.5f) * i_ScreenSize.y, view.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 i_Screen, glm::vec2 i_ScreenSize) const
{
    const glm::vec2 size = glm::max(i_ScreenSize, glm::vec2(1.0f));
    const glm::vec2 ndc(i_Screen.x / size.x * 2.0f - 1.0f, 1.0f - i_Screen.y / size.y * 2.0f);
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix(size.x / size.y) * ViewMatrix());
    // The _NO projections map the near plane to depth -1 and the far plane to 1; dividing by w
    // brings both points back to world space.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return Ray{glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

Camera* Camera::Main(Scene& i_Scene)
{
    auto* registry = i_Scene.FindSystem<RenderRegistry>();
    return registry ? registry->MainCamera() : nullptr;
}

void Camera::OnEnable()
{
    RenderRegistry::AddOrdered(RenderRegistry::Of(GetScene()).m_Cameras, *this);
}

void Camera::OnDisable()
{
    if (auto* registry = GetScene().FindSystem<RenderRegistry>())
        RenderRegistry::RemoveOrdered(registry->m_Cameras, *this);
}

} // namespace Engine
