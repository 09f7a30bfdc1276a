// Walking and animation of customers and waiters: a path on the navigation mesh with an
// arrival callback, and the animator triggers named after AnimType.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>

namespace Engine {
class Animator;
class NavMeshAgent;
} // namespace Engine

namespace Restaurant::Floor {

// The member names are the animator triggers.
enum class AnimType : std::int32_t { None = 0, Idle = 1, Walk = 2, SitDown = 3, Eating = 4 };

const char* ToString(AnimType i_Type);

class AiSystem : public Engine::Component {
public:
    // Told once when the destination is reached.
    using Reached = std::function<void()>;

    Engine::NavMeshAgent* agent = nullptr;
    Engine::Animator* animator = nullptr;

    // Enables the agent, walks to i_Position and triggers Walk. The arrival watch waits
    // 1 s, then until the path is complete with less than 0.1 units left; it disables
    // the agent (so it stops blocking others), waits i_Delay seconds of game time
    // [Limit: >= 0] and calls i_Reached once. A later SetPath does not stop an earlier
    // watch: callers issue one path at a time.
    void SetPath(const glm::vec3& i_Position, Reached i_Reached, float i_Delay);
    // Values outside Idle..Eating do nothing; Idle first resets the Walk trigger.
    void SetAnimation(AnimType i_Type);
    // Resets the Walk trigger.
    void ResetAllTriggers();

protected:
    void Awake() override;

private:
    Engine::Routine ArrivalWatch(Reached i_Reached, float i_Delay);
};

} // namespace Restaurant::Floor
