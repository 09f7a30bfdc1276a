// The world of one run: objects, components in execution order, the clock, the random
// source, the scheduler and the pluggable scene systems (tweens, physics, ...).
//
// Sections: construction and current scene; objects; templates; frame step; systems;
// hooks sent from systems.
#pragma once

#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class Collider;

// Something the scene steps every frame alongside the components: tweens, physics,
// animators, navigation. Systems run in the order they were first asked for.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void EndOfFrame() {}
    // Dropped when the world is cleared, before objects are torn down.
    virtual void Clear() {}
};

// A named builder of an object tree: what pools and scenes instantiate.
struct Template {
    std::string Name;
    std::function<void(GameObject& i_Root)> Build;
    bool Active = true;

    bool Empty() const { return !Build; }
};

class Scene {
public:
    explicit Scene(std::uint64_t i_Seed = 1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene game code reaches through the static fronts (Time, Random, singletons).
    // Main-thread only, like the scene itself: other threads reach it through the
    // MainThreadQueue. The most recently constructed scene is current; when the current
    // scene is destroyed the most recent one still alive takes over (none when none is).
    static Scene& Current();
    static bool HasCurrent();
    void MakeCurrent();

    GameClock& Clock() { return m_Clock; }
    const GameClock& Clock() const { return m_Clock; }
    RandomSource& Rng() { return m_Random; }
    Scheduler& GetScheduler() { return m_Scheduler; }
    // The owner of handlers and tweens that belong to the world itself (its builders,
    // tests): ends when the scene is cleared or destroyed.
    std::shared_ptr<const LifeToken> Life() const { return m_Life; }

    // --- objects ---------------------------------------------------------------
    GameObject& CreateObject(std::string i_Name, Transform* i_Parent = nullptr);
    // Deferred to the end of the frame: disable hooks, destroy hooks, then removal.
    void Destroy(GameObject& i_Object);
    void Destroy(Component& i_Component);
    // Now, not at the end of the frame. For authoring-time rebuilds and tear-downs.
    void DestroyImmediate(GameObject& i_Object);

    std::vector<GameObject*> RootObjects() const;
    std::size_t ObjectCount() const { return m_Objects.size(); }
    GameObject* FindObject(std::string_view i_Name) const; // active objects only

    template <class T> T* FindObjectOfType(bool i_IncludeInactive = false) const
    {
        for (Component* c : m_Ordered)
            if (auto* t = dynamic_cast<T*>(c); t && Findable(*c, i_IncludeInactive)) return t;
        for (Component* c : m_Incoming)
            if (auto* t = dynamic_cast<T*>(c); t && Findable(*c, i_IncludeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool i_IncludeInactive = false) const
    {
        std::vector<T*> out;
        for (Component* c : m_Ordered)
            if (auto* t = dynamic_cast<T*>(c); t && Findable(*c, i_IncludeInactive)) out.push_back(t);
        for (Component* c : m_Incoming)
            if (auto* t = dynamic_cast<T*>(c); t && Findable(*c, i_IncludeInactive)) out.push_back(t);
        return out;
    }

    // --- templates and building ------------------------------------------------
    // Builds the template's tree; the hooks of the new components run once the whole
    // tree is built, in execution order. Returns null for an empty template.
    GameObject* Instantiate(const Template& i_Template, Transform* i_Parent = nullptr);

    // While a build scope is open, creation and enable hooks are held back; when the
    // outermost scope closes they run for everything built, in execution order.
    class BuildScope {
    public:
        explicit BuildScope(Scene& i_Scene) : m_Scene(i_Scene) { ++m_Scene.m_BuildDepth; }
        ~BuildScope() { m_Scene.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& m_Scene;
    };

    // Destroys every object not marked persistent (as a scene load does).
    void ClearNonPersistent();
    // Destroys everything and resets the systems and every process-wide event.
    void Clear();

    // --- frame -----------------------------------------------------------------
    // One frame of i_UnscaledDelta seconds of real time.
    void Step(float i_UnscaledDelta);
    // Steps i_Frames frames of 1/i_Fps seconds each.
    void Run(int i_Frames, float i_Fps = 60.0f);
    // Sends the app pause (true) or resume (false) hook to every active component.
    void SendApplicationPause(bool i_Paused);
    void SendApplicationQuit();

    // --- systems ---------------------------------------------------------------
    template <class T> T& System()
    {
        auto it = m_SystemIndex.find(std::type_index(typeid(T)));
        if (it != m_SystemIndex.end()) return static_cast<T&>(*m_Systems[it->second]);
        m_SystemIndex.emplace(std::type_index(typeid(T)), m_Systems.size());
        m_Systems.push_back(std::make_unique<T>(*this));
        return static_cast<T&>(*m_Systems.back());
    }
    template <class T> T* FindSystem() const
    {
        auto it = m_SystemIndex.find(std::type_index(typeid(T)));
        return it == m_SystemIndex.end() ? nullptr : static_cast<T*>(m_Systems[it->second].get());
    }

    // Hooks that systems deliver to components.
    static void SendTriggerEnter(Component& i_Target, Collider& i_Other);
    static void SendTriggerExit(Component& i_Target, Collider& i_Other);

    // The teardown reset list: every registry, hook and settings asset that outlives a
    // scene registers its reset here, and each clear or teardown runs them all, after the
    // objects are gone and every event is cleared.
    static void AddResetHook(std::function<void()> i_Hook);

private:
    friend class GameObject;
    friend class Component;

    static bool Findable(const Component& i_C, bool i_IncludeInactive)
    {
        return !i_C.m_DestroyQueued && (i_IncludeInactive || i_C.m_GameObject->ActiveInHierarchy());
    }

    void Register(Component& i_Component);
    void EndBuild();
    void FlushAwake();
    void RunStarts();
    void MergeIncoming();
    void ProcessDestroys();
    void CompactHookLists();
    template <std::uint8_t Flag, class Hook> void RunHook(std::vector<Component*>& io_List, Hook i_Hook);

    void Activate(GameObject& i_Object);
    void Deactivate(GameObject& i_Object);
    void CollectHierarchy(GameObject& i_Root, std::vector<GameObject*>& o_Objects);
    void AwakeAndEnable(Component& i_Component);
    void EnableHook(Component& i_Component);
    void DisableHook(Component& i_Component);
    void DestroyNow(GameObject& i_Object);
    void DestroyRoots(const std::vector<GameObject*>& i_Roots);
    void DestroyComponentNow(Component& i_Component);

    GameClock m_Clock;
    RandomSource m_Random;
    Scheduler m_Scheduler;

    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::vector<Component*> m_Ordered;   // execution order, then creation
    // The same order, kept only for components whose type has that frame hook.
    std::vector<Component*> m_UpdateList, m_FixedList, m_LateList;
    bool m_HookListsDirty = false;
    std::vector<Component*> m_Incoming;  // added this frame; merged at the next safe point
    std::vector<Component*> m_PendingAwake;
    std::vector<Component*> m_PendingStart;
    std::vector<GameObject*> m_DestroyObjects;
    std::vector<Component*> m_DestroyComponents;
    bool m_OrderedDirty = false;
    int m_BuildDepth = 0;
    std::uint64_t m_NextSequence = 0;

    std::vector<std::unique_ptr<SceneSystem>> m_Systems;
    std::unordered_map<std::type_index, std::size_t> m_SystemIndex;

    std::shared_ptr<LifeToken> m_Life = std::make_shared<LifeToken>();
};

// Registers a reset with the scene's teardown list at static initialisation, for statics
// with no accessor to register from:  const Engine::SceneReset s_Reset{[] { s_Hook = {}; }};
struct SceneReset {
    explicit SceneReset(std::function<void()> i_Reset) { Scene::AddResetHook(std::move(i_Reset)); }
};

} // namespace Engine
