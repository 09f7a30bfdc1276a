// What a played run needs around the game scene and the content may not bring: a main
// camera following the player, a light and the on-screen joystick, wired to the input.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/vec3.hpp>

#include <string>

namespace Engine {
class HttpClient;
class Camera;
class GameObject;
class Joystick;
class Scene;
class Transform;
} // namespace Engine

namespace Restaurant::App {

class InputRouter;

// The camera behaviour used when the engine has no follow camera rig: the camera stands
// at the target plus the offset and looks at the target, after everything moved.
class ChaseCamera : public Engine::Component {
public:
    static constexpr int Order = 100;
    int ExecutionOrder() const override { return Order; }

    Engine::Transform* Target() const;
    void SetTarget(Engine::Transform* i_Target);
    // From the target to the camera, world units.
    glm::vec3 Offset{0.0f, 10.0f, -10.0f};

    // Places the camera now.
    void Snap();

protected:
    void LateUpdate() override;

private:
    Engine::Handle<Engine::GameObject> m_Target;
};

struct PlayRig {
    // The player's root, or null when the scene has no player yet.
    Engine::Transform* Player = nullptr;
    Engine::Camera* MainCamera = nullptr;
    Engine::Joystick* Joystick = nullptr;
};

// Takes what the scene has (a player, a main camera, a follow rig, a light, a joystick)
// and adds what it lacks: a camera at the player + (0, 10, -10) looking at it (at the
// first restaurant when there is no player), a light, a joystick. The joystick and the
// HUD's full-screen input button are handed to the input router.
PlayRig PreparePlay(Engine::Scene& i_Scene, InputRouter& io_Input);

// The cross-promotion catalogue and its game-side front on an object "ZEP": downloads go
// through i_Http from i_BaseUrl (an address ending in "/"; empty: the catalogue bundled in
// the assets' crosspromo folder, by a file address; also the stand-in when the studio's
// catalogue fails and none is cached). The more-games cache starts filling; with
// i_AssumeConsent (a run with nobody to ask) it does not wait for the consent pop-up.
void PrepareCrossPromotion(Engine::Scene& i_Scene, Engine::HttpClient& i_Http, const std::string& i_BaseUrl,
                           bool i_AssumeConsent);

// A run with nobody to ask (headless, scripted): the consent is taken as given, logged
// once, and handed to the ad mediation, unless the player withdrew it in the settings.
// Nothing is written: a later window run still shows its pop-up.
void TakeConsentAsGiven();

// The file address of the bundled catalogue folder, ending in "/".
std::string BundledCatalogueUrl();

} // namespace Restaurant::App
