// Draws the UI toolkit's canvases through the 2D overlay: images (plain, pictures, fills)
// and texts, canvases in sort order and each canvas's graphics in draw order.
//
// The toolkit computes every rectangle in screen pixels with the origin at the bottom
// left; the overlay counts from the top left, so rows are flipped against the canvas's
// screen height. Rotated elements are drawn as their screen-aligned bounds.
//
// A sprite key starting "runtime:" draws that runtime sprite's current picture (nothing
// while it has none). Other sprite names resolve in this order: a picture of the renderer's atlas (the icon names,
// "coin", "Burger", ...), the same without an "icon_" / "ui_" / "sprite_" prefix, a PNG
// of that name in the sprite folder, a shape named by a word in the name ("circle",
// "ring", "pill", "round", "button", "panel"), else a plain rectangle (logged once).
#pragma once

#include "engine/render/Overlay.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Canvas;
class Image;
class Scene;
class Text;
struct UiDrawItem;

class UiPainter {
public:
    // While the painter lives, the toolkit lays texts out with the overlay's real font
    // measure, so a label wraps and fits where its drawn glyphs do.
    explicit UiPainter(Overlay& i_Overlay);
    // Gives the toolkit its own estimate back.
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // PNG pictures named <sprite>.png in this folder are loaded on first use; empty for none.
    void SetSpriteFolder(std::string i_Folder) { m_SpriteFolder = std::move(i_Folder); }

    // Every enabled canvas of the scene's event system, lowest sort order first, on the
    // overlay's Screen layer.
    void Paint(Scene& i_Scene);
    // One canvas's graphics (not those of canvases nested in it).
    void PaintCanvas(Canvas& i_Canvas);

    // Graphics drawn since the last Paint began.
    std::size_t ItemsPainted() const { return m_ItemsPainted; }

private:
    enum class SpriteLook { Picture, Circle, Ring, Pill, Rounded, Plain };
    struct ResolvedSprite {
        SpriteLook Look = SpriteLook::Plain;
        std::string Picture;
    };

    const ResolvedSprite& Resolve(const std::string& i_Sprite);
    void PaintImage(const Image& i_Image, const UiDrawItem& i_Item, const Rect& i_Box);
    void PaintText(const Text& i_Text, const UiDrawItem& i_Item, const Rect& i_Box, float i_PixelsPerUnit);

    Overlay* m_Overlay;
    std::string m_SpriteFolder;
    std::unordered_map<std::string, ResolvedSprite> m_Sprites;
    std::size_t m_ItemsPainted = 0;
    // Scratch, kept so a warm frame allocates little.
    std::vector<UiDrawItem> m_Items;
    std::string m_Joined;
};

} // namespace Engine
