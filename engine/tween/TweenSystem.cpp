// Tween stepping, sequences and the safe ending of tweens from inside callbacks.
//
// Written by hand: Debian carries no C++ tween library; the easing curves come from glm.
//
// Sections: helpers; construction; creation; sequences; system-wide operations; stepping;
// ending and release.
#include "engine/tween/TweenSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRecord.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

using TweenDetail::Item;
using TweenDetail::Kind;
using TweenDetail::Side;
using TweenDetail::Status;

namespace {

// Float frame times add up with rounding: a tween this close to its end is at its end.
constexpr double s_Epsilon = 1e-5;
// Loops a sequence plays through in one step before it skips to the last one.
constexpr std::int64_t s_MaxLoopsPerStep = 16;

// NaN fails the first comparison, and infinity passes it but fails isfinite, so both end up as 0
// like a negative time does. Later divisions and loop counts can therefore rely on a finite,
// non-negative duration.
float CheckedSeconds(float i_Seconds, const char* i_What)
{
    if (i_Seconds >= 0.0f && std::isfinite(i_Seconds)) return i_Seconds;
    Log::Warning("tween {} of {} s is not a valid time: taken as 0", i_What, i_Seconds);
    return 0.0f;
}

// Runs a callback that may replace itself while it runs; the replacement wins.
void Invoke(std::function<void()>& io_Slot)
{
    // The slot is empty while the callback runs, so a nested Invoke on the same slot does nothing
    // instead of recursing. Moving the function out also keeps its captures alive if the callback
    // assigns a new function to the slot.
    if (!io_Slot) return;
    std::function<void()> call = std::move(io_Slot);
    io_Slot = nullptr;
    call();
    if (!io_Slot) io_Slot = std::move(call);
}

// Height share of a hop path at eased progress i_P: i_Arcs parabolas, each 1 at its top.
float ArcHeight(float i_P, int i_Arcs)
{
    // The clamp matters for eases and curves that overshoot 0..1, which would otherwise start an
    // extra arc. With 2 arcs, i_P = 0.25 gives u = 0.5 and f = 0.5, so the height is 1; i_P = 0.5
    // gives u = 1 and f = 0, the landing between the hops.
    const float p = std::clamp(i_P, 0.0f, 1.0f);
    const float u = p * static_cast<float>(i_Arcs);
    const float f = u - std::floor(u);
    return 4.0f * f * (1.0f - f);
}

// Share of the punch at progress i_P: i_Vibrato swings dying away linearly, the swings back
// past the start scaled by i_Elasticity; exactly 0 at both ends.
float PunchShare(float i_P, int i_Vibrato, float i_Elasticity)
{
    // Written as a negated comparison so that NaN also yields 0. With vibrato 1, i_P = 0.25 gives
    // a wave of 1 and a share of 0.75; i_P = 0.75 gives a wave of -1 and a share of -0.25 times
    // the elasticity.
    if (!(i_P > 0.0f) || i_P >= 1.0f) return 0.0f;
    const float wave = std::sin(glm::two_pi<float>() * static_cast<float>(i_Vibrato) * i_P);
    return (wave >= 0.0f ? wave : wave * i_Elasticity) * (1.0f - i_P);
}

bool Alive(const TweenDetail::Record& i_Record) { return i_Record.State == Status::Alive; }

} // namespace

// --- construction ----------------------------------------------------------------------

TweenSystem::TweenSystem(Scene& i_Scene) : m_Scene(i_Scene), m_Life(std::make_shared<LifeToken>())
{
    // Records are held by unique_ptr, so a Record reference stays valid when a callback creates
    // tweens and this vector grows past its reserve.
    m_Records.reserve(64);
    m_Active.reserve(64);
}

TweenSystem::~TweenSystem()
{
    // Handles are built with this token. It is marked dead before Clear, because the releases
    // there destroy callbacks, whose captures may include handles.
    m_Life->Alive = false;
    Clear();
}

TweenSystem::Guard::~Guard()
{
    // Flushing waits for the outermost guard. Until then an ended record keeps its slot and
    // contents, so code further up the call stack can still check its State after running a
    // callback.
    if (--m_System.m_Depth == 0) m_System.Flush();
}

// --- records and handles ---------------------------------------------------------------

std::uint32_t TweenSystem::NewRecord(Kind i_Kind, float i_Duration)
{
    std::uint32_t index;
    // A reused slot was already reset by ReleaseNow and carries a raised generation, which must
    // not be touched here: it is what separates the new tween from handles to the old one.
    if (!m_Free.empty()) {
        index = m_Free.back();
        m_Free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_Records.size());
        m_Records.push_back(std::make_unique<Record>());
    }
    Record& r = *m_Records[index];
    r.Self = index;
    r.State = Status::Alive;
    r.What = i_Kind;
    r.Duration = i_Duration;
    // Sequences go through Traverse and calls return early from Render, so neither reads its ease;
    // the default ease is meant for tweens that render a value.
    r.EaseKind = (i_Kind == Kind::Sequence || i_Kind == Kind::Call) ? Ease::Linear : m_DefaultEase;
    // The entry repeats the record's update kind so that StepPhase can skip other phases without
    // looking the record up. A new record starts as Normal, which keeps the two in step.
    m_Active.push_back(Entry{index, r.Generation, TweenUpdate::Normal});
    return index;
}

TweenHandle TweenSystem::HandleOf(std::uint32_t i_Index)
{
    return TweenHandle(this, m_Life, i_Index, m_Records[i_Index]->Generation);
}

TweenSystem::Record* TweenSystem::Find(std::uint32_t i_Index, std::uint32_t i_Generation) const
{
    // The index picks the slot and the generation proves it still holds the same tween. A
    // reference to slot 5 at generation 2 yields null once that slot is released and moves to
    // generation 3. Completed and killed records are still found until their release.
    if (i_Index >= m_Records.size()) return nullptr;
    Record* r = m_Records[i_Index].get();
    return r->Generation == i_Generation && r->State != Status::Free ? r : nullptr;
}

