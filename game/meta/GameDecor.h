// A restaurant's decor spot, and the look its bought decor gives the restaurant.
#pragma once

#include "game/data/DecorData.h"
#include "game/floor/Interaction.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/vec3.hpp>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {
class MeshRenderer;
class Scene;
} // namespace Engine

namespace Restaurant::Progression {
class Unit;
}

namespace Restaurant::Meta {
using namespace Data;

class TradePanel;

// The floor marker that opens the decor shop for its restaurant.
class GameDecor : public Engine::Component, public Restaurant::Floor::IInteractable {
public:
    // The restaurant, found on first entry.
    Progression::Unit* unit = nullptr;
    Engine::Handle<TradePanel> tradePanel;

    // The walk-on volume, local to the spot.
    static constexpr glm::vec3 VolumeCenter{0.0f, 0.5f, 0.0f};
    static constexpr glm::vec3 VolumeSize{1.6f, 1.0f, 1.6f};

    void OnEnter() override;
    void OnExit() override;
};

// On a restaurant: wears the decor looks raised for its label. Floor pieces take the floor
// colour, the fence and closing wall the wall colour, table tops the table colour, and the
// potted plants show in the props colour. Pieces added later (patches, tables, fence) are
// dressed when the layout changes.
class UnitDecor : public Engine::Component {
public:
    // The potted plants, hidden until props are worn.
    std::vector<Engine::GameObject*> props;

    // The look worn per kind (indexed by DecorType); empty: the restaurant's own.
    const std::optional<DecorMaterial>& Look(DecorType i_Type) const;
    // Dresses every piece present now.
    void Apply();

    // Registers the restaurant part that adds the spot, the plants and this component.
    static void RegisterPart();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Paint(Engine::MeshRenderer& i_Mesh, const std::optional<DecorMaterial>& i_Look);
    const std::string& Label() const;
    std::array<std::optional<DecorMaterial>, 5> m_Looks;
    // Colours pieces had before they were first painted, to give back on a reset.
    std::vector<std::pair<Engine::Handle<Engine::MeshRenderer>, Engine::Color>> m_Original;
    bool m_Dirty = false;
};

} // namespace Restaurant::Meta
