// The scene's tween system: creates, steps and ends tweens, sequences and delayed calls.
//
// Sections: creation (transforms, fill and alpha targets, values, sequences, calls);
// system-wide operations; frame phases.
//
// Timing: a tween takes its start value when its delay is over (not when it is made), so
// chained tweens start from where the previous one left off. Scaled tweens advance by the
// scene clock's delta time (a time scale of 0 freezes them), unscaled ones by the real
// frame time. A tween made during a frame is first advanced by the next pass of its phase.
//
// Lifetime: every tween has an owner: its target (transforms, fill and alpha targets) or
// the owner it is made with (values, sequences, calls; a component's Life() or the
// scene's). A tween whose target or owner is destroyed is dropped silently at its next
// step, with no callback. Callbacks may start, kill or complete any tween, their own
// included, while the system is stepping: ended tweens are released only once the
// outermost operation is over, and tweens started by a callback wait for the next pass.
//
// System-wide operations (by identifier or target, KillAll, counts) see top-level tweens;
// a tween inside a sequence belongs to its sequence.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/TweenTargets.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Transform;

// The kinds of value a getter/setter tween can drive.
template <class V>
concept TweenValue = std::same_as<V, float> || std::same_as<V, glm::vec2> || std::same_as<V, glm::vec3> ||
                     std::same_as<V, glm::vec4>;

class TweenSystem final : public SceneSystem {
public:
    explicit TweenSystem(Scene& i_Scene);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // --- creation: transforms ----------------------------------------------------
    // Durations are seconds [Limit: >= 0]; bad values are logged and taken as 0. A target
    // already destroyed gives an empty handle.

    // World position.
    TweenHandle Move(Transform& i_Target, const glm::vec3& i_To, float i_Duration);
    TweenHandle LocalMove(Transform& i_Target, const glm::vec3& i_To, float i_Duration);
    // World rotation, the shortest way.
    TweenHandle Rotate(Transform& i_Target, const glm::quat& i_To, float i_Duration);
    // World rotation to Euler angles in degrees (pitch about X, yaw about Y, roll about Z).
    // Relative with Beyond360 turns by the angles about the object's own axes.
    TweenHandle Rotate(Transform& i_Target, const glm::vec3& i_Degrees, float i_Duration,
                       RotateMode i_Mode = RotateMode::Shortest);
    TweenHandle LocalRotate(Transform& i_Target, const glm::quat& i_To, float i_Duration);
    TweenHandle LocalRotate(Transform& i_Target, const glm::vec3& i_Degrees, float i_Duration,
                            RotateMode i_Mode = RotateMode::Shortest);
    // World position to i_To in i_Arcs hops [Limit: >= 1] rising i_Height world units above
    // the straight line from start to end; the easing moves the object along that path.
    TweenHandle Jump(Transform& i_Target, const glm::vec3& i_To, float i_Height, int i_Arcs, float i_Duration);
    TweenHandle LocalJump(Transform& i_Target, const glm::vec3& i_To, float i_Height, int i_Arcs, float i_Duration);
    // Local scale.
    TweenHandle Scale(Transform& i_Target, const glm::vec3& i_To, float i_Duration);
    TweenHandle Scale(Transform& i_Target, float i_To, float i_Duration);
    // Local scale swings around its start by up to i_Punch, i_Vibrato times [Limit: >= 1],
    // dying away, and ends exactly at the start. i_Elasticity in [0, 1]: how far it swings
    // back past the start (0: only towards the punch).
    TweenHandle PunchScale(Transform& i_Target, const glm::vec3& i_Punch, float i_Duration, int i_Vibrato = 10,
                           float i_Elasticity = 1.0f);

    // --- creation: fill and alpha targets ----------------------------------------
    // Any component that also carries the target interface (UI images).
    template <class T>
        requires std::derived_from<T, Component> && std::derived_from<T, IFillTarget>
    TweenHandle Fill(T& i_Target, float i_To, float i_Duration)
    {
        return FillOn(static_cast<Component&>(i_Target), static_cast<IFillTarget&>(i_Target), i_To, i_Duration);
    }
    template <class T>
        requires std::derived_from<T, Component> && std::derived_from<T, IAlphaTarget>
    TweenHandle Fade(T& i_Target, float i_To, float i_Duration)
    {
        return FadeOn(static_cast<Component&>(i_Target), static_cast<IAlphaTarget&>(i_Target), i_To, i_Duration);
    }