TweenSystem::Record* TweenSystem::FindAlive(std::uint32_t i_Index, std::uint32_t i_Generation) const
{
    // Stricter than Find: a tween whose target or link has died counts as gone here even though
    // nothing has dropped its record yet.
    Record* r = Find(i_Index, i_Generation);
    return r && Alive(*r) && r->LinksAlive() ? r : nullptr;
}

void TweenSystem::SetUpdateKind(Record& i_Record, TweenUpdate i_Update)
{
    // Both copies must change, since stepping goes by the entry. The search runs from the back,
    // where recently created tweens sit. A tween inside a sequence may have no entry left, and
    // then just the record changes.
    i_Record.UpdateKind = i_Update;
    for (auto it = m_Active.rbegin(); it != m_Active.rend(); ++it)
        if (it->Index == i_Record.Self && it->Generation == i_Record.Generation) {
            it->UpdateKind = i_Update;
            return;
        }
}

// --- creation ----------------------------------------------------------------------------

TweenHandle TweenSystem::TransformTween(Kind i_Kind, Transform& i_Target, const glm::vec4& i_To, float i_Duration)
{
    // The start value is not read here. Capture takes it on the first step after the delay, so a
    // tween begins from wherever the target is by then.
    GameObject& owner = i_Target.GetGameObject();
    if (owner.IsDestroyed()) {
        Log::Warning("tween not started: object '{}' is destroyed", owner.Name());
        return {};
    }
    const std::uint32_t index = NewRecord(i_Kind, CheckedSeconds(i_Duration, "duration"));
    Record& r = *m_Records[index];
    r.Target = &i_Target;
    r.TargetKey = &i_Target;
    // Target is a raw pointer; this token is what LinksAlive checks before a step dereferences it.
    r.TargetLife = owner.Life();
    r.To = i_To;
    return HandleOf(index);
}

TweenHandle TweenSystem::Move(Transform& i_Target, const glm::vec3& i_To, float i_Duration)
{
    return TransformTween(Kind::Position, i_Target, glm::vec4(i_To, 0.0f), i_Duration);
}

TweenHandle TweenSystem::LocalMove(Transform& i_Target, const glm::vec3& i_To, float i_Duration)
{
    return TransformTween(Kind::LocalPosition, i_Target, glm::vec4(i_To, 0.0f), i_Duration);
}

TweenHandle TweenSystem::Rotate(Transform& i_Target, const glm::quat& i_To, float i_Duration)
{
    TweenHandle h = TransformTween(Kind::Rotation, i_Target, glm::vec4(0.0f), i_Duration);
    // Live gives null when TransformTween refused a destroyed object, and the empty handle is then
    // returned as it is. Normalizing matters because slerp expects unit quaternions.
    if (Record* r = h.Live()) r->ToRotation = glm::normalize(i_To);
    return h;
}

TweenHandle TweenSystem::Rotate(Transform& i_Target, const glm::vec3& i_Degrees, float i_Duration, RotateMode i_Mode)
{
    // A quaternion cannot hold more than one turn, so Shortest loses whole revolutions: 360
    // degrees about one axis ends where it began and shows no motion. The other modes keep the
    // degrees, and 720 then interpolates through two full turns.
    if (i_Mode == RotateMode::Shortest) return Rotate(i_Target, glm::quat(glm::radians(i_Degrees)), i_Duration);
    return TransformTween(Kind::EulerRotation, i_Target, glm::vec4(i_Degrees, 0.0f), i_Duration);
}

TweenHandle TweenSystem::LocalRotate(Transform& i_Target, const glm::quat& i_To, float i_Duration)
{
    TweenHandle h = TransformTween(Kind::LocalRotation, i_Target, glm::vec4(0.0f), i_Duration);
    if (Record* r = h.Live()) r->ToRotation = glm::normalize(i_To);
    return h;
}

TweenHandle TweenSystem::LocalRotate(Transform& i_Target, const glm::vec3& i_Degrees, float i_Duration,
                                     RotateMode i_Mode)
{
    // Same split as in Rotate: the quaternion path takes the short way round, the degree path
    // keeps the full angle.
    if (i_Mode == RotateMode::Shortest) return LocalRotate(i_Target, glm::quat(glm::radians(i_Degrees)), i_Duration);
    return TransformTween(Kind::LocalEulerRotation, i_Target, glm::vec4(i_Degrees, 0.0f), i_Duration);
}

TweenHandle TweenSystem::Jump(Transform& i_Target, const glm::vec3& i_To, float i_Height, int i_Arcs, float i_Duration)
{
    TweenHandle h = TransformTween(Kind::Jump, i_Target, glm::vec4(i_To, 0.0f), i_Duration);
    if (Record* r = h.Live()) {
        if (i_Arcs < 1) Log::Warning("jump tween with {} arcs: takes 1", i_Arcs);
        // At least one arc is needed, since ArcHeight with a count of 0 would stay at 0. A
        // negative height is kept and makes the hop dip downwards.
        r->Count = std::max(1, i_Arcs);
        r->Param = std::isfinite(i_Height) ? i_Height : 0.0f;
    }
    return h;
}

TweenHandle TweenSystem::LocalJump(Transform& i_Target, const glm::vec3& i_To, float i_Height, int i_Arcs,
                                   float i_Duration)
{
    TweenHandle h = Jump(i_Target, i_To, i_Height, i_Arcs, i_Duration);
    // Changing the kind afterwards is enough, because the stored data is the same for both jumps
    // and the kind is first read for the transform in Capture, which runs at the tween's start.
    if (Record* r = h.Live()) r->What = Kind::LocalJump;
    return h;
}

TweenHandle TweenSystem::Scale(Transform& i_Target, const glm::vec3& i_To, float i_Duration)
{
    return TransformTween(Kind::Scale, i_Target, glm::vec4(i_To, 0.0f), i_Duration);
}

TweenHandle TweenSystem::Scale(Transform& i_Target, float i_To, float i_Duration)
{
    return Scale(i_Target, glm::vec3(i_To), i_Duration);
}

