// SDL2 window, OpenGL context and event pumping.
#include "engine/render/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace Engine {

// Owns the SDL window and GL context and turns SDL's event queue into the engine's callbacks.
// Create starts SDL's video subsystem, fills an Impl and wraps it in a Window; a failure logs its
// reason, reports it to the caller and yields null. After that the owner calls PumpEvents, which
// drains the queue, rescales positions to drawable pixels and calls whichever callbacks are set.
// Impl carries the state shared between those calls: the callbacks, the quit flag and the table of
// fingers now touching. Its destructor releases whatever Create had reached.
struct Window::Impl {
    SDL_Window* Handle = nullptr;
    SDL_GLContext Context = nullptr;
    WindowEvents Events;
    bool Offscreen = false;
    bool VSync = false;
    bool Quit = false;
    // SDL finger ids mapped to small pointer ids, in the order the fingers came down.
    std::vector<std::pair<SDL_FingerID, int>> Fingers;
    int NextFinger = 1;

    ~Impl()
    {
        // The context goes before the window it was made for, and the video subsystem last, since
        // both depend on it.
        if (Context) SDL_GL_DeleteContext(Context);
        if (Handle) SDL_DestroyWindow(Handle);
        // SDL counts subsystem starts, so this balances the one in InitVideo. With no window made
        // it is skipped, because Create has already balanced that case itself.
        if (Handle || Context) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Looks the finger up first, so a repeated down event keeps its id. Without i_Add an unknown
    // finger gives -1 and leaves the table alone.
    int FingerId(SDL_FingerID i_Id, bool i_Add)
    {
        for (const auto& f : Fingers)
            if (f.first == i_Id) return f.second;
        if (!i_Add) return -1;
        Fingers.emplace_back(i_Id, NextFinger++);
        return Fingers.back().second;
    }
    void ReleaseFinger(SDL_FingerID i_Id)
    {
        for (std::size_t i = 0; i < Fingers.size(); ++i)
            if (Fingers[i].first == i_Id) {
                Fingers.erase(Fingers.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        // Numbering restarts once no finger is left. With fingers 1 and 2 down, lifting 1 and
        // touching again gives 3, so an id is not reused while another finger still rests on the
        // screen.
        if (Fingers.empty()) NextFinger = 1;
    }
};

namespace {

// Works on key codes, which follow the keyboard layout, not on physical positions. Keys outside
// this list become Unknown, but KeyEvent.Code still carries SDL's own code for them.
Key MapKey(SDL_Keycode i_Code)
{
    switch (i_Code) {
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_w:
        return Key::W;
    case SDLK_a:
        return Key::A;
    case SDLK_s:
        return Key::S;
    case SDLK_d:
        return Key::D;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
        return Key::Enter;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_F1:
        return Key::F1;
    case SDLK_F2:
        return Key::F2;
    case SDLK_F12:
        return Key::F12;
    default:
        return Key::Unknown;
    }
}

bool InitVideo(bool i_PreferOffscreen)
{
    // An explicit SDL_VIDEODRIVER from the user always wins.
    if (i_PreferOffscreen && !std::getenv("SDL_VIDEODRIVER")) {
        // The hint has to be set before the subsystem starts, because SDL picks its driver at that
        // moment.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        Log::Info("Window: offscreen video driver unavailable ({}); trying the default", SDL_GetError());
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    }
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

} // namespace

Window::Window(std::unique_ptr<Impl> i_Impl) : m_Impl(std::move(i_Impl)) {}

// Defaulted here and not in the header, because unique_ptr needs the complete Impl to delete it.
Window::~Window() = default;

std::unique_ptr<Window> Window::Create(const WindowOptions& i_Options, std::string* o_Error)
{
    // The reason is logged before it is moved into o_Error; the other way round the log would
    // print a moved-from string.
    const auto fail = [&](std::string i_Why) -> std::unique_ptr<Window> {
        Log::Warning("Window: {}", i_Why);
        if (o_Error) *o_Error = std::move(i_Why);
        return nullptr;
    };
    if (!InitVideo(i_Options.Offscreen)) return fail(std::string("no video driver: ") + SDL_GetError());

    auto impl = std::make_unique<Impl>();
    // SDL reads these attributes while creating the window and context, so they must all be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own framebuffer; the window's needs no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (i_Options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (i_Options.HighDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    // Hidden is requested even with the offscreen driver, which covers the case where InitVideo
    // fell back to a driver with a real display.
    flags |= i_Options.Offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    const int w = i_Options.Width > 0 ? i_Options.Width : 540;
    const int h = i_Options.Height > 0 ? i_Options.Height : 960;
    impl->Handle =
        SDL_CreateWindow(i_Options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!impl->Handle) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(std::string("cannot create a window: ") + SDL_GetError());
    }
    // Creating the context also makes it current, which the version query below and the GL strings
    // in Describe rely on.
    impl->Context = SDL_GL_CreateContext(impl->Handle);
    if (!impl->Context) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    // epoxy reports ten times the major version plus the minor, so 3.3 reads as 33. On this return
    // impl's destructor frees the context and window.
    if (epoxy_gl_version() < 33) return fail("OpenGL below 3.3: " + std::to_string(epoxy_gl_version()));

    impl->Offscreen = i_Options.Offscreen;
    if (i_Options.VSync) {
        // Adaptive first: it does not stall a frame that missed the refresh.
        impl->VSync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    auto window = std::unique_ptr<Window>(new Window(std::move(impl)));
    Log::Info("Window: {}", window->Describe());
    return window;
}

void Window::SetEvents(WindowEvents i_Events)
{
    m_Impl->Events = std::move(i_Events);
}

bool Window::QuitRequested() const
{
    return m_Impl->Quit;
}

bool Window::PumpEvents()
{
    const WindowEvents& ev = m_Impl->Events;
    // Size and scale are measured once per call and serve every position in this batch.
    const glm::vec2 drawable(DrawableSize());
    const float scale = PixelScale();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // Nothing sets this back to false, so PumpEvents keeps returning false from here on.
            // The callback is a notice and cannot veto, and the remaining events are still
            // delivered.
            m_Impl->Quit = true;
            if (ev.QuitRequested) ev.QuitRequested();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches already come as finger events; skip SDL's mouse copies of them.
            if (e.button.which == SDL_TOUCH_MOUSEID || !ev.Pointer) break;
            // SDL gives mouse positions in window units. With a 540-wide window and 1080 drawable
            // pixels the scale is 2, so (100, 50) becomes (200, 100).
            ev.Pointer(PointerEvent{e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, 0,
                                    glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * scale,
                                    e.button.button});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !ev.Pointer) break;
            ev.Pointer(PointerEvent{PointerPhase::Move, 0,
                                    glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * scale,
                                    0});
            break;
        case SDL_MOUSEWHEEL:
            if (ev.Wheel) ev.Wheel(glm::vec2(e.wheel.preciseX, e.wheel.preciseY));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN;
            // A finger is added only when it comes down; motion or release of one not in the table
            // gets -1 and is dropped.
            const int id = m_Impl->FingerId(e.tfinger.fingerId, down);
            if (id < 0) break;
            // Released after the lookup so that the Up event still carries its id, and before the
            // callback check so that the table stays right with no listener set.
            if (e.type == SDL_FINGERUP) m_Impl->ReleaseFinger(e.tfinger.fingerId);
            if (!ev.Pointer) break;
            const PointerPhase phase =
                down ? PointerPhase::Down : (e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move);
            // Finger positions arrive as fractions of the window, so they are multiplied by the
            // drawable size: (0.5, 0.25) on 1080x1920 becomes (540, 480).
            ev.Pointer(PointerEvent{phase, id, glm::vec2(e.tfinger.x, e.tfinger.y) * drawable, 0});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (ev.Keyboard)
                ev.Keyboard(KeyEvent{MapKey(e.key.keysym.sym), static_cast<std::int32_t>(e.key.keysym.sym),
                                     e.type == SDL_KEYDOWN, e.key.repeat != 0});
            break;
        case SDL_TEXTINPUT:
            if (ev.TextInput) ev.TextInput(std::string(e.text.text));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (ev.Paused) ev.Paused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (ev.Paused) ev.Paused(false);
            break;
        case SDL_WINDOWEVENT:
            // The drawable size is queried anew because the event's own numbers are in window
            // units.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && ev.Resized) ev.Resized(DrawableSize());
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && ev.Paused) ev.Paused(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED && ev.Paused) ev.Paused(false);
            break;
        default:
            break;
        }
    }
    return !m_Impl->Quit;
}

