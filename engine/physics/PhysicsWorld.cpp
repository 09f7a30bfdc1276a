// Contact tracking: incremental pair updates over the grid, and hook delivery that
// stays safe while callbacks disable, destroy or add colliders.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {
namespace {
// Keeps a proxy per registered collider (shape, bounds, grid cells, Rigidbody) and a sorted list
// of touching pairs. Changes between steps only mark proxies or list transforms; FixedStep
// refreshes what moved, retests the pairs of the dirty proxies and sends the differences as exits,
// then enters. The queries run the same refresh first and leave the dirty marks for the next step.
// Remove may be called from inside a hook, and sends the exits of the removed collider itself.
bool Finite(const glm::vec3& i_V) { return std::isfinite(i_V.x) && std::isfinite(i_V.y) && std::isfinite(i_V.z); }
} // namespace

PhysicsWorld::PhysicsWorld(Scene& i_Scene) : m_Scene(i_Scene), m_Grid(DefaultCellSize) {}

// The scene clears its systems before it tears its objects down, so no collider is
// left pointing here; the owners are not touched because they may already be gone.
PhysicsWorld::~PhysicsWorld() = default;

// --- set-up ------------------------------------------------------------------------

void PhysicsWorld::SetCellSize(float i_CellSize)
{
    // Written as a negated comparison so that NaN is refused too.
    if (!(i_CellSize > 0.0f) || !std::isfinite(i_CellSize)) {
        Log::Warning("physics grid cell size {} refused: must be finite and > 0 (kept {})", i_CellSize,
                     m_Grid.CellSize());
        return;
    }
    // The new grid starts empty and its cell ranges differ, so every live proxy is ranged and
    // inserted again. Shapes and contacts do not depend on the cell size and stand.
    m_Grid = SpatialGrid(i_CellSize);
    for (std::uint32_t id = 0; id < m_Proxies.size(); ++id) {
        Proxy& p = m_Proxies[id];
        if (!p.InUse) continue;
        p.Cells = m_Grid.RangeOf(p.Bounds);
        m_Grid.Insert(id, p.Cells);
    }
}

void PhysicsWorld::Clear()
{
    for (Proxy& p : m_Proxies)
        if (p.InUse) {
            // With m_World null, the owner's later disable and destroy hooks skip Remove, whose
            // proxy is gone by then. No exits are sent from here.
            p.Owner->m_World = nullptr;
            const_cast<Transform*>(p.Xf)->WatchChanges(nullptr, 0);
        }
    m_Proxies.clear();
    m_Watch.clear();
    m_Changed.clear();
    m_FreeIds.clear();
    m_ShapeDirtyIds.clear();
    m_ContactDirtyIds.clear();
    m_Used = 0;
    m_Grid.Clear();
    m_Contacts.clear();
    m_Candidates.clear();
    m_NewContacts.clear();
    // Cancelled rather than erased, because a dispatch in progress may be walking this list; it
    // skips what is left.
    for (Event& e : m_Events) e.Cancelled = true;
}

// --- registration ------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindBody(const Collider& i_Collider) const
{
    // The nearest active and enabled body wins, starting at the collider's own object. An inactive
    // one is passed over and the walk goes on to the ancestors.
    for (const Transform* t = &i_Collider.GetTransform(); t; t = t->Parent())
        if (Rigidbody* body = t->GetGameObject().GetComponent<Rigidbody>(); body && body->IsActiveAndEnabled())
            return body;
    return nullptr;
}

