// The tutorial's teaching steps: each is added to the guide manager's object, places its
// pointers, polls for the player's progress, moves the tutorial on and removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Restaurant::Floor {
class CustomerSystem;
}
namespace Restaurant::Progression {
class UnitPatch;
}

namespace Restaurant::Meta {

class GuideArrow;
class PlayerArrow;

// Seconds between two polls of the pick-up and delivery steps, and of the unlock step.
inline constexpr float GuidePollInterval = 0.1f;
inline constexpr float UnlockPollInterval = 0.5f;

// The pick-up step: a marker over the first product's counter, a camera pan to it, and
// the player arrow; done once the player carries a burger.
class OrderGuide : public Engine::Component {
public:
    GuideArrow* guideArrow = nullptr;
    PlayerArrow* playerArrow = nullptr;
    // Where the marker floats, world units.
    glm::vec3 arrowSpawnPos{0.0f};

    void CheckForOrder();

protected:
    void Start() override;
};

// The delivery step: the player arrow on the first table of the first open patch; done
// once that table reports an order delivered while the step ran.
class OrderDeliverGuide : public Engine::Component {
public:
    PlayerArrow* playerArrow = nullptr;
    // The watched table's seats.
    std::vector<Engine::Handle<Restaurant::Floor::CustomerSystem>> customerSystem;

    void CheckForOrder();

protected:
    void Start() override;
};

// The unlock step: markers over slots 2 and 3 of the first patch while they are for sale,
// a camera pan to them and the player arrow; done once every slot of the patch is bought.
class UnlockTableGuide : public Engine::Component {
public:
    GuideArrow* guideArrow01 = nullptr;
    GuideArrow* guideArrow02 = nullptr;
    Engine::Handle<Progression::UnitPatch> unitPatch;
    PlayerArrow* playerArrow = nullptr;
    glm::vec3 arrowSpawnPos{0.0f};

    // Clears the markers of bought slots; true when every slot of the patch is paid for.
    bool IsGuideCompleted();
    void CheckForOrder();

protected:
    void Start() override;
};

} // namespace Restaurant::Meta
