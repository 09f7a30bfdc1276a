// The played run in a window: window events into the loop's input, the scene stepped by
// the real frame time, the scene, its world labels, the UI and the joystick drawn, shown
// at the display's refresh rate.
#pragma once

#include <memory>
#include <string>

namespace Restaurant::App {

class GameLoop;
struct Options;

class WindowRun {
public:
    // The window and its renderer, and the application's screen set to its drawable
    // size. Null, with the reason in o_Why, when no window with OpenGL 3.3 can be had:
    // the caller runs headless instead. Open before the scene is built, so the UI lays
    // out for this screen and with the real font measure.
    static std::unique_ptr<WindowRun> Open(const Options& i_Options, std::string* o_Why);
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // Frames until the loop is asked to stop or --seconds of stepped time have passed,
    // then the screenshot and the frame statistics. Returns the process's exit code:
    // 0, or 4 when the screenshot could not be written.
    int Run(GameLoop& io_Loop, const Options& i_Options);

private:
    struct Impl;
    explicit WindowRun(std::unique_ptr<Impl> i_Impl);
    std::unique_ptr<Impl> m_Impl;
};

} // namespace Restaurant::App
