// The frame loop and the object lifecycle.
#include "engine/core/Scene.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace Engine {
namespace {
Scene* s_Current = nullptr;

// Every scene alive, oldest first: where the current scene falls back to.
std::vector<Scene*>& LiveScenes()
{
    static std::vector<Scene*> s_Live;
    return s_Live;
}

std::vector<std::function<void()>>& ResetHooks()
{
    static std::vector<std::function<void()>> s_Hooks;
    return s_Hooks;
}

bool OrderLess(const Component* a, const Component* b);
} // namespace

// Order is read through these accessors to keep the comparator out of the class.
struct SceneAccess {
    static int Order(const Component& c) { return c.m_Order; }
    static std::uint64_t Sequence(const Component& c) { return c.m_Sequence; }
};

namespace {
bool OrderLess(const Component* a, const Component* b)
{
    const int oa = SceneAccess::Order(*a), ob = SceneAccess::Order(*b);
    if (oa != ob) return oa < ob;
    return SceneAccess::Sequence(*a) < SceneAccess::Sequence(*b);
}
} // namespace

Scene::Scene(std::uint64_t i_Seed) : m_Random(i_Seed), m_Scheduler(m_Clock)
{
    LiveScenes().push_back(this);
    s_Current = this;
}

Scene::~Scene()
{
    Scene* const previous = s_Current;
    s_Current = this; // teardown hooks may reach the static fronts
    Clear();
    auto& live = LiveScenes();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (previous != this && std::find(live.begin(), live.end(), previous) != live.end()) s_Current = previous;
    else s_Current = live.empty() ? nullptr : live.back();
}

Scene& Scene::Current()
{
    if (!s_Current) {
        Log::Error("no current scene: the static fronts were used before a scene was made");
        std::abort();
    }
    return *s_Current;
}

bool Scene::HasCurrent() { return s_Current != nullptr; }

void Scene::MakeCurrent() { s_Current = this; }

void Scene::AddResetHook(std::function<void()> i_Hook) { ResetHooks().push_back(std::move(i_Hook)); }

// --- objects -------------------------------------------------------------------------

GameObject& Scene::CreateObject(std::string i_Name, Transform* i_Parent)
{
    m_Objects.push_back(std::make_unique<GameObject>(*this, std::move(i_Name)));
    GameObject& obj = *m_Objects.back();
    if (i_Parent) obj.GetTransform().SetParent(i_Parent, false);
    return obj;
}

std::vector<GameObject*> Scene::RootObjects() const
{
    std::vector<GameObject*> roots;
    for (const auto& o : m_Objects)
        if (!o->GetTransform().Parent() && !o->IsDestroyed()) roots.push_back(o.get());
    return roots;
}

GameObject* Scene::FindObject(std::string_view i_Name) const
{
    for (const auto& o : m_Objects)
        if (o->ActiveInHierarchy() && !o->m_DestroyQueued && o->Name() == i_Name) return o.get();
    return nullptr;
}

void Scene::Register(Component& i_Component)
{
    i_Component.m_Sequence = ++m_NextSequence;
    i_Component.m_Order = i_Component.ExecutionOrder();
    m_Incoming.push_back(&i_Component);
}

void Scene::CollectHierarchy(GameObject& i_Root, std::vector<GameObject*>& o_Objects)
{
    o_Objects.push_back(&i_Root);
    for (Transform* child : i_Root.GetTransform().Children())
        if (child->GetGameObject().ActiveSelf()) CollectHierarchy(child->GetGameObject(), o_Objects);
}

void Scene::Activate(GameObject& i_Object)
{
    if (i_Object.GetTransform().ChildCount() == 0) {
        // A leaf, as most pooled objects are: no list to build.
        i_Object.m_ActiveInHierarchy = true;
        for (std::size_t i = 0; i < i_Object.m_Components.size() && i_Object.m_ActiveInHierarchy; ++i) {
            Component& c = *i_Object.m_Components[i];
            if (!c.m_DestroyQueued) AwakeAndEnable(c);
        }
        return;
    }
    std::vector<GameObject*> objects;
    CollectHierarchy(i_Object, objects);
    for (GameObject* o : objects) o->m_ActiveInHierarchy = true;
    for (GameObject* o : objects) {
        // Hooks may add components or deactivate objects: re-check as we go.
        for (std::size_t i = 0; i < o->m_Components.size(); ++i) {
            if (!o->m_ActiveInHierarchy) break;
            Component& c = *o->m_Components[i];
            if (!c.m_DestroyQueued) AwakeAndEnable(c);
        }
    }
}

