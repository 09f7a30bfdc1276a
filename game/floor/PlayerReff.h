// The player's component bundle and its floating cash label.
#pragma once

#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace Engine {
class Collider;
class MeshRenderer;
class WorldLabel;
class Animator;
} // namespace Engine

namespace Restaurant::Floor {

class OrderStack;
class CharacterInput;

// The floating "+N$" label above the player.
class PlayerUI : public Engine::Component {
public:
    Engine::WorldLabel* text = nullptr;
    Engine::Animator* anim = nullptr;
    glm::vec3 posOffset{0.0f, 3.0f, -0.1f};
    // World rotation in Euler degrees, so the label faces the 45-degree camera.
    glm::vec3 rot{45.0f, 0.0f, 0.0f};
    int collectedAmount = 0;

    // The label animator's state during a push and the trigger that starts one.
    static constexpr const char* PushState = "CashPush";
    static constexpr const char* PushTrigger = "Push";
    // The animation event at the end of the push that starts the count again.
    static constexpr const char* ResetEvent = "ResetCollectedAmount";

    // Adds to the shown amount: "+" amount "$"; pushes the label unless it is pushing.
    void ShowCash(int i_Value);
    void ResetCollectedAmount();

protected:
    void Awake() override;
    // Floats above the parent; the text shows only while the label is pushing.
    void LateUpdate() override;

private:
    int m_PushState = -1;
    // What the last rotation was worked out from and gave (the Euler angles, the parent's
    // world rotation, the local rotation): the same inputs give the same result, so the
    // conversion is skipped while the player walks straight or stands.
    glm::vec3 m_RotFrom{0.0f};
    glm::quat m_ParentRotationFrom{0.0f, 0.0f, 0.0f, 0.0f};
    glm::quat m_RotationGiven{0.0f, 0.0f, 0.0f, 0.0f};
    // Likewise for the position: the parent's world pose and the offset it came from, and
    // the local position it gave, so a standing player costs no conversion.
    struct Placed {
        const Engine::Transform* Parent = nullptr;
        glm::vec3 ParentPosition{0.0f};
        glm::quat ParentRotation{0.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 ParentScale{0.0f};
        glm::vec3 Offset{0.0f};
        glm::vec3 Given{0.0f};
    };
    Placed m_Placed;
};

class PlayerReff : public Engine::Component {
public:
    Engine::MeshRenderer* meshRenderer = nullptr;
    // The character controller's input: the stop-movement flag and the character animator.
    CharacterInput* input = nullptr;
    // The player's collider; cash piles use it as their trigger collider.
    Engine::Collider* collider_ = nullptr;
    OrderStack* orderStack = nullptr;
    PlayerUI* playerUI = nullptr;
    // The point cash flies to.
    Engine::Transform* center = nullptr;
};

} // namespace Restaurant::Floor