glm::ivec2 Window::Size() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_Impl->Handle, &w, &h);
    return {w, h};
}

glm::ivec2 Window::DrawableSize() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_Impl->Handle, &w, &h);
    return {w, h};
}

float Window::PixelScale() const
{
    const glm::ivec2 size = Size();
    // A window of zero width gives 1, which avoids dividing by zero.
    return size.x > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(size.x) : 1.0f;
}

float Window::Dpi() const
{
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(m_Impl->Handle);
    // Written as !(dpi > 0) so that a NaN also ends in the fallback, along with zero and negative
    // values.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0.0f)) return 96.0f;
    return dpi;
}

bool Window::IsOffscreen() const
{
    return m_Impl->Offscreen;
}

bool Window::HasVSync() const
{
    return m_Impl->VSync;
}

void Window::SetTitle(const std::string& i_Title)
{
    SDL_SetWindowTitle(m_Impl->Handle, i_Title.c_str());
}

void Window::Swap()
{
    SDL_GL_SwapWindow(m_Impl->Handle);
}

void Window::MakeCurrent()
{
    SDL_GL_MakeCurrent(m_Impl->Handle, m_Impl->Context);
}

std::string Window::Describe() const
{
    const char* driver = SDL_GetCurrentVideoDriver();
    // glGetString returns null without a current context, hence the "?" used below for a missing
    // string.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const glm::ivec2 size = DrawableSize();
    return std::string("video driver ") + (driver ? driver : "?") + ", GL " + (version ? version : "?") + " on " +
           (renderer ? renderer : "?") + ", " + std::to_string(size.x) + "x" + std::to_string(size.y) +
           (m_Impl->VSync ? ", vsync" : "");
}

} // namespace Engine
