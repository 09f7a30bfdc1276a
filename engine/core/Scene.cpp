// The frame loop and the object lifecycle.
#include "engine/core/Scene.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace Engine {
namespace {
// Drives a scene's frames and takes its components from registration through waking, starting and
// frame hooks to destruction. New components wait in incoming lists until Step merges them into
// lists sorted by OrderLess; it then runs starts, fixed steps, updates, late and end-of-frame
// work, and finally the queued destroys. Destruction has two stages: hooks run and life tokens go
// dead first, while pointers and memory stay until Compact removes them. Hooks may create, disable
// or destroy things while a list is being walked, so loops go by index or swap out a batch and
// check flags before each call.
Scene* s_Current = nullptr;

// Every scene alive, oldest first: where the current scene falls back to.
std::vector<Scene*>& LiveScenes()
{
    static std::vector<Scene*> s_Live;
    return s_Live;
}

std::vector<std::function<void()>>& ResetHooks()
{
    // Function-local, so a static initializer in another source file can add a hook before this
    // file's own statics are set up.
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
    // Register hands out rising sequence numbers, so of two components with order 0, the one
    // registered first comes first. No two components of a scene compare equal, which lets the
    // binary searches below land on exactly the one they look for.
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
    // With scenes A, B and C alive and C current, destroying A gives the role back to C, while
    // destroying C passes it to B, the newest left. The search matters because a teardown hook may
    // have ended the previous scene too.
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

std::uint64_t Scene::NextEpoch()
{
    // One counter for all scenes: an epoch remembered from one scene matches neither another scene
    // nor the same scene after Clear. The first value handed out is 1.
    static std::atomic<std::uint64_t> s_Next{0};
    return ++s_Next;
}

void Scene::AddResetHook(std::function<void()> i_Hook) { ResetHooks().push_back(std::move(i_Hook)); }

// --- objects -------------------------------------------------------------------------

GameObject& Scene::CreateObject(std::string i_Name, Transform* i_Parent)
{
    m_Objects.push_back(std::make_unique<GameObject>(*this, std::move(i_Name)));
    GameObject& obj = *m_Objects.back();
    // Objects are appended with rising serials, so m_Objects stays sorted by serial. Compact's
    // binary search depends on that.
    obj.m_Serial = ++m_NextObjectSerial;
    if (i_Parent) obj.GetTransform().SetParent(i_Parent, false);
    return obj;
}

// Inactive roots are included. Destroyed ones are left out because they stay in m_Objects until
// Compact. The result is a separate list, so the caller can destroy objects while walking it.
std::vector<GameObject*> Scene::RootObjects() const
{
    std::vector<GameObject*> roots;
    for (const auto& o : m_Objects)
        if (!o->GetTransform().Parent() && !o->IsDestroyed()) roots.push_back(o.get());
    return roots;
}

// A linear search in creation order, so the oldest of several objects with the same name wins.
// Null can also mean that the object exists but is inactive or already queued for destruction.
GameObject* Scene::FindObject(std::string_view i_Name) const
{
    for (const auto& o : m_Objects)
        if (o->ActiveInHierarchy() && !o->m_DestroyQueued && o->Name() == i_Name) return o.get();
    return nullptr;
}

// Call this only on a fully constructed component: IndexesFor files it by its dynamic type, which
// during a base constructor is still the base.
void Scene::Register(Component& i_Component)
{
    i_Component.m_Sequence = ++m_NextSequence;
    // Read once and stored, because the sorted lists rely on it not changing while the component
    // is in them.
    i_Component.m_Order = i_Component.ExecutionOrder();
    m_Incoming.push_back(&i_Component);
    for (TypeIndex* index : IndexesFor(i_Component)) index->Incoming.push_back(&i_Component);
}

// Builds the index on the first search for a type; later searches are one map lookup. Merged is
// filled from m_Ordered and so starts out sorted, while Incoming stays unsorted until
// MergeIncoming.
const Scene::TypeIndex& Scene::IndexOf(std::type_index i_Type, bool (*i_Matches)(const Component&)) const
{
    auto it = m_TypeIndexes.find(i_Type);
    if (it != m_TypeIndexes.end()) return *it->second;
    auto index = std::make_unique<TypeIndex>();
    index->Matches = i_Matches;
    for (Component* c : m_Ordered)
        if (i_Matches(*c)) index->Merged.push_back(c);
    for (Component* c : m_Incoming)
        if (i_Matches(*c)) index->Incoming.push_back(c);
    // Every dynamic type seen so far may belong to the new index.
    m_IndexesByType.clear();
    // The index lives behind a unique_ptr, so the raw pointers kept in m_IndexesByType stay valid
    // when this map grows.
    return *m_TypeIndexes.emplace(i_Type, std::move(index)).first->second;
}

// Matches runs once per dynamic type and the answer is cached, so it must depend on the type
// alone, not on a component's state. IndexOf empties this cache when it adds an index, so don't
// keep the returned reference across a search for a new type.
const std::vector<Scene::TypeIndex*>& Scene::IndexesFor(const Component& i_Component)
{
    const std::type_index type(typeid(i_Component));
    auto it = m_IndexesByType.find(type);
    if (it != m_IndexesByType.end()) return it->second;
    std::vector<TypeIndex*> indexes;
    for (auto& [searched, index] : m_TypeIndexes)
        if ((void)searched, index->Matches(i_Component)) indexes.push_back(index.get());
    return m_IndexesByType.emplace(type, std::move(indexes)).first->second;
}

// Lists parents before their children. An inactive child cuts off its whole branch, even if
// objects below it are active themselves; the root is added without a check.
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
    // All flags are set before the first hook, so a parent's Awake already sees its children as
    // active in the hierarchy.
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
            // Comes after OnDisable so that a routine started in that hook is stopped as well. It
            // also runs for components whose hooks were not enabled.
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
        // During a build, waking is only queued; EndBuild brings the component back here through
        // FlushAwake once the outermost build is over.
        if (m_BuildDepth > 0) {
            m_PendingAwake.push_back(&i_Component);
            return;
        }
        // Set before the call, so an Awake that activates its own object again does not wake the
        // component twice.
        i_Component.m_Awoken = true;
        i_Component.Awake();
        // Awake may have deactivated the object or queued the component for destruction; OnEnable
        // must not follow then.
        if (!i_Component.m_GameObject->ActiveInHierarchy() || i_Component.m_DestroyQueued) return;
    }
    if (i_Component.m_Enabled && !i_Component.m_HookEnabled) EnableHook(i_Component);
}