TweenHandle TweenSystem::PunchScale(Transform& i_Target, const glm::vec3& i_Punch, float i_Duration, int i_Vibrato,
                                    float i_Elasticity)
{
    // The vector goes into To as an offset from the starting scale, not as a final scale; Render
    // multiplies it by PunchShare, so the tween ends at the scale it began with.
    TweenHandle h = TransformTween(Kind::PunchScale, i_Target, glm::vec4(i_Punch, 0.0f), i_Duration);
    if (Record* r = h.Live()) {
        if (i_Vibrato < 1) Log::Warning("punch tween with vibrato {}: takes 1", i_Vibrato);
        r->Count = std::max(1, i_Vibrato);
        // Elasticity 0 removes the swings below the starting scale and 1 lets them reach the full
        // decayed share.
        r->Param = std::isfinite(i_Elasticity) ? std::clamp(i_Elasticity, 0.0f, 1.0f) : 1.0f;
    }
    return h;
}

TweenHandle TweenSystem::ComponentTween(Kind i_Kind, const char* i_What, Component& i_Owner, void* i_Target, float i_To,
                                        float i_Duration)
{
    if (i_Owner.IsDestroyed()) {
        Log::Warning("{} tween not started: its target is destroyed", i_What);
        return {};
    }
    const std::uint32_t index = NewRecord(i_Kind, CheckedSeconds(i_Duration, "duration"));
    Record& r = *m_Records[index];
    // The target must arrive as a void pointer made from the exact interface type, since Capture
    // and Render cast it straight back to that type. The key is the component's own address, which
    // can differ from the interface's address, and it is what Kill and IsTweening compare.
    r.Target = i_Target;
    r.TargetKey = &i_Owner;
    r.TargetLife = i_Owner.Life();
    r.To = glm::vec4(i_To, 0.0f, 0.0f, 0.0f);
    return HandleOf(index);
}

TweenHandle TweenSystem::FillOn(Component& i_Owner, IFillTarget& i_Target, float i_To, float i_Duration)
{
    return ComponentTween(Kind::Fill, "fill", i_Owner, &i_Target, i_To, i_Duration);
}

TweenHandle TweenSystem::FadeOn(Component& i_Owner, IAlphaTarget& i_Target, float i_To, float i_Duration)
{
    return ComponentTween(Kind::Alpha, "alpha", i_Owner, &i_Target, i_To, i_Duration);
}

TweenHandle TweenSystem::ValueOn(int i_Components, std::function<glm::vec4()> i_Get,
                                 std::function<void(const glm::vec4&)> i_Set, const glm::vec4& i_To,
                                 float i_Duration, std::shared_ptr<const LifeToken> i_Owner)
{
    // A component count of 0 is the caller's sign that the getter or setter is missing. Refusing
    // here lets Capture and Render call both without a check.
    if (i_Components == 0) {
        Log::Warning("value tween not started: it needs both a getter and a setter");
        return {};
    }
    if (!OwnerAlive(i_Owner, "value tween")) return {};
    const std::uint32_t index = NewRecord(Kind::Value, CheckedSeconds(i_Duration, "duration"));
    Record& r = *m_Records[index];
    r.Count = i_Components;
    r.Get = std::move(i_Get);
    r.Set = std::move(i_Set);
    r.To = i_To;
    // There is no target object whose life could be watched, so the owner's token is the one thing
    // that stops the getter and setter from being called after the owner is gone.
    r.Link = std::move(i_Owner);
    return HandleOf(index);
}

bool TweenSystem::OwnerAlive(const std::shared_ptr<const LifeToken>& i_Owner, const char* i_What)
{
    // An owner is mandatory: without a token LinksAlive would hold forever, and the callbacks
    // could outlive what they capture.
    if (!i_Owner) {
        Log::Warning("{} not started: it has no owner", i_What);
        return false;
    }
    if (!i_Owner->Alive) {
        Log::Warning("{} not started: its owner is destroyed", i_What);
        return false;
    }
    return true;
}

SequenceHandle TweenSystem::Sequence(std::shared_ptr<const LifeToken> i_Owner)
{
    if (!OwnerAlive(i_Owner, "sequence")) return {};
    // The length starts at 0 and grows as InsertItem adds items. A finite sequence left empty
    // therefore completes on its first step.
    const std::uint32_t index = NewRecord(Kind::Sequence, 0.0f);
    m_Records[index]->Link = std::move(i_Owner);
    return SequenceHandle(this, m_Life, index, m_Records[index]->Generation);
}

TweenHandle TweenSystem::DelayedCall(float i_Seconds, std::function<void()> i_Call,
                                     std::shared_ptr<const LifeToken> i_Owner)
{
    if (!OwnerAlive(i_Owner, "delayed call")) return {};
    // The wait is stored as the duration, not as the delay. The record then completes like an
    // ordinary tween, and Finish, or PlaceChild inside a sequence, runs the Action.
    const std::uint32_t index = NewRecord(Kind::Call, CheckedSeconds(i_Seconds, "delay"));
    m_Records[index]->Action = std::move(i_Call);
    m_Records[index]->Link = std::move(i_Owner);
    return HandleOf(index);
}

// --- sequences -----------------------------------------------------------------------------

bool TweenSystem::CanEdit(const Record& i_Sequence) const
{
    // MoveItems holds references into Items while callbacks run, and a parent has already copied
    // this sequence's length into its own item. An edit after either point would break one or the
    // other.
    if (i_Sequence.Started || i_Sequence.Parent >= 0) {
        Log::Warning("sequence not changed: it has already started or sits inside another sequence");
        return false;
    }
    return true;
}

void TweenSystem::InsertItem(Record& i_Sequence, Item i_Item)
{
    auto& items = i_Sequence.Items;
    // upper_bound places a new item behind those with an equal start, so items starting together
    // run in the order they were added.
    const auto at = std::upper_bound(items.begin(), items.end(), i_Item.Start,
                                     [](double i_Start, const Item& i_Other) { return i_Start < i_Other.Start; });
    // Computed before the move below. The duration can just grow here: an item ending at 2 leaves
    // a 5 s sequence at 5 s.
    const double end = i_Item.Start + i_Item.Length;
    items.insert(at, std::move(i_Item));
    i_Sequence.Duration = std::max(i_Sequence.Duration, static_cast<float>(end));
}

