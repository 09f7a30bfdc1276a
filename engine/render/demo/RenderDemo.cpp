// render_demo: draws the demo restaurant for a number of frames, then optionally saves a
// screenshot and prints the frame statistics.
//
//   render_demo --frames 60 --screenshot shot.png --frame-stats [--offscreen] [--objects 1000]
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/demo/DemoScene.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <cstdio>

// Draws the demo scene in one straight run: options are parsed, then window, renderer and scene
// are built in that order, because the renderer is made from the window. Each pass of the loop
// pumps events, steps the scene, draws it, draws the HUD over it and presents. Four frame timers
// run side by side, one around the whole frame and three around its parts. After the loop come the
// optional screenshot and the statistics. The exit code tells how far it got: 2 without a window,
// 3 without a ready renderer, 4 when the screenshot fails.
int main(int argc, char** argv)
{
    CLI::App app{"Draws the demo restaurant scene"};
    int frames = 60;
    std::string screenshot;
    bool frameStats = false;
    bool offscreen = false;
    bool noVsync = false;
    int width = 540, height = 960, objects = 0, msaa = 4;
    app.add_option("--frames", frames, "frames to draw (0: until the window is closed)")->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", screenshot, "PNG written after the last frame");
    app.add_flag("--frame-stats", frameStats, "print CPU time and draw calls per frame");
    app.add_flag("--offscreen", offscreen, "draw without a visible window");
    app.add_flag("--no-vsync", noVsync, "do not wait for the display between frames");
    app.add_option("--width", width, "window width")->check(CLI::Range(64, 8192));
    app.add_option("--height", height, "window height")->check(CLI::Range(64, 8192));
    app.add_option("--objects", objects, "extra objects to load the renderer with")->check(CLI::Range(0, 100000));
    app.add_option("--msaa", msaa, "multisampling samples (0: none)")->check(CLI::Range(0, 8));
    // The macro returns from main by itself on a bad option or on --help, so no window opens in
    // those cases.
    CLI11_PARSE(app, argc, argv);

    Engine::WindowOptions options;
    options.Title = "Render demo";
    options.Width = width;
    options.Height = height;
    options.Offscreen = offscreen;
    options.VSync = !noVsync;
    std::string error;
    auto window = Engine::Window::Create(options, &error);
    if (!window) {
        std::fprintf(stderr, "render_demo: no window: %s\n", error.c_str());
        return 2;
    }
    Engine::RendererOptions renderOptions;
    renderOptions.MsaaSamples = msaa;
    Engine::Renderer renderer(*window, renderOptions);
    if (!renderer.IsReady()) return 3;

    Engine::Scene scene;
    Engine::BuildDemoScene(scene, objects);
    Engine::FrameStats stats;
    // Parts of the frame: the game update, the 3D pass, the 2D pass with the finish.
    Engine::FrameStats updateStats, sceneStats, overlayStats;
    bool running = true;
    Engine::WindowEvents events;
    events.Keyboard = [&](const Engine::KeyEvent& i_Key) {
        if (i_Key.Pressed && i_Key.Which == Engine::Key::Escape) running = false;
    };
    // The handler holds a reference to running, so it may only be called while main's locals are
    // alive. Escape ends the loop at its next condition check, after the current frame is
    // finished.
    window->SetEvents(std::move(events));

    int coins = 1250;
    for (int frame = 0; running && (frames == 0 || frame < frames); ++frame) {
        if (!window->PumpEvents()) break;
        stats.BeginFrame();
        updateStats.BeginFrame();
        // The step is a fixed 1/60 s, not measured time, so 60 frames ask for one second of scene
        // time on a fast or a slow machine.
        scene.Step(1.0f / 60.0f);
        // The part timers get 0 draw calls because only their times are printed; the real count
        // goes to the whole-frame timer.
        updateStats.EndFrame(0);
        sceneStats.BeginFrame();
        renderer.BeginFrame();
        renderer.DrawScene(scene);
        sceneStats.EndFrame(0);
        overlayStats.BeginFrame();
        // Pays 10 on frames 0, 7, 14 and so on, so the counter changes during the run: 60 frames
        // give nine payments, from 1250 to 1340.
        coins += frame % 7 == 0 ? 10 : 0;
        Engine::DrawDemoHud(renderer.GetOverlay(), coins, static_cast<float>(scene.Clock().Time()));
        renderer.EndFrame();
        overlayStats.EndFrame(0);
        stats.EndFrame(renderer.DrawCalls());
        // The first frames upload meshes and glyphs; steady frames are what count.
        if (frame < 5 && frames > 10)
            for (Engine::FrameStats* s : {&stats, &updateStats, &sceneStats, &overlayStats})
                s->Reset();
        // Presenting comes after the timers are closed, so time spent here is not part of the CPU
        // figures. The same holds for Finish below.
        renderer.Present();
        if (frameStats) renderer.Finish();
    }

    if (!screenshot.empty() && !renderer.Screenshot(screenshot)) return 4;
    if (frameStats) {
        const Engine::FrameSummary s = stats.Summarize();
        fmt::print("frames {} (after 5 warm-up), picture {}x{}, instances {}, triangles {}\n", s.Frames,
                   renderer.FrameSize().x, renderer.FrameSize().y, renderer.InstancesDrawn(),
                   renderer.TrianglesDrawn());
        fmt::print("cpu ms per frame (update + build + submit): median {:.3f}, p99 {:.3f}, max {:.3f}\n", s.MedianMs,
                   s.P99Ms, s.MaxMs);
        // Each median is taken over its own timer, so the three need not add up to the whole-frame
        // median.
        fmt::print("  of which: update median {:.3f}, 3D pass median {:.3f}, 2D pass and finish median {:.3f}\n",
                   updateStats.Summarize().MedianMs, sceneStats.Summarize().MedianMs,
                   overlayStats.Summarize().MedianMs);
        fmt::print("draw calls per frame: median {:.0f}, p99 {:.0f}, max {}\n", s.MedianDrawCalls, s.P99DrawCalls,
                   s.MaxDrawCalls);
    }
    return 0;
}