void Scene::EnableHook(Component& i_Component)
{
    i_Component.m_HookEnabled = true;
    AddToHookLists(i_Component);
    // m_StartQueued keeps a component that is switched off and on before its first frame from
    // being queued twice. All bookkeeping is finished before OnEnable, so a hook that disables the
    // component again finds a complete state to undo.
    if (!i_Component.m_Started && !i_Component.m_StartQueued) {
        i_Component.m_StartQueued = true;
        m_PendingStart.push_back(&i_Component);
    }
    i_Component.OnEnable();
}

void Scene::DisableHook(Component& i_Component)
{
    // Cleared first: a hook run in progress checks this flag and skips the component even while
    // its entry is still in the list. The entry in m_PendingStart also stays, and RunStarts drops
    // it.
    i_Component.m_HookEnabled = false;
    RemoveFromHookLists(i_Component);
    i_Component.OnDisable();
}

void Scene::AddToHookLists(Component& i_Component)
{
    for (HookList* list : {&m_FixedList, &m_UpdateList, &m_LateList}) {
        // Skips lists whose hook the component does not take part in, and lists that still hold it
        // because it was disabled during a run.
        if ((i_Component.m_NoHooks | i_Component.m_InHookLists) & list->Flag) continue;
        i_Component.m_InHookLists |= list->Flag;
        auto& items = list->Items;
        const auto at = std::upper_bound(items.begin(), items.end(), &i_Component, OrderLess);
        const auto index = static_cast<std::size_t>(at - items.begin());
        items.insert(at, &i_Component);
        // Before the cursor: the entry being visited moved one place on.
        if (list->Cursor && index <= *list->Cursor) ++*list->Cursor;
    }
}

void Scene::RemoveFromHookLists(Component& i_Component)
{
    for (HookList* list : {&m_FixedList, &m_UpdateList, &m_LateList}) {
        if (!(i_Component.m_InHookLists & list->Flag)) continue;
        // Erasing now would shift entries under the running loop. The component's list bit stays
        // set along with the entry, so if it is enabled again before the run ends, it keeps its
        // one place and CompactHookList leaves it there.
        if (list->Cursor) {
            list->Dirty = true; // the run in progress skips it; removed once the run is over
            continue;
        }
        auto& items = list->Items;
        auto at = std::lower_bound(items.begin(), items.end(), &i_Component, OrderLess);
        if (at == items.end() || *at != &i_Component) at = std::find(items.begin(), items.end(), &i_Component);
        if (at != items.end()) items.erase(at);
        i_Component.m_InHookLists &= static_cast<std::uint8_t>(~list->Flag);
    }
}

