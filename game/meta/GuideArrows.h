// The tutorial's pointers: the floating marker over what to walk to, and the arrow at the
// player's feet that turns towards it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/vec3.hpp>

namespace Restaurant::Meta {

// On the floating marker; it has no behaviour of its own.
class GuideArrow : public Engine::Component {};

// On the arrow attached to the player: turns about the vertical axis to face its target at
// every physics step, shown only while the target is at least disableDistance away.
class PlayerArrow : public Engine::Component {
public:
    // The node pointed at; null points nowhere (the arrow keeps its heading).
    Engine::Handle<Engine::Transform> target;
    // The visible arrow node.
    Engine::GameObject* arrow = nullptr;
    // Within this distance of the target the arrow hides, world units [Limit: >= 0].
    float disableDistance = 2.5f;
    // Working value: the last heading, Euler degrees.
    glm::vec3 rotValue{0.0f};

    void SetTarget(Engine::Transform* i_Target);

protected:
    void FixedUpdate() override;
};

// Resource names of the two pointers.
inline constexpr const char* GuideArrowResource = "GuideArrow";
inline constexpr const char* PlayerArrowResource = "PlayerArrow";
// Height the marker floats at over its spot, world units.
inline constexpr float MarkerHeight = 1.5f;

// Registers "GuideArrow" and "PlayerArrow" with the template library.
void RegisterGuideTemplates();
// A new marker at a world position, or null (with a log line) when the resource is missing.
GuideArrow* CreateGuideArrow(Engine::Scene& i_Scene, const glm::vec3& i_Position);
// A new player arrow under i_Parent at local zero pointing at i_Target, or null (with a log
// line) when the resource is missing.
PlayerArrow* CreatePlayerArrow(Engine::Scene& i_Scene, Engine::Transform& i_Parent, Engine::Transform* i_Target);

} // namespace Restaurant::Meta
