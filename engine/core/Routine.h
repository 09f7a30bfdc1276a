// Routines: C++20 coroutines that wait game seconds, real seconds, frames or conditions.
//
//   Engine::Routine Blink(Engine::Handle<Engine::Renderer> i_Light) {
//       co_await Engine::WaitForSeconds(0.5f);
//       if (auto* light = i_Light.Get()) light->SetEnabled(false);
//   }
//   component.StartRoutine(Blink(light.GetHandle<Engine::Renderer>()));
//
// A routine belongs to the component that started it, waits on its own scene's clock
// and is stopped when that component's object is deactivated or destroyed: a routine
// whose owner is gone is never resumed. Anything else a routine touches across a wait
// can die in between, so it is passed as a checked handle: a reference or pointer to
// a component or object after the first parameter (the owner, or the object of a
// member routine) does not compile. Awaiting another Routine runs it to its end
// before the caller goes on.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>

namespace Engine {

struct RoutineState;
class Component;
class GameObject;
class Scheduler;

namespace Detail {
// A raw reference or pointer into the scene: what a routine must not carry across a wait.
template <class T> constexpr bool SceneObjectRef()
{
    using Bare = std::remove_cvref_t<std::remove_pointer_t<std::remove_cvref_t<T>>>;
    constexpr bool isRef = std::is_reference_v<T> || std::is_pointer_v<std::remove_cvref_t<T>>;
    if constexpr (!std::is_class_v<Bare>) return false;
    else return isRef && (std::is_base_of_v<Component, Bare> || std::is_same_v<GameObject, Bare>);
}
} // namespace Detail

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { NextFrame, GameTime, RealTime, EndOfFrame, Condition };
    Kind WaitKind = Kind::NextFrame;
    double Until = 0;               // seconds on the matching clock
    std::int64_t Frame = 0;         // resume on or after this frame
    std::function<bool()> Ready;    // for Condition, and EndOfFrame when it has one
};

class Routine {
public:
    struct promise_type {
        RoutineState* State = nullptr;
        std::coroutine_handle<> Continuation;

        promise_type() = default;
        // Sees the routine's parameters, the object first for a member routine. Components
        // and objects cannot be copied, so one among them is always a reference; the first
        // is let through as the owner.
        template <class First, class... Rest> promise_type(First&&, Rest&&...)
        {
            static_assert((!Detail::SceneObjectRef<Rest>() && ...),
                          "a routine reaches other components and objects through handles, not references");
        }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> i_Handle) noexcept;
            void await_resume() noexcept {}
        };
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& i_Other) noexcept : m_Handle(i_Other.m_Handle) { i_Other.m_Handle = {}; }
    Routine& operator=(Routine&& i_Other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(m_Handle); }

    // Awaiting a routine from another routine runs it as a child.
    bool await_ready() const noexcept { return !m_Handle || m_Handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> i_Parent) noexcept;
    void await_resume() const noexcept {}

    std::coroutine_handle<promise_type> Release()
    {
        auto h = m_Handle;
        m_Handle = {};
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> i_Handle) : m_Handle(i_Handle) {}
    std::coroutine_handle<promise_type> m_Handle;
};

// The live state of one started routine, owned by the scheduler.
struct RoutineState {
    Scheduler* Owner = nullptr; // whose clock its waits read
    std::coroutine_handle<Routine::promise_type> Root;
    std::coroutine_handle<Routine::promise_type> Top; // innermost running child
    RoutineWait Wait;
    bool Finished = false;
};

namespace Detail {
// Suspends the calling routine until the wait is over.
struct WaitAwaiter {
    RoutineWait Wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> i_Handle);
    void await_resume() const noexcept {}
};
} // namespace Detail

// Resumes after this many seconds of scaled game time [Limit: >= 0]; time scale 0 holds it.
Detail::WaitAwaiter WaitForSeconds(float i_Seconds);
// Resumes after this many seconds of unscaled time [Limit: >= 0].
Detail::WaitAwaiter WaitForSecondsRealtime(float i_Seconds);
// Resumes in the next frame's routine phase.
Detail::WaitAwaiter NextFrame();
// Resumes at the end of the current frame, after every late hook.
Detail::WaitAwaiter WaitForEndOfFrame();
// Resumes at the end of the first frame, this one included, at whose end the condition
// holds: the same as waiting for the end of the frame in a loop until it does, without
// resuming the routine each time. The condition is read at the routine's turn in the
// end-of-frame pass and must only read.
Detail::WaitAwaiter WaitForEndOfFrameUntil(std::function<bool()> i_Condition);
// Resumes in the first routine phase in which the condition holds (checked once a frame).
Detail::WaitAwaiter WaitUntil(std::function<bool()> i_Condition);
// Resumes in the first routine phase in which the condition no longer holds.
Detail::WaitAwaiter WaitWhile(std::function<bool()> i_Condition);

} // namespace Engine