// Registers without sending anything: UpdateProxy marks the new proxy contact-dirty, so its enters
// come out of the next FixedStep.
void PhysicsWorld::Add(Collider& i_Collider)
{
    if (i_Collider.m_World) return;
    std::uint32_t id = 0;
    if (!m_FreeIds.empty()) {
        id = m_FreeIds.back();
        m_FreeIds.pop_back();
    } else {
        id = static_cast<std::uint32_t>(m_Proxies.size());
        m_Proxies.emplace_back();
    }
    Proxy& p = m_Proxies[id];
    p = Proxy{};
    p.Owner = &i_Collider;
    p.Xf = &i_Collider.GetTransform();
    p.Object = &i_Collider.GetGameObject();
    p.Body = FindBody(i_Collider);
    // Ids are reused but serials are not, and Clear does not reset the counter. A collider that
    // leaves and returns under the same id can therefore be told from its earlier registration,
    // and the queries get a registration order.
    p.Serial = ++m_NextSerial;
    p.InUse = true;
    p.IsTrigger = i_Collider.IsTrigger();
    p.WatchIndex = static_cast<std::uint32_t>(m_Watch.size());
    m_Watch.push_back({p.Xf->LocalToWorldMatrix(), p.Xf, id});
    // The transform lists itself under its first collider; another one joins the chain.
    auto* xf = const_cast<Transform*>(p.Xf);
    if (xf->ChangeList() == &m_Changed) {
        // Walks to the end of the chain. With colliders 3, 5 and 7 added in turn on one transform,
        // its key stays 3 and the links run 3 to 5 to 7.
        std::uint32_t last = xf->ChangeKey();
        while (m_Proxies[last].NextOnXf != NoProxy) last = m_Proxies[last].NextOnXf;
        m_Proxies[last].NextOnXf = id;
    } else {
        xf->WatchChanges(&m_Changed, id);
        xf->RearmChangeList(); // its matrix was read just now
    }
    i_Collider.m_World = this;
    i_Collider.m_ProxyId = id;
    ++m_Used;
    UpdateProxy(id, p, m_Watch.back().Matrix);
}

void PhysicsWorld::Remove(Collider& i_Collider)
{
    if (i_Collider.m_World != this) return;
    const std::uint32_t id = i_Collider.m_ProxyId;
    auto involves = [id](std::uint64_t i_Key) { return First(i_Key) == id || Second(i_Key) == id; };

    // Exits are gathered while every proxy is still in place, then sent once the world
    // is consistent again, because the receivers may add or remove colliders.
    std::vector<Delivery> exits;
    std::vector<std::uint64_t> neverEntered;
    // During a dispatch m_Contacts already holds the result of the step. A pending exit is no
    // longer in it and has to be sent from here, while a pending enter is in it although nobody
    // has heard it, so its key is noted and gets no exit. The event being delivered lies before
    // the cursor and is not scanned.
    if (m_Dispatching) {
        for (std::size_t i = m_EventCursor; i < m_Events.size(); ++i) {
            Event& e = m_Events[i];
            if (e.Cancelled || !involves(e.Key)) continue;
            e.Cancelled = true;
            if (e.Kind == EventKind::Exit) exits.push_back(MakeDelivery(First(e.Key), Second(e.Key)));
            else neverEntered.push_back(e.Key);
        }
    }
    for (std::uint64_t key : m_Contacts) {
        if (!involves(key) || std::find(neverEntered.begin(), neverEntered.end(), key) != neverEntered.end()) continue;
        exits.push_back(MakeDelivery(First(key), Second(key)));
        // Cut short half-way: only the side that heard the enter hears the exit.
        if (m_Dispatching && m_CurrentIsEnter && key == m_CurrentKey && !m_CurrentReachedB) exits.back().OnlyA = true;
    }
    // remove_if keeps the order of the rest, so the list stays sorted, as the merge in FixedStep
    // and the search in AreTouching require.
    m_Contacts.erase(std::remove_if(m_Contacts.begin(), m_Contacts.end(), involves), m_Contacts.end());

    Proxy& p = m_Proxies[id];
    // The grid entry, the transform chain and the watch entry are all found through fields of p,
    // so they go before p is reset below.
    m_Grid.Remove(id, p.Cells);
    Unwatch(id, p);
    // The last entry fills the gap, which keeps m_Watch dense, and the proxy that owns the moved
    // entry is told its new index. When the removed entry is itself the last, both lines just
    // write it onto itself.
    m_Watch[p.WatchIndex] = m_Watch.back();
    m_Proxies[m_Watch[p.WatchIndex].Id].WatchIndex = p.WatchIndex;
    m_Watch.pop_back();
    p = Proxy{};
    m_FreeIds.push_back(id);
    --m_Used;
    i_Collider.m_World = nullptr;
    i_Collider.m_ProxyId = 0;

    for (const Delivery& d : exits) Deliver(d, EventKind::Exit);
}

