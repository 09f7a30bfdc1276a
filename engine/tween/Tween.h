// Static front over the tween system, for game code. Every tween has an owner: a tween of a
// transform or component belongs to its target, the rest (values, sequences, calls) to
// the component or scene they are made for, and each goes to its owner's scene.
// System-wide operations act on the current scene's tweens.
//
//   Tween::Jump(copy.GetTransform(), item.Position(), 1.0f, 1, 0.35f).OnComplete([=] { ... });
//   Tween::Sequence(*this).Append(Tween::Move(t, a, 2.0f)).Append(Tween::Move(t, b, 1.0f));
//   Tween::KillAllExcept(std::array{-100, -90, 1}); // all but the tweens with these ids
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {

// Holds no state: each creating call picks the TweenSystem of the scene its target or owner lives
// in and passes its arguments on, returning the handle that system hands back. Kill, Complete and
// the queries go through System() instead, so they look only in the current scene. The two agree
// as long as the object belongs to the current scene; a tween made for an object of another scene
// is reached through its handle.
struct Tween {
    // The system of the current scene.
    static TweenSystem& System() { return Scene::Current().System<TweenSystem>(); }

    // Durations in seconds [Limit: >= 0]; see TweenSystem for each operation.
    static TweenHandle Move(Transform& i_Target, const glm::vec3& i_To, float i_Duration)
    {
        return Of(i_Target).Move(i_Target, i_To, i_Duration);
    }
    static TweenHandle LocalMove(Transform& i_Target, const glm::vec3& i_To, float i_Duration)
    {
        return Of(i_Target).LocalMove(i_Target, i_To, i_Duration);
    }
    static TweenHandle Rotate(Transform& i_Target, const glm::quat& i_To, float i_Duration)
    {
        return Of(i_Target).Rotate(i_Target, i_To, i_Duration);
    }
    // With Shortest, (0, 360, 0) names the same orientation as (0, 0, 0), so an unrotated target
    // has no way to go; Beyond360 makes it one full turn. The mode matters only for Euler angles,
    // which is why the quaternion overload takes none.
    static TweenHandle Rotate(Transform& i_Target, const glm::vec3& i_Degrees, float i_Duration,
                              RotateMode i_Mode = RotateMode::Shortest)
    {
        return Of(i_Target).Rotate(i_Target, i_Degrees, i_Duration, i_Mode);
    }
    static TweenHandle LocalRotate(Transform& i_Target, const glm::quat& i_To, float i_Duration)
    {
        return Of(i_Target).LocalRotate(i_Target, i_To, i_Duration);
    }
    static TweenHandle LocalRotate(Transform& i_Target, const glm::vec3& i_Degrees, float i_Duration,
                                   RotateMode i_Mode = RotateMode::Shortest)
    {
        return Of(i_Target).LocalRotate(i_Target, i_Degrees, i_Duration, i_Mode);
    }
    // The int i_Arcs sits between two floats, and implicit conversion lets swapped arguments
    // compile. The order is height, arcs, seconds: 1.0f, 1, 0.35f asks for height 1, one arc and
    // 0.35 s.
    static TweenHandle Jump(Transform& i_Target, const glm::vec3& i_To, float i_Height, int i_Arcs, float i_Duration)
    {
        return Of(i_Target).Jump(i_Target, i_To, i_Height, i_Arcs, i_Duration);
    }
    static TweenHandle LocalJump(Transform& i_Target, const glm::vec3& i_To, float i_Height, int i_Arcs,
                                 float i_Duration)
    {
        return Of(i_Target).LocalJump(i_Target, i_To, i_Height, i_Arcs, i_Duration);
    }
    static TweenHandle Scale(Transform& i_Target, const glm::vec3& i_To, float i_Duration)
    {
        return Of(i_Target).Scale(i_Target, i_To, i_Duration);
    }
    // The scalar constructor of glm::vec3 is explicit, so a plain number resolves to this overload
    // and not to the vector one.
    static TweenHandle Scale(Transform& i_Target, float i_To, float i_Duration)
    {
        return Of(i_Target).Scale(i_Target, i_To, i_Duration);
    }
    // The defaults for i_Vibrato and i_Elasticity given here are passed on explicitly, so changing
    // them affects only the calls made through this front.
    static TweenHandle PunchScale(Transform& i_Target, const glm::vec3& i_Punch, float i_Duration, int i_Vibrato = 10,
                                  float i_Elasticity = 1.0f)
    {
        return Of(i_Target).PunchScale(i_Target, i_Punch, i_Duration, i_Vibrato, i_Elasticity);
    }
    // One argument has to serve two purposes: as a Component it leads to the scene, and as an
    // IFillTarget it can be filled. A parameter of either type alone would lose the other side,
    // hence the template with both constraints.
    template <class T>
        requires std::derived_from<T, Component> && std::derived_from<T, IFillTarget>
    static TweenHandle Fill(T& i_Target, float i_To, float i_Duration)
    {
        // The type of i_Target depends on T, so the template keyword is needed for the compiler to
        // read the angle bracket after System as a template argument list.
        return i_Target.GetScene().template System<TweenSystem>().Fill(i_Target, i_To, i_Duration);
    }
    template <class T>
        requires std::derived_from<T, Component> && std::derived_from<T, IAlphaTarget>
    static TweenHandle Fade(T& i_Target, float i_To, float i_Duration)
    {
        return i_Target.GetScene().template System<TweenSystem>().Fade(i_Target, i_To, i_Duration);
    }
    // Owned by i_Owner: dropped once it is destroyed.
    template <TweenValue V>
    static TweenHandle To(const Component& i_Owner, std::type_identity_t<std::function<V()>> i_Get,
                          std::type_identity_t<std::function<void(const V&)>> i_Set, const V& i_To, float i_Duration)
    {
        // V is deduced from i_To alone, because type_identity_t keeps the two functions out of
        // deduction; that is what lets callers pass lambdas. An i_To of 1.0f makes V float, while
        // 1 would make it int. Only the life of i_Owner is handed over, so whatever else the
        // lambdas capture by reference must last as long as the tween.
        return Of(i_Owner).To<V>(std::move(i_Get), std::move(i_Set), i_To, i_Duration, i_Owner.Life());
    }
    template <TweenValue V>
    static TweenHandle To(Scene& i_Owner, std::type_identity_t<std::function<V()>> i_Get,
                          std::type_identity_t<std::function<void(const V&)>> i_Set, const V& i_To, float i_Duration)
    {
        return i_Owner.System<TweenSystem>().To<V>(std::move(i_Get), std::move(i_Set), i_To, i_Duration, i_Owner.Life());
    }
    // The new sequence is tied to the life of i_Owner, not to the targets of the tweens later
    // placed in it.
    static SequenceHandle Sequence(const Component& i_Owner) { return Of(i_Owner).Sequence(i_Owner.Life()); }
    static SequenceHandle Sequence(Scene& i_Owner) { return i_Owner.System<TweenSystem>().Sequence(i_Owner.Life()); }
    // The owner's life goes along with the call, so a component destroyed before the time is up
    // takes the pending call with it.
    static TweenHandle DelayedCall(const Component& i_Owner, float i_Seconds, std::function<void()> i_Call)
    {
        return Of(i_Owner).DelayedCall(i_Seconds, std::move(i_Call), i_Owner.Life());
    }
    static TweenHandle DelayedCall(Scene& i_Owner, float i_Seconds, std::function<void()> i_Call)
    {
        return i_Owner.System<TweenSystem>().DelayedCall(i_Seconds, std::move(i_Call), i_Owner.Life());
    }

    // System-wide operations on the current scene; each returns how many tweens it ended.
    static int Kill(int i_Id, bool i_Complete = false) { return System().Kill(i_Id, i_Complete); }
    static int Kill(const Component& i_IdOrTarget, bool i_Complete = false)
    {
        return System().Kill(i_IdOrTarget, i_Complete);
    }
    static int Kill(const Transform& i_Target, bool i_Complete = false) { return System().Kill(i_Target, i_Complete); }
    static int Complete(int i_Id) { return System().Complete(i_Id); }
    static int Complete(const Component& i_IdOrTarget) { return System().Complete(i_IdOrTarget); }
    static int Complete(const Transform& i_Target) { return System().Complete(i_Target); }
    static int KillAll(bool i_Complete = false) { return System().KillAll(i_Complete); }
    // The span only views the caller's ids. A temporary std::array passed directly lives until the
    // end of the full expression, which covers the call.
    static int KillAllExcept(std::span<const int> i_Ids) { return System().KillAllExcept(i_Ids); }
    static bool IsTweening(int i_Id) { return System().IsTweening(i_Id); }
    static bool IsTweening(const Component& i_IdOrTarget) { return System().IsTweening(i_IdOrTarget); }
    static bool IsTweening(const Transform& i_Target) { return System().IsTweening(i_Target); }
    static int ActiveCount() { return System().ActiveCount(); }

private:
    // A Transform reaches its scene through its game object, a Component directly, so there is one
    // overload for each.
    static TweenSystem& Of(Transform& i_Target) { return i_Target.GetGameObject().GetScene().System<TweenSystem>(); }
    static TweenSystem& Of(const Component& i_Owner) { return i_Owner.GetScene().System<TweenSystem>(); }
};

} // namespace Engine
