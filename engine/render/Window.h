// The desktop window with its OpenGL 3.3 context, and the events it hands on.
//
// Sections: options; events; the window.
// A thin front over SDL2: the input layer turns the events into pointer, joystick and
// key state; nothing here interprets them. Positions are in drawable pixels from the
// top-left corner, the same space the renderer draws in.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

// --- options -------------------------------------------------------------------------
struct WindowOptions {
    std::string Title = "Restaurant";
    // Size in window units (pixels before any high-DPI scaling) [Limit: >= 1].
    int Width = 540;
    int Height = 960;
    bool Resizable = true;
    // Swap at the display's refresh rate; off presents as fast as the frames come.
    bool VSync = true;
    // No visible window: SDL's offscreen video driver where no display is needed, else a
    // hidden window. The renderer draws into its own framebuffer either way.
    bool Offscreen = false;
    bool HighDpi = true;
};

// --- events --------------------------------------------------------------------------
enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    PointerPhase Phase = PointerPhase::Move;
    // 0 for the mouse, 1 and up for touch fingers in the order they came down.
    int PointerId = 0;
    glm::vec2 Position{0.0f}; // drawable pixels, top-left origin
    // Mouse button: 1 left, 2 middle, 3 right; 0 for moves and touches.
    int Button = 0;
};

enum class Key { Unknown, Up, Down, Left, Right, W, A, S, D, Space, Enter, Escape, Backspace, Tab, F1, F2, F12 };

struct KeyEvent {
    Key Which = Key::Unknown;
    // SDL key code: printable keys are their lower-case character.
    std::int32_t Code = 0;
    bool Pressed = false;
    bool Repeat = false;
};

struct WindowEvents {
    std::function<void(const PointerEvent&)> Pointer;
    std::function<void(const KeyEvent&)> Keyboard;
    // UTF-8 text typed (for input fields).
    std::function<void(const std::string&)> TextInput;
    // Mouse wheel in lines (positive y scrolls up).
    std::function<void(glm::vec2)> Wheel;
    // New drawable size in pixels.
    std::function<void(glm::ivec2)> Resized;
    // The app went to the background or was minimised (true), or came back (false).
    std::function<void(bool)> Paused;
    std::function<void()> QuitRequested;
};

// --- the window ----------------------------------------------------------------------
class Window {
  public:
    // Null, with the reason in o_Error, when no video driver or no OpenGL 3.3 context
    // can be had (no display, no GL): callers fall back to headless or skip.
    static std::unique_ptr<Window> Create(const WindowOptions& i_Options, std::string* o_Error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void SetEvents(WindowEvents i_Events);
    // Hands every pending event to the callbacks. False once a quit was asked for.
    bool PumpEvents();
    bool QuitRequested() const;

    // Size in window units and in drawable pixels; they differ on high-DPI screens.
    glm::ivec2 Size() const;
    glm::ivec2 DrawableSize() const;
    // Drawable pixels per window unit.
    float PixelScale() const;
    // Screen density in dots per inch (96 when the system does not say).
    float Dpi() const;
    bool IsOffscreen() const;
    bool HasVSync() const;

    void SetTitle(const std::string& i_Title);
    // Shows the back buffer; waits for the display's refresh when vsync is on.
    void Swap();
    void MakeCurrent();

    // The SDL video driver and the OpenGL renderer and version, for logs.
    std::string Describe() const;

  private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> i_Impl);
    std::unique_ptr<Impl> m_Impl;
};

} // namespace Engine
