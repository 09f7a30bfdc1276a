// Emoji icons through SDL2_ttf and loaded images, each kept at three sizes in the atlas.
#include "engine/render/IconSet.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

namespace Engine {

namespace {

// Turns icon names into regions of a shared sprite atlas. Every lookup goes through Get, which
// lower-cases the name, renders a built-in emoji on first use and packs the picture whenever it
// has no place in the atlas. Pictures keep their premultiplied pixels in memory, so after the
// atlas starts over each one is packed again when next asked for. Images added by the caller share
// the same map and therefore win over a built-in of the same name.
struct BuiltIn {
    const char* Name;
    char32_t Codepoint;
};

// Game names to emoji; the food names are the game's product kinds.
constexpr BuiltIn BuiltIns[] = {
    {"burger", 0x1F354},    {"pizza", 0x1F355},  {"sushi", 0x1F363}, {"coffee", 0x2615}, {"donut", 0x1F369},
    {"fries", 0x1F35F},     {"soop", 0x1F372},   {"soup", 0x1F372},  {"cake", 0x1F370},  {"juice", 0x1F9C3},
    {"glass", 0x1F95B},     {"coin", 0x1FA99},   {"cash", 0x1F4B5},  {"gold", 0x1F4B0},  {"bag", 0x1F4B0},
    {"briefcase", 0x1F4BC}, {"trophy", 0x1F3C6}, {"star", 0x2B50},   {"gift", 0x1F381},  {"slot", 0x1F3B0},
    {"joystick", 0x1F579},  {"wheel", 0x1F3A1},  {"crown", 0x1F451}, {"lock", 0x1F512},  {"hourglass", 0x231B},
    {"waiter", 0x1F935},    {"table", 0x1F37D},  {"floor", 0x1F9F1}, {"bell", 0x1F6CE},  {"shop", 0x1F3EA},
    {"hockey", 0x1F3D2},    {"wall", 0x1F3E0},   {"plant", 0x1FAB4}, {"flower", 0x1F337}, {"paint", 0x1F3A8},
    {"magnet", 0x1F9F2},
};

constexpr int Levels = 3;

std::string Lower(std::string_view i_Name)
{
    std::string s(i_Name);
    // Works byte by byte; the cast to unsigned char is needed because tolower is undefined for
    // negative values.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Together with std::equal_to<>, is_transparent lets the map be searched by string_view without
// building a std::string.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view i_S) const { return std::hash<std::string_view>{}(i_S); }
};

} // namespace

struct IconSet::Impl {
    // Regions may be used only while Packed is true. Broken marks a picture that could not be
    // drawn or fitted, so Get gives up on it at once.
    struct Picture {
        int Width = 0, Height = 0;
        std::vector<std::uint8_t> Premultiplied; // level 0, kept so an atlas reset can re-add it
        std::array<AtlasRegion, Levels> Regions{};
        bool Packed = false;
        bool Broken = false;
    };

    SpriteAtlas* Atlas = nullptr;
    std::string EmojiPath;
    TTF_Font* Emoji = nullptr;
    bool EmojiTried = false;
    bool TtfReady = false;
    std::unordered_map<std::string, Picture, StringHash, std::equal_to<>> Pictures;
    // Unknown names already reported, so a name asked for again and again logs once.
    std::unordered_set<std::string> Warned;
    std::uint32_t Generation = 0;
    std::string Key; // scratch for lower-casing names without allocating each call

    ~Impl()
    {
        // The font has to be closed while SDL_ttf is still running, hence before TTF_Quit.
        if (Emoji) TTF_CloseFont(Emoji);
        if (TtfReady) TTF_Quit();
    }

    const BuiltIn* FindBuiltIn(std::string_view i_Lower) const
    {
        for (const BuiltIn& b : BuiltIns)
            if (i_Lower == b.Name) return &b;
        return nullptr;
    }

    TTF_Font* EmojiFont()
    {
        // The font is tried once: after a failure later calls return null without logging or
        // touching the disk again.
        if (EmojiTried) return Emoji;
        EmojiTried = true;
        if (TTF_Init() != 0) {
            Log::Error("IconSet: SDL_ttf failed to start: {}", TTF_GetError());
            return nullptr;
        }
        TtfReady = true;
        // The font has a single bitmap size; any asked size gives that one.
        Emoji = TTF_OpenFont(EmojiPath.c_str(), 109);
        if (!Emoji) Log::Error("IconSet: cannot open emoji font '{}': {}", EmojiPath, TTF_GetError());
        return Emoji;
    }