// Takes a proxy out of its transform's chain of colliders. The chain is singly linked, so a proxy
// that is not the head is reached by walking from the head to the one before it.
void PhysicsWorld::Unwatch(std::uint32_t i_Id, Proxy& io_Proxy)
{
    auto* xf = const_cast<Transform*>(io_Proxy.Xf);
    if (xf->ChangeList() != &m_Changed) return;
    const std::uint32_t head = xf->ChangeKey();
    if (head != i_Id) {
        std::uint32_t before = head;
        while (m_Proxies[before].NextOnXf != i_Id) before = m_Proxies[before].NextOnXf;
        m_Proxies[before].NextOnXf = io_Proxy.NextOnXf;
        return;
    }
    // The first collider leaves: the transform goes on under the next one, or unwatched.
    const std::uint32_t next = io_Proxy.NextOnXf;
    if (xf->ChangeListed()) {
        // A change already listed is handed to the next collider in the chain; dropping it would
        // leave the remaining colliders with their old shapes.
        if (next != NoProxy) std::replace(m_Changed.begin(), m_Changed.end(), i_Id, next);
        else m_Changed.erase(std::remove(m_Changed.begin(), m_Changed.end(), i_Id), m_Changed.end());
    }
    if (next != NoProxy) xf->WatchChanges(&m_Changed, next);
    else xf->WatchChanges(nullptr, 0);
}

// Only queues the proxy; SyncTransforms recomputes the shape. The flag keeps a collider resized
// several times between refreshes from being queued more than once.
void PhysicsWorld::ShapeChanged(Collider& i_Collider)
{
    if (i_Collider.m_World != this) return;
    Proxy& p = m_Proxies[i_Collider.m_ProxyId];
    if (p.ShapeDirty) return;
    p.ShapeDirty = true;
    m_ShapeDirtyIds.push_back(i_Collider.m_ProxyId);
}

void PhysicsWorld::AttachmentChanged(Collider& i_Collider)
{
    if (i_Collider.m_World != this) return;
    Proxy& p = m_Proxies[i_Collider.m_ProxyId];
    // The flag is copied at once, so queries filter by it straight away, while contacts are judged
    // again in the next FixedStep. Shape and cells do not depend on it.
    p.IsTrigger = i_Collider.IsTrigger();
    MarkContactDirty(i_Collider.m_ProxyId, p);
}

void PhysicsWorld::BodiesChanged(const Rigidbody& i_Body)
{
    const Transform& root = i_Body.GetTransform();
    for (std::uint32_t id = 0; id < m_Proxies.size(); ++id) {
        Proxy& p = m_Proxies[id];
        // Only colliders at or under the body can change hands; the parent walk is
        // far cheaper than looking for bodies on every collider.
        if (!p.InUse || !p.Xf->IsChildOf(root)) continue;
        Rigidbody* body = FindBody(*p.Owner);
        // A collider under a nearer active body keeps that body and is not marked, so its contacts
        // are not tested again.
        if (body == p.Body) continue;
        p.Body = body;
        MarkContactDirty(id, p);
    }
}

// --- the step ----------------------------------------------------------------------

void PhysicsWorld::MarkContactDirty(std::uint32_t i_Id, Proxy& io_Proxy)
{
    if (io_Proxy.ContactDirty) return;
    io_Proxy.ContactDirty = true;
    m_ContactDirtyIds.push_back(i_Id);
}