void Scene::CompactHookList(HookList& io_List)
{
    io_List.Dirty = false;
    const std::uint8_t flag = io_List.Flag;
    std::erase_if(io_List.Items, [flag](Component* c) {
        if (c->m_HookEnabled && !(c->m_NoHooks & flag)) return false;
        // The bit must go with the entry, or AddToHookLists would take the component for listed
        // and never insert it again.
        c->m_InHookLists &= static_cast<std::uint8_t>(~flag);
        return true;
    });
}

void Scene::EndBuild()
{
    // Builds nest: leaving an inner one takes the depth from 2 to 1 and wakes nothing; only the
    // step from 1 to 0 flushes.
    if (--m_BuildDepth == 0) FlushAwake();
}

void Scene::FlushAwake()
{
    while (!m_PendingAwake.empty()) {
        std::vector<Component*> batch;
        // Swapped out so that Awake can queue more without disturbing this loop. A component
        // queued twice is woken once, thanks to the m_Awoken check. One whose object is inactive
        // is dropped here and gets its Awake when the object is activated.
        batch.swap(m_PendingAwake);
        std::stable_sort(batch.begin(), batch.end(), OrderLess);
        for (Component* c : batch)
            if (!c->m_Awoken && !c->m_DestroyQueued && c->m_GameObject->ActiveInHierarchy()) AwakeAndEnable(*c);
    }
}

GameObject* Scene::Instantiate(const Template& i_Template, Transform* i_Parent)
{
    if (i_Template.Empty()) return nullptr;
    // The scope covers creation, the active state and Build. While m_BuildDepth is above zero
    // AwakeAndEnable only queues, so no Awake sees a half-built hierarchy.
    BuildScope scope(*this);
    GameObject& root = CreateObject(i_Template.Name, i_Parent);
    root.SetActive(i_Template.Active);
    i_Template.Build(root);
    return &root;
}

// Only queues the object; a second call does nothing. Its components are not flagged, so their
// frame hooks go on until ProcessDestroys takes the object, although FindObject no longer returns
// it.
void Scene::Destroy(GameObject& i_Object)
{
    if (i_Object.m_DestroyQueued || i_Object.IsDestroyed()) return;
    i_Object.m_DestroyQueued = true;
    m_DestroyObjects.push_back(&i_Object);
}

void Scene::Destroy(Component& i_Component)
{
    if (i_Component.m_DestroyQueued || i_Component.IsDestroyed()) return;
    // Unlike a queued object, a queued component gets no further frame hooks from here on. Its
    // OnDisable and OnDestroy still run in ProcessDestroys.
    i_Component.m_DestroyQueued = true;
    m_DestroyComponents.push_back(&i_Component);
}

void Scene::DestroyImmediate(GameObject& i_Object)
{
    if (i_Object.IsDestroyed()) return;
    CompactionHold hold(*this);
    DestroyNow(i_Object);
}

void Scene::DestroyComponentNow(Component& i_Component)
{
    if (i_Component.IsDestroyed()) return;
    if (i_Component.m_HookEnabled) DisableHook(i_Component);
    // OnDestroy pairs with Awake: a component that was never woken gets neither.
    if (i_Component.m_Awoken) i_Component.OnDestroy();
    m_Scheduler.StopRoutines(i_Component);
    m_Scheduler.CancelInvokes(i_Component);
    // Compact's filter asks for this flag as well as a dead token, so it is set even for a
    // component that was never queued.
    i_Component.m_DestroyQueued = true;
    i_Component.m_Life->Alive = false;
    m_DeadSinceCompaction.push_back(&i_Component);
    m_HasDead = true;
}

