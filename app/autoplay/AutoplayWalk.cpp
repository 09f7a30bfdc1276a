// Steering the joystick along a navigation path.
#include "app/autoplay/AutoplayWalk.h"

#include "services/ads/SimulatedAdService.h"

#include "engine/core/Scene.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Button.h"
#include "engine/nav/NavMeshWorld.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace Restaurant::App {
namespace {
// Turns a world target into joystick drags, one look at a time. The thumb goes down at this fixed
// point and every drag is measured from it; the caller keeps the pressed flag between looks.
constexpr glm::vec2 kThumb{540.0f, 1500.0f};

float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
} // namespace

bool WalkTowards(Engine::Scene& i_Scene, Engine::Joystick& i_Joystick, bool& io_Pressed, const glm::vec3& i_From,
                 const glm::vec3& i_To)
{
    if (FlatDistance(i_From, i_To) < WalkArrival) {
        if (io_Pressed) i_Joystick.PointerUp();
        io_Pressed = false;
        return true;
    }
    const Engine::NavPath path = i_Scene.System<Engine::NavMeshWorld>().FindPath(i_From, i_To);
    glm::vec3 corner = i_To;
    // Corners almost underfoot give no usable direction, so they are skipped; with none left, the
    // target itself is steered at.
    for (const glm::vec3& c : path.Corners)
        if (FlatDistance(i_From, c) >= 0.25f) {
            corner = c;
            break;
        }
    glm::vec2 direction(corner.x - i_From.x, corner.z - i_From.z);
    const float length = glm::length(direction);
    // Guards the division below against a zero length.
    if (length < 1e-4f) return false;
    direction /= length;
    if (!io_Pressed) {
        i_Joystick.PointerDown(kThumb);
        io_Pressed = true;
    }
    const float reach = i_Joystick.Radius() * i_Joystick.PixelsPerReferencePixel();
    // Full deflection, with z flipped onto y: straight towards +z with a reach of 100 drags to
    // (540, 1400).
    i_Joystick.PointerDrag(kThumb + glm::vec2(direction.x, -direction.y) * reach);
    return false;
}

bool CoveredByAd(const Engine::Scene& i_Scene, const Engine::Button& i_Button)
{
    const Services::TestAdScreen* ad = i_Scene.FindObjectOfType<Services::TestAdScreen>();
    return ad && !i_Button.GetTransform().IsChildOf(ad->GetTransform());
}

} // namespace Restaurant::App
