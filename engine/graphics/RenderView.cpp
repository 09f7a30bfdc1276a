// Screen projections of a render view.
#include "engine/graphics/RenderView.h"

#include "engine/graphics/RenderRegistry.h"

#include <cmath>

namespace Engine {

// Converts between world and screen using whatever camera and size the derived view supplies. The
// camera is asked for on each call, so a change of main camera takes effect at once, and a missing
// one gives default results.
ScreenPoint RenderView::WorldToScreen(const glm::vec3& i_World) const
{
    const Camera* camera = ViewCamera();
    if (!camera) return {};
    const glm::vec3 p = camera->WorldToScreenPoint(i_World, ScreenSize());
    // An orthographic camera counts every point as in front, whatever its depth.
    return ScreenPoint{glm::vec2(p), p.z, p.z > 0.0f || camera->Orthographic()};
}

bool RenderView::IsOnScreen(const glm::vec3& i_World, float i_Margin) const
{
    const ScreenPoint p = WorldToScreen(i_World);
    const glm::vec2 size = ScreenSize();
    return p.InFront && p.Position.x >= -i_Margin && p.Position.y >= -i_Margin && p.Position.x <= size.x + i_Margin &&
           p.Position.y <= size.y + i_Margin;
}

Ray RenderView::ScreenToRay(glm::vec2 i_Screen) const
{
    const Camera* camera = ViewCamera();
    return camera ? camera->ScreenPointToRay(i_Screen, ScreenSize()) : Ray{};
}

std::optional<glm::vec3> RenderView::ScreenToPlane(glm::vec2 i_Screen, float i_Height) const
{
    const Ray ray = ScreenToRay(i_Screen);
    // A ray nearly parallel to the plane would divide by almost zero.
    if (std::abs(ray.Direction.y) < 1e-6f) return std::nullopt;
    // From height 10 with direction y -0.5, the plane y = 0 is met at t = (0 - 10) / -0.5 = 20.
    const float t = (i_Height - ray.Origin.y) / ray.Direction.y;
    // A negative t puts the plane behind the ray's start.
    if (t < 0.0f) return std::nullopt;
    return ray.Origin + ray.Direction * t;
}

const Camera* CameraView::ViewCamera() const
{
    const auto* registry = m_Scene->FindSystem<RenderRegistry>();
    return registry ? registry->MainCamera() : nullptr;
}

} // namespace Engine
