// Quad queueing, text layout and clipping of the 2D pass.
#include "engine/render/Overlay.h"

#include "engine/core/Log.h"
#include "engine/pictures/RuntimeSprites.h"
#include "engine/render/FontCache.h"
#include "engine/render/IconSet.h"
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Turns rectangles, sprites and UTF-8 text into quads of four vertices, kept in two independent
// queues, one per layer, each cut into runs that share a clip rectangle and a texture. Text goes
// through three steps that share scratch vectors: Decode fills the codepoints, Layout breaks them
// into lines and stores advances, and EmitText walks both to queue glyph quads. Those steps must
// run in that order, because each reads what the one before left behind. Drawing happens
// elsewhere, so order within a layer is simply queue order, and Clear has to run between frames to
// reset queues, runs and clip stacks.
Overlay::Overlay(SpriteAtlas& i_Atlas, FontCache& i_Fonts, IconSet& i_Icons)
    : m_Atlas(&i_Atlas), m_Fonts(&i_Fonts), m_Icons(&i_Icons)
{
    Clear();
}

void Overlay::Clear()
{
    // Both layers are reset, and each gets one empty run back. Quad adds to the last run without
    // checking, so a layer must never be left with no run at all.
    for (std::size_t l = 0; l < 2; ++l) {
        m_Vertices[l].clear();
        m_Segments[l].clear();
        m_Segments[l].push_back(Segment{});
        if (!m_ClipStack[l].empty()) {
            Log::Warning("Overlay: {} clip rectangle(s) still pushed at the end of the frame", m_ClipStack[l].size());
            m_ClipStack[l].clear();
        }
    }
    m_Layer = OverlayLayer::Screen;
}

void Overlay::SetLayer(OverlayLayer i_Layer)
{
    // No new run is needed on a switch: vertices, runs and clip stack are all held per layer, so
    // each layer carries on where it stopped, with its own clip still in force.
    m_Layer = i_Layer;
}

void Overlay::StartSegment(std::string_view i_Texture)
{
    // A run begins at the quad that will be queued next. With 40 vertices in the layer, FirstQuad
    // is 10. The innermost clip is copied into the run, so later pushes and pops cannot alter
    // quads already queued.
    const std::size_t l = Index(m_Layer);
    Segment s;
    s.Texture = i_Texture;
    s.FirstQuad = static_cast<std::uint32_t>(m_Vertices[l].size() / 4);
    if (!m_ClipStack[l].empty()) {
        s.Clipped = true;
        s.Clip = m_ClipStack[l].back();
    }
    // An empty run is reused rather than left behind.
    if (!m_Segments[l].empty() && m_Segments[l].back().QuadCount == 0)
        m_Segments[l].back() = s;
    else
        m_Segments[l].push_back(s);
}

