// What the game, the UI and the autoplay may ask of the picture without any graphics:
// the screen size and where the main camera puts things on it.
//
// The renderer keeps one for its window; headless runs use a CameraView of a chosen
// screen size. Screen points are pixels from the top-left corner, y down.
#pragma once

#include "engine/graphics/Camera.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace Engine {

class Scene;

struct ScreenPoint {
    glm::vec2 Position{0.0f}; // pixels from the top-left
    float Depth = 0.0f;       // world units in front of the camera
    bool InFront = false;     // false behind the camera (Position is then meaningless)
};

class RenderView {
  public:
    virtual ~RenderView() = default;

    // Pixels of the picture, width and height.
    virtual glm::vec2 ScreenSize() const = 0;
    // The camera the picture is drawn from, or null when the scene has none.
    virtual const Camera* ViewCamera() const = 0;

    ScreenPoint WorldToScreen(const glm::vec3& i_World) const;
    // In front of the camera and inside the picture, with i_Margin pixels of slack.
    bool IsOnScreen(const glm::vec3& i_World, float i_Margin = 0.0f) const;
    // The ray through a pixel; from the origin along +Z when there is no camera.
    Ray ScreenToRay(glm::vec2 i_Screen) const;
    // Where the ray through a pixel meets the horizontal plane y = i_Height, if it does.
    std::optional<glm::vec3> ScreenToPlane(glm::vec2 i_Screen, float i_Height = 0.0f) const;
};

// The main camera of a scene seen on a screen of a given size.
class CameraView final : public RenderView {
  public:
    // i_Size in pixels [Limit: > 0 each]; the phone's reference 1080x1920 by default.
    explicit CameraView(Scene& i_Scene, glm::vec2 i_Size = {1080.0f, 1920.0f}) : m_Scene(&i_Scene), m_Size(i_Size) {}

    void SetScreenSize(glm::vec2 i_Size) { m_Size = i_Size; }
    glm::vec2 ScreenSize() const override { return m_Size; }
    const Camera* ViewCamera() const override;

  private:
    Scene* m_Scene;
    glm::vec2 m_Size;
};

} // namespace Engine