// Brings the matrix copy, shape, bounds and grid cells of one proxy up to date together. Add and
// SyncTransforms both go through here.
void PhysicsWorld::UpdateProxy(std::uint32_t i_Id, Proxy& io_Proxy, const glm::mat4& i_Matrix)
{
    Watch& watch = m_Watch[io_Proxy.WatchIndex];
    watch.Matrix = i_Matrix;
    io_Proxy.Shape = io_Proxy.Owner->ComputeWorldShape(i_Matrix);
    io_Proxy.Bounds = io_Proxy.Shape.Bounds();
    const SpatialGrid::CellRange cells = m_Grid.RangeOf(io_Proxy.Bounds);
    // Warns only on the change from some cells to none, so a collider that stays non-finite does
    // not log again at each update.
    if (cells.Empty() && !io_Proxy.Cells.Empty())
        Log::Warning("collider on '{}' has a position or size that is not finite: it touches nothing until fixed",
                     io_Proxy.Object->Name());
    if (!(cells == io_Proxy.Cells)) {
        m_Grid.Remove(i_Id, io_Proxy.Cells);
        m_Grid.Insert(i_Id, cells);
        io_Proxy.Cells = cells;
    }
    io_Proxy.ShapeDirty = false;
    // Marked even when the cells are the same, because a move within one cell can begin or end a
    // contact.
    MarkContactDirty(i_Id, io_Proxy);
}

void PhysicsWorld::SyncTransforms()
{
    for (std::uint32_t id : m_ShapeDirtyIds) {
        Proxy& p = m_Proxies[id];
        if (!p.InUse || !p.ShapeDirty) continue;
        // This also refreshes the matrix copy, so if the transform is listed as well, the compare
        // in the loop below finds it equal and the collider is not updated twice.
        UpdateProxy(id, p, p.Xf->LocalToWorldMatrix());
        ++m_Stats.Moved;
    }
    m_ShapeDirtyIds.clear();
    // Only the transforms marked changed since their copies were taken: the other copies
    // are current. By index: an update adds nothing to the list, but stay safe.
    for (std::size_t i = 0; i < m_Changed.size(); ++i) {
        const std::uint32_t head = m_Changed[i];
        auto* xf = const_cast<Transform*>(m_Proxies[head].Xf);
        const glm::mat4& matrix = xf->LocalToWorldMatrix();
        xf->RearmChangeList();
        for (std::uint32_t id = head; id != NoProxy; id = m_Proxies[id].NextOnXf) {
            Watch& w = m_Watch[m_Proxies[id].WatchIndex];
            // Bitwise compare: a matrix that did not change costs nothing more, and a
            // non-finite one compares equal to itself instead of updating every step.
            if (std::memcmp(&matrix, &w.Matrix, sizeof(glm::mat4)) == 0) continue;
            UpdateProxy(id, m_Proxies[id], matrix);
            ++m_Stats.Moved;
        }
    }
    m_Changed.clear();
}

bool PhysicsWorld::Qualifies(const Proxy& i_A, const Proxy& i_B) const
{
    // At least one trigger, at least one body, different objects, and not both on the same body. A
    // trigger without a body and a plain collider carried by body R qualify; if R carries both,
    // they do not.
    return (i_A.IsTrigger || i_B.IsTrigger) && (i_A.Body || i_B.Body) && i_A.Object != i_B.Object &&
           (i_A.Body != i_B.Body || !i_A.Body);
}

bool PhysicsWorld::Touching(std::uint64_t i_Key) const
{
    const Proxy& a = m_Proxies[First(i_Key)];
    const Proxy& b = m_Proxies[Second(i_Key)];
    // Cheapest test first. Qualifies is asked again because standing contacts reach this point
    // unfiltered: a pair whose trigger flag was switched off or whose body left ends here. Shapes
    // are the stored ones, so SyncTransforms must have run.
    return Qualifies(a, b) && a.Bounds.Overlaps(b.Bounds) && Overlap(a.Shape, b.Shape);
}

void PhysicsWorld::CollectCandidates(std::uint32_t i_Id)
{
    const Proxy& p = m_Proxies[i_Id];
    m_Grid.Visit(p.Cells, [&](std::uint32_t i_Other) {
        if (i_Other != i_Id && Qualifies(p, m_Proxies[i_Other])) m_Candidates.push_back(PairKey(i_Id, i_Other));
    });
}