void Overlay::PushClip(const Rect& i_Rect)
{
    auto& stack = m_ClipStack[Index(m_Layer)];
    Rect r = i_Rect;
    // Storing the intersection with the enclosing clip means only the top of the stack ever has to
    // be looked at. An outer span of x 0..100 and an inner one of 80..150 give 80..100. Rectangles
    // that do not meet end up with zero width or height, not a negative size.
    if (!stack.empty()) {
        const Rect& outer = stack.back();
        const float x0 = std::max(r.X, outer.X), y0 = std::max(r.Y, outer.Y);
        const float x1 = std::min(r.X + r.Width, outer.X + outer.Width);
        const float y1 = std::min(r.Y + r.Height, outer.Y + outer.Height);
        r = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    stack.push_back(r);
    StartSegment();
}

void Overlay::PopClip()
{
    auto& stack = m_ClipStack[Index(m_Layer)];
    // The stack looked at is that of the current layer, so a pop has to be made on the same layer
    // as its push.
    if (stack.empty()) {
        Log::Warning("Overlay: PopClip without a PushClip ignored");
        return;
    }
    stack.pop_back();
    StartSegment();
}

void Overlay::Quad(const Rect& i_Rect, glm::vec2 i_Uv0, glm::vec2 i_Uv1, const Color& i_Color, const Fill& i_Fill,
                   const Shape& i_Shape)
{
    // Nothing is queued for an empty rectangle, a fully transparent colour or a fill of zero, so
    // callers may pass these freely. The run's count also stays untouched, which lets StartSegment
    // reuse the run.
    if (i_Rect.Width <= 0.0f || i_Rect.Height <= 0.0f || i_Color.A <= 0.0f) return;
    if (i_Fill.Method != OverlayFill::None && i_Fill.Amount <= 0.0f) return;
    const std::size_t l = Index(m_Layer);
    // The double remainder brings negative quarters into 0..3 as well: -1 gives (-1 + 4) % 4 = 3,
    // a start at the left.
    const int quarter = i_Fill.Method == OverlayFill::Radial360 ? (i_Fill.StartQuarter % 4 + 4) % 4 : 0;
    // Three values travel in one float that the fragment shader takes apart again. A reversed
    // radial fill starting at the right is 3 + 4 + 8 * 1 = 15. Such small whole numbers are exact
    // in a float.
    const float mode = static_cast<float>(static_cast<int>(i_Fill.Method) + (i_Fill.Reverse ? 4 : 0) + 8 * quarter);
    const float amount = std::clamp(i_Fill.Amount, 0.0f, 1.0f);
    const glm::vec2 size(i_Rect.Width, i_Rect.Height);
    const float corner = std::max(0.0f, i_Shape.CornerRadius);
    const float ring = std::max(0.0f, i_Shape.RingWidth);
    const glm::vec2 p0(i_Rect.X, i_Rect.Y), p1(i_Rect.X + i_Rect.Width, i_Rect.Y + i_Rect.Height);
    auto& v = m_Vertices[l];
    // The corners go top-left, top-right, bottom-right, bottom-left, and the renderer's shared
    // index pattern relies on that order. Everything after the local coordinate is the same on all
    // four, so interpolation leaves it constant across the quad.
    v.push_back(Vertex{{p0.x, p0.y}, {i_Uv0.x, i_Uv0.y}, i_Color, {0, 0}, size, mode, amount, corner, ring});
    v.push_back(Vertex{{p1.x, p0.y}, {i_Uv1.x, i_Uv0.y}, i_Color, {1, 0}, size, mode, amount, corner, ring});
    v.push_back(Vertex{{p1.x, p1.y}, {i_Uv1.x, i_Uv1.y}, i_Color, {1, 1}, size, mode, amount, corner, ring});
    v.push_back(Vertex{{p0.x, p1.y}, {i_Uv0.x, i_Uv1.y}, i_Color, {0, 1}, size, mode, amount, corner, ring});
    ++m_Segments[l].back().QuadCount;
}

void Overlay::DrawRect(const Rect& i_Rect, const Color& i_Color, std::string_view i_Sprite, const Fill& i_Fill,
                       const Shape& i_Shape)
{
    if (i_Sprite.empty()) {
        // A plain colour samples the atlas's white region, so it stays in the same run as icons
        // and text and needs no draw call of its own.
        const AtlasRegion& white = m_Atlas->White();
        Quad(i_Rect, white.Uv0, white.Uv1, i_Color, i_Fill, i_Shape);
        return;
    }
    const AtlasRegion* region = m_Icons->Find(i_Sprite, i_Rect.Height);
    if (!region) {
        const AtlasRegion& white = m_Atlas->White();
        // The placeholder keeps the caller's opacity, scaled by 0.8, and the caller's fill, but
        // takes its own corner radius: a quarter of the shorter side, so 10 pixels for a 40x60
        // rectangle.
        const Color grey{0.6f, 0.6f, 0.6f, 0.8f * i_Color.A};
        Quad(i_Rect, white.Uv0, white.Uv1, grey, i_Fill, Shape{std::min(i_Rect.Width, i_Rect.Height) * 0.25f, 0.0f});
        return;
    }
    // Copied: a later atlas restart may repack the region.
    const AtlasRegion r = *region;
    Quad(i_Rect, r.Uv0, r.Uv1, i_Color, i_Fill, i_Shape);
}

void Overlay::DrawRuntimePicture(const Rect& i_Rect, const Color& i_Color, const std::string& i_Key,
                                 const Fill& i_Fill)
{
    // The check comes before StartSegment, so a key without a picture leaves the atlas run
    // unbroken.
    if (!RuntimeSprites::Get(i_Key)) return;
    // The picture gets a run of its own with the key as texture, and the second StartSegment
    // returns to the atlas. Without it the following icons and glyphs would sample this picture.
    // If Quad rejects the rectangle, the empty run is overwritten.
    StartSegment(i_Key);
    Quad(i_Rect, {0.0f, 0.0f}, {1.0f, 1.0f}, i_Color, i_Fill, {});
    StartSegment();
}

bool Overlay::HasSprite(std::string_view i_Name) const
{
    return m_Icons->IsKnown(i_Name);
}

glm::vec2 Overlay::SpriteSize(std::string_view i_Name)
{
    return m_Icons->NativeSize(i_Name);
}

bool Overlay::LoadSprite(std::string_view i_Name, const std::string& i_Path)
{
    return m_Icons->LoadImage(i_Name, i_Path);
}

void Overlay::Decode(std::string_view i_Text)
{
    m_Codepoints.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(i_Text.data());
    const std::size_t n = i_Text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        // The lead byte gives the sequence length and its payload bits; each continuation byte
        // then adds six more. For the bytes C3 A9, the lead leaves 3 and the result is (3 << 6) |
        // 0x29 = 0xE9.
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80)
            cp = c;
        else if ((c >> 5) == 0x6)
            len = 2, cp = c & 0x1Fu;
        else if ((c >> 4) == 0xE)
            len = 3, cp = c & 0x0Fu;
        else if ((c >> 3) == 0x1E)
            len = 4, cp = c & 0x07u;
        else
            len = 0; // a stray continuation byte or an invalid lead
        // This covers a bad lead byte and a sequence cut off by the end of the text. One
        // replacement character is stored and one byte skipped, so decoding can pick up again at
        // the next valid lead.
        if (len == 0 || i + len > n) {
            m_Codepoints.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (std::size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0u) != 0x80u) ok = false;
            cp = (cp << 6) | (s[i + k] & 0x3Fu);
        }
        m_Codepoints.push_back(ok ? cp : 0xFFFD);
        // A broken sequence moves on by one byte, not by its announced length, so a valid
        // character that follows the bad lead is not swallowed.
        i += ok ? len : 1;
    }
}

