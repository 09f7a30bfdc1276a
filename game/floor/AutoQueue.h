// On short-lived pooled effects: goes back to its pool a set time after each activation.
#pragma once

#include "framework/core/PoolManager.h"

#include "engine/core/Component.h"

namespace Restaurant::Floor {

class AutoQueue : public Engine::Component {
public:
    BrindleKit::ePoolType poolType = BrindleKit::ePoolType::Confetti;
    // Seconds of game time after activation [Limit: >= 0].
    float queueTime = 1.0f;

protected:
    void OnEnable() override;
    // Taken back early, it forgets the pending return.
    void OnDisable() override;
};

} // namespace Restaurant::Floor