    // --- creation: values --------------------------------------------------------
    // Any float, 2-, 3- or 4-vector (a colour) through a getter and a setter. The tween is
    // dropped once its owner is destroyed (the functions are not called again); a null or
    // dead owner gives an empty handle.
    template <TweenValue V>
    TweenHandle To(std::type_identity_t<std::function<V()>> i_Get,
                   std::type_identity_t<std::function<void(const V&)>> i_Set, const V& i_To, float i_Duration,
                   std::shared_ptr<const LifeToken> i_Owner)
    {
        if (!i_Get || !i_Set) return ValueOn(0, {}, {}, glm::vec4(0.0f), i_Duration, std::move(i_Owner));
        auto get = [g = std::move(i_Get)]() { return Widen(g()); };
        auto set = [s = std::move(i_Set)](const glm::vec4& i_V) { s(Narrow<V>(i_V)); };
        return ValueOn(Components<V>(), std::move(get), std::move(set), Widen(i_To), i_Duration, std::move(i_Owner));
    }

    // --- creation: sequences and calls -------------------------------------------
    // Dropped, with everything in it, once the owner is destroyed; empty for a null or
    // dead owner.
    SequenceHandle Sequence(std::shared_ptr<const LifeToken> i_Owner);
    // Calls i_Call after i_Seconds [Limit: >= 0] of game time (or real time when
    // unscaled), unless the owner is destroyed first; empty for a null or dead owner.
    TweenHandle DelayedCall(float i_Seconds, std::function<void()> i_Call, std::shared_ptr<const LifeToken> i_Owner);

    // --- system-wide operations --------------------------------------------------
    // Each returns how many tweens it ended.
    int Kill(int i_Id, bool i_Complete = false);
    // Tweens with this object as identifier or as target.
    int Kill(const Component& i_IdOrTarget, bool i_Complete = false);
    int Kill(const Transform& i_Target, bool i_Complete = false);
    int Complete(int i_Id);
    int Complete(const Component& i_IdOrTarget);
    int Complete(const Transform& i_Target);
    int KillAll(bool i_Complete = false);
    // Kills, without completing, every tween whose identifier is not listed (tweens with
    // no identifier or an object identifier included).
    int KillAllExcept(std::span<const int> i_Ids);

    bool IsTweening(int i_Id) const;
    bool IsTweening(const Component& i_IdOrTarget) const;
    bool IsTweening(const Transform& i_Target) const;
    // Top-level tweens not yet ended (paused and delayed ones included).
    int ActiveCount() const;

    Ease DefaultEase() const { return m_DefaultEase; }
    // The easing new tweens get (sequences and calls excepted).
    void SetDefaultEase(Ease i_Ease) { m_DefaultEase = i_Ease; }

    // --- frame phases (called by the scene) --------------------------------------
    void FixedStep() override;
    void Update() override;
    void LateUpdate() override;
    // Drops every tween silently, with no callback.
    void Clear() override;

private:
    friend class TweenRef;
    friend class SequenceHandle;
    using Record = TweenDetail::Record;

    // A top-level tween in stepping order.
    struct Entry {
        std::uint32_t Index;
        std::uint32_t Generation;
        TweenUpdate UpdateKind;
    };

    // Keeps records from being released while an operation may be running callbacks.
    class Guard {
    public:
        explicit Guard(TweenSystem& i_System) : m_System(i_System) { ++m_System.m_Depth; }
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        TweenSystem& m_System;
    };

    template <class V> static constexpr int Components()
    {
        if constexpr (std::same_as<V, float>) return 1;
        else return static_cast<int>(V::length());
    }
    static glm::vec4 Widen(float i_V) { return glm::vec4(i_V, 0.0f, 0.0f, 0.0f); }
    static glm::vec4 Widen(const glm::vec2& i_V) { return glm::vec4(i_V, 0.0f, 0.0f); }
    static glm::vec4 Widen(const glm::vec3& i_V) { return glm::vec4(i_V, 0.0f); }
    static glm::vec4 Widen(const glm::vec4& i_V) { return i_V; }
    template <class V> static V Narrow(const glm::vec4& i_V)
    {
        if constexpr (std::same_as<V, float>) return i_V.x;
        else return V(i_V);
    }