void PhysicsWorld::FixedStep()
{
    // A nested step would clear m_Events while the outer dispatch is still walking it.
    if (m_Dispatching) {
        Log::Warning("physics step refused: a step is already sending its trigger hooks");
        return;
    }
    m_Stats = {};
    SyncTransforms();
    if (m_ContactDirtyIds.empty()) return;
    std::sort(m_ContactDirtyIds.begin(), m_ContactDirtyIds.end());
    // Removing a collider resets its flag but leaves its id in this list, so an id reused before
    // the step can be listed twice.
    m_ContactDirtyIds.erase(std::unique(m_ContactDirtyIds.begin(), m_ContactDirtyIds.end()), m_ContactDirtyIds.end());

    // Every pair that may have changed: the dirty colliders' grid neighbours and their
    // standing contacts (which may have ended even with no neighbour left in range).
    m_Candidates.clear();
    for (std::uint32_t id : m_ContactDirtyIds)
        if (m_Proxies[id].InUse && m_Proxies[id].ContactDirty) CollectCandidates(id);
    for (std::uint64_t key : m_Contacts)
        if (m_Proxies[First(key)].ContactDirty || m_Proxies[Second(key)].ContactDirty) m_Candidates.push_back(key);
    // Cleared only after both loops above have read the flags, and before any hook runs, so that
    // changes made by hooks are marked for the next step.
    for (std::uint32_t id : m_ContactDirtyIds) m_Proxies[id].ContactDirty = false;
    m_ContactDirtyIds.clear();
    std::sort(m_Candidates.begin(), m_Candidates.end());
    m_Candidates.erase(std::unique(m_Candidates.begin(), m_Candidates.end()), m_Candidates.end());

    // Merge the sorted standing contacts with the sorted re-tested pairs.
    m_NewContacts.clear();
    m_Events.clear();
    // Example: standing 10, 20, 30 and candidates 20, 25, where 20 has parted and 25 now touches.
    // 10 is carried over, 20 gives an exit, 25 an enter, and 30 is carried over by the last loop.
    // The result 10, 25, 30 is sorted again.
    std::size_t standing = 0;
    for (std::uint64_t key : m_Candidates) {
        while (standing < m_Contacts.size() && m_Contacts[standing] < key) m_NewContacts.push_back(m_Contacts[standing++]);
        const bool wasTouching = standing < m_Contacts.size() && m_Contacts[standing] == key;
        if (wasTouching) ++standing;
        const bool touching = Touching(key);
        ++m_Stats.PairsTested;
        if (touching) m_NewContacts.push_back(key);
        if (touching != wasTouching) m_Events.push_back(Event{key, touching ? EventKind::Enter : EventKind::Exit, false});
    }
    while (standing < m_Contacts.size()) m_NewContacts.push_back(m_Contacts[standing++]);
    // Swapped in before the dispatch, so hooks that call AreTouching or remove a collider work on
    // the result of this step.
    m_Contacts.swap(m_NewContacts);
    if (m_Events.empty()) return;

    // Exits go out before enters; within each kind the order of the pair keys is kept.
    std::stable_partition(m_Events.begin(), m_Events.end(), [](const Event& e) { return e.Kind == EventKind::Exit; });
    DispatchEvents();
}

// --- delivery ----------------------------------------------------------------------

PhysicsWorld::Delivery PhysicsWorld::MakeDelivery(std::uint32_t i_IdA, std::uint32_t i_IdB) const
{
    // Captures handles and serials instead of proxy pointers, since hooks may destroy objects and
    // Remove resets the proxy before its exits are sent.
    auto side = [this](std::uint32_t i_Id, Handle<Collider>& o_Collider, Handle<GameObject>& o_BodyObject,
                       std::uint32_t& o_Serial) {
        const Proxy& p = m_Proxies[i_Id];
        o_Collider = Handle<Collider>(p.Owner, p.Owner->Life());
        o_Serial = p.Serial;
        // Left empty when the body sits on the collider's own object, which would otherwise hear
        // the hook twice.
        if (p.Body && &p.Body->GetGameObject() != p.Object) o_BodyObject = p.Body->GetGameObject().GetHandle();
    };
    Delivery d;
    d.IdA = i_IdA;
    d.IdB = i_IdB;
    side(i_IdA, d.A, d.BodyObjectA, d.SerialA);
    side(i_IdB, d.B, d.BodyObjectB, d.SerialB);
    return d;
}

