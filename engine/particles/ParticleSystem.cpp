// Particle emission, integration, plane contacts and the trigger module.
#include "engine/particles/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/physics/Collider.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// These predicates reject NaN and infinity as well as bad ranges, so the setters below keep such
// values out of the simulation.
bool Finite(float i_V) { return std::isfinite(i_V); }
bool Finite(const glm::vec3& i_V) { return Finite(i_V.x) && Finite(i_V.y) && Finite(i_V.z); }
bool Finite(const FloatRange& i_R) { return Finite(i_R.Min) && Finite(i_R.Max); }
// Both ends are tested because Min is not assumed to be the smaller one.
bool AtLeast(const FloatRange& i_R, float i_Low) { return Finite(i_R) && i_R.Min >= i_Low && i_R.Max >= i_Low; }
bool Above(const FloatRange& i_R, float i_Low) { return Finite(i_R) && i_R.Min > i_Low && i_R.Max > i_Low; }
bool Within(float i_V, float i_Low, float i_High) { return Finite(i_V) && i_V >= i_Low && i_V <= i_High; }

float Draw(RandomSource& io_Rng, const FloatRange& i_R) { return io_Rng.Range(i_R.Min, i_R.Max); }

// The first point replaces the box instead of widening it; otherwise the box would keep whatever
// it held before, such as the world origin.
void Grow(Aabb& io_Bounds, const glm::vec3& i_Point, bool& io_First)
{
    if (io_First) {
        io_Bounds = {i_Point, i_Point};
        io_First = false;
        return;
    }
    io_Bounds.Min = glm::min(io_Bounds.Min, i_Point);
    io_Bounds.Max = glm::max(io_Bounds.Max, i_Point);
}

} // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

// --- settings ----------------------------------------------------------------------

bool ParticleSystem::SetMain(const ParticleMainSettings& i_Main)
{
    Wake();
    const char* problem = nullptr;
    // The first failing rule is the one logged, and nothing is stored until all have passed. Other
    // code leans on these limits: a zero Duration would make the looping part of Simulate run
    // forever, and a negative MaxParticles would turn into a huge count when Emit casts it to
    // std::size_t.
    if (!(Finite(i_Main.Duration) && i_Main.Duration > 0.0f)) problem = "duration must be > 0";
    else if (!Above(i_Main.StartLifetime, 0.0f)) problem = "start lifetime must be > 0";
    else if (!AtLeast(i_Main.StartSpeed, 0.0f)) problem = "start speed must be >= 0";
    else if (!AtLeast(i_Main.StartSize, 0.0f)) problem = "start size must be >= 0";
    else if (!Finite(i_Main.StartRotation)) problem = "start rotation must be finite";
    else if (!Finite(i_Main.GravityModifier)) problem = "gravity modifier must be finite";
    else if (i_Main.MaxParticles < 0) problem = "max particles must be >= 0";
    if (problem) {
        Log::Warning("particle system on '{}': {}; settings kept", GetGameObject().Name(), problem);
        return false;
    }
    // Living particles keep the lifetime, speed and size they were born with, but gravity is read
    // again at each integration. Lowering MaxParticles kills nothing; it just leaves Emit no room
    // until enough have died.
    m_Main = i_Main;
    return true;
}

bool ParticleSystem::SetShape(const ParticleShapeSettings& i_Shape)
{
    Wake();
    // The angle is measured from the emitter's own +Y axis: 0 sends particles straight along it,
    // 90 fills a half sphere and 180 the whole sphere.
    if (!Within(i_Shape.Angle, 0.0f, 180.0f) || !(Finite(i_Shape.Radius) && i_Shape.Radius >= 0.0f)) {
        Log::Warning("particle system on '{}': shape angle {} must be in 0..180 and radius {} >= 0; shape kept",
                     GetGameObject().Name(), i_Shape.Angle, i_Shape.Radius);
        return false;
    }
    m_Shape = i_Shape;
    return true;
}

