// Glyphs of one TrueType font rendered through SDL2_ttf into the sprite atlas, at a few
// fixed pixel sizes; text of any size scales the nearest larger size down.
#pragma once

#include "engine/render/SpriteAtlas.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// A glyph at its size class, in that class's pixels.
struct GlyphInfo {
    AtlasRegion Region;   // empty (Width 0) for blank glyphs such as the space
    float OffsetX = 0.0f; // from the pen position to the image's left edge
    float Advance = 0.0f; // pen movement after the glyph
};

class FontCache {
  public:
    static constexpr int SizeClassCount = 7;

    // Opens the font file lazily per size class; a missing file logs once and every
    // glyph then comes back blank with a nominal advance, so text never crashes.
    FontCache(SpriteAtlas& i_Atlas, std::string i_FontPath);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    bool IsUsable();
    // The size class for text i_Pixels tall (em size), and its pixel size.
    static int SizeClass(float i_Pixels);
    static float SizeClassPixels(int i_Class);

    // Codepoints the font lacks come back as '?'.
    const GlyphInfo& Glyph(int i_Class, char32_t i_Codepoint);
    float Kerning(int i_Class, char32_t i_Previous, char32_t i_Codepoint);
    // Distance between baselines, and the height of a line's image, in class pixels.
    float LineSkip(int i_Class);
    float LineHeight(int i_Class);

  private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace Engine
