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
#include <type_traits>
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
    // The phase hooks. The base versions only note that the system has no such hook, so
    // the frame loop stops calling it; overrides therefore never call them.
    virtual void FixedStep() { m_NoHooks |= NoFixedStep; }
    virtual void Update() { m_NoHooks |= NoUpdate; }
    virtual void LateUpdate() { m_NoHooks |= NoLateUpdate; }
    virtual void EndOfFrame() { m_NoHooks |= NoEndOfFrame; }
    // Dropped when the world is cleared, before objects are torn down.
    virtual void Clear() {}

private:
    friend class Scene;
    static constexpr std::uint8_t NoFixedStep = 1, NoUpdate = 2, NoLateUpdate = 4, NoEndOfFrame = 8;
    std::uint8_t m_NoHooks = 0;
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

    // Both look in the scene's index of components of type T (built on the first
    // search for T, kept up to date after that), in execution order.
    template <class T> T* FindObjectOfType(bool i_IncludeInactive = false) const
    {
        const TypeIndex& index = IndexFor<T>();
        for (const auto* list : {&index.Merged, &index.Incoming})
            for (Component* c : *list)
                if (Findable(*c, i_IncludeInactive)) return IndexedAs<T>(c);
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool i_IncludeInactive = false) const
    {
        std::vector<T*> out;
        const TypeIndex& index = IndexFor<T>();
        for (const auto* list : {&index.Merged, &index.Incoming})
            for (Component* c : *list)
                if (Findable(*c, i_IncludeInactive)) out.push_back(IndexedAs<T>(c));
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
        SystemCache& cache = SystemCacheOf<T>();
        if (cache.Epoch == m_Epoch) return static_cast<T&>(*cache.System);
        auto it = m_SystemIndex.find(std::type_index(typeid(T)));
        if (it == m_SystemIndex.end()) {
            it = m_SystemIndex.emplace(std::type_index(typeid(T)), m_Systems.size()).first;
            m_Systems.push_back(std::make_unique<T>(*this));
        }
        cache = {m_Epoch, m_Systems[it->second].get()};
        return static_cast<T&>(*cache.System);
    }
    template <class T> T* FindSystem() const
    {
        SystemCache& cache = SystemCacheOf<T>();
        if (cache.Epoch == m_Epoch) return static_cast<T*>(cache.System);
        auto it = m_SystemIndex.find(std::type_index(typeid(T)));
        if (it == m_SystemIndex.end()) return nullptr;
        cache = {m_Epoch, m_Systems[it->second].get()};
        return static_cast<T*>(cache.System);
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

    // The components of one searched-for type: merged ones in execution order, then the
    // ones added since the last merge, as m_Ordered and m_Incoming hold them.
    struct TypeIndex {
        bool (*Matches)(const Component&) = nullptr;
        std::vector<Component*> Merged;
        std::vector<Component*> Incoming;
    };
    template <class T> static bool IsA(const Component& i_C)
    {
        if constexpr (std::is_base_of_v<T, Component>) return true;
        else return dynamic_cast<const T*>(&i_C) != nullptr;
    }
    const TypeIndex& IndexOf(std::type_index i_Type, bool (*i_Matches)(const Component&)) const;
    // A component of T's index is a T: a plain downcast finds it without the cast's walk
    // of the type hierarchy. Interfaces and virtual bases still need the checked cast.
    template <class T> static T* IndexedAs(Component* i_C)
    {
        if constexpr (requires { static_cast<T*>(i_C); }) return static_cast<T*>(i_C);
        else return dynamic_cast<T*>(i_C);
    }

    // The last answer of the type lookups above, per type and thread: hashing a type's
    // name on every search or system access costs more than the search itself. An answer
    // is good while its epoch is the scene's; every scene and every clear gets a new one.
    struct SystemCache {
        std::uint64_t Epoch = 0;
        SceneSystem* System = nullptr;
    };
    struct IndexCache {
        std::uint64_t Epoch = 0;
        const TypeIndex* Index = nullptr;
    };
    template <class T> static SystemCache& SystemCacheOf()
    {
        thread_local SystemCache s_Cache;
        return s_Cache;
    }
    template <class T> const TypeIndex& IndexFor() const
    {
        thread_local IndexCache s_Cache;
        if (s_Cache.Epoch != m_Epoch) s_Cache = {m_Epoch, &IndexOf(typeid(T), &IsA<T>)};
        return *s_Cache.Index;
    }
    static std::uint64_t NextEpoch();
    const std::vector<TypeIndex*>& IndexesFor(const Component& i_Component);

    // A frame hook's list: enabled components whose type has the hook, in execution
    // order. Enabling inserts in place and disabling removes; while the list is being
    // run, removal waits until the run is over and an insertion before the cursor moves it.
    struct HookList {
        std::uint8_t Flag = 0;
        std::vector<Component*> Items;
        std::size_t* Cursor = nullptr;
        bool Dirty = false;
    };
    void AddToHookLists(Component& i_Component);
    void RemoveFromHookLists(Component& i_Component);
    void CompactHookList(HookList& io_List);

    // Destroyed objects and components stay allocated, and in the lists, until one
    // compaction pass removes them all; it waits while a frame or a teardown is running.
    class CompactionHold {
    public:
        explicit CompactionHold(Scene& i_Scene) : m_Scene(i_Scene) { ++m_Scene.m_CompactionHolds; }
        ~CompactionHold()
        {
            if (--m_Scene.m_CompactionHolds == 0) m_Scene.Compact();
        }
        CompactionHold(const CompactionHold&) = delete;
        CompactionHold& operator=(const CompactionHold&) = delete;

    private:
        Scene& m_Scene;
    };
    void Compact();

    void Register(Component& i_Component);
    void EndBuild();
    void FlushAwake();
    void RunStarts();
    void MergeIncoming();
    void ProcessDestroys();
    template <class Hook> void RunHook(HookList& io_List, Hook i_Hook);
    // One phase of every system that has it, in the order they were made.
    template <class Hook> void RunSystems(std::uint8_t i_NoFlag, Hook i_Hook);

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
    HookList m_UpdateList{Component::NoUpdate, {}, nullptr, false};
    HookList m_FixedList{Component::NoFixedUpdate, {}, nullptr, false};
    HookList m_LateList{Component::NoLateUpdate, {}, nullptr, false};
    std::vector<Component*> m_Incoming;  // added this frame; merged at the next safe point
    std::vector<Component*> m_PendingAwake;
    std::vector<Component*> m_PendingStart;
    std::vector<GameObject*> m_DestroyObjects;
    std::vector<Component*> m_DestroyComponents;
    // Components destroyed on their own, still owned by their living objects.
    std::vector<Component*> m_DeadComponents;
    // Everything destroyed since the last compaction: the pass looks each one up in the
    // sorted lists instead of reading every component of the scene.
    std::vector<Component*> m_DeadSinceCompaction;
    std::vector<GameObject*> m_DeadObjectsSinceCompaction;
    std::vector<TypeIndex*> m_Touched; // storage of the compaction's list of indexes
    std::uint64_t m_NextObjectSerial = 0;
    bool m_HasDead = false;
    int m_CompactionHolds = 0;
    int m_BuildDepth = 0;
    std::uint64_t m_NextSequence = 0;

    std::uint64_t m_Epoch = NextEpoch(); // see SystemCache
    std::vector<std::unique_ptr<SceneSystem>> m_Systems;
    std::unordered_map<std::type_index, std::size_t> m_SystemIndex;

    // Built on demand by the const searches, hence mutable. Entries never move once made.
    mutable std::unordered_map<std::type_index, std::unique_ptr<TypeIndex>> m_TypeIndexes;
    // Which indexes a component of a given dynamic type belongs to.
    mutable std::unordered_map<std::type_index, std::vector<TypeIndex*>> m_IndexesByType;

    std::shared_ptr<LifeToken> m_Life = std::make_shared<LifeToken>();
};

// Registers a reset with the scene's teardown list at static initialisation, for statics
// with no accessor to register from:  const Engine::SceneReset s_Reset{[] { s_Hook = {}; }};
struct SceneReset {
    explicit SceneReset(std::function<void()> i_Reset) { Scene::AddResetHook(std::move(i_Reset)); }
};

} // namespace Engine
