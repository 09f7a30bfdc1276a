// The scene's physics world: finds trigger contacts every physics step and answers
// overlap and ray queries. Contact rules are told in Collider.h.
//
// Cost: each step looks only at the colliders whose transforms report a change since the
// last step (their world matrix is compared with the copy taken then). Only colliders
// that moved, changed shape or changed their attachment are looked up in the grid and
// tested against their neighbours, so a step in which nothing moved does no work at all,
// and a mover costs in proportion to the colliders in the cells around it, not to the
// size of the world.
//
// Sections: set-up; the step; queries; registration (colliders and bodies only).
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/SpatialGrid.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

// What a query accepts.
struct QueryFilter {
    // Only colliders whose object carries this tag; empty: any tag.
    std::string_view Tag;
    bool IncludeTriggers = true;
};

struct RaycastHit {
    Collider* HitCollider = nullptr;
    glm::vec3 Point{0.0f};
    glm::vec3 Normal{0.0f};
    // World units from the ray's origin.
    float Distance = 0.0f;
};

class PhysicsWorld final : public SceneSystem {
public:
    // Grid cell edge in world units used until SetCellSize says otherwise.
    static constexpr float DefaultCellSize = 4.0f;

    explicit PhysicsWorld(Scene& i_Scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- set-up ----------------------------------------------------------------
    float CellSize() const { return m_Grid.CellSize(); }
    // World units [Limit: > 0, finite]; refused with a warning otherwise. A cell about
    // the size of the largest trigger keeps each collider in few cells.
    void SetCellSize(float i_CellSize);

    // --- the step --------------------------------------------------------------
    // One physics step: picks up moved colliders, finds the pairs that began or ended
    // touching and sends their exit hooks, then their enter hooks, each in an order
    // fixed by the order in which the colliders registered (so a seed replays them).
    void FixedStep() override;
    // Brings the world shapes up to date with the transforms; queries do it themselves.
    void SyncTransforms();
    // Forgets every collider without sending exits: the scene is being torn down.
    void Clear() override;

    // --- queries ---------------------------------------------------------------
    // Colliders that touch the sphere, in registration order; returns their count.
    // o_Results is cleared first. i_Radius in world units [Limit: >= 0].
    std::size_t OverlapSphere(const glm::vec3& i_Center, float i_Radius, std::vector<Collider*>& o_Results,
                              const QueryFilter& i_Filter = {});
    // The nearest collider along the ray within i_MaxDistance world units. Checks every
    // collider: meant for occasional picking, not per-frame use.
    bool Raycast(const glm::vec3& i_Origin, const glm::vec3& i_Direction, float i_MaxDistance, RaycastHit& o_Hit,
                 const QueryFilter& i_Filter = {});

    std::size_t ColliderCount() const { return m_Used; }
    std::size_t ContactCount() const { return m_Contacts.size(); }
    // Whether the two colliders are in contact as of the last step.
    bool AreTouching(const Collider& i_A, const Collider& i_B) const;

    // Counts of the last step, for benchmarks and tuning.
    struct StepStats {
        std::uint32_t Moved = 0;
        std::uint32_t PairsTested = 0;
        std::uint32_t Enters = 0;
        std::uint32_t Exits = 0;
    };
    const StepStats& LastStepStats() const { return m_Stats; }

private:
    friend class Collider;
    friend class Rigidbody;

    struct Proxy {
        WorldShape Shape;
        Aabb Bounds;
        SpatialGrid::CellRange Cells;
        Collider* Owner = nullptr;
        const Transform* Xf = nullptr;
        GameObject* Object = nullptr;
        Rigidbody* Body = nullptr;
        std::uint32_t Serial = 0;
        std::uint32_t WatchIndex = 0;
        std::uint32_t NextOnXf = NoProxy; // the next collider on the same transform
        bool InUse = false;
        bool IsTrigger = false;
        bool ShapeDirty = false;
        bool ContactDirty = false;
    };

    static constexpr std::uint32_t NoProxy = 0xFFFFFFFFu;

    // The world matrix each collider was last placed with.
    struct Watch {
        glm::mat4 Matrix{1.0f};
        const Transform* Xf = nullptr;
        std::uint32_t Id = 0;
    };

    enum class EventKind : std::uint8_t { Enter, Exit };
    struct Event {
        std::uint64_t Key = 0;
        EventKind Kind = EventKind::Enter;
        bool Cancelled = false;
    };
    // A pair about to hear a hook, held by handles so a callback may destroy either side.
    struct Delivery {
        Handle<Collider> A, B;
        Handle<GameObject> BodyObjectA, BodyObjectB;
        std::uint32_t IdA = 0, IdB = 0;
        std::uint32_t SerialA = 0, SerialB = 0;
        // An exit for an enter that was cut short before B's side heard it.
        bool OnlyA = false;
    };

    static std::uint64_t PairKey(std::uint32_t i_A, std::uint32_t i_B)
    {
        return i_A < i_B ? (std::uint64_t{i_A} << 32) | i_B : (std::uint64_t{i_B} << 32) | i_A;
    }
    static std::uint32_t First(std::uint64_t i_Key) { return static_cast<std::uint32_t>(i_Key >> 32); }
    static std::uint32_t Second(std::uint64_t i_Key) { return static_cast<std::uint32_t>(i_Key); }

    // Registration, from the colliders' and bodies' hooks.
    void Add(Collider& i_Collider);
    void Remove(Collider& i_Collider);
    void ShapeChanged(Collider& i_Collider);
    void AttachmentChanged(Collider& i_Collider);
    void BodiesChanged(const Rigidbody& i_Body);
    Rigidbody* FindBody(const Collider& i_Collider) const;

    void UpdateProxy(std::uint32_t i_Id, Proxy& io_Proxy, const glm::mat4& i_Matrix);
    void Unwatch(std::uint32_t i_Id, Proxy& io_Proxy);
    void MarkContactDirty(std::uint32_t i_Id, Proxy& io_Proxy);
    bool Qualifies(const Proxy& i_A, const Proxy& i_B) const;
    bool Touching(std::uint64_t i_Key) const;
    void CollectCandidates(std::uint32_t i_Id);
    Delivery MakeDelivery(std::uint32_t i_IdA, std::uint32_t i_IdB) const;
    bool StillRegistered(const Handle<Collider>& i_Collider, std::uint32_t i_Id, std::uint32_t i_Serial) const;
    void Deliver(const Delivery& i_Delivery, EventKind i_Kind, bool i_TrackSides = false);
    void DeliverSide(const Handle<Collider>& i_Self, const Handle<GameObject>& i_BodyObject,
                     const Handle<Collider>& i_Other, const Delivery& i_Delivery, EventKind i_Kind);
    void DispatchEvents();

    Scene& m_Scene;
    SpatialGrid m_Grid;
    std::vector<Proxy> m_Proxies;
    std::vector<Watch> m_Watch;
    // Watched transforms that changed since the last step, each by the id of the first
    // collider on it (whose NextOnXf leads to the others); the transforms add themselves.
    std::vector<std::uint32_t> m_Changed;
    std::vector<std::uint32_t> m_FreeIds;
    std::vector<std::uint32_t> m_ShapeDirtyIds;
    std::vector<std::uint32_t> m_ContactDirtyIds; // may repeat an id; sorted out each step
    std::size_t m_Used = 0;
    std::uint32_t m_NextSerial = 0;

    std::vector<std::uint64_t> m_Contacts; // sorted pair keys
    std::vector<std::uint64_t> m_Candidates;
    std::vector<std::uint64_t> m_NewContacts;
    std::vector<std::uint32_t> m_QueryIds;
    std::vector<Event> m_Events;
    std::size_t m_EventCursor = 0;
    bool m_Dispatching = false;
    // The enter being sent, and whether its second side has begun to hear it.
    std::uint64_t m_CurrentKey = 0;
    bool m_CurrentIsEnter = false;
    bool m_CurrentReachedB = false;
    StepStats m_Stats;
};

} // namespace Engine