bool PhysicsWorld::StillRegistered(const Handle<Collider>& i_Collider, std::uint32_t i_Id,
                                   std::uint32_t i_Serial) const
{
    const Collider* c = i_Collider.Get();
    // The id is compared before it is used as an index: after a Clear it may lie beyond m_Proxies.
    return c && c->m_World == this && c->m_ProxyId == i_Id && m_Proxies[i_Id].Serial == i_Serial;
}

void PhysicsWorld::DeliverSide(const Handle<Collider>& i_Self, const Handle<GameObject>& i_BodyObject,
                               const Handle<Collider>& i_Other, const Delivery& i_Delivery, EventKind i_Kind)
{
    // Re-checked before every single hook: any of them may end the contact, destroy
    // either side or add components to the object being walked.
    auto stillValid = [&] {
        if (!i_Self || !i_Other) return false;
        // An exit needs only both colliders alive, not registered, because Remove unregisters its
        // collider before sending.
        if (i_Kind == EventKind::Exit) return true;
        // An enter whose pair was broken up by an earlier hook stops here: the
        // removal already sent the matching exits.
        return StillRegistered(i_Delivery.A, i_Delivery.IdA, i_Delivery.SerialA) &&
               StillRegistered(i_Delivery.B, i_Delivery.IdB, i_Delivery.SerialB);
    };
    auto sendTo = [&](const Handle<GameObject>& i_Object) {
        // The object and its component count are looked up afresh each round, so components added
        // by a hook are reached too. False means the pair is no longer valid, true that this
        // object is finished and the body's object may follow.
        for (std::size_t i = 0;; ++i) {
            if (!stillValid()) return false;
            GameObject* object = i_Object.Get();
            if (!object || !object->ActiveInHierarchy() || i >= object->Components().size()) return true;
            Component& target = *object->Components()[i];
            if (i_Kind == EventKind::Enter) Scene::SendTriggerEnter(target, *i_Other);
            else Scene::SendTriggerExit(target, *i_Other);
        }
    };
    if (!i_Self) return;
    if (!sendTo(i_Self->GetGameObject().GetHandle())) return;
    if (i_BodyObject) sendTo(i_BodyObject);
}

void PhysicsWorld::Deliver(const Delivery& i_Delivery, EventKind i_Kind, bool i_TrackSides)
{
    DeliverSide(i_Delivery.A, i_Delivery.BodyObjectA, i_Delivery.B, i_Delivery, i_Kind);
    // Set between the two halves: if a hook breaks up an enter from here on, Remove sends the exit
    // to both sides.
    if (i_TrackSides) m_CurrentReachedB = true;
    if (!i_Delivery.OnlyA) DeliverSide(i_Delivery.B, i_Delivery.BodyObjectB, i_Delivery.A, i_Delivery, i_Kind);
}

void PhysicsWorld::DispatchEvents()
{
    m_Dispatching = true;
    m_EventCursor = 0;
    while (m_EventCursor < m_Events.size()) {
        // The cursor moves on before delivery, so a Remove called from a hook scans only the
        // events still to come.
        const Event e = m_Events[m_EventCursor++];
        if (e.Cancelled) continue;
        // Removal cancels every pending event of the removed collider, so both proxies
        // of a live event are the ones it was made for.
        if (e.Kind == EventKind::Enter) ++m_Stats.Enters;
        else ++m_Stats.Exits;
        m_CurrentKey = e.Key;
        m_CurrentIsEnter = e.Kind == EventKind::Enter;
        m_CurrentReachedB = false;
        Deliver(MakeDelivery(First(e.Key), Second(e.Key)), e.Kind, true);
        m_CurrentIsEnter = false;
    }
    m_Events.clear();
    m_EventCursor = 0;
    m_Dispatching = false;
}

// --- queries -----------------------------------------------------------------------

