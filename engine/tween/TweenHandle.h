// Checked handles to running tweens and sequences: empty once the tween has finished,
// been killed, lost its target, or its system is gone. Setters chain and do nothing on an
// empty handle.
#pragma once

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

class Component;
class GameObject;
class TweenSystem;

namespace TweenDetail {
enum class Kind : std::uint8_t;
struct Item;
struct Record;
} // namespace TweenDetail

// What every handle can read and do; setters live in BasicTweenHandle so they chain.
class TweenRef {
public:
    TweenRef() = default;

    // Not finished, not killed, its target (and linked owner) still alive.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Active and not paused. A tween still waiting for its delay counts as playing.
    bool IsPlaying() const;
    // Seconds played after the delay, all loops together (0 when empty).
    float Elapsed() const;
    // Seconds of one loop; a sequence's length (0 when empty).
    float Duration() const;
    // Inside a sequence: controlled through the sequence, not on its own.
    bool IsNested() const;

    // Pause and play apply to top-level tweens; a nested tween follows its sequence.
    void Pause();
    void Play();
    // Jumps to the end and runs the completion callback. An infinite loop ends at the end
    // of its current loop. Called from the tween's own callback, it happens once the
    // current step is over.
    void Complete();
    // Stops the tween and runs its kill callback; with i_Complete it jumps to its end
    // first (as Complete). A tween inside a sequence is only stopped: it cannot complete
    // on its own.
    void Kill(bool i_Complete = false);
    // Jumps to i_Seconds after the delay (the delay is dropped) and keeps playing.
    // Callbacks inside a sequence that the jump passes over do not run.
    void Goto(float i_Seconds);

    bool operator==(const TweenRef& i_Other) const
    {
        return m_System == i_Other.m_System && m_Index == i_Other.m_Index && m_Generation == i_Other.m_Generation;
    }

protected:
    friend class TweenSystem;
    TweenRef(TweenSystem* i_System, std::shared_ptr<const LifeToken> i_SystemLife, std::uint32_t i_Index,
             std::uint32_t i_Generation)
        : m_System(i_System), m_SystemLife(std::move(i_SystemLife)), m_Index(i_Index), m_Generation(i_Generation)
    {
    }

    // The record while the handle is active, else null.
    TweenDetail::Record* Live() const;

    void DoSetDelay(float i_Seconds);
    void DoSetEase(Ease i_Ease);
    void DoSetCurve(std::function<float(float)> i_Curve);
    void DoSetLoops(int i_Count, LoopType i_Type);
    void DoSetRelative(bool i_Relative);
    void DoSetId(int i_Id);
    void DoSetIdObject(const void* i_Object);
    void DoSetUnscaled(bool i_Unscaled);
    void DoSetUpdate(TweenUpdate i_Update);
    void DoSetLink(std::shared_ptr<const LifeToken> i_Owner);
    void DoSetStart(std::function<void()> i_Call);
    void DoSetUpdateCall(std::function<void()> i_Call);
    void DoSetComplete(std::function<void()> i_Call);
    void DoSetKill(std::function<void()> i_Call);

    TweenSystem* m_System = nullptr;
    std::shared_ptr<const LifeToken> m_SystemLife;
    std::uint32_t m_Index = 0;
    std::uint32_t m_Generation = 0;
};

