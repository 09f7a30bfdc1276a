// Keeps the navigation mesh in step with the open floor: restaurants, patches and what
// stands on them.
#pragma once

#include "game/progression/Floor.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <vector>

namespace Restaurant {
using namespace Progression;

class GameNavigation : public Engine::Component {
public:
    // Brings the mesh to the current layout now, touching only what changed.
    void Refresh();

    std::size_t FloorCount() const { return m_Floors.size(); }
    std::size_t ObstacleCount() const { return m_Obstacles.size(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    template <class Shape> struct Placed {
        Shape Value;
        std::uint32_t Id;
    };
    std::vector<Placed<FloorRect>> m_Floors;
    std::vector<Placed<ObstacleBox>> m_Obstacles;
    Engine::SubscriptionId m_Subscription = 0;
};

} // namespace Restaurant