bool ParticleSystem::SetBursts(std::vector<ParticleBurst> i_Bursts)
{
    Wake();
    // One bad burst refuses the whole list, so the old bursts stay complete rather than being half
    // replaced.
    for (const ParticleBurst& b : i_Bursts)
        if (!(Finite(b.Time) && b.Time >= 0.0f) || b.Count < 0) {
            Log::Warning("particle system on '{}': burst at {} s of {} refused (time and count must be >= 0); "
                         "bursts kept",
                         GetGameObject().Name(), b.Time, b.Count);
            return false;
        }
    m_Bursts = std::move(i_Bursts);
    return true;
}

bool ParticleSystem::SetCollision(const ParticleCollisionSettings& i_Collision)
{
    Wake();
    // Bounce is the share of the speed into the plane that is returned, Dampen the share of the
    // sliding speed that is lost. Keeping both in 0..1 means a contact cannot add speed.
    if (!Within(i_Collision.Bounce, 0.0f, 1.0f) || !Within(i_Collision.Dampen, 0.0f, 1.0f) ||
        !(Finite(i_Collision.StopSpeed) && i_Collision.StopSpeed >= 0.0f) ||
        !(Finite(i_Collision.Radius) && i_Collision.Radius >= 0.0f)) {
        Log::Warning("particle system on '{}': collision bounce {} and dampen {} must be in 0..1, stop speed {} "
                     "and radius {} >= 0; collision kept",
                     GetGameObject().Name(), i_Collision.Bounce, i_Collision.Dampen, i_Collision.StopSpeed,
                     i_Collision.Radius);
        return false;
    }
    m_Collision = i_Collision;
    return true;
}

// --- playback ----------------------------------------------------------------------

void ParticleSystem::Play()
{
    Wake();
    m_Playing = true;
    m_Emitting = true;
    // Restarts the burst cycle, so a burst at time 0 fires in the next Simulate. Particles already
    // alive are left alone.
    m_CycleTime = 0.0f;
}

void ParticleSystem::Stop(bool i_Clear)
{
    Wake();
    m_Emitting = false;
    if (i_Clear) Clear();
    // Without clearing, living particles play out and Simulate drops m_Playing once the last one
    // has died.
    if (m_Alive == 0) m_Playing = false;
}

void ParticleSystem::Clear()
{
    Wake();
    for (Particle& p : m_Particles) p.Alive = false;
    m_Alive = 0;
    m_HasDead = !m_Particles.empty();
    // During the trigger callback the entries are just marked dead, because erasing them would
    // invalidate the indices handed out in m_Inside. RunTrigger erases them afterwards.
    if (!m_InCallback) RemoveDead();
}