bool TweenSystem::Place(Record& i_Sequence, double i_Start, const TweenRef& i_Tween, bool i_Join)
{
    if (!CanEdit(i_Sequence)) return false;
    // Slot indices have meaning within one system, so a tween from another one could match an
    // unrelated record here.
    if (i_Tween.m_System != this) {
        Log::Warning("tween not added to the sequence: it is empty or belongs to another scene");
        return false;
    }
    Record* child = FindAlive(i_Tween.m_Index, i_Tween.m_Generation);
    if (!child) {
        Log::Warning("tween not added to the sequence: it has already ended");
        return false;
    }
    // Together with CanEdit this keeps the nesting a tree: a record has at most one parent, and a
    // sequence that already sits in another cannot take that one in, so Traverse cannot recurse in
    // a circle.
    if (child == &i_Sequence || child->Parent >= 0 || child->Started) {
        Log::Warning("tween not added to the sequence: it is the sequence itself, already in one, or started");
        return false;
    }
    // An endless child would have no finite length to place on the timeline.
    if (child->Loops < 0) {
        Log::Warning("an endless tween inside a sequence plays once");
        child->Loops = 1;
    }
    Item item;
    item.Index = child->Self;
    item.Generation = child->Generation;
    // The child's delay becomes part of its position, since Advance, which counts delays down,
    // does not run for children. A tween with a 0.5 s delay and 2 loops of 1 s placed at 3
    // occupies 3.5 to 5.5.
    item.Start = i_Start + child->Delay;
    item.Length = static_cast<double>(child->Duration) * child->Loops;
    child->Parent = i_Sequence.Self;
    // PlaceChild does not look at this flag; the child follows the sequence's playhead, and
    // pausing is up to the top-level sequence.
    child->Paused = false;
    // The start without the delay is remembered, so a joined tween lines up with the slot rather
    // than with the first visible motion. A joined tween leaves the mark alone, and several joins
    // in a row share one start.
    if (!i_Join) i_Sequence.LastStart = i_Start;
    InsertItem(i_Sequence, std::move(item));
    // The child's own entry must leave m_Active. Until a flush removes it, StepPhase skips it by
    // its Parent.
    m_ActiveDirty = true;
    return true;
}

bool TweenSystem::PlaceCall(Record& i_Sequence, double i_Start, std::function<void()> i_Call)
{
    if (!CanEdit(i_Sequence)) return false;
    if (!i_Call) {
        Log::Warning("empty callback not added to the sequence");
        return false;
    }
    Item item;
    // Length stays 0, and LastStart is left untouched, so a later join still refers to the last
    // tween placed, not to this callback.
    item.Start = i_Start;
    item.Call = std::move(i_Call);
    InsertItem(i_Sequence, std::move(item));
    return true;
}

// --- system-wide operations ------------------------------------------------------------

template <class Match> int TweenSystem::EndMatching(Match i_Match, bool i_Complete)
{
    // Holds back releases, so records ended by callbacks during the loop keep their slots until
    // the pass is over.
    Guard guard(*this);
    int count = 0;
    // Tweens that callbacks start meanwhile are appended past n and survive this call.
    const std::size_t n = m_Active.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Copied, because a kill or completion callback may start tweens and reallocate m_Active.
        const Entry e = m_Active[i];
        Record* r = Find(e.Index, e.Generation);
        // Items of a sequence are passed over: they end with the sequence, so matching a child's
        // id or target has no effect here.
        if (!r || !Alive(*r) || r->Parent >= 0 || !i_Match(*r)) continue;
        // A tween with a dead target is removed without callbacks and is not counted in the
        // result.
        if (!r->LinksAlive()) {
            Drop(*r);
            continue;
        }
        ++count;
        KillRecord(*r, i_Complete);
    }
    return count;
}

template <class Match> bool TweenSystem::AnyMatching(Match i_Match) const
{
    // m_Active can hold ended tweens between flushes, hence the full check through FindAlive
    // rather than trust in the list.
    for (const Entry& e : m_Active) {
        const Record* r = FindAlive(e.Index, e.Generation);
        if (r && r->Parent < 0 && i_Match(*r)) return true;
    }
    return false;
}

int TweenSystem::Kill(int i_Id, bool i_Complete)
{
    // HasId is tested first because Id is 0 by default; without it, Kill(0) would also hit tweens
    // that were given no id.
    return EndMatching([i_Id](const Record& r) { return r.HasId && r.Id == i_Id; }, i_Complete);
}

int TweenSystem::Kill(const Component& i_IdOrTarget, bool i_Complete)
{
    const void* key = &i_IdOrTarget;
    // One object can serve as an id or as a target, and a match on either is enough. A tween
    // matching both is still ended and counted once.
    return EndMatching([key](const Record& r) { return r.IdObject == key || r.TargetKey == key; }, i_Complete);
}

int TweenSystem::Kill(const Transform& i_Target, bool i_Complete)
{
    const void* key = &i_Target;
    return EndMatching([key](const Record& r) { return r.TargetKey == key; }, i_Complete);
}

int TweenSystem::Complete(int i_Id) { return Kill(i_Id, true); }
int TweenSystem::Complete(const Component& i_IdOrTarget) { return Kill(i_IdOrTarget, true); }
int TweenSystem::Complete(const Transform& i_Target) { return Kill(i_Target, true); }

int TweenSystem::KillAll(bool i_Complete)
{
    return EndMatching([](const Record&) { return true; }, i_Complete);
}

int TweenSystem::KillAllExcept(std::span<const int> i_Ids)
{
    // Tweens without an id are killed as well. A sequence is judged by its own id; an id on one of
    // its children does not protect it.
    return EndMatching(
        [i_Ids](const Record& r) { return !r.HasId || std::find(i_Ids.begin(), i_Ids.end(), r.Id) == i_Ids.end(); },
        false);
}

