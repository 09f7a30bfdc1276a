// Draws a scene's mesh renderers, floor blobs and world labels, then the 2D overlay,
// into an offscreen framebuffer that is shown in the window and can be saved as PNG.
//
// A frame: BeginFrame, DrawScene (optional), overlay calls, EndFrame (everything
// submitted), Present (shown; waits for vsync). Draws are instanced per (mesh,
// material), so draw calls grow with kinds of things, not with their number.
#pragma once

#include "engine/graphics/RenderView.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Overlay.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene;
class Window;
class IconSet;

struct RendererOptions {
    // Multisampling of the 3D picture [Limit: 0..8]; 0 for none.
    int MsaaSamples = 4;
    // Empty for the Debian fonts (DejaVu Sans Bold, Noto Color Emoji).
    std::string TextFontPath;
    std::string EmojiFontPath;
    // Side of the sprite atlas in pixels.
    int AtlasSize = 2048;
};

class Renderer {
  public:
    // Needs the window's OpenGL context current (it is after Window::Create).
    explicit Renderer(Window& i_Window, const RendererOptions& i_Options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the shaders or the framebuffer could not be made (logged).
    bool IsReady() const;

    void BeginFrame();
    // The scene's main camera view of every visible mesh renderer and world label.
    // Without a camera the picture is just cleared.
    void DrawScene(Scene& i_Scene);
    // The 2D pass of the current frame.
    Overlay& GetOverlay();
    // Submits the overlay: the frame's commands are all given. Screenshots read this
    // picture from here on.
    void EndFrame();
    // Resolves the picture and shows it in the window.
    void Present();
    // Waits until the GPU has done every submitted command; measurements call it so one
    // frame's cost does not include waiting for the previous frame.
    void Finish();

    // Saves the last finished picture as a PNG. False, logged, on failure.
    bool Screenshot(const std::string& i_Path);
    // The last finished picture, rows top first, RGBA with opaque alpha.
    bool ReadPixels(std::vector<std::uint8_t>& o_Rgba, glm::ivec2& o_Size);

    // Picture size in pixels (the window's drawable).
    glm::ivec2 FrameSize() const;
    // Projections of the last drawn scene's main camera on this picture.
    const RenderView& View() const;
    // Draw calls of the last finished frame, and instances and triangles it drew.
    int DrawCalls() const;
    std::size_t InstancesDrawn() const;
    std::size_t TrianglesDrawn() const;

    IconSet& Icons();

    // Areas (pixels of the picture, y down) that world labels are moved out of, such as
    // the HUD's counters; labels are also kept inside the picture. Holds until replaced.
    void SetLabelKeepOut(std::vector<Rect> i_Areas);

  private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace Engine
