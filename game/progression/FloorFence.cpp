// Fence planning on axis-aligned floor rectangles, and the pieces that show it.
#include "game/progression/FloorFence.h"

#include "game/floor/CustomerManager.h"
#include "game/progression/EmptyPatch.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitManager.h"
#include "game/progression/UnlockManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Restaurant::Progression {
using namespace Floor;
namespace {
// Floor pieces meet edge to edge; anything closer than this counts as touching.
constexpr float s_Touch = 0.05f;
constexpr Engine::Color s_FenceColor = Engine::Color::Hex(0xF3EEE4);
constexpr Engine::Color s_PathColor = Engine::Color::Hex(0xC9B38C);
// The path lies just over the ground and under the spots and floors.
constexpr float s_PathLift = 0.004f;

// A stretch of one axis. OuterEdges uses it for world coordinates, CutOpening for distances from a
// segment's start.
struct Interval {
    float Lo, Hi;
};

// Removes i_Cut from every interval of io_Set.
void Subtract(std::vector<Interval>& io_Set, const Interval& i_Cut)
{
    // Survivors go to a new list because one cut can split a piece in two: [0, 10] cut by [3, 5]
    // leaves [0, 3] and [5, 10]. A cut that only touches an end changes nothing, and one that
    // covers a piece removes it.
    std::vector<Interval> next;
    for (const Interval& piece : io_Set) {
        if (i_Cut.Hi <= piece.Lo || i_Cut.Lo >= piece.Hi) {
            next.push_back(piece);
            continue;
        }
        if (i_Cut.Lo > piece.Lo) next.push_back({piece.Lo, i_Cut.Lo});
        if (i_Cut.Hi < piece.Hi) next.push_back({i_Cut.Hi, piece.Hi});
    }
    io_Set = std::move(next);
}

glm::vec2 Nearest(const FenceSegment& i_Segment, const glm::vec2& i_Point)
{
    // Projects the point onto the segment and clamps to its ends. A zero-length segment would
    // divide by zero, so it answers with From. The y of these 2D vectors holds world z.
    const glm::vec2 d = i_Segment.To - i_Segment.From;
    const float length2 = glm::dot(d, d);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(i_Point - i_Segment.From, d) / length2, 0.0f, 1.0f) : 0.0f;
    return i_Segment.From + d * t;
}

// A strip FenceOpening wide from i_A to i_B along one axis (the two share x or z).
FloorRect Strip(const glm::vec2& i_A, const glm::vec2& i_B, float i_Height)
{
    // Widens only across the running axis and leaves both ends where they are: (0, 0) to (5, 0)
    // covers x 0 to 5 and z -1.3 to 1.3.
    const float half = FenceOpening * 0.5f;
    glm::vec2 lo = glm::min(i_A, i_B), hi = glm::max(i_A, i_B);
    if (std::abs(i_A.x - i_B.x) >= std::abs(i_A.y - i_B.y)) {
        lo.y -= half;
        hi.y += half;
    } else {
        lo.x -= half;
        hi.x += half;
    }
    return FloorRect{lo, hi, i_Height};
}

// An L of at most two strips from an opening out along its outward axis, then across.
void AddPath(std::vector<FloorRect>& o_Paths, const FenceSegment& i_Opening, const glm::vec2& i_To)
{
    // Leaves straight out of the fence, then turns. From (0, 0) facing +x to (6, 4), the corner is
    // (6, 0): the first strip runs along x to 6, the second along z to 4. A leg no longer than
    // s_Touch is dropped, which also keeps the normalize below from getting a zero vector.
    const glm::vec2 from = i_Opening.From;
    const bool outAlongX = std::abs(i_Opening.Outward.x) > 0.5f;
    const glm::vec2 corner = outAlongX ? glm::vec2(i_To.x, from.y) : glm::vec2(from.x, i_To.y);
    if (glm::length(corner - from) > s_Touch) o_Paths.push_back(Strip(from, corner, i_Opening.Height));
    if (glm::length(i_To - corner) > s_Touch) {
        // Starts half a width back so the two strips meet without a notch.
        const glm::vec2 back = corner - glm::normalize(i_To - corner) * (FenceOpening * 0.5f);
        o_Paths.push_back(Strip(back, i_To, i_Opening.Height));
    }
}

