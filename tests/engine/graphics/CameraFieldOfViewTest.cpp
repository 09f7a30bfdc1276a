// The camera widens its view so narrow and wide pictures still show what they must.
#include "engine/graphics/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <glm/trigonometric.hpp>

#include <cmath>

TEST(CameraFieldOfView, WidensForNarrowAndWidePicturesWithinItsLimits)
{
    struct Case {
        const char* Name;
        float Vertical, MinHorizontal, MinVertical, Aspect, Expected;
    };
    const Case cases[] = {
        {"no minimums keep the vertical view", 60, 0, 0, 0.5625f, 60.0f},
        // tan(55 / 2) / 0.5625 = 0.9256 -> 2 * atan = 85.6 degrees
        {"a portrait picture widens to show 55 degrees across", 60, 55, 0, 0.5625f, 85.58f},
        {"a square picture already shows 60 across", 60, 55, 0, 1.0f, 60.0f},
        {"a landscape picture widens to the vertical minimum", 60, 55, 75, 1.7778f, 75.0f},
        {"the widest view is capped", 60, 120, 0, 0.5f, 100.0f},
        {"a vertical view wider than the cap is kept", 110, 120, 0, 0.5f, 110.0f},
    };
    for (const Case& c : cases) {
        Engine::Scene scene;
        Engine::Camera& camera = scene.CreateObject("Camera").AddComponent<Engine::Camera>();
        camera.SetFieldOfView(c.Vertical);
        camera.SetMinHorizontalFieldOfView(c.MinHorizontal);
        camera.SetMinVerticalFieldOfView(c.MinVertical);
        EXPECT_NEAR(camera.FieldOfViewFor(c.Aspect), c.Expected, 0.05f) << c.Name;
    }

    // The projection uses it: a point 27 degrees off-axis sideways is inside a
    // portrait picture only with the wider view.
    Engine::Scene scene;
    Engine::Camera& camera = scene.CreateObject("Camera").AddComponent<Engine::Camera>();
    const glm::vec2 screen(540, 960);
    const glm::vec3 side(std::tan(glm::radians(27.0f)) * 10.0f, 0.0f, 10.0f);
    EXPECT_GT(camera.WorldToScreenPoint(side, screen).x, 540.0f);
    camera.SetMinHorizontalFieldOfView(55.0f);
    EXPECT_LT(camera.WorldToScreenPoint(side, screen).x, 540.0f);
}