// The chaining setters, returning the handle's own type.
template <class Self> class BasicTweenHandle : public TweenRef {
public:
    using TweenRef::TweenRef;

    // Seconds before the tween starts [Limit: >= 0]. Set before it starts.
    Self& SetDelay(float i_Seconds) { DoSetDelay(i_Seconds); return Me(); }
    // The default is OutQuad (see TweenSystem::SetDefaultEase). Sequences ignore easing.
    Self& SetEase(Ease i_Ease) { DoSetEase(i_Ease); return Me(); }
    // A curve of our own: progress in [0, 1] to share of the way (0 at 0, 1 at 1 expected).
    Self& SetEase(std::function<float(float)> i_Curve) { DoSetCurve(std::move(i_Curve)); return Me(); }
    // i_Count loops in all [Limit: >= 1, or -1 for endless; 0 means 1].
    Self& SetLoops(int i_Count, LoopType i_Type = LoopType::Restart) { DoSetLoops(i_Count, i_Type); return Me(); }
    // The end value is an offset from the value at the start. Set before the tween starts.
    Self& SetRelative(bool i_Relative = true) { DoSetRelative(i_Relative); return Me(); }
    // An identifier for the system-wide Kill / Complete / KillAllExcept.
    Self& SetId(int i_Id) { DoSetId(i_Id); return Me(); }
    // An object as identifier (compared by identity, never read).
    Self& SetId(const Component& i_Object) { DoSetIdObject(static_cast<const void*>(&i_Object)); return Me(); }
    // Advance on real time, untouched by the time scale.
    Self& SetUnscaled(bool i_Unscaled = true) { DoSetUnscaled(i_Unscaled); return Me(); }
    Self& SetUpdate(TweenUpdate i_Update) { DoSetUpdate(i_Update); return Me(); }
    // The tween is dropped silently once this owner is destroyed (it replaces the owner it
    // was made with; null is ignored).
    Self& SetLink(std::shared_ptr<const LifeToken> i_Owner) { DoSetLink(std::move(i_Owner)); return Me(); }
    // When the delay is over, after the start value is taken.
    Self& OnStart(std::function<void()> i_Call) { DoSetStart(std::move(i_Call)); return Me(); }
    // After every step that moved the tween.
    Self& OnUpdate(std::function<void()> i_Call) { DoSetUpdateCall(std::move(i_Call)); return Me(); }
    // Once, when the tween reaches its end (also by Complete).
    Self& OnComplete(std::function<void()> i_Call) { DoSetComplete(std::move(i_Call)); return Me(); }
    // Once, when the tween ends for any reason but the loss of its target: after completion
    // or when killed.
    Self& OnKill(std::function<void()> i_Call) { DoSetKill(std::move(i_Call)); return Me(); }

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

class TweenHandle final : public BasicTweenHandle<TweenHandle> {
public:
    TweenHandle() = default;
    // Any handle, a sequence's included, read as a plain tween.
    TweenHandle(const TweenRef& i_Other) : BasicTweenHandle<TweenHandle>() { static_cast<TweenRef&>(*this) = i_Other; }

private:
    friend class TweenSystem;
    using BasicTweenHandle<TweenHandle>::BasicTweenHandle;
};

// A sequence: tweens and callbacks placed on one timeline, itself a tween. Items can be
// added until the sequence starts; a tween joins only before it has started and leaves
// the top level (system-wide operations then reach it through its sequence only).
class SequenceHandle final : public BasicTweenHandle<SequenceHandle> {
public:
    SequenceHandle() = default;

    // After everything placed so far.
    SequenceHandle& Append(const TweenRef& i_Tween);
    // At the same time as the last appended or inserted item.
    SequenceHandle& Join(const TweenRef& i_Tween);
    // At i_Seconds from the sequence's start [Limit: >= 0].
    SequenceHandle& Insert(float i_Seconds, const TweenRef& i_Tween);
    // An empty stretch of i_Seconds at the end or the start [Limit: >= 0].
    SequenceHandle& AppendInterval(float i_Seconds);
    SequenceHandle& PrependInterval(float i_Seconds);
    // A call when the playhead passes going forward (not on a yoyo's way back).
    SequenceHandle& AppendCallback(std::function<void()> i_Call);
    SequenceHandle& InsertCallback(float i_Seconds, std::function<void()> i_Call);

private:
    friend class TweenSystem;
    using BasicTweenHandle<SequenceHandle>::BasicTweenHandle;
};

} // namespace Engine