FloorRect PlaneRect(const Engine::GameObject& i_Plane)
{
    const glm::vec3 at = i_Plane.GetTransform().Position();
    const auto* mesh = i_Plane.GetComponent<Engine::MeshRenderer>();
    // The size is read from the mesh's own scale, centred on the object. Without a mesh the
    // rectangle has no area, and OuterEdges then yields no segments for it.
    const glm::vec2 half = mesh ? glm::vec2(mesh->LocalScale().x, mesh->LocalScale().z) * 0.5f : glm::vec2(0.0f);
    return FloorRect{glm::vec2(at.x, at.z) - half, glm::vec2(at.x, at.z) + half, at.y};
}

// Collects what PlanFences needs from the live objects. The spot is filled in for a closed
// restaurant too, because the previous one's path leads there; floor and entrance are read only
// once it is built.
FenceInput InputOf(const Unit& i_Unit)
{
    FenceInput input;
    if (i_Unit.unlockManager) {
        const glm::vec3 spot = i_Unit.unlockManager->GetTransform().Position();
        input.Spot = glm::vec2(spot.x, spot.z);
    }
    input.Open = i_Unit.IsBuilt();
    if (!input.Open) return input;
    for (const Floor* floor : i_Unit.GetGameObject().GetComponentsInChildren<Floor>())
        if (floor->Enabled()) input.Floor.push_back(floor->WorldRect());
    // The floor piece on sale beyond the newest patch is inside the fence: the player
    // walks onto its spot.
    if (i_Unit.emptyPatch && i_Unit.emptyPatch->patch && i_Unit.emptyPatch->patch->ActiveInHierarchy())
        input.Floor.push_back(PlaneRect(*i_Unit.emptyPatch->patch));
    if (i_Unit.customerManager && i_Unit.customerManager->customerSpawnPoint) {
        const glm::vec3 door = i_Unit.customerManager->customerSpawnPoint->Position();
        input.Entrance = glm::vec2(door.x, door.z);
    }
    return input;
}

// Looks among the direct children first, so repeated rebuilds reuse one fence object per
// restaurant and create it only when none is found.
FloorFence& FenceOf(Unit& i_Unit)
{
    for (Engine::Transform* child : i_Unit.GetTransform().Children())
        if (auto* fence = child->GetGameObject().GetComponent<FloorFence>()) return *fence;
    Engine::Scene::BuildScope scope(i_Unit.GetScene());
    return i_Unit.GetScene().CreateObject("Fence", &i_Unit.GetTransform()).AddComponent<FloorFence>();
}
} // namespace

float FenceSegment::Length() const { return glm::length(To - From); }

ObstacleBox FloorFence::PieceBox(const FenceSegment& i_Segment)
{
    // Stands just outside the floor, so the walkable floor keeps its whole size; pieces
    // overlap at the corners by a thickness so the corners close.
    const glm::vec2 mid = (i_Segment.From + i_Segment.To) * 0.5f + i_Segment.Outward * (Thickness * 0.5f);
    // Picks which horizontal side of the box gets the length. An edge from (0, 0) to (4, 0) facing
    // -z gives a box 4.2 long and 0.2 thick, centred at x 2, z -0.1.
    const bool alongX = std::abs(i_Segment.To.x - i_Segment.From.x) > std::abs(i_Segment.To.y - i_Segment.From.y);
    const float length = i_Segment.Length() + Thickness;
    const glm::vec3 size = alongX ? glm::vec3(length, Height, Thickness) : glm::vec3(Thickness, Height, length);
    return ObstacleBox{glm::vec3(mid.x, i_Segment.Height + Height * 0.5f, mid.y), size * 0.5f};
}

