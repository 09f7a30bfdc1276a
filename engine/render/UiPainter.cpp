// UI canvases to overlay quads: rectangles flipped to top-left pixels, fills, sprites, texts.
#include "engine/render/UiPainter.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/pictures/RuntimeSprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

namespace Engine {
namespace {

Color ToColor(const UiColor& i_Color)
{
    return Color{i_Color.r, i_Color.g, i_Color.b, i_Color.a};
}

// The screen-aligned bounds of the corners, in top-left pixels of a screen i_Height tall.
Rect TopLeftBounds(const std::array<glm::vec3, 4>& i_Corners, float i_Height)
{
    // The first corner seeds both bounds, so the loop needs no extreme start values. The vec2
    // conversion drops z, leaving the screen position.
    glm::vec2 lo(i_Corners[0]), hi(i_Corners[0]);
    for (const glm::vec3& c : i_Corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    // The upper edge has the larger y in the toolkit's space, so it becomes the rectangle's top.
    // On a 960-pixel screen, corners between y 100 and 160 give a top of 800 and a height of 60.
    return Rect{lo.x, i_Height - hi.y, hi.x - lo.x, hi.y - lo.y};
}

Rect TopLeftRect(const UiRect& i_Rect, float i_Height)
{
    return Rect{i_Rect.Min.x, i_Height - i_Rect.Max().y, i_Rect.Size.x, i_Rect.Size.y};
}

// The toolkit's fill (origin, direction) as the overlay's fill.
Fill OverlayFillOf(const Image& i_Image)
{
    Fill fill;
    // An image of another type keeps the default fill, whatever its fill amount says.
    if (i_Image.Type() != ImageType::Filled) return fill;
    fill.Amount = i_Image.FillAmount();
    switch (i_Image.Method()) {
    case FillMethod::Horizontal:
        fill.Method = OverlayFill::Horizontal;
        fill.Reverse = i_Image.Origin() == FillOrigin::Right;
        break;
    case FillMethod::Vertical:
        fill.Method = OverlayFill::Vertical;
        fill.Reverse = i_Image.Origin() == FillOrigin::Top;
        break;
    case FillMethod::Radial360:
        fill.Method = OverlayFill::Radial360;
        // StartQuarter below counts quarter turns clockwise from the top, while Reverse carries
        // the direction.
        fill.Reverse = !i_Image.FillClockwise();
        switch (i_Image.Origin()) {
        case FillOrigin::Top:
            fill.StartQuarter = 0;
            break;
        case FillOrigin::Right:
            fill.StartQuarter = 1;
            break;
        case FillOrigin::Bottom:
            fill.StartQuarter = 2;
            break;
        case FillOrigin::Left:
            fill.StartQuarter = 3;
            break;
        }
        break;
    }
    return fill;
}

// Works only while TextAlignment lists its nine values row by row: top, middle, bottom, each from
// left to right. Index 5 gives 5 % 3 = 2 (Right) and 5 / 3 = 1 (Middle). Reordering the enum
// misaligns texts, and a tenth value would index past the vertical table.
void Align(TextAlignment i_Alignment, TextStyle& o_Style)
{
    const int index = static_cast<int>(i_Alignment);
    constexpr TextAlign horizontal[3] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    constexpr TextVAlign vertical[3] = {TextVAlign::Top, TextVAlign::Middle, TextVAlign::Bottom};
    o_Style.Align = horizontal[index % 3];
    o_Style.VAlign = vertical[index / 3];
}

// Lower-cases the ASCII letters of the name only, so i_Word has to be given in lower case to
// match.
bool Contains(std::string_view i_Name, std::string_view i_Word)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::search(i_Name.begin(), i_Name.end(), i_Word.begin(), i_Word.end(),
                       [&](char a, char b) { return lower(a) == b; }) != i_Name.end();
}

} // namespace

UiPainter::UiPainter(Overlay& i_Overlay) : m_Overlay(&i_Overlay)
{
    // The lambda keeps the overlay pointer and not the painter, so the overlay has to outlive this
    // painter. The measure is a static setting shared by all texts, so a second painter would
    // replace the first one's.
    Text::SetMeasure([overlay = m_Overlay](std::string_view i_Line, float i_FontSize, bool) {
        // One font for every weight; the measure is linear in the size, so canvas units in
        // give canvas units out.
        return overlay->MeasureText(i_Line, i_FontSize);
    });
}

UiPainter::~UiPainter()
{
    // Leaving the callback installed would let later layouts call into an overlay that may be
    // gone.
    Text::SetMeasure({});
}

void UiPainter::Paint(Scene& i_Scene)
{
    // Reset before the early return, so a scene without an event system reports zero and not the
    // last count.
    m_ItemsPainted = 0;
    EventSystem* events = i_Scene.FindSystem<EventSystem>();
    if (!events) return;
    // The caller's layer is put back at the end, so later overlay calls land where they did
    // before.
    const OverlayLayer layer = m_Overlay->Layer();
    m_Overlay->SetLayer(OverlayLayer::Screen);
    for (Canvas* canvas : events->CanvasesInDrawOrder())
        if (canvas && canvas->IsActiveAndEnabled()) PaintCanvas(*canvas);
    m_Overlay->SetLayer(layer);
}

void UiPainter::PaintCanvas(Canvas& i_Canvas)
{
    m_Items.clear();
    i_Canvas.CollectDrawItems(m_Items);
    const float height = static_cast<float>(i_Canvas.ScreenSize().y);
    const float canvasScale = i_Canvas.ScaleFactor();
    bool clipped = false;
    UiRect clip;
    for (const UiDrawItem& item : m_Items) {
        // At most one clip is pushed at a time, and neighbours with an equal clip share it. Items
        // clipped to A, A, B and then unclipped give: push A, pop, push B, pop. The rectangles are
        // compared only when both items are clipped.
        if (item.Clipped != clipped || (item.Clipped && (item.Clip.Min != clip.Min || item.Clip.Size != clip.Size))) {
            if (clipped) m_Overlay->PopClip();
            if (item.Clipped) m_Overlay->PushClip(TopLeftRect(item.Clip, height));
            clipped = item.Clipped;
            clip = item.Clip;
        }
        const Rect box = TopLeftBounds(item.Corners, height);
        if (const auto* image = dynamic_cast<const Image*>(item.Source)) {
            PaintImage(*image, item, box);
        } else if (const auto* text = dynamic_cast<const Text*>(item.Source)) {
            // Pixels per canvas unit of this element, its own and its parents' scales
            // included (a popping counter grows its text with it).
            float pixelsPerUnit = canvasScale;
            // A 50-unit-high rectangle drawn 150 pixels high gives 3 pixels per unit. Without a
            // height the canvas scale stands, which avoids a division by zero.
            if (const RectTransform* rect = text->GetRectTransform(); rect && rect->Size().y > 0.0f)
                pixelsPerUnit = box.Height / rect->Size().y;
            PaintText(*text, item, box, pixelsPerUnit);
        } else {
            // A source that is neither image nor text draws nothing and is not counted, but its
            // clip has already been applied.
            continue;
        }
        ++m_ItemsPainted;
    }
    // Closes the clip left by the last item; otherwise it would cut whatever is drawn next.
    if (clipped) m_Overlay->PopClip();
}

// Decides once per name and caches the answer, fallbacks included, so a later change of folder or
// files does not affect a name already seen. The reference stays valid as the map grows, because
// unordered_map does not move its elements.
const UiPainter::ResolvedSprite& UiPainter::Resolve(const std::string& i_Sprite)
{
    if (auto it = m_Sprites.find(i_Sprite); it != m_Sprites.end()) return it->second;
    ResolvedSprite resolved;
    std::string_view bare = i_Sprite;
    // Prefixes are tried once each in this order, so "icon_ui_coin" becomes "coin" but
    // "ui_icon_coin" becomes "icon_coin".
    for (std::string_view prefix : {"icon_", "Icon_", "ui_", "sprite_"})
        if (bare.substr(0, prefix.size()) == prefix) bare.remove_prefix(prefix.size());
    std::error_code ec;
    const std::filesystem::path file =
        m_SpriteFolder.empty() ? std::filesystem::path() : std::filesystem::path(m_SpriteFolder) / (i_Sprite + ".png");
    // The order decides: the full name beats the bare one, and a file that fails to load falls
    // through to the shape words. The first matching word wins, so "circle_button" is a circle and
    // not a rounded box.
    if (m_Overlay->HasSprite(i_Sprite)) {
        resolved = {SpriteLook::Picture, i_Sprite};
    } else if (!bare.empty() && m_Overlay->HasSprite(bare)) {
        resolved = {SpriteLook::Picture, std::string(bare)};
    } else if (!file.empty() && std::filesystem::is_regular_file(file, ec) &&
               m_Overlay->LoadSprite(i_Sprite, file.string())) {
        resolved = {SpriteLook::Picture, i_Sprite};
    } else if (Contains(i_Sprite, "circle") || Contains(i_Sprite, "dot")) {
        resolved.Look = SpriteLook::Circle;
    } else if (Contains(i_Sprite, "ring")) {
        resolved.Look = SpriteLook::Ring;
    } else if (Contains(i_Sprite, "pill")) {
        resolved.Look = SpriteLook::Pill;
    } else if (Contains(i_Sprite, "round") || Contains(i_Sprite, "button") || Contains(i_Sprite, "panel")) {
        resolved.Look = SpriteLook::Rounded;
    } else {
        Log::Info("UI: sprite '{}' is not in the atlas; drawn as a plain rectangle", i_Sprite);
    }
    return m_Sprites.emplace(i_Sprite, std::move(resolved)).first->second;
}

void UiPainter::PaintImage(const Image& i_Image, const UiDrawItem& i_Item, const Rect& i_Box)
{
    const Color color = ToColor(i_Item.Color);
    const Fill fill = OverlayFillOf(i_Image);
    if (i_Image.Sprite().empty()) {
        m_Overlay->DrawRect(i_Box, color, {}, fill);
        return;
    }
    // Tested before Resolve so these keys stay out of its cache, since the picture behind one can
    // change.
    if (RuntimeSprites::IsRuntimeKey(i_Image.Sprite())) {
        m_Overlay->DrawRuntimePicture(i_Box, color, i_Image.Sprite(), fill);
        return;
    }
    const ResolvedSprite& sprite = Resolve(i_Image.Sprite());
    // Shapes scale with the shorter side. A 40 by 100 box with the Circle look gets a radius of 20
    // and so appears as an upright pill.
    const float shortSide = std::min(i_Box.Width, i_Box.Height);
    switch (sprite.Look) {
    case SpriteLook::Picture:
        m_Overlay->DrawRect(i_Box, color, sprite.Picture, fill);
        break;
    case SpriteLook::Circle:
        m_Overlay->DrawRect(i_Box, color, {}, fill, Shape{shortSide * 0.5f, 0.0f});
        break;
    case SpriteLook::Ring:
        // The ring is 12% of the short side but at least 2 pixels: 100 pixels give 12, while 10
        // would give 1.2 and are raised to 2.
        m_Overlay->DrawRect(i_Box, color, {}, fill, Shape{shortSide * 0.5f, std::max(2.0f, shortSide * 0.12f)});
        break;
    case SpriteLook::Pill:
        m_Overlay->DrawRect(i_Box, color, {}, fill, Shape{shortSide * 0.5f, 0.0f});
        break;
    case SpriteLook::Rounded:
        m_Overlay->DrawRect(i_Box, color, {}, fill, Shape{shortSide * 0.22f, 0.0f});
        break;
    case SpriteLook::Plain:
        m_Overlay->DrawRect(i_Box, color, {}, fill);
        break;
    }
}

void UiPainter::PaintText(const Text& i_Text, const UiDrawItem& i_Item, const Rect& i_Box, float i_PixelsPerUnit)
{
    // PaintCanvas still counts an empty text as painted.
    if (i_Text.GetText().empty()) return;
    const float fontSize = i_Text.ResolvedFontSize();
    // The toolkit's own line breaks, so drawn lines are the lines layouts measured.
    m_Joined.clear();
    if (i_Text.Wrap()) {
        // Lines are broken at the size in canvas units; only the drawing below uses pixels.
        for (const std::string& line : i_Text.Lines(fontSize)) {
            if (!m_Joined.empty()) m_Joined += '\n';
            m_Joined += line;
        }
    } else {
        m_Joined = i_Text.GetText();
    }
    TextStyle style;
    style.Size = std::max(1.0f, fontSize * i_PixelsPerUnit);
    style.TextColor = ToColor(i_Item.Color);
    Align(i_Text.Alignment(), style);
    if (i_Text.Outline()) {
        UiColor outline = i_Text.OutlineColor();
        // Fades the outline along with the text: an outline alpha of 0.8 on an item at 0.5 is
        // drawn at 0.4.
        outline.a *= i_Item.Color.a;
        style.OutlineColor = ToColor(outline);
        // A 50-pixel text gets a 3-pixel outline; below about 17 pixels the minimum of 1 applies.
        style.OutlineWidth = std::max(1.0f, style.Size * 0.06f);
    }
    m_Overlay->DrawText(m_Joined, i_Box, style);
}

} // namespace Engine