float Overlay::Layout(float i_Size, float i_MaxWidth, bool i_Wrap)
{
    // Glyph metrics exist only for a set of size classes, so the nearest fitting class is scaled
    // to the wanted size. MeasureText, EmitText and DrawText derive the same pair from i_Size,
    // which keeps measured and drawn widths equal.
    const int cls = FontCache::SizeClass(i_Size);
    const float scale = i_Size / FontCache::SizeClassPixels(cls);
    const std::size_t n = m_Codepoints.size();
    m_Advances.resize(n);
    m_Lines.clear();
    const auto advance = [&](std::size_t i, std::size_t i_LineBegin) {
        const char32_t cp = m_Codepoints[i];
        // The first character of a line has no left neighbour to kern against, so its advance
        // depends on where the line begins and changes when a wrap moves that point.
        const char32_t prev = i > i_LineBegin ? m_Codepoints[i - 1] : 0;
        return (m_Fonts->Glyph(cls, cp).Advance + m_Fonts->Kerning(cls, prev, cp)) * scale;
    };

    // The value n means that no space has been seen on this line yet. It is set again after each
    // break, since a space of an earlier line must not be used.
    std::size_t begin = 0, lastSpace = n;
    float x = 0.0f, widthAtSpace = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t cp = m_Codepoints[i];
        if (cp == U'\n') {
            m_Lines.push_back(Line{begin, i, x});
            begin = i + 1;
            x = 0.0f;
            lastSpace = n;
            continue;
        }
        float adv = advance(i, begin);
        // A space never causes a wrap, so it may hang over the edge, and the i > begin test lets a
        // line hold at least one character, however narrow the box. With a width of 100, x at 95
        // and an advance of 8, the line breaks.
        if (i_Wrap && i_MaxWidth > 0.0f && i > begin && cp != U' ' && x + adv > i_MaxWidth) {
            if (lastSpace < n) {
                m_Lines.push_back(Line{begin, lastSpace, widthAtSpace});
                // The space itself belongs to neither line. The characters after it were already
                // passed, so their advances are worked out again for the new line start, and x
                // becomes the width of the part carried down.
                begin = lastSpace + 1;
                x = 0.0f;
                for (std::size_t k = begin; k < i; ++k)
                    x += m_Advances[k] = advance(k, begin);
            } else {
                // A word with no space before it on the line is split right before the character
                // that does not fit.
                m_Lines.push_back(Line{begin, i, x});
                begin = i;
                x = 0.0f;
            }
            lastSpace = n;
            adv = advance(i, begin);
        }
        if (cp == U' ') {
            lastSpace = i;
            // The width is noted before the space is added, so a line broken here does not count
            // its trailing space when it is centred or right-aligned.
            widthAtSpace = x;
        }
        m_Advances[i] = adv;
        x += adv;
    }
    m_Lines.push_back(Line{begin, n, x});
    float widest = 0.0f;
    for (const Line& line : m_Lines)
        widest = std::max(widest, line.Width);
    return widest;
}