// Takes the four sides of each rectangle and removes the stretches where another rectangle lies
// just beyond. Two 4 by 4 floors side by side lose their shared sides and give six segments; runs
// in line with each other are not merged.
std::vector<FenceSegment> OuterEdges(const std::vector<FloorRect>& i_Floor)
{
    std::vector<FenceSegment> edges;
    for (const FloorRect& r : i_Floor) {
        // The four edges: the fixed coordinate, the running axis (0 = x, 1 = z) and outward.
        struct Edge {
            int Axis; // the axis the edge runs along
            float Fixed;
            glm::vec2 Outward;
        };
        const Edge sides[] = {{0, r.Min.y, {0, -1}}, {0, r.Max.y, {0, 1}}, {1, r.Min.x, {-1, 0}}, {1, r.Max.x, {1, 0}}};
        for (const Edge& e : sides) {
            // Axis 0 is x and 1 is z, so this is the other one; it indexes the vectors to serve
            // both directions with the same code.
            const int across = 1 - e.Axis;
            std::vector<Interval> open{{r.Min[e.Axis], r.Max[e.Axis]}};
            // Samples slightly outside the edge, so a neighbour counts even across a gap smaller
            // than s_Touch. With an edge at x = 4 facing +x the probe is 4.05, which falls inside
            // a floor starting at 4.03.
            const float probe = e.Fixed + e.Outward[across] * s_Touch;
            for (const FloorRect& q : i_Floor)
                if (&q != &r && q.Min[across] < probe && probe < q.Max[across])
                    Subtract(open, {q.Min[e.Axis], q.Max[e.Axis]});
            for (const Interval& piece : open) {
                // Drops slivers left where floors are slightly out of line.
                if (piece.Hi - piece.Lo <= s_Touch) continue;
                FenceSegment s;
                s.From[e.Axis] = piece.Lo;
                s.To[e.Axis] = piece.Hi;
                s.From[across] = s.To[across] = e.Fixed;
                s.Outward = e.Outward;
                s.Height = r.Height;
                edges.push_back(s);
            }
        }
    }
    return edges;
}

std::optional<FenceSegment> CutOpening(std::vector<FenceSegment>& io_Segments, const glm::vec2& i_Toward)
{
    // An empty list would make the first access below invalid; PlanFences takes this result to
    // mean no path.
    if (io_Segments.empty()) return std::nullopt;
    std::size_t best = 0;
    float bestDistance = glm::length(Nearest(io_Segments[0], i_Toward) - i_Toward);
    for (std::size_t i = 1; i < io_Segments.size(); ++i) {
        const float d = glm::length(Nearest(io_Segments[i], i_Toward) - i_Toward);
        // The small margin keeps rounding noise from deciding between equally near segments: the
        // earlier one wins.
        if (d < bestDistance - 1e-4f) {
            best = i;
            bestDistance = d;
        }
    }
    // Copied, because the erase below removes the original while its ends are still needed.
    const FenceSegment hit = io_Segments[best];
    const glm::vec2 dir = hit.Length() > 0.0f ? (hit.To - hit.From) / hit.Length() : glm::vec2(0.0f);
    const float along = glm::dot(Nearest(hit, i_Toward) - hit.From, dir);
    // The opening fits inside the segment when the segment is long enough.
    const float half = FenceOpening * 0.5f;
    // On a segment 10 long, a target 0.5 from the start moves the centre to 1.3, opening 0 to 2.6
    // and leaving 2.6 to 10. One 2 long is centred at 1 and disappears whole. The length test also
    // keeps the clamp's lower bound below its upper one.
    const float centre = hit.Length() > FenceOpening ? std::clamp(along, half, hit.Length() - half) : hit.Length() * 0.5f;
    // The remainders are appended at the end, so the order of the segments changes with each cut.
    io_Segments.erase(io_Segments.begin() + static_cast<std::ptrdiff_t>(best));
    for (const Interval& piece : {Interval{0.0f, centre - half}, Interval{centre + half, hit.Length()}})
        if (piece.Hi - piece.Lo > s_Touch)
            io_Segments.push_back(FenceSegment{hit.From + dir * piece.Lo, hit.From + dir * piece.Hi, hit.Outward, hit.Height});
    const glm::vec2 at = hit.From + dir * centre;
    // From and To are both the centre; callers use it as a point with an outward direction.
    return FenceSegment{at, at, hit.Outward, hit.Height};
}

// Works in two passes. The first fences each open restaurant and cuts its entrance; the second
// links neighbours. The second cuts into the following plan as well, so those segments must
// already exist.
std::vector<FencePlan> PlanFences(const std::vector<FenceInput>& i_Units)
{
    std::vector<FencePlan> plans(i_Units.size());
    for (std::size_t i = 0; i < i_Units.size(); ++i) {
        if (!i_Units[i].Open) continue;
        plans[i].Segments = OuterEdges(i_Units[i].Floor);
        // Cut before the path openings, which then choose among the fence that remains.
        if (i_Units[i].Entrance) CutOpening(plans[i].Segments, *i_Units[i].Entrance);
    }
    for (std::size_t i = 0; i + 1 < i_Units.size(); ++i) {
        if (!i_Units[i].Open) continue;
        const FenceInput& next = i_Units[i + 1];
        // Aims at the next restaurant's spot even when that one is open, and the opening found
        // here then decides where the next fence is cut.
        const std::optional<FenceSegment> out = CutOpening(plans[i].Segments, next.Spot);
        if (!out) continue;
        // The spot stays the path's end if the next restaurant is for sale or has no fence to cut.
        glm::vec2 to = next.Spot;
        if (next.Open)
            if (const auto in = CutOpening(plans[i + 1].Segments, out->From)) to = in->From;
        AddPath(plans[i].Paths, *out, to);
    }
    return plans;
}