void Scene::DestroyNow(GameObject& i_Object)
{
    // Lets every active component below the object run OnDisable before the first OnDestroy.
    if (i_Object.ActiveInHierarchy()) {
        Deactivate(i_Object);
    }
    // A second walk is needed because CollectHierarchy leaves out inactive branches, which must
    // die too. Parents come before their children, and siblings in reverse: A with children B and
    // C gives A, C, B.
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&i_Object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (Transform* child : o->GetTransform().Children()) stack.push_back(&child->GetGameObject());
    }
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->m_Components.size(); ++i) DestroyComponentNow(*o->m_Components[i]);
        o->m_DestroyQueued = true;
        o->m_Life->Alive = false;
        m_DeadObjectsSinceCompaction.push_back(o);
    }
    // Only the top object is unlinked, since links inside the subtree die with it. A surviving
    // parent would otherwise keep a pointer to a transform that is about to be freed.
    if (Transform* parent = i_Object.GetTransform().Parent()) {
        auto& siblings = const_cast<std::vector<Transform*>&>(parent->Children());
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &i_Object.GetTransform()), siblings.end());
    }

    m_HasDead = true;
}

void Scene::ProcessDestroys()
{
    CompactionHold hold(*this);
    // OnDisable and OnDestroy may queue further destroys, so this repeats until both lists are
    // empty. Each list is swapped out first so that hooks can append to it.
    while (!m_DestroyObjects.empty() || !m_DestroyComponents.empty()) {
        std::vector<Component*> components;
        components.swap(m_DestroyComponents);
        for (Component* c : components) {
            if (c->IsDestroyed()) continue;
            DestroyComponentNow(*c);
            // Remembered separately because the owner may live on, and Compact then has to take
            // the component out of it.
            m_DeadComponents.push_back(c);
        }
        std::vector<GameObject*> objects;
        objects.swap(m_DestroyObjects);
        for (GameObject* o : objects)
            if (!o->IsDestroyed()) DestroyNow(*o);
    }
}

namespace {

// Removes the dead from a list sorted by execution order: each is found by a binary
// search, so the pass reads a handful of components per death, not the whole list.
void EraseSorted(std::vector<Component*>& io_List, const std::vector<Component*>& i_Dead)
{
    if (io_List.empty()) return;
    std::vector<std::size_t> at;
    for (Component* c : i_Dead) {
        const auto it = std::lower_bound(io_List.begin(), io_List.end(), c, OrderLess);
        if (it != io_List.end() && *it == c) at.push_back(static_cast<std::size_t>(it - io_List.begin()));
    }
    if (at.empty()) return;
    // Entries are blanked only after all searches are done: OrderLess dereferences what it
    // compares and would fail on a null. For the same reason the dead must still be allocated when
    // this function is called.
    for (const std::size_t i : at) io_List[i] = nullptr;
    // Everything before the first gap stays where it is: close the gaps from there on.
    const auto first = io_List.begin() + static_cast<std::ptrdiff_t>(*std::min_element(at.begin(), at.end()));
    io_List.erase(std::remove(first, io_List.end(), nullptr), io_List.end());
}

} // namespace