void Scene::Deactivate(GameObject& i_Object)
{
    if (i_Object.GetTransform().ChildCount() == 0) {
        i_Object.m_ActiveInHierarchy = false;
        for (std::size_t i = 0; i < i_Object.m_Components.size(); ++i) {
            Component& c = *i_Object.m_Components[i];
            if (c.m_HookEnabled) DisableHook(c);
            m_Scheduler.StopRoutines(c);
        }
        return;
    }
    std::vector<GameObject*> objects;
    CollectHierarchy(i_Object, objects);
    for (GameObject* o : objects) o->m_ActiveInHierarchy = false;
    for (GameObject* o : objects)
        for (std::size_t i = 0; i < o->m_Components.size(); ++i) {
            Component& c = *o->m_Components[i];
            if (c.m_HookEnabled) DisableHook(c);
            m_Scheduler.StopRoutines(c);
        }
}

void Scene::AwakeAndEnable(Component& i_Component)
{
    if (!i_Component.m_Awoken) {
        if (m_BuildDepth > 0) {
            m_PendingAwake.push_back(&i_Component);
            return;
        }
        i_Component.m_Awoken = true;
        i_Component.Awake();
        if (!i_Component.m_GameObject->ActiveInHierarchy() || i_Component.m_DestroyQueued) return;
    }
    if (i_Component.m_Enabled && !i_Component.m_HookEnabled) EnableHook(i_Component);
}

void Scene::EnableHook(Component& i_Component)
{
    i_Component.m_HookEnabled = true;
    if (!i_Component.m_Started && !i_Component.m_StartQueued) {
        i_Component.m_StartQueued = true;
        m_PendingStart.push_back(&i_Component);
    }
    i_Component.OnEnable();
}

void Scene::DisableHook(Component& i_Component)
{
    i_Component.m_HookEnabled = false;
    i_Component.OnDisable();
}

void Scene::EndBuild()
{
    if (--m_BuildDepth == 0) FlushAwake();
}

void Scene::FlushAwake()
{
    while (!m_PendingAwake.empty()) {
        std::vector<Component*> batch;
        batch.swap(m_PendingAwake);
        std::stable_sort(batch.begin(), batch.end(), OrderLess);
        for (Component* c : batch)
            if (!c->m_Awoken && !c->m_DestroyQueued && c->m_GameObject->ActiveInHierarchy()) AwakeAndEnable(*c);
    }
}

GameObject* Scene::Instantiate(const Template& i_Template, Transform* i_Parent)
{
    if (i_Template.Empty()) return nullptr;
    BuildScope scope(*this);
    GameObject& root = CreateObject(i_Template.Name, i_Parent);
    root.SetActive(i_Template.Active);
    i_Template.Build(root);
    return &root;
}

void Scene::Destroy(GameObject& i_Object)
{
    if (i_Object.m_DestroyQueued || i_Object.IsDestroyed()) return;
    i_Object.m_DestroyQueued = true;
    m_DestroyObjects.push_back(&i_Object);
}

void Scene::Destroy(Component& i_Component)
{
    if (i_Component.m_DestroyQueued || i_Component.IsDestroyed()) return;
    i_Component.m_DestroyQueued = true;
    m_DestroyComponents.push_back(&i_Component);
}

void Scene::DestroyImmediate(GameObject& i_Object)
{
    if (i_Object.IsDestroyed()) return;
    DestroyNow(i_Object);
}

void Scene::DestroyComponentNow(Component& i_Component)
{
    if (i_Component.IsDestroyed()) return;
    if (i_Component.m_HookEnabled) DisableHook(i_Component);
    if (i_Component.m_Awoken) i_Component.OnDestroy();
    m_Scheduler.StopRoutines(i_Component);
    m_Scheduler.CancelInvokes(i_Component);
    i_Component.m_DestroyQueued = true;
    i_Component.m_Life->Alive = false;
}