glm::vec2 Overlay::MeasureText(std::string_view i_Text, float i_Size, float i_MaxWidth)
{
    if (!(i_Size > 0.0f) || i_Text.empty()) return {0.0f, 0.0f};
    Decode(i_Text);
    const float width = Layout(i_Size, i_MaxWidth, i_MaxWidth > 0.0f);
    const int cls = FontCache::SizeClass(i_Size);
    const float scale = i_Size / FontCache::SizeClassPixels(cls);
    const float lines = static_cast<float>(m_Lines.size());
    // Line skips lie between lines, and the last line adds its full height: three lines give two
    // skips plus one height. This is the height at a line spacing of 1.
    return {width, (m_Fonts->LineSkip(cls) * (lines - 1.0f) + m_Fonts->LineHeight(cls)) * scale};
}

void Overlay::EmitText(float i_Size, const std::vector<float>& i_LineX, float i_Top, float i_LineHeight,
                       glm::vec2 i_Offset, const Color& i_Color)
{
    const int cls = FontCache::SizeClass(i_Size);
    const float scale = i_Size / FontCache::SizeClassPixels(cls);
    // Whole pixels at their own size keep small text crisp.
    const bool snap = std::abs(scale - 1.0f) < 0.02f;
    for (std::size_t l = 0; l < m_Lines.size(); ++l) {
        const Line& line = m_Lines[l];
        // The pen itself is never rounded, even when glyph quads are snapped to whole pixels, so
        // rounding errors do not add up along a line. Glyphs without pixels, such as a space,
        // queue nothing but still move the pen.
        float pen = i_LineX[l] + i_Offset.x;
        const float top = i_Top + static_cast<float>(l) * i_LineHeight + i_Offset.y;
        for (std::size_t i = line.Begin; i < line.End; ++i) {
            const GlyphInfo g = m_Fonts->Glyph(cls, m_Codepoints[i]);
            if (g.Region.Width > 0) {
                Rect r{pen + g.OffsetX * scale, top, static_cast<float>(g.Region.Width) * scale,
                       static_cast<float>(g.Region.Height) * scale};
                if (snap) {
                    r.X = std::round(r.X);
                    r.Y = std::round(r.Y);
                }
                Quad(r, g.Region.Uv0, g.Region.Uv1, i_Color, Fill{}, Shape{});
            }
            pen += m_Advances[i];
        }
    }
}

void Overlay::DrawText(std::string_view i_Text, const Rect& i_Box, const TextStyle& i_Style)
{
    if (i_Text.empty() || !(i_Style.Size > 0.0f) || i_Style.TextColor.A <= 0.0f) return;
    Decode(i_Text);
    // A zero-width box turns wrapping off, because such a box only marks an anchor point. Centring
    // then gives X - w / 2, so the text is centred on that point.
    const bool wrap = i_Style.Wrap && i_Box.Width > 0.0f;
    Layout(i_Style.Size, i_Box.Width, wrap);

    const int cls = FontCache::SizeClass(i_Style.Size);
    const float scale = i_Style.Size / FontCache::SizeClassPixels(cls);
    const float lineHeight = m_Fonts->LineSkip(cls) * scale * i_Style.LineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(m_Lines.size() - 1) + m_Fonts->LineHeight(cls) * scale;

    float top = i_Box.Y;
    if (i_Style.VAlign == TextVAlign::Middle)
        top = i_Box.Y + (i_Box.Height - blockHeight) * 0.5f;
    else if (i_Style.VAlign == TextVAlign::Bottom)
        top = i_Box.Y + i_Box.Height - blockHeight;
    m_LineX.resize(m_Lines.size());
    for (std::size_t l = 0; l < m_Lines.size(); ++l) {
        const float w = m_Lines[l].Width;
        float x = i_Box.X;
        if (i_Style.Align == TextAlign::Center)
            x = i_Box.X + (i_Box.Width - w) * 0.5f;
        else if (i_Style.Align == TextAlign::Right)
            x = i_Box.X + i_Box.Width - w;
        m_LineX[l] = x;
    }

    if (i_Style.ShadowColor.A > 0.0f)
        EmitText(i_Style.Size, m_LineX, top, lineHeight, i_Style.ShadowOffset, i_Style.ShadowColor);
    if (i_Style.OutlineColor.A > 0.0f && i_Style.OutlineWidth > 0.0f) {
        // The outline is the text drawn again at eight offsets around a circle. The factor 0.7071
        // gives the diagonals the same length as the straight ones: for a width of 2 they shift by
        // about 1.41 on each axis.
        const float w = i_Style.OutlineWidth, d = w * 0.7071f;
        const glm::vec2 offsets[] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (const glm::vec2& o : offsets)
            EmitText(i_Style.Size, m_LineX, top, lineHeight, o, i_Style.OutlineColor);
    }
    // The fill comes last because quads paint in queue order; shadow and outline must already lie
    // beneath it.
    EmitText(i_Style.Size, m_LineX, top, lineHeight, {0.0f, 0.0f}, i_Style.TextColor);
}

} // namespace Engine
