// The window run: events, real-time frames, drawing, screenshot and frame statistics.
#include "app/WindowRun.h"

#include "app/GameLoop.h"
#include "app/Options.h"

#include "framework/ui/HUDManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Overlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiPainter.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/video/VideoPlayer.h"

#if RESTAURANT_HAVE_INPUT
#include "engine/input/Joystick.h"
#endif
#if RESTAURANT_HAVE_AUDIO_SDL
#include "engine/audio/AudioDevice.h"
#include "engine/audio_sdl/SdlAudioDevice.h"
#endif

#include <fmt/core.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

namespace Restaurant::App {
namespace {

using Clock = std::chrono::steady_clock;

// Frames the statistics leave out: the first ones upload meshes and glyphs.
constexpr std::size_t WarmUpFrames = 10;
// Frame rate kept when the display gives no vsync (offscreen, some virtual displays).
constexpr double FallbackFrameRate = 60.0;

// The arrow keys and WASD share four directions, so the input router learns the direction but not
// which key gave it. Other keys give no value, and the keyboard handler then passes nothing on.
std::optional<MoveKey> MoveKeyOf(Engine::Key i_Key)
{
    switch (i_Key) {
    case Engine::Key::Up:
    case Engine::Key::W:
        return MoveKey::Up;
    case Engine::Key::Down:
    case Engine::Key::S:
        return MoveKey::Down;
    case Engine::Key::Left:
    case Engine::Key::A:
        return MoveKey::Left;
    case Engine::Key::Right:
    case Engine::Key::D:
        return MoveKey::Right;
    default:
        return std::nullopt;
    }
}

void ApplyScreen(const Engine::Window& i_Window, glm::ivec2 i_Drawable)
{
    // A drawable without area is ignored, so the application keeps its last usable screen size and
    // nothing is laid out for a width or height of zero.
    if (i_Drawable.x > 0 && i_Drawable.y > 0)
        Engine::Application::SetScreen(i_Drawable.x, i_Drawable.y, i_Window.Dpi());
}

// The joystick as two circles where the finger went down: the base ring and the knob.
// The HUD's counters as picture areas (y down) that world labels must not cover.
std::vector<Engine::Rect> HudKeepOut(glm::ivec2 i_Picture)
{
    std::vector<Engine::Rect> areas;
    // UI rectangles count y up from the bottom, the picture counts it down from the top, so the
    // upper edge becomes the new y. In a picture 1920 high, a rectangle from 1800 to 1900 starts
    // at 1920 - 1900 = 20. Without a HUD the list stays empty.
    if (const auto* hud = BrindleKit::HUDManager::Existing())
        for (const Engine::UiRect& r : hud->LabelKeepOut())
            areas.push_back(Engine::Rect{r.Min.x, static_cast<float>(i_Picture.y) - r.Max().y, r.Size.x, r.Size.y});
    return areas;
}

// Run calls this after the UI is painted. In a build without input it draws nothing, and the casts
// only silence unused-parameter warnings.
void DrawJoystick(Engine::Overlay& io_Overlay, const Engine::Joystick* i_Joystick)
{
#if RESTAURANT_HAVE_INPUT
    if (!i_Joystick || !i_Joystick->IsPressed()) return;
    // The radius is kept in reference pixels and scaled to the screen here: 100 at a scale of 1.5
    // gives 150, and a knob of 67.5.
    const float radius = i_Joystick->Radius() * i_Joystick->PixelsPerReferencePixel();
    const glm::vec2 base = i_Joystick->BaseScreenPosition();
    const glm::vec2 knob = i_Joystick->KnobScreenPosition();
    const float knobRadius = radius * 0.45f;
    io_Overlay.SetLayer(Engine::OverlayLayer::Screen);
    // A corner radius of half the side turns the square into a circle. This one is the faint
    // filled disc; the next draws the rim over it, 8% of the radius thick.
    io_Overlay.DrawRect(Engine::Rect{base.x - radius, base.y - radius, radius * 2, radius * 2},
                        Engine::Color::Black().WithAlpha(0.18f), {}, {}, Engine::Shape{radius, 0.0f});
    io_Overlay.DrawRect(Engine::Rect{base.x - radius, base.y - radius, radius * 2, radius * 2},
                        Engine::Color::White().WithAlpha(0.75f), {}, {}, Engine::Shape{radius, radius * 0.08f});
    io_Overlay.DrawRect(Engine::Rect{knob.x - knobRadius, knob.y - knobRadius, knobRadius * 2, knobRadius * 2},
                        Engine::Color::White().WithAlpha(0.9f), {}, {}, Engine::Shape{knobRadius, 0.0f});
#else
    (void)io_Overlay;
    (void)i_Joystick;
#endif
}

} // namespace

// Members are destroyed in reverse order: the painter, which draws into the renderer's overlay,
// then the renderer, which was built on the window, then the window. Keep the declarations in this
// order.
struct WindowRun::Impl {
    std::unique_ptr<Engine::Window> Window;
    std::unique_ptr<Engine::Renderer> Renderer;
    std::unique_ptr<Engine::UiPainter> Painter;
    // Set only after Open has installed the sound device, so an Open that fails earlier leaves the
    // current device alone.
    bool SoundOpened = false;