void Scene::DestroyNow(GameObject& i_Object)
{
    if (i_Object.ActiveInHierarchy()) {
        Deactivate(i_Object);
    }
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&i_Object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (Transform* child : o->GetTransform().Children()) stack.push_back(&child->GetGameObject());
    }
    for (GameObject* o : subtree) {
        for (auto& c : o->m_Components) DestroyComponentNow(*c);
        o->m_DestroyQueued = true;
        o->m_Life->Alive = false;
    }
    if (Transform* parent = i_Object.GetTransform().Parent()) {
        auto& siblings = const_cast<std::vector<Transform*>&>(parent->Children());
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &i_Object.GetTransform()), siblings.end());
    }

    std::unordered_set<const Component*> deadComponents;
    std::unordered_set<const GameObject*> deadObjects;
    for (GameObject* o : subtree) {
        deadObjects.insert(o);
        for (auto& c : o->m_Components) deadComponents.insert(c.get());
    }
    auto isDead = [&](Component* c) { return deadComponents.count(c) != 0; };
    for (auto* list : {&m_Ordered, &m_UpdateList, &m_FixedList, &m_LateList, &m_Incoming, &m_PendingAwake,
                       &m_PendingStart, &m_DestroyComponents})
        list->erase(std::remove_if(list->begin(), list->end(), isDead), list->end());
    m_DestroyObjects.erase(std::remove_if(m_DestroyObjects.begin(), m_DestroyObjects.end(),
                                          [&](GameObject* o) { return deadObjects.count(o) != 0; }),
                           m_DestroyObjects.end());
    m_Objects.erase(std::remove_if(m_Objects.begin(), m_Objects.end(),
                                   [&](const std::unique_ptr<GameObject>& o) { return deadObjects.count(o.get()) != 0; }),
                    m_Objects.end());
}

void Scene::ProcessDestroys()
{
    while (!m_DestroyObjects.empty() || !m_DestroyComponents.empty()) {
        std::vector<Component*> components;
        components.swap(m_DestroyComponents);
        std::unordered_set<const Component*> dead;
        for (Component* c : components) {
            DestroyComponentNow(*c);
            dead.insert(c);
        }
        if (!dead.empty()) {
            auto isDead = [&](Component* c) { return dead.count(c) != 0; };
            for (auto* list : {&m_Ordered, &m_UpdateList, &m_FixedList, &m_LateList, &m_Incoming, &m_PendingAwake,
                               &m_PendingStart})
                list->erase(std::remove_if(list->begin(), list->end(), isDead), list->end());
            for (Component* c : components) {
                auto& owned = c->m_GameObject->m_Components;
                owned.erase(std::remove_if(owned.begin(), owned.end(),
                                           [&](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                            owned.end());
            }
        }
        std::vector<GameObject*> objects;
        objects.swap(m_DestroyObjects);
        for (GameObject* o : objects)
            if (!o->IsDestroyed()) DestroyNow(*o);
    }
}

void Scene::DestroyRoots(const std::vector<GameObject*>& i_Roots)
{
    // Objects refer to each other (a seat to its customer, a waiter to its seat): every
    // disable hook runs while all of them still exist, then every destroy hook, and only
    // then is anything freed.
    for (GameObject* root : i_Roots)
        if (root->ActiveInHierarchy()) Deactivate(*root);
    for (GameObject* root : i_Roots) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (std::size_t i = 0; i < o->m_Components.size(); ++i) DestroyComponentNow(*o->m_Components[i]);
            for (Transform* child : o->GetTransform().Children()) stack.push_back(&child->GetGameObject());
        }
    }
    for (GameObject* root : i_Roots) DestroyNow(*root);
}

void Scene::ClearNonPersistent()
{
    std::vector<GameObject*> roots;
    for (GameObject* root : RootObjects())
        if (!root->IsPersistent()) roots.push_back(root);
    DestroyRoots(roots);
}

void Scene::Clear()
{
    for (auto& s : m_Systems) s->Clear();
    DestroyRoots(RootObjects());
    ProcessDestroys();
    m_Objects.clear();
    m_Ordered.clear();
    m_UpdateList.clear();
    m_FixedList.clear();
    m_LateList.clear();
    m_Incoming.clear();
    m_PendingAwake.clear();
    m_PendingStart.clear();
    m_Systems.clear();
    m_SystemIndex.clear();
    m_Life->Alive = false;
    m_Life = std::make_shared<LifeToken>();
    EventBase::ClearAll();
    // A reset may register another (a static first touched by it): index, and copy each.
    for (std::size_t i = 0; i < ResetHooks().size(); ++i) {
        const std::function<void()> hook = ResetHooks()[i];
        hook();
    }
}

// --- frame ---------------------------------------------------------------------------

