// The low fence around each open restaurant's floor, with openings where customers come
// in and where a path leads on to the next restaurant, and the path strips themselves.
// The fence is drawn only: the navigation still spans the ground around the floors.
#pragma once

#include "game/progression/Floor.h"

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace Restaurant::Progression {

class Unit;
class UnitManager;

// A straight run of fence on the XZ plane, world units; Outward points off the floor.
struct FenceSegment {
    glm::vec2 From{0.0f};
    glm::vec2 To{0.0f};
    glm::vec2 Outward{0.0f};
    float Height = 0.0f;

    float Length() const;
};

// What the planner needs of one restaurant, world space.
struct FenceInput {
    // Open: fenced, with a floor; a restaurant for sale gets neither.
    bool Open = false;
    std::vector<FloorRect> Floor;
    // Where customers come in (on or inside the floor), if known.
    std::optional<glm::vec2> Entrance;
    // Where the restaurant is sold (its spot), reached by the previous one's path.
    glm::vec2 Spot{0.0f};
};

struct FencePlan {
    std::vector<FenceSegment> Segments;
    // Path strips on the ground from this restaurant's opening to the next restaurant.
    std::vector<FloorRect> Paths;
};

// Width of an opening and of a path, world units.
inline constexpr float FenceOpening = 2.6f;

// The edges of a set of floor rectangles that border no other rectangle of the set.
std::vector<FenceSegment> OuterEdges(const std::vector<FloorRect>& i_Floor);
// Cuts an opening FenceOpening wide in the segment nearest to i_Toward; returns the
// opening's centre on the fence, or nothing when there is no fence.
std::optional<FenceSegment> CutOpening(std::vector<FenceSegment>& io_Segments, const glm::vec2& i_Toward);
// One plan per restaurant, in the same order: each open restaurant is fenced with an
// opening at its entrance, and an open one followed by another gets a path to it (to its
// spot while it is for sale, to an opening in its fence once open).
std::vector<FencePlan> PlanFences(const std::vector<FenceInput>& i_Units);

// The fence and path pieces of one restaurant, kept under its root and reused.
class FloorFence : public Engine::Component {
public:
    // Fence height and thickness, world units.
    static constexpr float Height = 0.55f;
    static constexpr float Thickness = 0.2f;

    // Rebuilds every restaurant's fence and paths from the current layout.
    static void RebuildAll(UnitManager& i_Units);

    // The box a fence piece fills, world space: just outside the floor's edge.
    static ObstacleBox PieceBox(const FenceSegment& i_Segment);

    // Shows the plan, reusing pieces; the surplus is hidden.
    void Apply(const FencePlan& i_Plan);
    const FencePlan& Plan() const { return m_Plan; }

private:
    FencePlan m_Plan;
    std::vector<Engine::GameObject*> m_Fence;
    std::vector<Engine::GameObject*> m_Paths;
};

} // namespace Restaurant::Progression