    // A destructor's body runs before the members go, so the device is replaced while the window
    // still exists.
    ~Impl()
    {
#if RESTAURANT_HAVE_AUDIO_SDL
        // The sound card closes with the window; anything after plays silently.
        if (SoundOpened) Engine::Audio::SetDevice(nullptr);
#endif
    }
};

WindowRun::WindowRun(std::unique_ptr<Impl> i_Impl) : m_Impl(std::move(i_Impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
WindowRun::~WindowRun() = default;

// Builds window, renderer and painter in that order, each needing the one before. Any early return
// drops impl and with it whatever was already made.
std::unique_ptr<WindowRun> WindowRun::Open(const Options& i_Options, std::string* o_Why)
{
    Engine::WindowOptions windowOptions;
    windowOptions.Title = "Restaurant";
    windowOptions.Width = i_Options.Width;
    windowOptions.Height = i_Options.Height;
    windowOptions.Offscreen = i_Options.Offscreen;
    windowOptions.VSync = true;
    auto impl = std::make_unique<Impl>();
    impl->Window = Engine::Window::Create(windowOptions, o_Why);
    if (!impl->Window) return nullptr;
    impl->Renderer = std::make_unique<Engine::Renderer>(*impl->Window);
    if (!impl->Renderer->IsReady()) {
        // Window creation is handed o_Why to fill in itself; here the text is set directly, and a
        // caller may pass null.
        if (o_Why) *o_Why = "the renderer could not be set up (see the log)";
        return nullptr;
    }
    impl->Painter = std::make_unique<Engine::UiPainter>(impl->Renderer->GetOverlay());
    impl->Painter->SetSpriteFolder((std::filesystem::path(Engine::Resources::Root()) / "ui" / "sprites").string());
    ApplyScreen(*impl->Window, impl->Window->DrawableSize());
    Engine::VideoPlayer::SetDecodeFrames(true);
#if RESTAURANT_HAVE_AUDIO_SDL
    // Falls back to the silent device by itself (no sound card, SDL_AUDIODRIVER=dummy).
    Engine::Audio::SetDevice(Engine::SdlAudioDevice::Open());
    impl->SoundOpened = true;
#endif
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<WindowRun>(new WindowRun(std::move(impl)));
}

// Connects the window's events to the loop, then repeats pump, step, draw and present until
// stopped. The screenshot and statistics come after the last frame.
int WindowRun::Run(GameLoop& io_Loop, const Options& i_Options)
{
    Engine::Window& window = *m_Impl->Window;
    Engine::Renderer& renderer = *m_Impl->Renderer;
    Engine::UiPainter& painter = *m_Impl->Painter;
    Engine::Scene& scene = io_Loop.GetScene();
    InputRouter& input = io_Loop.Input();

    // The handlers capture this call's locals by reference, so events may only be pumped while Run
    // is active.
    Engine::WindowEvents events;
    events.Pointer = [&](const Engine::PointerEvent& i_Event) {
        // The right and middle buttons are not fingers.
        if (i_Event.PointerId == 0 && i_Event.Button > 1) return;
        switch (i_Event.Phase) {
        case Engine::PointerPhase::Down:
            input.PointerDown(i_Event.PointerId, i_Event.Position);
            break;
        case Engine::PointerPhase::Move:
            input.PointerMove(i_Event.PointerId, i_Event.Position);
            break;
        case Engine::PointerPhase::Up:
        // A cancelled touch ends like a lifted finger; otherwise the router would go on believing
        // it is down.
        case Engine::PointerPhase::Cancel:
            input.PointerUp(i_Event.PointerId, i_Event.Position);
            break;
        }
    };
    events.Keyboard = [&](const Engine::KeyEvent& i_Key) {
        if (i_Key.Repeat) return;
        // Editing keys act on the press and only with a focused field. Releases skip this block
        // but still reach the router below, so a direction key let go while typing does not stay
        // held.
        if (auto* ui = scene.FindSystem<Engine::EventSystem>(); ui && ui->Focused() && i_Key.Pressed) {
            if (i_Key.Which == Engine::Key::Backspace) ui->Backspace();
            if (i_Key.Which == Engine::Key::Enter) ui->Submit();
        }
        if (const auto key = MoveKeyOf(i_Key.Which)) input.SetKey(*key, i_Key.Pressed);
    };
    events.TextInput = [&](const std::string& i_Text) {
        if (auto* ui = scene.FindSystem<Engine::EventSystem>(); ui && ui->Focused()) ui->TextInput(i_Text);
    };
    events.Resized = [&](glm::ivec2 i_Drawable) { ApplyScreen(window, i_Drawable); };
    events.Paused = [&](bool i_Paused) { io_Loop.SetPaused(i_Paused); };
    events.QuitRequested = [&] { io_Loop.RequestStop(); };
    window.SetEvents(std::move(events));

    // The whole frame, and its parts: the update (events and the scene step), the 3D
    // pass, the 2D pass with the submit.
    Engine::FrameStats stats, updateStats, sceneStats, uiStats;
    // A negative limit means no limit; a limit of 0 ends the loop before its first frame.
    const double limit = i_Options.Seconds ? *i_Options.Seconds : -1.0;
    const auto pace =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / FallbackFrameRate));
    Clock::time_point last = Clock::now();
    bool first = true;
    std::size_t drawn = 0;
    while (!io_Loop.ShouldStop()) {
        // Compares stepped time, so pauses do not use up the limit. The small tolerance absorbs
        // rounding: steps adding up to 0.9999999 count as one second instead of costing another
        // frame.
        if (limit >= 0.0 && io_Loop.SteppedSeconds() >= limit - 1e-6) break;
        const Clock::time_point start = Clock::now();
        stats.BeginFrame();
        updateStats.BeginFrame();
        window.PumpEvents();
        // Tested after the pump, since its events may just have paused or stopped the loop. A stop
        // then ends the run at the loop's condition without another step.
        if (io_Loop.IsPaused() || io_Loop.ShouldStop()) {
            // In the background nothing steps or draws; the first frame back is short.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            last = Clock::now();
            continue;
        }
        // The first frame has no predecessor to measure from, so it takes the fixed step. Later
        // ones take the time between two frame starts, which includes drawing and waiting.
        const float delta = first ? GameLoop::FixedStep : std::chrono::duration<float>(start - last).count();
        last = start;
        first = false;
        io_Loop.Frame(delta);
        updateStats.EndFrame(0);

        sceneStats.BeginFrame();
        renderer.BeginFrame();
        // Refreshed every frame, before the scene is drawn, because the counters and the picture
        // size can change.
        renderer.SetLabelKeepOut(HudKeepOut(renderer.FrameSize()));
        renderer.DrawScene(scene);
        sceneStats.EndFrame(0);
        uiStats.BeginFrame();
        // The UI goes over the 3D picture and the joystick over the UI, so this order decides what
        // covers what.
        painter.Paint(scene);
        DrawJoystick(renderer.GetOverlay(), input.GetJoystick());
        renderer.EndFrame();
        uiStats.EndFrame(0);
        // Closed before Present, so waiting for the display is not counted as CPU time.
        stats.EndFrame(renderer.DrawCalls());
        // The tenth drawn frame clears all four together, keeping them comparable: 100 drawn
        // frames leave 90 measured. Paused passes never get here and do not count.
        if (++drawn == WarmUpFrames)
            for (Engine::FrameStats* s : {&stats, &updateStats, &sceneStats, &uiStats})
                s->Reset();

        renderer.Present();
        // Measured frames start with the GPU idle, so none pays for the one before.
        if (i_Options.FrameStats) renderer.Finish();
        // The offscreen driver accepts a swap interval but never waits on it.
        if (!window.HasVSync() || window.IsOffscreen()) std::this_thread::sleep_until(start + pace);
    }

    int exitCode = 0;
    if (!i_Options.Screenshot.empty()) {
        if (renderer.Screenshot(i_Options.Screenshot)) {
            std::printf("Screenshot: %s (%dx%d)\n", i_Options.Screenshot.c_str(), renderer.FrameSize().x,
                        renderer.FrameSize().y);
        } else {
            std::fprintf(stderr, "restaurant: the screenshot %s could not be written\n", i_Options.Screenshot.c_str());
            // A failed screenshot only sets the exit code; the statistics below are still printed.
            exitCode = 4;
        }
    }
    if (i_Options.FrameStats) {
        const Engine::FrameSummary s = stats.Summarize();
        fmt::print("Frame stats: {} frames after {} warm-up, picture {}x{}, {}\n", s.Frames, WarmUpFrames,
                   renderer.FrameSize().x, renderer.FrameSize().y, window.Describe());
        fmt::print("  CPU ms per frame (update + build + submit, no GPU wait): median {:.3f}, p99 {:.3f}, max {:.3f}\n",
                   s.MedianMs, s.P99Ms, s.MaxMs);
        // Each part's median is taken on its own, so the three need not add up to the whole
        // frame's median.
        fmt::print("  of which median: update {:.3f}, 3D pass {:.3f}, UI and submit {:.3f}\n",
                   updateStats.Summarize().MedianMs, sceneStats.Summarize().MedianMs, uiStats.Summarize().MedianMs);
        fmt::print("  draw calls per frame: median {:.0f}, p99 {:.0f}, max {}; last frame {} instances, {} triangles\n",
                   s.MedianDrawCalls, s.P99DrawCalls, s.MaxDrawCalls, renderer.InstancesDrawn(),
                   renderer.TrianglesDrawn());
    }
    std::fflush(stdout);
    return exitCode;
}

} // namespace Restaurant::App
