// The main-thread dispatcher over the engine's main-thread queue.
#include "framework/ads/MainThreadDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Routine.h"

#include <atomic>

namespace BrindleKit {
namespace {
// Hands actions from service threads to the main thread through a queue that the program supplies.
// Enqueue posts a wrapper; when the queue runs it, the wrapper finds the scene's dispatcher, which
// runs the action at once or starts a delayed routine. The queue pointer is atomic because other
// threads read it.
std::atomic<Engine::MainThreadQueue*> s_Queue{nullptr};
// Main thread only.
Engine::Handle<MainThreadDispatcher> s_Instance;

// Both parameters are taken by value so that they live in the coroutine while it waits; references
// could dangle by then.
Engine::Routine Delayed(std::function<void()> i_Action, float i_Delay)
{
    co_await Engine::WaitForSecondsRealtime(i_Delay);
    i_Action();
}
} // namespace

void MainThreadDispatcher::UseQueue(Engine::MainThreadQueue* i_Queue) { s_Queue = i_Queue; }
Engine::MainThreadQueue* MainThreadDispatcher::Queue() { return s_Queue; }

void MainThreadDispatcher::Enqueue(std::function<void()> i_Action) { Enqueue(std::move(i_Action), 0.0f); }

void MainThreadDispatcher::Enqueue(std::function<void()> i_Action, float i_Delay)
{
    Engine::MainThreadQueue* queue = s_Queue;
    if (!queue) {
        // Logging is thread-safe; the action cannot run anywhere safe.
        Engine::Log::Error("MainThreadDispatcher: no main-thread queue; an ad callback is dropped");
        return;
    }
    // The queue runs the action with no lock held, so it may enqueue again.
    queue->Post([action = std::move(i_Action), i_Delay]() mutable {
        // The dispatcher is looked up here, not in Enqueue, because its handle belongs to the main
        // thread. If there is none, the action is dropped.
        if (MainThreadDispatcher* dispatcher = Instance()) dispatcher->Run(std::move(action), i_Delay);
    });
}

MainThreadDispatcher* MainThreadDispatcher::Instance()
{
    if (MainThreadDispatcher* instance = s_Instance.Get()) return instance;
    Engine::Log::Error("MainThreadDispatcher: the dispatcher object is missing from the scene; add one (the ads "
                       "manager does)");
    return nullptr;
}

void MainThreadDispatcher::Awake()
{
    // The first live dispatcher stays registered; a second one does not replace it.
    if (!s_Instance.Get()) s_Instance = GetHandle<MainThreadDispatcher>();
}

void MainThreadDispatcher::OnDestroy()
{
    if (s_Instance.Get() == this) s_Instance = {};
}

void MainThreadDispatcher::Run(std::function<void()> i_Action, float i_Delay)
{
    // An inactive object skips the delay and runs the action now.
    if (i_Delay <= 0.0f || !GetGameObject().ActiveInHierarchy()) {
        i_Action();
        return;
    }
    StartRoutine(Delayed(std::move(i_Action), i_Delay));
}

} // namespace BrindleKit