bool TweenSystem::IsTweening(int i_Id) const
{
    return AnyMatching([i_Id](const Record& r) { return r.HasId && r.Id == i_Id; });
}

bool TweenSystem::IsTweening(const Component& i_IdOrTarget) const
{
    const void* key = &i_IdOrTarget;
    return AnyMatching([key](const Record& r) { return r.IdObject == key || r.TargetKey == key; });
}

bool TweenSystem::IsTweening(const Transform& i_Target) const
{
    const void* key = &i_Target;
    return AnyMatching([key](const Record& r) { return r.TargetKey == key; });
}

int TweenSystem::ActiveCount() const
{
    // Paused and delayed tweens count, and a sequence counts as one whatever it contains.
    int count = 0;
    for (const Entry& e : m_Active)
        if (const Record* r = FindAlive(e.Index, e.Generation); r && r->Parent < 0) ++count;
    return count;
}

// --- stepping --------------------------------------------------------------------------

void TweenSystem::FixedStep()
{
    // Both times are the fixed step, so the Unscaled flag makes no difference in this phase.
    StepPhase(TweenUpdate::Fixed, GameClock::FixedDeltaTime, GameClock::FixedDeltaTime);
}

void TweenSystem::Update()
{
    const GameClock& clock = m_Scene.Clock();
    StepPhase(TweenUpdate::Normal, clock.DeltaTime(), clock.UnscaledDeltaTime());
}

void TweenSystem::LateUpdate()
{
    const GameClock& clock = m_Scene.Clock();
    StepPhase(TweenUpdate::Late, clock.DeltaTime(), clock.UnscaledDeltaTime());
}

void TweenSystem::StepPhase(TweenUpdate i_Phase, float i_Scaled, float i_Unscaled)
{
    if (m_Active.empty()) return;
    Guard guard(*this);
    // Tweens started by callbacks during this pass are appended past n: next pass.
    const std::size_t n = m_Active.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry e = m_Active[i];
        if (e.UpdateKind != i_Phase) continue;
        Record* r = Find(e.Index, e.Generation);
        if (!r || !Alive(*r) || r->Parent >= 0) {
            // The entry is stale: its tween has ended or now belongs to a sequence. The flag has
            // the flush at the end of this pass erase it; erasing here would shift the entries
            // still to be visited.
            m_ActiveDirty = true;
            continue;
        }
        Advance(*r, r->Unscaled ? i_Unscaled : i_Scaled);
    }
}

void TweenSystem::Advance(Record& i_Record, double i_Delta)
{
    if (i_Record.Paused) return;
    // Must come before anything touches Target, or a step could write through a pointer to a
    // destroyed object.
    if (!i_Record.LinksAlive()) {
        Drop(i_Record);
        return;
    }
    double delta = i_Delta;
    if (i_Record.DelayLeft > 0) {
        // Time left over from the delay is carried into the tween, so its end does not drift with
        // the frame rate. With 0.1 s of delay left and a step of 0.25 s, DelayLeft becomes -0.15
        // and the tween starts 0.15 s in.
        i_Record.DelayLeft -= delta;
        if (i_Record.DelayLeft > s_Epsilon) return;
        delta = std::max(0.0, -i_Record.DelayLeft);
        i_Record.DelayLeft = 0;
    }
    MoveTo(i_Record, i_Record.Position + delta, false, false);
}