    TweenHandle FillOn(Component& i_Owner, IFillTarget& i_Target, float i_To, float i_Duration);
    TweenHandle FadeOn(Component& i_Owner, IAlphaTarget& i_Target, float i_To, float i_Duration);
    TweenHandle ValueOn(int i_Components, std::function<glm::vec4()> i_Get,
                        std::function<void(const glm::vec4&)> i_Set, const glm::vec4& i_To, float i_Duration,
                        std::shared_ptr<const LifeToken> i_Owner);
    TweenHandle TransformTween(TweenDetail::Kind i_Kind, Transform& i_Target, const glm::vec4& i_To,
                               float i_Duration);

    // Records and handles.
    static bool OwnerAlive(const std::shared_ptr<const LifeToken>& i_Owner, const char* i_What);
    std::uint32_t NewRecord(TweenDetail::Kind i_Kind, float i_Duration);
    // A fill or alpha tween on a component's target, held by the component's life.
    TweenHandle ComponentTween(TweenDetail::Kind i_Kind, const char* i_What, Component& i_Owner, void* i_Target,
                               float i_To, float i_Duration);
    TweenHandle HandleOf(std::uint32_t i_Index);
    Record* Find(std::uint32_t i_Index, std::uint32_t i_Generation) const;
    Record* FindAlive(std::uint32_t i_Index, std::uint32_t i_Generation) const;
    void SetUpdateKind(Record& i_Record, TweenUpdate i_Update);

    // Stepping.
    void StepPhase(TweenUpdate i_Phase, float i_Scaled, float i_Unscaled);
    void Advance(Record& i_Record, double i_Delta);
    void MoveTo(Record& i_Record, double i_Position, bool i_Silent, bool i_Finishing);
    void Capture(Record& i_Record);
    void Render(Record& i_Record, double i_Position, bool i_AtEnd);
    void Traverse(Record& i_Sequence, double i_From, double i_To, bool i_AtEnd, bool i_Silent, Record& i_Root);
    void MoveItems(Record& i_Sequence, double i_Local, bool i_Silent, Record& i_Root);
    void PlaceChild(Record& i_Child, double i_Position, bool i_Completes, bool i_Silent, Record& i_Root);
    double TotalLength(const Record& i_Record) const;
    double LocalTime(const Record& i_Record, double i_Position, bool i_AtEnd) const;
    std::int64_t LoopIndex(const Record& i_Record, double i_Position, bool i_AtEnd) const;

    // Ending.
    void CompleteRecord(Record& i_Record);
    void KillRecord(Record& i_Record, bool i_Complete);
    void Finish(Record& i_Record);
    void Drop(Record& i_Record);
    void QueueRelease(Record& i_Record);
    void ReleaseNow(std::uint32_t i_Index, std::uint32_t i_Generation);
    void Flush();
    template <class Match> int EndMatching(Match i_Match, bool i_Complete);
    template <class Match> bool AnyMatching(Match i_Match) const;

    // Sequences.
    bool Place(Record& i_Sequence, double i_Start, const TweenRef& i_Tween, bool i_Join);
    bool PlaceCall(Record& i_Sequence, double i_Start, std::function<void()> i_Call);
    bool CanEdit(const Record& i_Sequence) const;
    void InsertItem(Record& i_Sequence, TweenDetail::Item i_Item);

    Scene& m_Scene;
    std::shared_ptr<LifeToken> m_Life;
    std::vector<std::unique_ptr<Record>> m_Records;
    std::vector<std::uint32_t> m_Free;
    std::vector<Entry> m_Active;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_PendingRelease; // index, generation
    int m_Depth = 0;
    bool m_ActiveDirty = false;
    Ease m_DefaultEase = Ease::OutQuad;
};

} // namespace Engine
