// Carries work from the advertising service's threads to the main thread: any thread
// enqueues, the engine's main-thread queue hands the action back on the main thread,
// where it runs as a routine of the dispatcher (so a delayed action waits in real time).
#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace Engine {
class MainThreadQueue;
}

namespace BrindleKit {

class MainThreadDispatcher : public Engine::Component {
public:
    // The queue the frame loop drains; set by the program (or a test) on the main thread
    // before any service thread runs. Null drops every action with a log line.
    static void UseQueue(Engine::MainThreadQueue* i_Queue);
    static Engine::MainThreadQueue* Queue();

    // Any thread: runs i_Action on the main thread at the next drain.
    static void Enqueue(std::function<void()> i_Action);
    // Any thread: the same after i_Delay seconds of real (unscaled) time [Limit: >= 0].
    static void Enqueue(std::function<void()> i_Action, float i_Delay);

    // Main thread: the scene's dispatcher; null, with an error line, when the scene has
    // none (the ads manager adds one to its own object).
    static MainThreadDispatcher* Instance();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Run(std::function<void()> i_Action, float i_Delay);
};

} // namespace BrindleKit