double TweenSystem::TotalLength(const Record& i_Record) const
{
    if (i_Record.Loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(i_Record.Duration) * i_Record.Loops;
}

std::int64_t TweenSystem::LoopIndex(const Record& i_Record, double i_Position, bool i_AtEnd) const
{
    // A position on a loop boundary belongs to the next loop, except at the end. With 3 loops of 2
    // s, position 4 is loop 2, while position 6 at the end gives round(3) - 1 = 2. The cap at
    // Loops - 1 yields the same loop 2 for position 6 without the end flag.
    const double d = i_Record.Duration;
    if (d <= 0) return 0;
    std::int64_t k;
    if (i_AtEnd) k = std::max<std::int64_t>(0, std::llround(i_Position / d) - 1);
    else k = static_cast<std::int64_t>(std::floor(i_Position / d));
    if (i_Record.Loops > 0) k = std::min<std::int64_t>(k, i_Record.Loops - 1);
    return std::max<std::int64_t>(0, k);
}

double TweenSystem::LocalTime(const Record& i_Record, double i_Position, bool i_AtEnd) const
{
    const double d = i_Record.Duration;
    if (d <= 0) return 0;
    const std::int64_t k = LoopIndex(i_Record, i_Position, i_AtEnd);
    // The clamp makes the last loop end at d rather than wrap to 0, which PlaceChild relies on as
    // it passes no end flag. With yoyo loops of 2 s, position 3.5 is loop 1 at 1.5 s, mirrored to
    // 0.5. Two yoyo loops end at 0, back at the start.
    double local = i_AtEnd ? d : std::clamp(i_Position - static_cast<double>(k) * d, 0.0, d);
    if (i_Record.Loop == LoopType::Yoyo && k % 2 != 0) local = d - local;
    return local;
}

void TweenSystem::MoveTo(Record& i_Record, double i_Position, bool i_Silent, bool i_Finishing)
{
    Record& r = i_Record;
    // Busy covers the callbacks below. A completion requested by one of them is noted in
    // PendingComplete and carried out at the bottom, instead of starting a second MoveTo inside
    // this one.
    r.Busy = true;
    if (!r.Started) {
        // Values are captured before the start callback, so a callback that moves the target does
        // not change where the tween starts from.
        Capture(r);
        r.Started = true;
        Invoke(r.StartCall);
        if (!Alive(r)) {
            r.Busy = false;
            return;
        }
    }
    double position = i_Position;
    // Endless tweens complete just through i_Finishing, which CompleteRecord sets. The snap to the
    // total length below removes overshoot and rounding, so the last render lands on the end
    // value.
    const bool completes = i_Finishing || (r.Loops > 0 && position >= TotalLength(r) - s_Epsilon);
    if (completes && !i_Finishing) position = TotalLength(r);
    const double previous = r.Position;
    r.Position = position;
    if (r.IsSequence()) Traverse(r, previous, position, completes, i_Silent, r);
    else Render(r, position, completes);
    // The state is checked after each callback stage: a callback may have killed the tween, and
    // then neither the update callback nor Finish may follow.
    if (Alive(r)) Invoke(r.UpdateCall);
    r.Busy = false;
    if (!Alive(r)) return;
    if (completes) Finish(r);
    else if (r.PendingComplete) {
        r.PendingComplete = false;
        CompleteRecord(r);
    }
}

void TweenSystem::Capture(Record& i_Record)
{
    Record& r = i_Record;
    // Meaningful for the Transform kinds alone; the fill and alpha cases cast Target to their own
    // interface instead.
    auto* t = static_cast<Transform*>(r.Target);
    switch (r.What) {
    case Kind::Position:
    case Kind::Jump: r.From = glm::vec4(t->Position(), 0.0f); break;
    case Kind::LocalPosition:
    case Kind::LocalJump: r.From = glm::vec4(t->LocalPosition(), 0.0f); break;
    case Kind::Rotation:
        r.FromRotation = t->Rotation();
        // Here To holds a turn, and multiplying it on the right applies it in the object's own
        // axes. This happens once per tween, as Started keeps Capture from running again.
        if (r.Relative) r.ToRotation = r.FromRotation * r.ToRotation;
        return;
    case Kind::LocalRotation:
        r.FromRotation = t->LocalRotation();
        if (r.Relative) r.ToRotation = r.FromRotation * r.ToRotation;
        return;
    case Kind::EulerRotation:
        r.FromRotation = t->Rotation();
        r.From = glm::vec4(t->EulerAngles(), 0.0f);
        return; // a relative turn is applied from FromRotation while rendering
    case Kind::LocalEulerRotation:
        r.FromRotation = t->LocalRotation();
        r.From = glm::vec4(t->LocalEulerAngles(), 0.0f);
        return;
    case Kind::Scale: r.From = glm::vec4(t->LocalScale(), 0.0f); break;
    // Returns before the relative step below, because a punch is already an offset from the
    // starting scale.
    case Kind::PunchScale: r.From = glm::vec4(t->LocalScale(), 0.0f); return;
    case Kind::Fill: r.From = glm::vec4(static_cast<IFillTarget*>(r.Target)->FillAmount(), 0.0f, 0.0f, 0.0f); break;
    case Kind::Alpha: r.From = glm::vec4(static_cast<IAlphaTarget*>(r.Target)->Alpha(), 0.0f, 0.0f, 0.0f); break;
    case Kind::Value: r.From = r.Get(); break;
    case Kind::Sequence:
    case Kind::Call: return;
    }
    // Turns an offset into an end value: From 2 and a relative To of 3 give a To of 5. The kinds
    // that returned above handle relative values in their own way or have none.
    if (r.Relative) r.To += r.From;
}

void TweenSystem::Render(Record& i_Record, double i_Position, bool i_AtEnd)
{
    Record& r = i_Record;
    if (r.What == Kind::Call) return;
    // A zero duration goes straight to the end value and avoids dividing by 0.
    const float t = r.Duration > 0 ? static_cast<float>(LocalTime(r, i_Position, i_AtEnd) / r.Duration) : 1.0f;
    // A custom curve takes precedence over the ease. The result may leave 0..1, and mix then
    // extrapolates past the ends.
    const float p = r.Curve ? r.Curve(t) : EvaluateEase(r.EaseKind, t);
    auto* tr = static_cast<Transform*>(r.Target);
    switch (r.What) {
    case Kind::Position: tr->SetPosition(glm::vec3(glm::mix(r.From, r.To, p))); break;
    case Kind::LocalPosition: tr->SetLocalPosition(glm::vec3(glm::mix(r.From, r.To, p))); break;
    case Kind::Rotation: tr->SetRotation(glm::slerp(r.FromRotation, r.ToRotation, p)); break;
    case Kind::LocalRotation: tr->SetLocalRotation(glm::slerp(r.FromRotation, r.ToRotation, p)); break;
    case Kind::EulerRotation:
        // The degrees are scaled before they become a quaternion, so a relative turn of 360 passes
        // through 180 at p = 0.5. Interpolating between quaternions would lose it.
        if (r.Relative) tr->SetRotation(r.FromRotation * glm::quat(glm::radians(glm::vec3(r.To) * p)));
        else tr->SetEulerAngles(glm::vec3(glm::mix(r.From, r.To, p)));
        break;
    case Kind::LocalEulerRotation:
        if (r.Relative) tr->SetLocalRotation(r.FromRotation * glm::quat(glm::radians(glm::vec3(r.To) * p)));
        else tr->SetLocalEulerAngles(glm::vec3(glm::mix(r.From, r.To, p)));
        break;
    case Kind::Jump:
    case Kind::LocalJump: {
        glm::vec3 at(glm::mix(r.From, r.To, p));
        // The hop is added to y on top of the straight path, and it follows eased progress, so a
        // non-linear ease makes the hops uneven in time.
        at.y += r.Param * ArcHeight(p, r.Count);
        if (r.What == Kind::Jump) tr->SetPosition(at);
        else tr->SetLocalPosition(at);
        break;
    }
    case Kind::Scale: tr->SetLocalScale(glm::vec3(glm::mix(r.From, r.To, p))); break;
    case Kind::PunchScale:
        tr->SetLocalScale(glm::vec3(r.From) + glm::vec3(r.To) * PunchShare(p, r.Count, r.Param));
        break;
    case Kind::Fill: static_cast<IFillTarget*>(r.Target)->SetFillAmount(glm::mix(r.From.x, r.To.x, p)); break;
    case Kind::Alpha: static_cast<IAlphaTarget*>(r.Target)->SetAlpha(glm::mix(r.From.x, r.To.x, p)); break;
    case Kind::Value: r.Set(glm::mix(r.From, r.To, p)); break;
    case Kind::Sequence:
    case Kind::Call: break;
    }
}

void TweenSystem::Traverse(Record& i_Sequence, double i_From, double i_To, bool i_AtEnd, bool i_Silent, Record& i_Root)
{
    Record& s = i_Sequence;
    const double d = s.Duration;
    if (d <= 0) {
        // With no length there are no loops to cross; items are settled at time 0, where a
        // callback placed at 0 fires.
        MoveItems(s, 0.0, i_Silent, i_Root);
        return;
    }
    // Both ends use the same boundary rule: a previous step that stopped exactly on a boundary has
    // already entered the next loop, so that loop change is not replayed.
    std::int64_t k = LoopIndex(s, i_From, false);
    const std::int64_t last = LoopIndex(s, i_To, i_AtEnd);
    const bool yoyo = s.Loop == LoopType::Yoyo;
    const std::int64_t dir = last > k ? 1 : -1;
    // A huge step, such as one from loop 0 to loop 40, finishes loop 0 and then enters loop 40
    // directly. Callbacks in loops 1 to 39 do not run, which bounds the work of a single step.
    const bool skip = (last - k) * dir > s_MaxLoopsPerStep;
    // Callbacks may kill this sequence or the outermost one that drives it; either must stop the
    // walk at once.
    auto stillAlive = [&] { return Alive(i_Root) && Alive(s); };
    for (std::int64_t step = 0; k != last; ++step) {
        // Finish loop k the way the playhead moves, then enter the next one: a restart is a
        // silent jump back to the loop's start, a yoyo turns where it stands.
        const bool oddHere = yoyo && k % 2 != 0;
        // Forward through an even loop, or backward through an odd yoyo loop, leaves at d; the
        // other two cases leave at 0.
        const double exit = ((dir > 0) != oddHere) ? d : 0.0;
        MoveItems(s, exit, i_Silent, i_Root);
        if (!stillAlive()) return;
        if (step == 0 && skip) k = last - dir;
        k += dir;
        const bool oddNext = yoyo && k % 2 != 0;
        const double entry = ((dir > 0) != oddNext) ? 0.0 : d;
        // Equal times mean a yoyo turn, where nothing has to move. After a skip the parity can
        // differ, so a yoyo may need the silent jump too.
        if (entry != exit) {
            MoveItems(s, entry, true, i_Root);
            if (!stillAlive()) return;
        }
    }
    MoveItems(s, LocalTime(s, i_To, i_AtEnd), i_Silent, i_Root);
}

void TweenSystem::MoveItems(Record& i_Sequence, double i_Local, bool i_Silent, Record& i_Root)
{
    Record& s = i_Sequence;
    // Going backward visits the items in reverse. When several drive the same property, the
    // earliest is then written last and its start value remains, as a rewind needs.
    const bool forward = i_Local >= s.SeqTime;
    s.SeqTime = i_Local;
    // Items cannot change once the sequence has started, so the references below hold.
    const std::size_t n = s.Items.size();
    for (std::size_t j = 0; j < n; ++j) {
        Item& item = s.Items[forward ? j : n - 1 - j];
        const double end = item.Start + item.Length;
        Side side;
        // The boundary belongs to the side the playhead is heading for: reaching an item's end
        // going forward is After, reaching its start going backward is Before. A callback of
        // length 0 is thus never Inside. One at 0 becomes After on the first move, and Before
        // again when a restart jumps back to 0, ready to fire in the next loop.
        if (forward) side = i_Local < item.Start ? Side::Before : (i_Local >= end ? Side::After : Side::Inside);
        else side = i_Local <= item.Start ? Side::Before : (i_Local > end ? Side::After : Side::Inside);
        const Side old = item.Where;
        // An item the playhead stays before or after has nothing to do, while one that is Inside
        // needs rendering on each move. A jump clean over an item changes its side and still gets
        // processed.
        if (side == old && side != Side::Inside) continue;
        item.Where = side;
        if (item.Call) {
            // Callbacks fire when crossed forward, not on rewinds or on silent jumps; those just
            // update Where.
            if (forward && !i_Silent && old == Side::Before && side == Side::After) item.Call();
        } else {
            // A child may have been killed on its own and its slot reused, which the generation
            // reveals; the rest of the sequence plays on.
            Record* child = Find(item.Index, item.Generation);
            if (!child || !Alive(*child)) continue;
            if (!child->LinksAlive()) {
                Drop(*child);
                continue;
            }
            if (side == Side::Before && !child->Started) continue;
            // Overshoot is cut off: a step from before a 1 s child to 3 s past its start places it
            // at exactly 1, so its end value is applied even when no frame fell inside it.
            const double at = std::clamp(i_Local - item.Start, 0.0, item.Length);
            PlaceChild(*child, at, forward && side == Side::After && old != Side::After, i_Silent, i_Root);
        }
        if (!Alive(i_Root) || !Alive(s)) return;
    }
}

void TweenSystem::PlaceChild(Record& i_Child, double i_Position, bool i_Completes, bool i_Silent, Record& i_Root)
{
    Record& c = i_Child;
    // Start values are taken when the playhead first reaches the child, so it continues from what
    // earlier items left behind. Started stays set, and later loops reuse the same values and do
    // not run StartCall again.
    if (!c.Started) {
        Capture(c);
        c.Started = true;
        Invoke(c.StartCall);
        if (!Alive(c) || !Alive(i_Root)) return;
    }
    const double previous = c.Position;
    c.Position = i_Position;
    // No end flag is needed: at the full length LoopIndex caps the loop and LocalTime clamps to
    // its end.
    if (c.IsSequence()) Traverse(c, previous, i_Position, false, i_Silent, i_Root);
    else Render(c, i_Position, false);
    if (!Alive(c) || !Alive(i_Root)) return;
    Invoke(c.UpdateCall);
    // A silent move still renders and runs UpdateCall, but holds back Action and CompleteCall. The
    // child stays Alive after completing, and Invoke keeps its callbacks in place, so the next
    // loop of the sequence can play it again.
    if (!i_Completes || i_Silent || !Alive(c) || !Alive(i_Root)) return;
    Invoke(c.Action);
    if (!Alive(c) || !Alive(i_Root)) return;
    Invoke(c.CompleteCall);
}

// --- ending and release ----------------------------------------------------------------

void TweenSystem::CompleteRecord(Record& i_Record)
{
    Record& r = i_Record;
    if (!Alive(r)) return;
    if (r.Parent >= 0) {
        Log::Warning("a tween inside a sequence completes with its sequence, not on its own");
        return;
    }
    if (!r.LinksAlive()) {
        Drop(r);
        return;
    }
    // The tween is inside its own MoveTo, which picks the request up when the step ends.
    if (r.Busy) {
        r.PendingComplete = true;
        return;
    }
    Guard guard(*this);
    r.DelayLeft = 0;
    // An endless tween completes at the end of its current loop: with 1 s loops, position 2.3 goes
    // to 3. Without a duration there is no loop end to reach, so the position stays.
    double end;
    if (r.Loops > 0) end = TotalLength(r);
    else if (r.Duration <= 0) end = r.Position;
    else end = (std::floor(r.Position / r.Duration) + 1.0) * r.Duration;
    MoveTo(r, end, false, true);
}

void TweenSystem::KillRecord(Record& i_Record, bool i_Complete)
{
    Record& r = i_Record;
    if (!Alive(r)) return;
    if (!r.LinksAlive()) {
        Drop(r);
        return;
    }
    // A child cannot complete on its own, so a kill with completion simply kills it.
    if (i_Complete && r.Parent < 0) {
        CompleteRecord(r);
        // A completion asked for from the tween's own step happens once that step is over;
        // a kill with completion must not leave it running meanwhile either way.
        return;
    }
    // Without this guard QueueRelease could flush at once and reset the record before KillCall is
    // moved out of it. The state changes first, so a kill issued from within the callback finds
    // the tween no longer alive and returns.
    Guard guard(*this);
    r.State = Status::Killed;
    QueueRelease(r);
    std::function<void()> onKill = std::move(r.KillCall);
    if (onKill) onKill();
}

void TweenSystem::Finish(Record& i_Record)
{
    Record& r = i_Record;
    // Needs a guard held by the caller, as MoveTo's callers here do: at depth 0 QueueRelease would
    // reset the record before the callbacks are taken. They are moved to locals since they run
    // once, and KillCall follows CompleteCall because completion also ends the tween.
    r.State = Status::Completed;
    QueueRelease(r);
    std::function<void()> action = std::move(r.Action);
    std::function<void()> onComplete = std::move(r.CompleteCall);
    std::function<void()> onKill = std::move(r.KillCall);
    if (action) action();
    if (onComplete) onComplete();
    if (onKill) onKill();
}

void TweenSystem::Drop(Record& i_Record)
{
    // Ends a tween without running its callbacks, since what they refer to may be gone with the
    // target or owner. The check keeps an ended record from being queued again.
    if (!Alive(i_Record)) return;
    i_Record.State = Status::Killed;
    QueueRelease(i_Record);
}

void TweenSystem::QueueRelease(Record& i_Record)
{
    // Queued by index and generation, not by pointer, so an entry whose slot has been released in
    // the meantime is recognised and ignored.
    m_PendingRelease.emplace_back(i_Record.Self, i_Record.Generation);
    m_ActiveDirty = true;
    if (m_Depth == 0) Flush();
}

void TweenSystem::ReleaseNow(std::uint32_t i_Index, std::uint32_t i_Generation)
{
    // A child can be queued itself and also be reached through its sequence; the second attempt
    // finds a different generation and does nothing.
    Record* r = Find(i_Index, i_Generation);
    if (!r) return;
    if (r->IsSequence())
        for (const Item& item : r->Items)
            if (!item.Call)
                if (const Record* child = Find(item.Index, item.Generation); child && child->Parent == i_Index)
                    ReleaseNow(item.Index, item.Generation);
    // The slot is reset before the old callbacks are destroyed: their destructors may reach
    // back into the system.
    Record old = std::move(*r);
    *r = Record{};
    r->Self = i_Index;
    // The reset put the generation back to its default, so it is set from the old value plus one.
    // This is what makes remaining handles and items for the slot fail in Find.
    r->Generation = i_Generation + 1;
    m_Free.push_back(i_Index);
    m_ActiveDirty = true;
}

void TweenSystem::Flush()
{
    // Raised so that a callback destructor ending another tween adds to the queue instead of
    // starting a nested flush. The loop reads the size anew each time and so handles those
    // additions too.
    ++m_Depth;
    for (std::size_t i = 0; i < m_PendingRelease.size(); ++i) {
        // Copied out, because the queue may reallocate while ReleaseNow destroys callbacks.
        const auto [index, generation] = m_PendingRelease[i];
        ReleaseNow(index, generation);
    }
    m_PendingRelease.clear();
    if (m_ActiveDirty) {
        m_ActiveDirty = false;
        std::erase_if(m_Active, [this](const Entry& e) {
            // Children lose their entry here although they are alive: from now on their sequence
            // finds them through its items.
            const Record* r = Find(e.Index, e.Generation);
            return !r || !Alive(*r) || r->Parent >= 0;
        });
    }
    --m_Depth;
}

void TweenSystem::Clear()
{
    // Runs no kill or completion callbacks. Releases happen when the outermost guard ends, so a
    // Clear from inside a callback leaves the records of the running step in place until that step
    // is over.
    Guard guard(*this);
    for (const auto& r : m_Records)
        if (Alive(*r)) {
            r->State = Status::Killed;
            m_PendingRelease.emplace_back(r->Self, r->Generation);
        }
    m_ActiveDirty = true;
}

} // namespace Engine
