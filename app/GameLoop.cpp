// The shared frame loop: step, pause, stop and quit.
#include "app/GameLoop.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>

namespace Restaurant::App {
namespace {
// Runs the frames of a game and carries it through pause, stop and quit. Frame serves HTTP and the
// queue before the hook and the scene step, so their results are seen in the same frame. A signal
// only sets this flag, which ShouldStop reads along with the other stop requests; the caller then
// calls Shutdown.
std::atomic<bool> s_StopSignalled{false};

extern "C" void OnStopSignal(int)
{
    s_StopSignalled = true;
}
} // namespace

GameLoop::GameLoop(Engine::Scene& i_Scene, Engine::PreferenceStore* i_Store)
    : m_Scene(&i_Scene), m_Store(i_Store), m_Input(i_Scene)
{
}

void GameLoop::InstallStopSignals()
{
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

bool GameLoop::ShouldStop() const
{
    return m_StopRequested || s_StopSignalled || Engine::Application::IsQuitRequested();
}

void GameLoop::Frame(float i_RealDelta)
{
    if (m_Paused || m_ShutDown) return;
    // A step of 0.5 s becomes 1/15 s, a negative one 0; NaN or infinity gives 1/60 s.
    const float delta = std::isfinite(i_RealDelta) ? std::clamp(i_RealDelta, 0.0f, MaxFrameTime) : FixedStep;
    m_Http.Poll();
    m_MainQueue.Drain();
    if (m_Hook) m_Hook(*this, delta);
    m_Scene->Step(delta);
    // The step's changes are whole: the save may take them now.
    if (m_Store) m_Store->EndFrame();
    ++m_Frames;
    m_Seconds += delta;
}

void GameLoop::SetPaused(bool i_Paused)
{
    if (i_Paused == m_Paused || m_ShutDown) return;
    m_Paused = i_Paused;
    if (i_Paused) {
        m_Input.CancelAll();
        m_Input.ReleaseKeys();
    }
    Engine::Application::SetPaused(i_Paused);
    m_Scene->SendApplicationPause(i_Paused);
    if (m_Store) m_Store->Save();
}

void GameLoop::Shutdown()
{
    if (m_ShutDown) return;
    // Must come before m_ShutDown is set, since SetPaused returns early once it is.
    SetPaused(true);
    m_ShutDown = true;
    m_Scene->SendApplicationQuit();
    if (m_Store) m_Store->Save();
}

} // namespace Restaurant::App