void Scene::MergeIncoming()
{
    if (m_Incoming.empty()) return;
    std::stable_sort(m_Incoming.begin(), m_Incoming.end(), OrderLess);
    for (auto* list : {&m_Ordered, &m_UpdateList, &m_FixedList, &m_LateList}) {
        const auto middle = static_cast<std::ptrdiff_t>(list->size());
        list->insert(list->end(), m_Incoming.begin(), m_Incoming.end());
        std::inplace_merge(list->begin(), list->begin() + middle, list->end(), OrderLess);
    }
    m_Incoming.clear();
}

void Scene::CompactHookLists()
{
    if (!m_HookListsDirty) return;
    m_HookListsDirty = false;
    auto drop = [](std::vector<Component*>& io_List, std::uint8_t i_Flag) {
        io_List.erase(std::remove_if(io_List.begin(), io_List.end(),
                                     [i_Flag](const Component* c) { return (c->m_NoHooks & i_Flag) != 0; }),
                      io_List.end());
    };
    drop(m_UpdateList, Component::NoUpdate);
    drop(m_FixedList, Component::NoFixedUpdate);
    drop(m_LateList, Component::NoLateUpdate);
}

// Components that arrive during the frame wait for the next one, so the list does not
// change under the loop (a scene load in the middle of a frame may shorten it).
template <std::uint8_t Flag, class Hook> void Scene::RunHook(std::vector<Component*>& io_List, Hook i_Hook)
{
    const std::size_t count = io_List.size();
    for (std::size_t i = 0; i < count && i < io_List.size(); ++i) {
        Component* c = io_List[i];
        if (!c->m_HookEnabled || !c->m_Started || c->m_DestroyQueued) continue;
        i_Hook(*c);
        if (c->m_NoHooks & Flag) m_HookListsDirty = true;
    }
}

void Scene::RunStarts()
{
    while (!m_PendingStart.empty()) {
        std::vector<Component*> batch;
        batch.swap(m_PendingStart);
        std::stable_sort(batch.begin(), batch.end(), OrderLess);
        for (Component* c : batch) {
            c->m_StartQueued = false;
            if (c->m_Started || c->m_DestroyQueued || !c->m_HookEnabled) continue;
            c->m_Started = true;
            c->Start();
        }
    }
}

void Scene::Step(float i_UnscaledDelta)
{
    m_Clock.BeginFrame(i_UnscaledDelta);
    MergeIncoming();
    RunStarts();

    while (m_Clock.ConsumeFixedStep()) {
        m_Clock.SetInFixedStep(true);
        RunHook<Component::NoFixedUpdate>(m_FixedList, [](Component& c) { c.FixedUpdate(); });
        for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->FixedStep();
        m_Clock.SetInFixedStep(false);
    }
    RunHook<Component::NoUpdate>(m_UpdateList, [](Component& c) { c.Update(); });
    m_Scheduler.RunInvokes();
    m_Scheduler.RunRoutines();
    for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->Update();
    RunHook<Component::NoLateUpdate>(m_LateList, [](Component& c) { c.LateUpdate(); });
    for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->LateUpdate();
    m_Scheduler.RunEndOfFrameRoutines();
    for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->EndOfFrame();
    ProcessDestroys();
    CompactHookLists();
    m_Clock.EndFrame();
}

void Scene::Run(int i_Frames, float i_Fps)
{
    for (int i = 0; i < i_Frames; ++i) Step(1.0f / i_Fps);
}

void Scene::SendApplicationPause(bool i_Paused)
{
    MergeIncoming();
    const std::size_t count = m_Ordered.size();
    for (std::size_t i = 0; i < count && i < m_Ordered.size(); ++i)
        if (Component* c = m_Ordered[i]; c->m_HookEnabled && !c->m_DestroyQueued) c->OnApplicationPause(i_Paused);
}

void Scene::SendApplicationQuit()
{
    MergeIncoming();
    const std::size_t count = m_Ordered.size();
    for (std::size_t i = 0; i < count && i < m_Ordered.size(); ++i)
        if (Component* c = m_Ordered[i]; c->m_HookEnabled && !c->m_DestroyQueued) c->OnApplicationQuit();
}

void Scene::SendTriggerEnter(Component& i_Target, Collider& i_Other)
{
    if (i_Target.m_HookEnabled && !i_Target.m_DestroyQueued) i_Target.OnTriggerEnter(i_Other);
}

void Scene::SendTriggerExit(Component& i_Target, Collider& i_Other)
{
    if (i_Target.m_HookEnabled && !i_Target.m_DestroyQueued) i_Target.OnTriggerExit(i_Other);
}

} // namespace Engine
