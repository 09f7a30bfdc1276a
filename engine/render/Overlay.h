// The 2D pass: rectangles, icons and text in screen pixels, drawn over the 3D picture.
//
// Sections: shapes and styles; the overlay.
// This is the API the UI toolkit's renderer adapts to. Positions are pixels of the
// drawable from the top-left corner, y down. Calls queue quads; the renderer draws
// them at the end of the frame in call order, in as few draw calls as clipping allows.
#pragma once

#include "engine/graphics/Color.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SpriteAtlas;
class FontCache;
class IconSet;

// --- shapes and styles ---------------------------------------------------------------
struct Rect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    glm::vec2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    bool Contains(glm::vec2 i_P) const { return i_P.x >= X && i_P.y >= Y && i_P.x <= X + Width && i_P.y <= Y + Height; }
};

enum class OverlayFill { None, Horizontal, Vertical, Radial360 };

// How much of a rectangle shows: Horizontal grows from the left edge, Vertical from the
// bottom, Radial360 clockwise from the top; Reverse flips the start (right, top,
// counter-clockwise). Amount in [0, 1].
struct Fill {
    OverlayFill Method = OverlayFill::None;
    float Amount = 1.0f;
    bool Reverse = false;
    // Radial360 only: where the sweep starts, in quarter turns clockwise from the top
    // (1 right, 2 bottom, 3 left) [Limit: 0..3].
    int StartQuarter = 0;
};

// Shape of a rectangle: rounded corners (a radius of half the shorter side makes a pill
// or a circle) and an optional ring instead of a filled shape.
struct Shape {
    float CornerRadius = 0.0f; // pixels [Limit: >= 0]
    float RingWidth = 0.0f;    // pixels; 0 fills the shape
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float Size = 32.0f; // em size in pixels [Limit: > 0]
    Color TextColor = Color::White();
    TextAlign Align = TextAlign::Center;
    TextVAlign VAlign = TextVAlign::Middle;
    // Breaks lines at spaces to stay within the box's width.
    bool Wrap = false;
    float LineSpacing = 1.0f;
    // An outline (alpha 0 for none), its width in pixels, and a drop shadow.
    Color OutlineColor = Color::Clear();
    float OutlineWidth = 2.0f;
    Color ShadowColor = Color::Clear();
    glm::vec2 ShadowOffset{0.0f, 2.0f};
};

// Where queued quads go: World (labels over the 3D picture) is drawn before Screen (UI).
enum class OverlayLayer { World = 0, Screen = 1 };

// --- the overlay ---------------------------------------------------------------------
class Overlay {
  public:
    // One vertex of a queued quad, as the shader reads it.
    struct Vertex {
        glm::vec2 Position; // pixels
        glm::vec2 Uv;
        Color Tint;      // straight alpha
        glm::vec2 Local; // 0..1 across the rectangle, y down
        glm::vec2 Size;  // rectangle size in pixels
        float FillMode;  // OverlayFill, +4 when reversed, +8 per quarter turn of the radial start
        float FillAmount;
        float CornerRadius;
        float RingWidth;
    };
    // A run of quads sharing one clip rectangle.
    struct Segment {
        std::uint32_t FirstQuad = 0;
        std::uint32_t QuadCount = 0;
        bool Clipped = false;
        Rect Clip;
        // A runtime sprite's key: the run samples that picture's own texture instead of
        // the atlas. Empty for the atlas.
        std::string Texture;
    };

    Overlay(SpriteAtlas& i_Atlas, FontCache& i_Fonts, IconSet& i_Icons);

    // The drawable size the pixels refer to; set by the renderer each frame.
    glm::vec2 ScreenSize() const { return m_ScreenSize; }
    void SetScreenSize(glm::vec2 i_Size) { m_ScreenSize = i_Size; }

    // A rectangle in a colour, or a picture (i_Sprite: an icon or loaded image name)
    // tinted by the colour (white keeps it as it is). An unknown sprite draws a grey
    // rounded placeholder and logs once.
    void DrawRect(const Rect& i_Rect, const Color& i_Color, std::string_view i_Sprite = {}, const Fill& i_Fill = {},
                  const Shape& i_Shape = {});
    // UTF-8 text laid out inside a box by the style's alignment. A box of zero width or
    // height aligns around its corner point instead (Center: centred on it).
    void DrawText(std::string_view i_Text, const Rect& i_Box, const TextStyle& i_Style);
    // Width and height in pixels of the laid-out text; i_MaxWidth > 0 wraps at spaces.
    glm::vec2 MeasureText(std::string_view i_Text, float i_Size, float i_MaxWidth = 0.0f);

    // A runtime picture (a RuntimeSprites key) stretched over the rectangle, tinted by the
    // colour; nothing while the key holds no picture. It samples a texture of its own, so
    // each one costs a draw call.
    void DrawRuntimePicture(const Rect& i_Rect, const Color& i_Color, const std::string& i_Key,
                            const Fill& i_Fill = {});
    bool HasSprite(std::string_view i_Name) const;
    // Pixel size of a sprite at full size (zero when unknown); for keeping aspect ratios.
    glm::vec2 SpriteSize(std::string_view i_Name);
    // Adds a named picture from an image file for DrawRect. False when unreadable.
    bool LoadSprite(std::string_view i_Name, const std::string& i_Path);

    // Quads drawn between a push and its pop are cut to the rectangle (and to every
    // enclosing one). An unmatched pop is ignored with a log line.
    void PushClip(const Rect& i_Rect);
    void PopClip();

    OverlayLayer Layer() const { return m_Layer; }
    void SetLayer(OverlayLayer i_Layer);

    // Queued quads of a layer, four vertices each, and their clip runs.
    const std::vector<Vertex>& Vertices(OverlayLayer i_Layer) const { return m_Vertices[Index(i_Layer)]; }
    const std::vector<Segment>& Segments(OverlayLayer i_Layer) const { return m_Segments[Index(i_Layer)]; }
    std::size_t QuadCount() const { return (m_Vertices[0].size() + m_Vertices[1].size()) / 4; }
    // Drops every queued quad; the renderer calls it once a frame is drawn.
    void Clear();

  private:
    struct Line {
        std::size_t Begin, End;
        float Width;
    };
    static std::size_t Index(OverlayLayer i_Layer) { return static_cast<std::size_t>(i_Layer); }

    void Quad(const Rect& i_Rect, glm::vec2 i_Uv0, glm::vec2 i_Uv1, const Color& i_Color, const Fill& i_Fill,
              const Shape& i_Shape);
    void Decode(std::string_view i_Text);
    // Lays out m_Codepoints into m_Lines; returns the widest line, in pixels.
    float Layout(float i_Size, float i_MaxWidth, bool i_Wrap);
    void EmitText(float i_Size, const std::vector<float>& i_LineX, float i_Top, float i_LineHeight, glm::vec2 i_Offset,
                  const Color& i_Color);
    void StartSegment(std::string_view i_Texture = {});

    SpriteAtlas* m_Atlas;
    FontCache* m_Fonts;
    IconSet* m_Icons;
    glm::vec2 m_ScreenSize{540.0f, 960.0f};
    OverlayLayer m_Layer = OverlayLayer::Screen;
    std::vector<Vertex> m_Vertices[2];
    std::vector<Segment> m_Segments[2];
    std::vector<Rect> m_ClipStack[2];
    // Scratch, kept between calls so laying out text allocates nothing once warm.
    std::vector<char32_t> m_Codepoints;
    std::vector<float> m_Advances;
    std::vector<Line> m_Lines;
    std::vector<float> m_LineX;
};

} // namespace Engine
