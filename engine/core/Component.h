// Behaviour attached to a scene object, with the engine's hooks.
//
// Hook order within a frame, each in execution order (lower first, then creation order):
// pending start hooks, physics steps (FixedUpdate, then trigger enter/exit), Update,
// routines and delayed calls, scene systems (tweens, animators, ...), LateUpdate, the
// end of frame (end-of-frame routines, deferred destroys).
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Engine {

class GameObject;
class Transform;
class Scene;
class Collider;

using RoutineId = std::uint64_t;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *m_GameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return m_Enabled; }
    // Runs the enable or disable hook when the object is active.
    void SetEnabled(bool i_Enabled);
    // Enabled, on an object active in the hierarchy, and its enable hook has run.
    bool IsActiveAndEnabled() const { return m_HookEnabled; }
    bool IsDestroyed() const { return !m_Life->Alive; }

    // Lower runs earlier. Carried by the type: managers override it, game classes keep 0.
    virtual int ExecutionOrder() const { return 0; }

    const std::shared_ptr<LifeToken>& Life() const { return m_Life; }
    template <class T> Handle<T> GetHandle() { return Handle<T>(dynamic_cast<T*>(this), m_Life); }

    template <class T> T* GetComponent() const;

    // Starts a routine owned by this component; it runs at once up to its first wait.
    // Refused (returns 0, with a warning) when the object is not active.
    RoutineId StartRoutine(Routine i_Routine);
    void StopRoutine(RoutineId i_Id);
    void StopAllRoutines();

    // Calls i_Call after i_Delay seconds of game time, under a name that cancels it.
    void Invoke(std::string_view i_Name, float i_Delay, std::function<void()> i_Call);
    // Calls i_Call after i_Delay seconds, then every i_Rate seconds [Limit: i_Rate > 0].
    void InvokeRepeating(std::string_view i_Name, float i_Delay, float i_Rate, std::function<void()> i_Call);
    void CancelInvoke(std::string_view i_Name);
    void CancelInvoke();
    bool IsInvoking(std::string_view i_Name) const;

protected:
    // Once, the first time the object is active (after the whole template or scene is built).
    virtual void Awake() {}
    virtual void OnEnable() {}
    // Once, before the first Update, in execution order.
    virtual void Start() {}
    // The frame hooks. The base versions only note that the type has no such hook, so the
    // frame loop stops visiting it; overrides therefore never call them.
    virtual void Update() { m_NoHooks |= NoUpdate; }
    // Every physics step of 0.02 s scaled time.
    virtual void FixedUpdate() { m_NoHooks |= NoFixedUpdate; }
    virtual void LateUpdate() { m_NoHooks |= NoLateUpdate; }
    virtual void OnTriggerEnter(Collider& /*i_Other*/) {}
    virtual void OnTriggerExit(Collider& /*i_Other*/) {}
    virtual void OnDisable() {}
    // Once, when destroyed, for components whose Awake ran.
    virtual void OnDestroy() {}
    // The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*i_Paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;
    friend struct SceneAccess;
    friend class Scheduler;

    GameObject* m_GameObject = nullptr;
    std::shared_ptr<LifeToken> m_Life;
    std::uint64_t m_Sequence = 0;
    int m_Order = 0;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_HookEnabled = false;
    bool m_DestroyQueued = false;

    static constexpr std::uint8_t NoUpdate = 1, NoFixedUpdate = 2, NoLateUpdate = 4;
    std::uint8_t m_NoHooks = 0;
    // Which of the scene's frame-hook lists hold this component (the same bits).
    std::uint8_t m_InHookLists = 0;
    // Entries of the scheduler's delayed calls it owns, cancelled or not yet removed.
    std::uint32_t m_Calls = 0;
};

} // namespace Engine
