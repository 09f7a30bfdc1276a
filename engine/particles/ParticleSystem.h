// A burst emitter of world-space particles with gravity, collision planes and a
// trigger module over colliders: what the cash piles are made of.
//
// One step (ParticleWorld calls it every frame with the scaled frame time):
//   1. bursts whose time was reached are emitted at the object's position;
//   2. every particle ages; living ones that are not resting get gravity, move, and
//      meet the collision planes;
//   3. the dead are removed;
//   4. the trigger module collects the particles inside any listed collider (grown by
//      the radius scale) and hands their indices to the trigger callback, which may
//      move, re-aim or kill them; killed particles are removed after it returns.
// While every particle rests and none is due to die, step 2 is skipped, and step 4 is
// one box test per listed collider while the colliders are out of reach: a floor of
// resting piles costs about ten nanoseconds a pile.
//
// Plane rule: a particle that crosses a plane is put back on it; the speed across the
// plane is reversed and multiplied by Bounce, the speed along it by (1 - Dampen). When
// the bounce is slower than StopSpeed the particle stops bouncing, and when it also
// slides slower than StopSpeed it comes to rest: it stays put, with no gravity, until
// it is given a position or a velocity.
//
// Sections: settings; playback; collision planes; trigger module; particles.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/SpatialGrid.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace Engine {

class Collider;
class ParticleWorld;

// A value drawn uniformly between Min and Max (in either order).
struct FloatRange {
    float Min = 0.0f;
    float Max = 0.0f;
};

struct Particle {
    glm::vec3 Position{0.0f}; // world units
    glm::vec3 Velocity{0.0f}; // world units per second
    float StartLifetime = 0.0f; // seconds
    double DeathTime = 0.0;     // seconds on its system's SimulationTime() clock
    float Size = 1.0f;          // world units
    float Rotation = 0.0f;      // degrees about the world up axis
    std::uint32_t Id = 0;       // unique within its system, in order of emission
    bool Alive = true;          // false once dead or killed, until removed
    bool Resting = false;       // lying on a plane, not moving
};

struct ParticleMainSettings {
    float Duration = 5.0f;             // seconds of one emission cycle [Limit: > 0]
    bool Looping = false;              // bursts repeat every Duration seconds
    bool PlayOnAwake = true;           // plays afresh every time the component is enabled
    FloatRange StartLifetime{5, 5};    // seconds [Limit: > 0]
    FloatRange StartSpeed{5, 5};       // world units per second [Limit: >= 0]
    FloatRange StartSize{1, 1};        // world units [Limit: >= 0]
    FloatRange StartRotation{0, 0};    // degrees about the world up axis
    float GravityModifier = 0.0f;      // multiple of 9.81 units/s² pulling down (-Y); finite
    int MaxParticles = 1000;           // living particles at most; further emission is dropped [Limit: >= 0]
};

struct ParticleShapeSettings {
    float Angle = 25.0f; // degrees: the cone of start directions around the object's up axis [Limit: 0..180]
    float Radius = 0.0f; // world units: particles start in a disc of this radius around the object [Limit: >= 0]
};

struct ParticleBurst {
    float Time = 0.0f; // seconds after the cycle starts [Limit: >= 0]
    int Count = 1;     // [Limit: >= 0]
};

struct ParticleCollisionSettings {
    bool Enabled = false;
    float Bounce = 0.5f;    // fraction of the speed across the plane kept [Limit: 0..1]
    float Dampen = 0.0f;    // fraction of the speed along the plane lost at each contact [Limit: 0..1]
    float StopSpeed = 0.5f; // units per second below which bouncing, then sliding, stops [Limit: >= 0]
    float Radius = 0.0f;    // world units between a particle's centre and the plane at rest [Limit: >= 0]
};

class ParticleSystem final : public Component {
public:
    // Called with the indices (into Particles()) of the particles inside the trigger
    // colliders, once per step in which there is at least one.
    using TriggerCallback = std::function<void(ParticleSystem& i_System, std::span<const std::size_t> i_Inside)>;

    // Standard gravity in units per second squared, scaled by GravityModifier.
    static constexpr float Gravity = 9.81f;

    ParticleSystem();
    ~ParticleSystem() override;

    // --- settings: each setter refuses bad values with a warning and keeps the old ones ---
    const ParticleMainSettings& Main() const { return m_Main; }
    bool SetMain(const ParticleMainSettings& i_Main);
    const ParticleShapeSettings& Shape() const { return m_Shape; }
    bool SetShape(const ParticleShapeSettings& i_Shape);
    const std::vector<ParticleBurst>& Bursts() const { return m_Bursts; }
    bool SetBursts(std::vector<ParticleBurst> i_Bursts);
    const ParticleCollisionSettings& Collision() const { return m_Collision; }
    bool SetCollision(const ParticleCollisionSettings& i_Collision);

    // --- playback ----------------------------------------------------------------
    // Starts a new emission cycle at time 0 (living particles stay).
    void Play();
    // Stops emitting; with i_Clear the particles go too, else they live out their lives.
    void Stop(bool i_Clear = false);
    // Removes every particle at once (inside a trigger callback: once it returns).
    void Clear();
    // Playing until stopped, or, when not looping, until the cycle is over and the
    // last particle is gone.
    bool IsPlaying() const { return m_Playing; }
    bool IsEmitting() const { return m_Emitting; }
    // Seconds into the current cycle.
    float CycleTime() const { return m_CycleTime; }
    // Seconds this system has been simulated in all, the clock of Particle::DeathTime.
    double SimulationTime() const;
    // Emits i_Count particles now [Limit: >= 0], within MaxParticles.
    void Emit(int i_Count);
    // Advances i_DeltaTime seconds [Limit: >= 0; 0 does nothing]. ParticleWorld calls it.
    void Simulate(float i_DeltaTime);

