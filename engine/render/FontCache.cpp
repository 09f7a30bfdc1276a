// SDL2_ttf glyph rendering and caching per size class.
#include "engine/render/FontCache.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {
// Turns codepoints into atlas images and pen advances for one font, at seven fixed pixel sizes.
// Glyph looks in a map first and on a miss calls Render, which opens the class's font if needed,
// rasterises the glyph and copies it into the shared sprite atlas. Cached regions hold for one
// atlas generation, so the map is emptied once the generation has moved on. SDL_ttf and the font
// start on first use, and a failure of either leaves only nominal metrics.
constexpr std::array<float, FontCache::SizeClassCount> ClassPixels = {14, 20, 28, 40, 56, 80, 112};
} // namespace

struct FontCache::Impl {
    SpriteAtlas* Atlas = nullptr;
    std::string Path;
    bool TtfReady = false;
    // One flag for the whole font: after a failed start or a failed open of one class, Font
    // returns null for every class and does not try again, so the error is logged once.
    bool Failed = false;
    std::array<TTF_Font*, SizeClassCount> Fonts{};
    std::unordered_map<std::uint64_t, GlyphInfo> Glyphs;
    std::uint32_t Generation = 0;
    std::vector<std::uint8_t> Scratch;
    GlyphInfo Blank;

    // Fonts must be closed before TTF_Quit shuts the library down, and the quit balances only this
    // object's own successful TTF_Init.
    ~Impl()
    {
        for (TTF_Font* f : Fonts)
            if (f) TTF_CloseFont(f);
        if (TtfReady) TTF_Quit();
    }

    TTF_Font* Font(int i_Class)
    {
        if (Failed) return nullptr;
        if (!TtfReady) {
            if (TTF_Init() != 0) {
                Log::Error("FontCache: SDL_ttf failed to start: {}", TTF_GetError());
                Failed = true;
                return nullptr;
            }
            TtfReady = true;
        }
        TTF_Font*& font = Fonts[static_cast<std::size_t>(i_Class)];
        if (!font) {
            font = TTF_OpenFont(Path.c_str(), static_cast<int>(ClassPixels[static_cast<std::size_t>(i_Class)]));
            if (!font) {
                Log::Error("FontCache: cannot open font '{}': {}; text will be blank", Path, TTF_GetError());
                Failed = true;
                return nullptr;
            }
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        }
        return font;
    }

    GlyphInfo Render(int i_Class, char32_t i_Codepoint)
    {
        GlyphInfo info;
        TTF_Font* font = Font(i_Class);
        const float px = ClassPixels[static_cast<std::size_t>(i_Class)];
        if (!font) {
            info.Advance = px * 0.5f;
            return info;
        }
        // The caller's key is not changed by this swap, so the '?' image is cached under the
        // missing codepoint and the test is not repeated while that entry lives.
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(i_Codepoint))) i_Codepoint = U'?';
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        TTF_GlyphMetrics32(font, static_cast<Uint32>(i_Codepoint), &minX, &maxX, &minY, &maxY, &advance);
        info.Advance = static_cast<float>(advance);
        // A one-glyph render starts at the glyph's left bearing when that is negative.
        info.OffsetX = static_cast<float>(std::min(0, minX));
        SDL_Surface* surface =
            TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(i_Codepoint), SDL_Color{255, 255, 255, 255});
        if (!surface) return info; // blank glyphs (space) have no image
        SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? surface
                                : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            const int w = argb->w, h = argb->h;
            Scratch.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
            for (int y = 0; y < h; ++y) {
                const auto* row =
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
                for (int x = 0; x < w; ++x) {
                    // White text: premultiplied, every channel is the coverage.
                    const auto a = static_cast<std::uint8_t>(row[x] >> 24);
                    std::uint8_t* p = &Scratch[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                                static_cast<std::size_t>(x)) *
                                               4];
                    p[0] = p[1] = p[2] = p[3] = a;
                }
            }
            auto region = Atlas->Add(w, h, Scratch.data(), w * 4);
            if (!region) {
                Log::Warning("FontCache: sprite atlas full; starting it over");
                // The reset makes the regions of all cached glyphs stale, so the map is emptied
                // and the new generation noted here; otherwise Glyph would clear the map again on
                // its next call. If the second Add fails too, the glyph keeps its advance but has
                // an empty region.
                Atlas->Reset();
                Glyphs.clear();
                Generation = Atlas->Generation();
                region = Atlas->Add(w, h, Scratch.data(), w * 4);
            }
            if (region) info.Region = *region;
            if (argb != surface) SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(surface);
        return info;
    }
};

