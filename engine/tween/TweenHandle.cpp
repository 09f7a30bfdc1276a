// Handle reads, settings and sequence building, checked against the tween's record.
#include "engine/tween/TweenHandle.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using TweenDetail::Record;

namespace {
// The comparison rejects negative times and NaN, isfinite rejects infinity, and 0 passes. Callers
// test the handle first, so an empty handle stays silent and does not log a bad time.
bool ValidSeconds(float i_Seconds, const char* i_What)
{
    if (i_Seconds >= 0.0f && std::isfinite(i_Seconds)) return true;
    Log::Warning("tween {} of {} s ignored: not a valid time", i_What, i_Seconds);
    return false;
}
} // namespace

// m_System is a plain pointer that would dangle once the system is destroyed, so the shared life
// token is read before it. The generation goes with the index so that a handle to an ended tween
// does not match a later one at the same index. The methods call this anew each time and do not
// store the record pointer.
Record* TweenRef::Live() const
{
    if (!m_System || !m_SystemLife || !m_SystemLife->Alive) return nullptr;
    return m_System->FindAlive(m_Index, m_Generation);
}

bool TweenRef::IsActive() const { return Live() != nullptr; }

bool TweenRef::IsPlaying() const
{
    const Record* r = Live();
    return r && !r->Paused;
}

float TweenRef::Elapsed() const
{
    const Record* r = Live();
    return r ? static_cast<float>(r->Position) : 0.0f;
}

float TweenRef::Duration() const
{
    const Record* r = Live();
    return r ? r->Duration : 0.0f;
}

bool TweenRef::IsNested() const
{
    const Record* r = Live();
    // Parent is the index of the enclosing sequence; a negative value marks a top-level tween.
    return r && r->Parent >= 0;
}

void TweenRef::Pause()
{
    if (Record* r = Live()) {
        if (r->Parent >= 0) Log::Warning("a tween inside a sequence pauses with its sequence");
        else r->Paused = true;
    }
}

void TweenRef::Play()
{
    // Unlike Pause, this passes over a nested tween without a warning.
    if (Record* r = Live(); r && r->Parent < 0) r->Paused = false;
}

void TweenRef::Complete()
{
    if (Record* r = Live()) m_System->CompleteRecord(*r);
}

void TweenRef::Kill(bool i_Complete)
{
    if (Record* r = Live()) m_System->KillRecord(*r, i_Complete);
}

void TweenRef::Goto(float i_Seconds)
{
    Record* r = Live();
    if (!r || !ValidSeconds(i_Seconds, "jump")) return;
    // A jump from the tween's own step is refused, not put off until later as Complete is.
    if (r->Parent >= 0 || r->Busy) {
        Log::Warning("tween jump ignored: the tween is inside a sequence or in its own step");
        return;
    }
    TweenSystem::Guard guard(*m_System);
    r->DelayLeft = 0;
    // A time past the end is cut to the total length: with 6 s in all, a jump to 10 lands on 6.
    const double position = std::min(static_cast<double>(i_Seconds), m_System->TotalLength(*r));
    m_System->MoveTo(*r, position, true, false);
}

void TweenRef::DoSetDelay(float i_Seconds)
{
    Record* r = Live();
    if (!r || !ValidSeconds(i_Seconds, "delay")) return;
    if (r->Started || r->Parent >= 0) {
        Log::Warning("tween delay ignored: the tween has started or sits inside a sequence");
        return;
    }
    r->Delay = i_Seconds;
    // Delay keeps the setting and DelayLeft what is still to wait. Setting it again during the
    // wait begins a full new wait: with 0.5 s left, a new delay of 1 leaves 1 s.
    r->DelayLeft = i_Seconds;
}

void TweenRef::DoSetEase(Ease i_Ease)
{
    if (Record* r = Live()) {
        r->EaseKind = i_Ease;
        // Clearing the custom curve makes the last SetEase call decide.
        r->Curve = nullptr;
    }
}

void TweenRef::DoSetCurve(std::function<float(float)> i_Curve)
{
    if (Record* r = Live()) r->Curve = std::move(i_Curve);
}