    // --- collision planes --------------------------------------------------------
    // A plane through the object's position, facing its up axis, followed as it moves.
    void AddCollisionPlane(GameObject& i_Object);
    // A fixed plane through i_Point facing i_Normal (non-zero; normalised here).
    void AddCollisionPlane(const glm::vec3& i_Point, const glm::vec3& i_Normal);
    std::size_t CollisionPlaneCount() const { return m_Planes.size(); }
    // At most this many planes take part; the game needs one, the floor.
    static constexpr std::size_t MaxCollisionPlanes = 8;
    void ClearCollisionPlanes()
    {
        Wake();
        m_Planes.clear();
    }

    // --- trigger module ----------------------------------------------------------
    bool TriggerEnabled() const { return m_TriggerEnabled; }
    void SetTriggerEnabled(bool i_Enabled)
    {
        Wake();
        m_TriggerEnabled = i_Enabled;
    }
    // Disabled, inactive or destroyed colliders are skipped.
    void AddTriggerCollider(Collider& i_Collider);
    void ClearTriggerColliders()
    {
        Wake();
        m_TriggerColliders.clear();
    }
    std::size_t TriggerColliderCount() const { return m_TriggerColliders.size(); }
    // Each listed collider is grown about its centre by this factor for the test
    // [Limit: >= 0]; refused with a warning otherwise.
    float TriggerRadiusScale() const { return m_TriggerRadiusScale; }
    void SetTriggerRadiusScale(float i_Scale);
    // i_Owner, when given, ties the callback to that component: it is no longer
    // called once the owner is destroyed.
    void SetTriggerCallback(TriggerCallback i_Callback, const Component* i_Owner = nullptr);

    // --- particles ---------------------------------------------------------------
    // Living particles; kills count at once.
    std::size_t ParticleCount() const { return m_Alive; }
    // After a step, only living particles. Inside a trigger callback (or after a kill
    // outside one) it still holds the killed ones, with Alive false, until they are
    // removed: readers skip those.
    std::span<const Particle> Particles() const { return m_Particles; }
    // Seconds left to live; -1 for a killed particle. [Limit: i_Index < Particles().size()]
    float RemainingLifetime(std::size_t i_Index) const;
    // Index into Particles(); out-of-range indices are refused with a warning.
    void SetParticlePosition(std::size_t i_Index, const glm::vec3& i_Position);
    void SetParticleVelocity(std::size_t i_Index, const glm::vec3& i_Velocity);
    // Remaining lifetime := -1, Alive := false; the particle is removed after the
    // callback or at the next step.
    void KillParticle(std::size_t i_Index);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ParticleWorld;

    struct Plane {
        Handle<GameObject> Object; // followed while FollowsObject; a destroyed one is skipped
        bool FollowsObject = false;
        glm::vec3 Point{0.0f};
        glm::vec3 Normal{0.0f, 1.0f, 0.0f};
    };

    void EmitBurstsBetween(float i_From, float i_To);
    void Integrate(float i_DeltaTime);
    void RemoveDead();
    void RunTrigger();
    bool CheckIndex(std::size_t i_Index, const char* i_What) const;
    // Back into the world's frame loop, if asleep: before any change.
    void Wake();
    // Whether stepping would change nothing but the clock, and so whether it may sleep.
    bool Quiet() const;
    bool WatchesTriggers() const { return m_TriggerEnabled && m_TriggerCallback && m_Alive > 0; }

    ParticleMainSettings m_Main;
    ParticleShapeSettings m_Shape;
    std::vector<ParticleBurst> m_Bursts;
    ParticleCollisionSettings m_Collision;
    std::vector<Plane> m_Planes;

    bool m_TriggerEnabled = false;
    float m_TriggerRadiusScale = 1.0f;
    std::vector<Handle<Collider>> m_TriggerColliders;
    // Shared so that a callback which destroys this component at once finishes running
    // on a function object that is still alive.
    std::shared_ptr<const TriggerCallback> m_TriggerCallback;
    std::shared_ptr<const LifeToken> m_CallbackOwner;
    bool m_HasCallbackOwner = false;

    std::vector<Particle> m_Particles;
    std::vector<std::size_t> m_Inside;
    std::size_t m_Alive = 0;
    bool m_HasDead = false;
    // While every living particle rests and none is due to die, a step has nothing to
    // do for them: piles lying on the floor cost next to nothing.
    bool m_AllResting = false;
    double m_NextDeath = 0.0;
    double m_Clock = 0.0;
    Aabb m_Bounds; // of the living particles at the last full pass
    std::uint32_t m_NextId = 0;
    float m_CycleTime = 0.0f;
    bool m_Playing = false;
    bool m_Emitting = false;
    bool m_InCallback = false;
    // A trigger collider's box overlapped the particles' at the last trigger test: the
    // next step would wake the system again, so it does not fall asleep meanwhile.
    bool m_TriggerInReach = false;

    ParticleWorld* m_World = nullptr;
    // The world's bookkeeping: the order of enabling, and while asleep, the world time
    // it fell asleep at, its slot, the ticket of its wake-up and its grid cells.
    std::uint64_t m_WorldOrder = 0;
    bool m_Asleep = false;
    double m_SleptAt = 0.0;
    std::uint32_t m_SleepSlot = 0;
    std::uint64_t m_SleepTicket = 0;
    SpatialGrid::CellRange m_SleepCells;
};

} // namespace Engine
