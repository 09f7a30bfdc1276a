// The frame loop of a run, shared by the headless and the window runs: a driver hook,
// the scene step, pause and resume, and the one clean quit path.
//
// A frame: the main-thread phase (the HTTP client polled, then the main-thread queue
// drained), the frame hook (a driver such as the autoplay feeds pointer events through
// Input() here), then the scene stepped by the frame's real time. The window run adds
// event pumping before and drawing after; the headless run steps fixed 1/60 s frames.
#pragma once

#include "app/InputRouter.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/http/HttpClient.h"

#include <cstdint>
#include <functional>

namespace Engine {
class PreferenceStore;
class Scene;
} // namespace Engine

namespace Restaurant::App {

class GameLoop {
public:
    // Longest step of one frame, seconds: a stall (a dragged window, a slow disk) is not
    // simulated in one leap that would run the player through walls.
    static constexpr float MaxFrameTime = 1.0f / 15.0f;
    // Step of the headless run, seconds.
    static constexpr float FixedStep = 1.0f / 60.0f;

    // Called at the start of every frame before the scene steps, with that frame's step.
    using FrameHook = std::function<void(GameLoop& io_Loop, float i_Delta)>;

    // i_Store (may be null) gets a frame boundary after every step and is saved at every
    // pause and at the quit.
    GameLoop(Engine::Scene& i_Scene, Engine::PreferenceStore* i_Store);

    Engine::Scene& GetScene() { return *m_Scene; }
    InputRouter& Input() { return m_Input; }
    // The run's main-thread queue and HTTP client, served at the start of every frame.
    Engine::MainThreadQueue& MainQueue() { return m_MainQueue; }
    Engine::HttpClient& Http() { return m_Http; }
    // One hook at a time; an empty function removes it.
    void SetFrameHook(FrameHook i_Hook) { m_Hook = std::move(i_Hook); }

    // One frame of i_RealDelta seconds, clamped to [0, MaxFrameTime]. Nothing steps
    // while paused.
    void Frame(float i_RealDelta);

    // The app went to the background (true) or came back (false): presses are let go,
    // the scene's pause hooks run and the save is written. Repeats are ignored.
    void SetPaused(bool i_Paused);
    bool IsPaused() const { return m_Paused; }

    // Asks the loop to end after this frame (window closed, a quit button).
    void RequestStop() { m_StopRequested = true; }
    // A stop was asked for: RequestStop, SIGINT or SIGTERM, or Application::Quit.
    bool ShouldStop() const;
    // SIGINT and SIGTERM from now on ask the loop to stop instead of killing the process.
    static void InstallStopSignals();

    // The quit path of every run: into the background first, so every pause hook saves,
    // then the quit hooks and the save. Runs once; later calls do nothing.
    void Shutdown();

    // Frames stepped, and game seconds of real time stepped (unscaled).
    std::int64_t FrameCount() const { return m_Frames; }
    double SteppedSeconds() const { return m_Seconds; }

private:
    Engine::Scene* m_Scene;
    Engine::PreferenceStore* m_Store;
    InputRouter m_Input;
    Engine::MainThreadQueue m_MainQueue;
    Engine::HttpClient m_Http{m_MainQueue};
    FrameHook m_Hook;
    std::int64_t m_Frames = 0;
    double m_Seconds = 0.0;
    bool m_Paused = false;
    bool m_StopRequested = false;
    bool m_ShutDown = false;
};

} // namespace Restaurant::App