bool PhysicsWorld::AreTouching(const Collider& i_A, const Collider& i_B) const
{
    if (i_A.m_World != this || i_B.m_World != this) return false;
    // Answers from the contacts of the last step, less those removed since; a transform moved
    // after it does not count yet.
    return std::binary_search(m_Contacts.begin(), m_Contacts.end(), PairKey(i_A.m_ProxyId, i_B.m_ProxyId));
}

std::size_t PhysicsWorld::OverlapSphere(const glm::vec3& i_Center, float i_Radius, std::vector<Collider*>& o_Results,
                                        const QueryFilter& i_Filter)
{
    o_Results.clear();
    if (!(i_Radius >= 0.0f) || !std::isfinite(i_Radius) || !Finite(i_Center)) {
        Log::Warning("overlap query refused: centre ({}, {}, {}) radius {} must be finite, radius >= 0", i_Center.x,
                     i_Center.y, i_Center.z, i_Radius);
        return 0;
    }
    SyncTransforms();
    const WorldShape sphere = WorldShape::Sphere(i_Center, i_Radius);
    const Aabb bounds = sphere.Bounds();
    std::vector<std::uint32_t>& ids = m_QueryIds;
    ids.clear();
    m_Grid.Visit(m_Grid.RangeOf(bounds), [&](std::uint32_t i_Id) { ids.push_back(i_Id); });
    // Serials differ between proxies, so equal neighbours after the sort are the same id found in
    // several cells, and unique drops them. Results come out in registration order.
    std::sort(ids.begin(), ids.end(),
              [this](std::uint32_t a, std::uint32_t b) { return m_Proxies[a].Serial < m_Proxies[b].Serial; });
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (std::uint32_t id : ids) {
        const Proxy& p = m_Proxies[id];
        if (!i_Filter.IncludeTriggers && p.IsTrigger) continue;
        if (!i_Filter.Tag.empty() && !p.Object->CompareTag(i_Filter.Tag)) continue;
        if (p.Bounds.Overlaps(bounds) && Overlap(sphere, p.Shape)) o_Results.push_back(p.Owner);
    }
    return o_Results.size();
}

bool PhysicsWorld::Raycast(const glm::vec3& i_Origin, const glm::vec3& i_Direction, float i_MaxDistance,
                           RaycastHit& o_Hit, const QueryFilter& i_Filter)
{
    const float length = glm::length(i_Direction);
    // The negated comparisons refuse NaN as well. An infinite maximum distance is accepted.
    if (!Finite(i_Origin) || !(length > 1e-12f) || !std::isfinite(length) || !(i_MaxDistance >= 0.0f)) {
        Log::Warning("raycast refused: origin and direction must be finite, direction non-zero, distance >= 0");
        return false;
    }
    SyncTransforms();
    // With unit length, distances are in world units whatever the length passed in: direction (0,
    // 0, 2) becomes (0, 0, 1), and a hit at distance 5 lies 5 units along z.
    const glm::vec3 direction = i_Direction / length;
    bool hit = false;
    std::uint32_t bestSerial = 0;
    for (const Proxy& p : m_Proxies) {
        if (!p.InUse) continue;
        if (!i_Filter.IncludeTriggers && p.IsTrigger) continue;
        if (!i_Filter.Tag.empty() && !p.Object->CompareTag(i_Filter.Tag)) continue;
        float distance = 0.0f;
        glm::vec3 normal(0.0f);
        if (!RaycastShape(p.Shape, i_Origin, direction, i_MaxDistance, distance, normal)) continue;
        // The nearest hit wins, and at equal distance the collider registered first: serial 4
        // beats serial 9 in whichever order they are visited. o_Hit is read only after a first hit
        // has filled it, and stays untouched when nothing is hit.
        if (hit && (distance > o_Hit.Distance || (distance == o_Hit.Distance && p.Serial > bestSerial))) continue;
        hit = true;
        bestSerial = p.Serial;
        o_Hit = {p.Owner, i_Origin + direction * distance, normal, distance};
    }
    return hit;
}

} // namespace Engine
