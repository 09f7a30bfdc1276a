// A small restaurant floor made of primitives, for the render demo and its screenshots.
#pragma once

#include <glm/vec3.hpp>

namespace Engine {

class Scene;
class Overlay;
class GameObject;

struct DemoScene {
    GameObject* Player = nullptr;
    GameObject* Camera = nullptr;
};

// Builds floor, counters with food, tables with chairs and customers, the player with a
// stack of food, cash, an unlock spot with its price, and the follow camera.
// i_ExtraObjects adds that many more objects (crates around the floor) to load the
// renderer [Limit: >= 0].
DemoScene BuildDemoScene(Scene& i_Scene, int i_ExtraObjects);

// A HUD of the kind the UI draws: coin counter, buttons, joystick.
void DrawDemoHud(Overlay& i_Overlay, int i_Coins, float i_Time);

} // namespace Engine