void ParticleSystem::Emit(int i_Count)
{
    Wake();
    if (i_Count <= 0) return;
    // The comparison comes before the subtraction because the types are unsigned: with 10 alive
    // and a limit of 8, the difference would wrap to a huge number instead of giving no room.
    const auto room = static_cast<std::size_t>(m_Main.MaxParticles) > m_Alive
                          ? static_cast<std::size_t>(m_Main.MaxParticles) - m_Alive
                          : std::size_t{0};
    const std::size_t count = std::min(static_cast<std::size_t>(i_Count), room);
    if (count == 0) return;

    const Transform& t = GetTransform();
    const glm::vec3 origin = t.Position();
    const glm::quat rotation = t.Rotation();
    RandomSource& rng = GetScene().Rng();
    // A direction's height on a unit sphere is uniform by area, so drawing cosTheta evenly between
    // cosAngle and 1 spreads directions evenly. At 60 degrees cosAngle is 0.5, and a draw of 0.5
    // gives cosTheta 0.75.
    const float cosAngle = std::cos(glm::radians(m_Shape.Angle));
    for (std::size_t n = 0; n < count; ++n) {
        Particle p;
        // Draw order is fixed so that a seed replays the same pile.
        p.StartLifetime = Draw(rng, m_Main.StartLifetime);
        p.DeathTime = m_Clock + static_cast<double>(p.StartLifetime);
        const float speed = Draw(rng, m_Main.StartSpeed);
        p.Size = Draw(rng, m_Main.StartSize);
        p.Rotation = Draw(rng, m_Main.StartRotation);
        // Uniform over the spherical cap of the cone, then a uniform point of the disc.
        const float cosTheta = 1.0f - rng.Value() * (1.0f - cosAngle);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = rng.Value() * glm::two_pi<float>();
        const glm::vec3 direction(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        // The square root evens out the density over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area. Without it particles would crowd the
        // centre.
        const float r = m_Shape.Radius * std::sqrt(rng.Value());
        const float psi = rng.Value() * glm::two_pi<float>();
        const glm::vec3 offset(r * std::cos(psi), 0.0f, r * std::sin(psi));
        p.Position = origin + rotation * offset;
        p.Velocity = rotation * direction * speed;
        p.Id = m_NextId++;
        // With nobody alive the stored m_NextDeath is stale (Integrate leaves 0), so it is
        // replaced rather than compared.
        m_NextDeath = m_Alive == 0 ? p.DeathTime : std::min(m_NextDeath, p.DeathTime);
        m_Particles.push_back(p);
        ++m_Alive;
    }
    // New particles have to move, so the shortcut in Simulate that skips Integrate must be
    // switched off.
    m_AllResting = false;
}

// The window includes i_From and excludes i_To, so a burst on the border of two steps fires once.
// A burst timed at or after Duration does not fire, since Simulate ends its windows there.
void ParticleSystem::EmitBurstsBetween(float i_From, float i_To)
{
    for (const ParticleBurst& b : m_Bursts)
        if (b.Time >= i_From && b.Time < i_To) Emit(b.Count);
}

// While the system sleeps the time comes from the world rather than m_Clock, which lets const
// readers such as RemainingLifetime get an answer without waking it.
double ParticleSystem::SimulationTime() const { return m_Asleep && m_World ? m_World->ClockOf(*this) : m_Clock; }

void ParticleSystem::Wake()
{
    if (m_Asleep && m_World) m_World->Wake(*this);
}

// True when a step would change no particle: nothing to emit or erase, and either nobody alive or
// everybody at rest with no death due. After a kill m_NextDeath may be too early, which costs one
// extra Integrate that works it out again.
bool ParticleSystem::Quiet() const
{
    if (m_Emitting || m_HasDead || m_InCallback) return false;
    // With no particles a step only re-derives the same empty state.
    if (m_Alive == 0) return true;
    return m_AllResting && m_Clock < m_NextDeath;
}

void ParticleSystem::Simulate(float i_DeltaTime)
{
    // A step from inside the trigger callback is refused because it could erase or add particles
    // under the indices being read.
    if (!(i_DeltaTime > 0.0f) || !Finite(i_DeltaTime) || m_InCallback) return;
    Wake();
    // Entries killed since the last step go first, before bursts append new ones.
    if (m_HasDead) RemoveDead();

    if (m_Emitting) {
        // With a Duration of 1, a looping system at 0.9 that steps by 0.25 reaches 1.15: it fires
        // the bursts in 0.9..1, wraps, fires those in 0..0.15 and continues from 0.15.
        float from = m_CycleTime;
        float to = m_CycleTime + i_DeltaTime;
        // A long frame may cross several cycles of a looping system.
        while (m_Main.Looping && to >= m_Main.Duration) {
            EmitBurstsBetween(from, m_Main.Duration);
            from = 0.0f;
            to -= m_Main.Duration;
        }
        EmitBurstsBetween(from, std::min(to, m_Main.Duration));
        m_CycleTime = to;
        if (!m_Main.Looping && m_CycleTime >= m_Main.Duration) {
            m_CycleTime = m_Main.Duration;
            m_Emitting = false;
        }
    }

    // The clock advances after the bursts, so particles born in this step also age and move by the
    // whole step.
    m_Clock += static_cast<double>(i_DeltaTime);
    // A pile at rest with no death due needs no pass over its particles; its stored bounds still
    // enclose it.
    if (!m_AllResting || m_Clock >= m_NextDeath) Integrate(i_DeltaTime);
    if (m_HasDead) RemoveDead();
    if (m_Playing && !m_Emitting && m_Alive == 0) m_Playing = false;
    // The trigger runs last, on moved particles with the dead erased, so the positions and indices
    // it hands out are current.
    if (m_TriggerEnabled && m_TriggerCallback && m_Alive > 0) RunTrigger();
}

void ParticleSystem::Integrate(float i_DeltaTime)
{
    struct LivePlane {
        glm::vec3 Point, Normal;
    };
    // Reached only when something may move, so the planes are always worth preparing.
    LivePlane planes[MaxCollisionPlanes];
    std::size_t planeCount = 0;
    if (m_Collision.Enabled)
        for (const Plane& plane : m_Planes) {
            // Usable planes beyond the limit are ignored. Planes whose object is gone or whose up
            // axis has zero length take no slot.
            if (planeCount == MaxCollisionPlanes) break;
            if (!plane.FollowsObject) {
                planes[planeCount++] = {plane.Point, plane.Normal};
            } else if (GameObject* o = plane.Object.Get()) {
                // Column 1 of the matrix is the object's own +Y axis in world space and column 3
                // its origin. The length test keeps a zero scale from being normalized into NaN.
                const glm::mat4& m = o->GetTransform().LocalToWorldMatrix();
                const glm::vec3 up(m[1]);
                if (glm::dot(up, up) > 0.0f) planes[planeCount++] = {glm::vec3(m[3]), glm::normalize(up)};
            }
        }

    const glm::vec3 gravityStep(0.0f, -Gravity * m_Main.GravityModifier * i_DeltaTime, 0.0f);
    const ParticleCollisionSettings c = m_Collision;
    // Locals rather than members: the particle stores in the loop could otherwise alias them.
    Aabb bounds;
    std::size_t alive = m_Alive;
    bool first = true;
    bool allResting = true;
    double nextDeath = 0.0;
    for (Particle& p : m_Particles) {
        if (!p.Alive) continue;
        if (p.DeathTime <= m_Clock) {
            p.Alive = false;
            --alive;
            continue;
        }
        // `first` stays true until Grow runs at the end of the pass, so it also marks the first
        // living particle here.
        nextDeath = first ? p.DeathTime : std::min(nextDeath, p.DeathTime);
        if (!p.Resting) {
            // Velocity is updated before position, so this step's gravity already counts in this
            // step's movement.
            p.Velocity += gravityStep;
            p.Position += p.Velocity * i_DeltaTime;
            for (std::size_t i = 0; i < planeCount; ++i) {
                const glm::vec3& n = planes[i].Normal;
                // Depth is negative when the particle's sphere reaches into the plane. With a
                // floor at y 0, Radius 0.1 and a particle at 0.04, depth is -0.06 and the push
                // along the normal puts it at 0.1.
                const float depth = glm::dot(p.Position - planes[i].Point, n) - c.Radius;
                if (depth >= 0.0f) continue;
                p.Position -= depth * n;
                const float across = glm::dot(p.Velocity, n);
                // A particle already moving away keeps its velocity; reflecting it would send it
                // back into the plane.
                if (across >= 0.0f) continue;
                glm::vec3 along = (p.Velocity - across * n) * (1.0f - c.Dampen);
                float bounce = -across * c.Bounce;
                // A weak rebound is cut to zero so that a particle stops hopping. It rests only if
                // its sliding speed is below StopSpeed too; otherwise it goes on sliding. Falling
                // at 4 with Bounce 0.5 returns 2, at 0.2 returns 0.1.
                if (bounce < c.StopSpeed) {
                    bounce = 0.0f;
                    if (glm::length(along) < c.StopSpeed) {
                        p.Velocity = glm::vec3(0.0f);
                        p.Resting = true;
                        break;
                    }
                }
                p.Velocity = along + bounce * n;
            }
            if (!p.Resting) allResting = false;
        }
        Grow(bounds, p.Position, first);
    }
    if (alive != m_Alive) m_HasDead = true;
    m_Alive = alive;
    // With no survivors the old bounds stay, which does no harm as Simulate skips the trigger when
    // nobody is alive.
    if (!first) m_Bounds = bounds;
    m_AllResting = allResting;
    m_NextDeath = nextDeath;
}

// The survivors keep their order but their indices shift, so this must not run while the trigger
// callback holds indices.
void ParticleSystem::RemoveDead()
{
    m_Particles.erase(std::remove_if(m_Particles.begin(), m_Particles.end(),
                                     [](const Particle& p) { return !p.Alive; }),
                      m_Particles.end());
    m_Alive = m_Particles.size();
    m_HasDead = false;
}

// --- collision planes --------------------------------------------------------------

void ParticleSystem::AddCollisionPlane(GameObject& i_Object)
{
    Wake();
    Plane plane;
    // The object is held by handle and looked up at each integration, so the plane follows it and
    // drops out once it is gone.
    plane.Object = i_Object.GetHandle();
    plane.FollowsObject = true;
    m_Planes.push_back(plane);
}

void ParticleSystem::AddCollisionPlane(const glm::vec3& i_Point, const glm::vec3& i_Normal)
{
    Wake();
    // The length test refuses a zero or NaN normal before the division below; the stored normal
    // has unit length, which the depth calculation in Integrate needs.
    const float length = glm::length(i_Normal);
    if (!Finite(i_Point) || !(length > 1e-6f) || !Finite(length)) {
        Log::Warning("particle system on '{}': collision plane refused (point must be finite, normal non-zero)",
                     GetGameObject().Name());
        return;
    }
    Plane plane;
    plane.Point = i_Point;
    plane.Normal = i_Normal / length;
    m_Planes.push_back(plane);
}

// --- trigger module ----------------------------------------------------------------

void ParticleSystem::AddTriggerCollider(Collider& i_Collider)
{
    Wake();
    m_TriggerColliders.emplace_back(&i_Collider, i_Collider.Life());
}

void ParticleSystem::SetTriggerRadiusScale(float i_Scale)
{
    Wake();
    if (!(Finite(i_Scale) && i_Scale >= 0.0f)) {
        Log::Warning("particle system on '{}': trigger radius scale {} refused (must be >= 0); kept {}",
                     GetGameObject().Name(), i_Scale, m_TriggerRadiusScale);
        return;
    }
    m_TriggerRadiusScale = i_Scale;
}

void ParticleSystem::SetTriggerCallback(TriggerCallback i_Callback, const Component* i_Owner)
{
    Wake();
    // An empty callback becomes a null pointer, which is what Simulate tests. Shared ownership
    // lets RunTrigger keep the function alive while it runs.
    m_TriggerCallback = i_Callback ? std::make_shared<const TriggerCallback>(std::move(i_Callback)) : nullptr;
    // The flag tells "no owner given", where the callback has no expiry, from an owner that has
    // died, where RunTrigger drops the callback.
    m_HasCallbackOwner = i_Owner != nullptr;
    m_CallbackOwner = i_Owner ? std::shared_ptr<const LifeToken>(i_Owner->Life()) : nullptr;
}

void ParticleSystem::RunTrigger()
{
    if (m_HasCallbackOwner && !(m_CallbackOwner && m_CallbackOwner->Alive)) {
        m_TriggerCallback = nullptr;
        return;
    }
    m_Inside.clear();
    m_TriggerInReach = false;
    for (const Handle<Collider>& handle : m_TriggerColliders) {
        const Collider* collider = handle.Get();
        // Missing and disabled colliders are passed over but stay listed, so an enabled one counts
        // again at the next step.
        if (!collider || !collider->IsActiveAndEnabled()) continue;
        // Most piles lie far from the player: one box test skips all their particles.
        if (!collider->ScaledBounds(m_TriggerRadiusScale).Overlaps(m_Bounds)) continue;
        m_TriggerInReach = true;
        const WorldShape& shape = collider->ScaledWorldShape(m_TriggerRadiusScale);
        for (std::size_t i = 0; i < m_Particles.size(); ++i)
            if (m_Particles[i].Alive && shape.Contains(m_Particles[i].Position))
                m_Inside.push_back(i);
    }
    if (m_Inside.empty()) return;
    // Several colliders may contain the same particle: 1, 3, 5 from one and 3 from another become
    // 1, 3, 5. A single collider already yields ascending indices without repeats.
    if (m_TriggerColliders.size() > 1) {
        std::sort(m_Inside.begin(), m_Inside.end());
        m_Inside.erase(std::unique(m_Inside.begin(), m_Inside.end()), m_Inside.end());
    }

    // The callback may destroy this very component: hold its life token, not `this`.
    const std::shared_ptr<LifeToken> life = Life();
    // This copy keeps the function alive if the callback replaces itself through
    // SetTriggerCallback.
    const std::shared_ptr<const TriggerCallback> callback = m_TriggerCallback;
    if (m_World) ++m_World->m_Callbacks;
    m_InCallback = true; // Simulate refuses to run meanwhile, so m_Inside stays as handed out
    (*callback)(*this, m_Inside);
    // Once the component is destroyed no member may be touched, so this test comes before
    // everything else.
    if (!life->Alive) return;
    m_InCallback = false;
    // Erases what the callback killed or cleared, now that its indices are no longer in use.
    if (m_HasDead) RemoveDead();
    if (m_Playing && !m_Emitting && m_Alive == 0) m_Playing = false;
}

// --- particles ---------------------------------------------------------------------

bool ParticleSystem::CheckIndex(std::size_t i_Index, const char* i_What) const
{
    // An entry that is dead but not yet erased still passes, so callers that care must test Alive
    // themselves.
    if (i_Index < m_Particles.size()) return true;
    Log::Warning("particle system on '{}': {} of particle {} refused, there are {}", GetGameObject().Name(), i_What,
                 i_Index, m_Particles.size());
    return false;
}

void ParticleSystem::SetParticlePosition(std::size_t i_Index, const glm::vec3& i_Position)
{
    Wake();
    if (!CheckIndex(i_Index, "position")) return;
    m_Particles[i_Index].Position = i_Position;
    m_Particles[i_Index].Resting = false;
    // Makes the next step integrate again, which also refreshes the bounds the trigger tests
    // against.
    m_AllResting = false;
}

void ParticleSystem::SetParticleVelocity(std::size_t i_Index, const glm::vec3& i_Velocity)
{
    Wake();
    if (!CheckIndex(i_Index, "velocity")) return;
    m_Particles[i_Index].Velocity = i_Velocity;
    m_Particles[i_Index].Resting = false;
    m_AllResting = false;
}

float ParticleSystem::RemainingLifetime(std::size_t i_Index) const
{
    // A bad index gives -1, and a killed particle not yet erased also reads as negative.
    if (!CheckIndex(i_Index, "lifetime")) return -1.0f;
    return static_cast<float>(m_Particles[i_Index].DeathTime - SimulationTime());
}

void ParticleSystem::KillParticle(std::size_t i_Index)
{
    Wake();
    if (!CheckIndex(i_Index, "kill")) return;
    Particle& p = m_Particles[i_Index];
    // A second kill before the entry is erased must not lower m_Alive twice.
    if (!p.Alive) return;
    p.Alive = false;
    // A death time in the past makes RemainingLifetime negative for a killed particle.
    p.DeathTime = m_Clock - 1.0;
    --m_Alive;
    // Erasing waits for the next step or the end of the callback, so a loop over indices can kill
    // as it goes.
    m_HasDead = true;
}

// --- hooks -------------------------------------------------------------------------

void ParticleSystem::OnEnable()
{
    GetScene().System<ParticleWorld>().Add(*this);
    // This runs at each enabling, so such a system starts over from an empty pile and a new cycle.
    if (m_Main.PlayOnAwake) {
        Clear();
        Play();
    }
}

void ParticleSystem::OnDisable()
{
    if (m_World) m_World->Remove(*this);
    // Disabling discards the living particles too, so none reappear when the system is enabled
    // again.
    Stop(true);
}

void ParticleSystem::OnDestroy()
{
    if (m_World) m_World->Remove(*this);
}

} // namespace Engine