FontCache::FontCache(SpriteAtlas& i_Atlas, std::string i_FontPath) : m_Impl(std::make_unique<Impl>())
{
    m_Impl->Atlas = &i_Atlas;
    m_Impl->Path = std::move(i_FontPath);
    m_Impl->Generation = i_Atlas.Generation();
}

FontCache::~FontCache() = default;

bool FontCache::IsUsable()
{
    return m_Impl->Font(0) != nullptr;
}

// Relies on ClassPixels being in ascending order. A request for 30 needs 27.6 and gets the 28
// class, while 31 needs 28.52 and gets 40; sizes beyond the last class use 112 and are scaled up.
int FontCache::SizeClass(float i_Pixels)
{
    // A class a little smaller than asked still looks sharp once scaled up slightly.
    for (int i = 0; i < SizeClassCount; ++i)
        if (ClassPixels[static_cast<std::size_t>(i)] >= i_Pixels * 0.92f) return i;
    return SizeClassCount - 1;
}

float FontCache::SizeClassPixels(int i_Class)
{
    return ClassPixels[static_cast<std::size_t>(std::clamp(i_Class, 0, SizeClassCount - 1))];
}

const GlyphInfo& FontCache::Glyph(int i_Class, char32_t i_Codepoint)
{
    i_Class = std::clamp(i_Class, 0, SizeClassCount - 1);
    // Another user of the atlas may have restarted it since the last call, after which the stored
    // regions no longer belong to these glyphs.
    if (m_Impl->Generation != m_Impl->Atlas->Generation()) {
        m_Impl->Glyphs.clear();
        m_Impl->Generation = m_Impl->Atlas->Generation();
    }
    // The class sits above the 32 codepoint bits: class 2 with 'A' gives 0x200000041.
    const std::uint64_t key = static_cast<std::uint64_t>(i_Class) << 32 | static_cast<std::uint64_t>(i_Codepoint);
    auto it = m_Impl->Glyphs.find(key);
    if (it != m_Impl->Glyphs.end()) return it->second;
    GlyphInfo info = m_Impl->Render(i_Class, i_Codepoint);
    // Insert only after Render, which may have cleared the map. The returned reference lasts until
    // the map is next cleared, so a caller that goes on to request other glyphs should copy it.
    return m_Impl->Glyphs.emplace(key, info).first->second;
}

float FontCache::Kerning(int i_Class, char32_t i_Previous, char32_t i_Codepoint)
{
    if (!i_Previous) return 0.0f;
    TTF_Font* font = m_Impl->Font(std::clamp(i_Class, 0, SizeClassCount - 1));
    if (!font) return 0.0f;
    return static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(font, static_cast<Uint32>(i_Previous), static_cast<Uint32>(i_Codepoint)));
}

float FontCache::LineSkip(int i_Class)
{
    TTF_Font* font = m_Impl->Font(std::clamp(i_Class, 0, SizeClassCount - 1));
    // Without a font, class 0 reports 14 * 1.2 = 16.8, so layout still gets a usable line
    // distance.
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : SizeClassPixels(i_Class) * 1.2f;
}

float FontCache::LineHeight(int i_Class)
{
    TTF_Font* font = m_Impl->Font(std::clamp(i_Class, 0, SizeClassCount - 1));
    return font ? static_cast<float>(TTF_FontHeight(font)) : SizeClassPixels(i_Class) * 1.2f;
}

} // namespace Engine