    bool RenderEmoji(char32_t i_Codepoint, Picture& o_Picture)
    {
        TTF_Font* font = EmojiFont();
        if (!font || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(i_Codepoint))) return false;
        SDL_Surface* surface =
            TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(i_Codepoint), SDL_Color{255, 255, 255, 255});
        if (!surface) return false;
        // A known 32-bit layout lets the loop below take channels out by shifting whole pixels.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!argb) return false;
        o_Picture.Width = argb->w;
        o_Picture.Height = argb->h;
        o_Picture.Premultiplied.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h) * 4);
        for (int y = 0; y < argb->h; ++y) {
            // Rows are stepped by pitch, in bytes, because a surface row may be padded beyond its
            // width.
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                const Uint32 p = row[x];
                const unsigned a = p >> 24;
                std::uint8_t* out =
                    &o_Picture.Premultiplied[(static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w) +
                                              static_cast<std::size_t>(x)) *
                                             4];
                // Colour is scaled by alpha and stored in R, G, B, A order: red 200 at alpha 128
                // becomes 200 * 128 / 255 = 100.
                out[0] = static_cast<std::uint8_t>(((p >> 16) & 0xFFu) * a / 255u);
                out[1] = static_cast<std::uint8_t>(((p >> 8) & 0xFFu) * a / 255u);
                out[2] = static_cast<std::uint8_t>((p & 0xFFu) * a / 255u);
                out[3] = static_cast<std::uint8_t>(a);
            }
        }
        SDL_FreeSurface(argb);
        return true;
    }

    // Packs the picture and its half and quarter copies (box-filtered) into the atlas.
    bool Pack(Picture& io_Picture)
    {
        std::vector<std::uint8_t> level = io_Picture.Premultiplied;
        int w = io_Picture.Width, h = io_Picture.Height;
        for (int l = 0; l < Levels; ++l) {
            auto region = Atlas->Add(w, h, level.data(), w * 4);
            // Copies added before the failure stay in the atlas, but Packed remains false, so
            // their regions are not handed out.
            if (!region) return false;
            io_Picture.Regions[static_cast<std::size_t>(l)] = *region;
            if (l + 1 == Levels) break;
            // Sizes round down but never reach 0: 5x3 becomes 2x1, then 1x1.
            const int hw = std::max(1, w / 2), hh = std::max(1, h / 2);
            std::vector<std::uint8_t> half(static_cast<std::size_t>(hw) * static_cast<std::size_t>(hh) * 4);
            for (int y = 0; y < hh; ++y)
                for (int x = 0; x < hw; ++x)
                    for (int c = 0; c < 4; ++c) {
                        unsigned sum = 0;
                        for (int dy = 0; dy < 2; ++dy)
                            for (int dx = 0; dx < 2; ++dx) {
                                // The clamp matters when a side is 1 pixel: the second sample
                                // would be at index 1 and reads pixel 0 again.
                                const int sx = std::min(w - 1, 2 * x + dx), sy = std::min(h - 1, 2 * y + dy);
                                sum += level[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) +
                                              static_cast<std::size_t>(sx)) *
                                                 4 +
                                             static_cast<std::size_t>(c)];
                            }
                        // Adding 2 rounds to nearest: 10 + 11 + 11 + 11 = 43 gives 45 / 4 = 11,
                        // where plain division gives 10.
                        half[(static_cast<std::size_t>(y) * static_cast<std::size_t>(hw) +
                              static_cast<std::size_t>(x)) *
                                 4 +
                             static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum + 2) / 4);
                    }
            level = std::move(half);
            w = hw;
            h = hh;
        }
        io_Picture.Packed = true;
        return true;
    }

    // A changed generation means the stored regions are stale, so every picture is marked for
    // packing again.
    void CheckGeneration()
    {
        if (Generation == Atlas->Generation()) return;
        Generation = Atlas->Generation();
        for (auto& [name, picture] : Pictures)
            picture.Packed = false;
    }

    Picture* Get(std::string_view i_Name)
    {
        // Must come before Packed is read below, since someone else may have reset the shared
        // atlas.
        CheckGeneration();
        Key = Lower(i_Name);
        auto it = Pictures.find(std::string_view(Key));
        if (it == Pictures.end()) {
            const BuiltIn* builtIn = FindBuiltIn(Key);
            if (!builtIn) {
                if (Warned.insert(Key).second) Log::Warning("IconSet: no icon named '{}'", i_Name);
                return nullptr;
            }
            Picture picture;
            if (!RenderEmoji(builtIn->Codepoint, picture)) {
                // The failed picture is still stored, so the warning comes once; AddImage can
                // later replace it with a working one.
                picture.Broken = true;
                Log::Warning("IconSet: the emoji font cannot draw icon '{}'", i_Name);
            }
            it = Pictures.emplace(Key, std::move(picture)).first;
        }
        Picture& p = it->second;
        if (p.Broken) return nullptr;
        // When packing fails the atlas is emptied and packing tried once more. The second
        // CheckGeneration unmarks all other pictures, which would otherwise keep regions of the
        // old contents. A picture that fails even in the emptied atlas is marked Broken, so it
        // cannot force a reset on every lookup.
        if (!p.Packed && !Pack(p)) {
            Log::Warning("IconSet: sprite atlas full; starting it over");
            Atlas->Reset();
            CheckGeneration();
            if (!Pack(p)) {
                p.Broken = true;
                Log::Error("IconSet: picture '{}' ({}x{}) does not fit the atlas", i_Name, p.Width, p.Height);
                return nullptr;
            }
        }
        return &p;
    }
};