// 0 quietly becomes 1, -1 stays as endless, and anything lower, such as -5, becomes 1 with a
// warning. The loop type is stored in each of these cases. There is no check for a started tween,
// so loops can change while it runs.
void TweenRef::DoSetLoops(int i_Count, LoopType i_Type)
{
    Record* r = Live();
    if (!r) return;
    if (r->Parent >= 0) {
        Log::Warning("tween loops ignored: the tween sits inside a sequence");
        return;
    }
    int loops = i_Count;
    if (loops == 0) loops = 1;
    else if (loops < -1) {
        Log::Warning("tween loop count {} taken as 1", i_Count);
        loops = 1;
    }
    r->Loops = loops;
    r->Loop = i_Type;
}

void TweenRef::DoSetRelative(bool i_Relative)
{
    Record* r = Live();
    if (!r) return;
    if (r->Started) {
        Log::Warning("tween relative flag ignored: the tween has started");
        return;
    }
    r->Relative = i_Relative;
}

void TweenRef::DoSetId(int i_Id)
{
    if (Record* r = Live()) {
        // Every int is a usable id, 0 and negatives included, so a separate flag records that one
        // was set.
        r->HasId = true;
        r->Id = i_Id;
    }
}

void TweenRef::DoSetIdObject(const void* i_Object)
{
    if (Record* r = Live()) r->IdObject = i_Object;
}

void TweenRef::DoSetUnscaled(bool i_Unscaled)
{
    if (Record* r = Live()) r->Unscaled = i_Unscaled;
}

void TweenRef::DoSetUpdate(TweenUpdate i_Update)
{
    if (Record* r = Live()) m_System->SetUpdateKind(*r, i_Update);
}

void TweenRef::DoSetLink(std::shared_ptr<const LifeToken> i_Owner)
{
    if (!i_Owner) return; // every tween keeps an owner
    if (Record* r = Live()) r->Link = std::move(i_Owner);
}

// There is one slot for each kind of callback: a second call replaces the first, and an empty
// function clears it.
void TweenRef::DoSetStart(std::function<void()> i_Call)
{
    if (Record* r = Live()) r->StartCall = std::move(i_Call);
}

void TweenRef::DoSetUpdateCall(std::function<void()> i_Call)
{
    if (Record* r = Live()) r->UpdateCall = std::move(i_Call);
}

void TweenRef::DoSetComplete(std::function<void()> i_Call)
{
    if (Record* r = Live()) r->CompleteCall = std::move(i_Call);
}

void TweenRef::DoSetKill(std::function<void()> i_Call)
{
    if (Record* r = Live()) r->KillCall = std::move(i_Call);
}

// --- sequences -------------------------------------------------------------------------

SequenceHandle& SequenceHandle::Append(const TweenRef& i_Tween)
{
    if (Record* r = Live()) m_System->Place(*r, r->Duration, i_Tween, false);
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenRef& i_Tween)
{
    // LastStart, not Duration, is the position: after appending tweens of 2 s and 1 s, a joined
    // one starts at 2, where an appended one would start at 3.
    if (Record* r = Live()) m_System->Place(*r, r->LastStart, i_Tween, true);
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float i_Seconds, const TweenRef& i_Tween)
{
    Record* r = Live();
    if (r && ValidSeconds(i_Seconds, "insert time")) m_System->Place(*r, i_Seconds, i_Tween, false);
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float i_Seconds)
{
    Record* r = Live();
    // Only the length grows and LastStart stays. After a 2 s tween and a 1 s interval, Append
    // places at 3 but Join still places at 0, beside that tween.
    if (r && ValidSeconds(i_Seconds, "interval") && m_System->CanEdit(*r)) r->Duration += i_Seconds;
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float i_Seconds)
{
    Record* r = Live();
    if (!r || !ValidSeconds(i_Seconds, "interval") || !m_System->CanEdit(*r)) return *this;
    // Items, LastStart and Duration must shift together, or later Join and Append calls would land
    // in the wrong place. Prepending 1 s to items at 0 and 2 with length 3 gives 1 and 3,
    // LastStart 3 and length 4. In an empty sequence only the last two move, so a following Join
    // starts after the gap.
    for (TweenDetail::Item& item : r->Items) item.Start += i_Seconds;
    r->LastStart += i_Seconds;
    r->Duration += i_Seconds;
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> i_Call)
{
    // The call sits at the length reached so far, so a later AppendInterval puts its gap after the
    // call.
    if (Record* r = Live()) m_System->PlaceCall(*r, r->Duration, std::move(i_Call));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float i_Seconds, std::function<void()> i_Call)
{
    Record* r = Live();
    if (r && ValidSeconds(i_Seconds, "callback time")) m_System->PlaceCall(*r, i_Seconds, std::move(i_Call));
    return *this;
}

} // namespace Engine