void Scene::Compact()
{
    if (!m_HasDead) return;
    m_HasDead = false;
    auto dead = [](const Component* c) { return c->m_DestroyQueued && c->IsDestroyed(); };
    // The long lists are sorted: look the dead up. The short ones are read whole.
    std::vector<Component*> died;
    died.swap(m_DeadSinceCompaction);
    // Sorted by address, only so that unique can remove duplicates.
    std::sort(died.begin(), died.end());
    died.erase(std::unique(died.begin(), died.end()), died.end());
    EraseSorted(m_Ordered, died);
    // Each index the dead belonged to, once (a sorted list: no hash nodes to allocate).
    std::vector<TypeIndex*>& touched = m_Touched;
    touched.clear();
    // IndexesFor reads the dynamic type of each dead component, so this has to happen before
    // anything is freed.
    for (Component* c : died)
        for (TypeIndex* index : IndexesFor(*c)) touched.push_back(index);
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (TypeIndex* index : touched) {
        EraseSorted(index->Merged, died);
        std::erase_if(index->Incoming, dead);
    }
    for (auto* list : {&m_Incoming, &m_PendingAwake, &m_PendingStart, &m_DestroyComponents})
        std::erase_if(*list, dead);
    // A frame hook's list loses the disabled at once, or marks itself for a pass.
    for (HookList* list : {&m_FixedList, &m_UpdateList, &m_LateList})
        if (list->Dirty) CompactHookList(*list);
    std::erase_if(m_DestroyObjects, [](const GameObject* o) { return o->IsDestroyed(); });
    // Components destroyed on their own leave their objects; a dead object takes its
    // components with it below.
    for (Component* c : m_DeadComponents) {
        GameObject& owner = *c->m_GameObject;
        if (owner.IsDestroyed()) continue;
        // Erasing the unique_ptr frees the component, which is why the lists above are purged
        // first.
        std::erase_if(owner.m_Components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    m_DeadComponents.clear();
    // Freed last, once no list points at them. The objects are in creation order: each
    // dead one is found by its serial, and the erase keeps the living in order.
    std::vector<GameObject*> gone;
    gone.swap(m_DeadObjectsSinceCompaction);
    std::vector<std::size_t> at;
    at.reserve(gone.size());
    for (GameObject* o : gone) {
        const auto it = std::lower_bound(m_Objects.begin(), m_Objects.end(), o->m_Serial,
                                         [](const std::unique_ptr<GameObject>& p, std::uint64_t s) { return p->m_Serial < s; });
        if (it != m_Objects.end() && it->get() == o) at.push_back(static_cast<std::size_t>(it - m_Objects.begin()));
    }
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    std::vector<std::unique_ptr<GameObject>> freed;
    freed.reserve(at.size());
    // The dead are moved out before m_Objects is closed up, so their destructors run when it holds
    // only whole entries again. With dead at 2 and 5, entries 0 and 1 are not touched.
    for (const std::size_t i : at) freed.push_back(std::move(m_Objects[i]));
    if (!at.empty())
        m_Objects.erase(std::remove(m_Objects.begin() + static_cast<std::ptrdiff_t>(at.front()), m_Objects.end(), nullptr),
                        m_Objects.end());
    freed.clear();
}

void Scene::DestroyRoots(const std::vector<GameObject*>& i_Roots)
{
    // Objects refer to each other (a seat to its customer, a waiter to its seat): every
    // disable hook runs while all of them still exist, then every destroy hook, and only
    // then is anything freed.
    CompactionHold hold(*this);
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
    // The components are already dead, so DestroyNow passes over them; what is left is marking the
    // objects dead and unlinking them from a parent.
    for (GameObject* root : i_Roots)
        if (!root->IsDestroyed()) DestroyNow(*root);
}

void Scene::ClearNonPersistent()
{
    std::vector<GameObject*> roots;
    // Only the root's flag counts: children stay or go with it, whatever their own setting.
    for (GameObject* root : RootObjects())
        if (!root->IsPersistent()) roots.push_back(root);
    DestroyRoots(roots);
}

void Scene::Clear()
{
    // Systems are cleared while the objects still exist but freed only after them, so OnDestroy
    // hooks still find the system objects in place.
    for (auto& s : m_Systems) s->Clear();
    DestroyRoots(RootObjects());
    // Handles whatever the hooks above queued for destruction.
    ProcessDestroys();
    m_Objects.clear();
    m_Ordered.clear();
    for (HookList* list : {&m_FixedList, &m_UpdateList, &m_LateList}) list->Items.clear();
    m_TypeIndexes.clear();
    m_IndexesByType.clear();
    m_Epoch = NextEpoch();
    m_DeadSinceCompaction.clear();
    m_DeadObjectsSinceCompaction.clear();
    m_DeadComponents.clear();
    m_HasDead = false;
    m_Incoming.clear();
    m_PendingAwake.clear();
    m_PendingStart.clear();
    m_Systems.clear();
    m_SystemIndex.clear();
    m_Epoch = NextEpoch();
    // Holders of the old token see it dead although the scene object itself lives on; whoever asks
    // from now on gets a fresh one.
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
    auto merge = [](std::vector<Component*>& io_Into, std::vector<Component*>& io_From) {
        std::stable_sort(io_From.begin(), io_From.end(), OrderLess);
        // Kept as an offset because the insert may reallocate. Only the newcomers are sorted, then
        // merged in: orders 0 and 5 with an incoming 3 become 0, 3, 5.
        const auto middle = static_cast<std::ptrdiff_t>(io_Into.size());
        io_Into.insert(io_Into.end(), io_From.begin(), io_From.end());
        std::inplace_merge(io_Into.begin(), io_Into.begin() + middle, io_Into.end(), OrderLess);
        io_From.clear();
    };
    merge(m_Ordered, m_Incoming);
    for (auto& [type, index] : m_TypeIndexes)
        if ((void)type, !index->Incoming.empty()) merge(index->Merged, index->Incoming);
}

// Only components started before the frame are visited; one enabled for the first
// time during the frame starts in the next.
template <class Hook> void Scene::RunHook(HookList& io_List, Hook i_Hook)
{
    std::size_t i = 0;
    // Publishes the loop's own index, so AddToHookLists can shift it and RemoveFromHookLists knows
    // not to erase. It must be null again before the list is compacted.
    io_List.Cursor = &i;
    for (; i < io_List.Items.size(); ++i) {
        Component* c = io_List.Items[i];
        if (!c->m_HookEnabled || !c->m_Started || c->m_DestroyQueued) continue;
        i_Hook(*c);
        // Checked after the call because the bit may have been set during it; the entry is then
        // dropped and costs nothing in later runs.
        if (c->m_NoHooks & io_List.Flag) io_List.Dirty = true;
    }
    io_List.Cursor = nullptr;
    if (io_List.Dirty) CompactHookList(io_List);
}

template <class Hook> void Scene::RunSystems(std::uint8_t i_NoFlag, Hook i_Hook)
{
    // By index: a hook may make another system.
    for (std::size_t i = 0; i < m_Systems.size(); ++i)
        if (SceneSystem& system = *m_Systems[i]; !(system.m_NoHooks & i_NoFlag)) i_Hook(system);
}

void Scene::RunStarts()
{
    // A Start that enables or creates further components fills the list again, and those start in
    // the same pass.
    while (!m_PendingStart.empty()) {
        std::vector<Component*> batch;
        batch.swap(m_PendingStart);
        std::stable_sort(batch.begin(), batch.end(), OrderLess);
        for (Component* c : batch) {
            // Cleared even when the component is skipped, so one that is disabled now can queue
            // again when it is next enabled.
            c->m_StartQueued = false;
            if (c->m_Started || c->m_DestroyQueued || !c->m_HookEnabled) continue;
            c->m_Started = true;
            c->Start();
        }
    }
}

void Scene::Step(float i_UnscaledDelta)
{
    CompactionHold hold(*this);
    m_Clock.BeginFrame(i_UnscaledDelta);
    MergeIncoming();
    RunStarts();

    // May run several times in a frame or not at all, as the clock decides.
    while (m_Clock.ConsumeFixedStep()) {
        m_Clock.SetInFixedStep(true);
        RunHook(m_FixedList, [](Component& c) { c.FixedUpdate(); });
        RunSystems(SceneSystem::NoFixedStep, [](SceneSystem& s) { s.FixedStep(); });
        m_Clock.SetInFixedStep(false);
    }
    RunHook(m_UpdateList, [](Component& c) { c.Update(); });
    m_Scheduler.RunInvokes();
    m_Scheduler.RunRoutines();
    RunSystems(SceneSystem::NoUpdate, [](SceneSystem& s) { s.Update(); });
    RunHook(m_LateList, [](Component& c) { c.LateUpdate(); });
    RunSystems(SceneSystem::NoLateUpdate, [](SceneSystem& s) { s.LateUpdate(); });
    m_Scheduler.RunEndOfFrameRoutines();
    RunSystems(SceneSystem::NoEndOfFrame, [](SceneSystem& s) { s.EndOfFrame(); });
    // Late on purpose: objects queued in any phase above stay usable until the end-of-frame work
    // is done.
    ProcessDestroys();
    m_Clock.EndFrame();
}

void Scene::Run(int i_Frames, float i_Fps)
{
    // Steps by a fixed delta, not measured time: 60 frames at 30 fps pass in two seconds, however
    // long they take. i_Fps must be above zero.
    for (int i = 0; i < i_Frames; ++i) Step(1.0f / i_Fps);
}

void Scene::SendApplicationPause(bool i_Paused)
{
    CompactionHold hold(*this);
    MergeIncoming();
    const std::size_t count = m_Ordered.size();
    // Walks m_Ordered rather than the hook lists, so components without frame hooks and ones not
    // yet started are told too. The count fixed beforehand leaves out those merged in by a hook.
    for (std::size_t i = 0; i < count && i < m_Ordered.size(); ++i)
        if (Component* c = m_Ordered[i]; c->m_HookEnabled && !c->m_DestroyQueued) c->OnApplicationPause(i_Paused);
}

void Scene::SendApplicationQuit()
{
    CompactionHold hold(*this);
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
    // An exit for a disabled or queued target is dropped, not kept for later, even if the target
    // received the matching enter.
    if (i_Target.m_HookEnabled && !i_Target.m_DestroyQueued) i_Target.OnTriggerExit(i_Other);
}

} // namespace Engine