void FloorFence::RebuildAll(UnitManager& i_Units)
{
    std::vector<FenceInput> inputs;
    std::vector<Unit*> units;
    for (Unit* unit : i_Units.unit)
        if (unit) {
            // Filled together with inputs so that index i means the same restaurant in units,
            // inputs and plans. Null entries are skipped, which makes the restaurants on either
            // side neighbours for the path.
            units.push_back(unit);
            inputs.push_back(InputOf(*unit));
        }
    const std::vector<FencePlan> plans = PlanFences(inputs);
    for (std::size_t i = 0; i < units.size(); ++i) {
        // A restaurant for sale has nothing to show: no pieces are made for it.
        if (plans[i].Segments.empty() && plans[i].Paths.empty() &&
            std::none_of(units[i]->GetTransform().Children().begin(), units[i]->GetTransform().Children().end(),
                         [](const Engine::Transform* c) { return c->GetGameObject().GetComponent<FloorFence>(); }))
            continue;
        // An empty plan is still applied where a fence object exists, so its old pieces get
        // hidden.
        FenceOf(*units[i]).Apply(plans[i]);
    }
}

void FloorFence::Apply(const FencePlan& i_Plan)
{
    m_Plan = i_Plan;
    Engine::Scene::BuildScope scope(GetScene());
    // The lists only grow. A plan with 6 segments after one with 8 creates nothing and leaves two
    // pieces inactive.
    while (m_Fence.size() < m_Plan.Segments.size()) {
        Engine::GameObject& piece = GetScene().CreateObject("FencePiece", &GetTransform());
        piece.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Box, s_FenceColor);
        m_Fence.push_back(&piece);
    }
    while (m_Paths.size() < m_Plan.Paths.size()) {
        Engine::GameObject& strip = GetScene().CreateObject("PathStrip", &GetTransform());
        strip.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Plane, s_PathColor);
        m_Paths.push_back(&strip);
    }
    for (std::size_t i = 0; i < m_Fence.size(); ++i) {
        Engine::GameObject& piece = *m_Fence[i];
        piece.SetActive(i < m_Plan.Segments.size());
        if (i >= m_Plan.Segments.size()) continue;
        const ObstacleBox box = PieceBox(m_Plan.Segments[i]);
        // Places the object at the bottom of the box, at floor height; the mesh offset below lifts
        // the drawn box back up by half its height.
        piece.GetTransform().SetPosition(box.Center - glm::vec3(0.0f, Height * 0.5f, 0.0f));
        // Identity rotation in world space, because the segments are already world-aligned and
        // must not turn with the restaurant's root.
        piece.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        piece.GetTransform().SetLocalScale(glm::vec3(1.0f));
        auto* mesh = piece.GetComponent<Engine::MeshRenderer>();
        // The box stores half extents, while the mesh takes the full size.
        mesh->SetLocalScale(box.HalfExtents * 2.0f);
        mesh->SetLocalOffset(glm::vec3(0.0f, Height * 0.5f, 0.0f));
    }
    for (std::size_t i = 0; i < m_Paths.size(); ++i) {
        Engine::GameObject& strip = *m_Paths[i];
        strip.SetActive(i < m_Plan.Paths.size());
        if (i >= m_Plan.Paths.size()) continue;
        const FloorRect& r = m_Plan.Paths[i];
        const glm::vec2 mid = (r.Min + r.Max) * 0.5f;
        strip.GetTransform().SetPosition(glm::vec3(mid.x, r.Height + s_PathLift, mid.y));
        strip.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        strip.GetTransform().SetLocalScale(glm::vec3(1.0f));
        // The plane is sized in x and z from the rectangle, whose y holds world z; the vertical
        // scale stays 1.
        strip.GetComponent<Engine::MeshRenderer>()->SetLocalScale(glm::vec3(r.Max.x - r.Min.x, 1.0f, r.Max.y - r.Min.y));
    }
}

} // namespace Restaurant::Progression