IconSet::IconSet(SpriteAtlas& i_Atlas, std::string i_EmojiFontPath) : m_Impl(std::make_unique<Impl>())
{
    m_Impl->Atlas = &i_Atlas;
    m_Impl->EmojiPath = std::move(i_EmojiFontPath);
    m_Impl->Generation = i_Atlas.Generation();
}

IconSet::~IconSet() = default;

std::vector<std::string> IconSet::BuiltInNames()
{
    std::vector<std::string> names;
    for (const BuiltIn& b : BuiltIns)
        names.emplace_back(b.Name);
    return names;
}

// Looks at names only, without rendering or packing, so it can be true for an icon that Find
// returns null for.
bool IconSet::IsKnown(std::string_view i_Name) const
{
    const std::string key = Lower(i_Name);
    return m_Impl->Pictures.count(key) != 0 || m_Impl->FindBuiltIn(key) != nullptr;
}

const AtlasRegion* IconSet::Find(std::string_view i_Name, float i_DrawnHeight)
{
    Impl::Picture* p = m_Impl->Get(i_Name);
    if (!p) return nullptr;
    // The smallest copy still at least as tall as drawn.
    std::size_t level = 0;
    // With copies 128, 64 and 32 tall and a drawn height of 40, 64 is enough and 32 is not, so the
    // 64 copy is used. Anything taller than 64 gets the full-size copy, scaled up if need be.
    while (level + 1 < Levels && static_cast<float>(p->Regions[level + 1].Height) >= i_DrawnHeight)
        ++level;
    return &p->Regions[level];
}

// Gives the full-size dimensions, or zero when there is no usable picture. It goes through Get, so
// it can render, pack and even reset the atlas.
glm::vec2 IconSet::NativeSize(std::string_view i_Name)
{
    const Impl::Picture* p = m_Impl->Get(i_Name);
    return p ? glm::vec2(static_cast<float>(p->Width), static_cast<float>(p->Height)) : glm::vec2(0.0f);
}

bool IconSet::AddImage(std::string_view i_Name, int i_Width, int i_Height, const std::uint8_t* i_Rgba)
{
    // The size limits also keep the byte count small. The buffer's length cannot be checked here:
    // it must hold width * height * 4 bytes with no row padding.
    if (i_Name.empty() || i_Width <= 0 || i_Height <= 0 || i_Width > 1024 || i_Height > 1024 || !i_Rgba) {
        Log::Warning("IconSet: refused image '{}' ({}x{})", i_Name, i_Width, i_Height);
        return false;
    }
    Impl::Picture picture;
    picture.Width = i_Width;
    picture.Height = i_Height;
    picture.Premultiplied.resize(static_cast<std::size_t>(i_Width) * static_cast<std::size_t>(i_Height) * 4);
    for (std::size_t i = 0; i < picture.Premultiplied.size(); i += 4) {
        const unsigned a = i_Rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            picture.Premultiplied[i + c] = static_cast<std::uint8_t>(i_Rgba[i + c] * a / 255u);
        picture.Premultiplied[i + 3] = static_cast<std::uint8_t>(a);
    }
    // The new picture starts unpacked and enters the atlas on its next lookup. Replacing a name
    // overwrites its regions in place, so a pointer from an earlier Find must be fetched again.
    m_Impl->Pictures.insert_or_assign(Lower(i_Name), std::move(picture));
    return true;
}

bool IconSet::LoadImage(std::string_view i_Name, const std::string& i_Path)
{
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb_image expand every format to RGBA, as AddImage expects;
    // channels only reports what the file had.
    stbi_uc* pixels = stbi_load(i_Path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Warning("IconSet: cannot read image '{}': {}", i_Path, stbi_failure_reason());
        return false;
    }
    const bool ok = AddImage(i_Name, w, h, pixels);
    // AddImage has made its own premultiplied copy, so the decoded pixels can go whether it
    // accepted them or not.
    stbi_image_free(pixels);
    return ok;
}

} // namespace Engine
