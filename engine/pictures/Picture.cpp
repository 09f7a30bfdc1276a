// PNG and JPEG decoding through SDL2_image; the size is read from the header first.
#include "engine/pictures/Picture.h"

#include <SDL_image.h>
#include <stb_image.h>

#include <cstring>
#include <limits>
#include <memory>

namespace Engine {
namespace {
// A null o_Why means the caller wants no reason, so the failure paths call this without checking.
// On success nothing is written, so old text in the string stays.
void SetWhy(std::string* o_Why, std::string i_Text)
{
    if (o_Why) *o_Why = std::move(i_Text);
}

bool IsPng(std::span<const std::uint8_t> i_Bytes)
{
    static const std::uint8_t s_Magic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length test comes first so that memcmp never reads past a short input.
    return i_Bytes.size() >= 8 && std::memcmp(i_Bytes.data(), s_Magic, 8) == 0;
}

bool IsJpeg(std::span<const std::uint8_t> i_Bytes)
{
    return i_Bytes.size() >= 3 && i_Bytes[0] == 0xff && i_Bytes[1] == 0xd8 && i_Bytes[2] == 0xff;
}
} // namespace

std::optional<Picture> DecodePicture(std::span<const std::uint8_t> i_Bytes, const PictureLimits& i_Limits,
                                     std::string* o_Why)
{
    // IMG_Load_RW may recognise other formats too; this check keeps them out.
    if (!IsPng(i_Bytes) && !IsJpeg(i_Bytes)) {
        SetWhy(o_Why, "not a PNG or JPEG picture");
        return std::nullopt;
    }
    // Both decoders take the length as an int, so a larger size would not survive the casts below.
    if (i_Bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        SetWhy(o_Why, "too many bytes");
        return std::nullopt;
    }
    // The header alone: the decoder would allocate the whole surface before looking.
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(i_Bytes.data(), static_cast<int>(i_Bytes.size()), &width, &height, &channels)) {
        SetWhy(o_Why, "the picture's header cannot be read");
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || width > i_Limits.MaxWidth || height > i_Limits.MaxHeight) {
        SetWhy(o_Why, "the picture is " + std::to_string(width) + "x" + std::to_string(height) + ", more than " +
                          std::to_string(i_Limits.MaxWidth) + "x" + std::to_string(i_Limits.MaxHeight));
        return std::nullopt;
    }

    static const bool s_Ready = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)s_Ready;
    // The stream reads i_Bytes in place, so the bytes must stay alive until the load is done.
    SDL_RWops* stream = SDL_RWFromConstMem(i_Bytes.data(), static_cast<int>(i_Bytes.size()));
    if (!stream) {
        SetWhy(o_Why, SDL_GetError());
        return std::nullopt;
    }
    // The 1 hands the stream to IMG_Load_RW, which closes it even on failure; closing it here as
    // well would free it twice.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load_RW(stream, 1), &SDL_FreeSurface);
    if (!loaded) {
        SetWhy(o_Why, std::string("cannot decode: ") + IMG_GetError());
        return std::nullopt;
    }
    // The limits were checked against the size stb_image read, so they hold for SDL's surface only
    // if both agree.
    if (loaded->w != width || loaded->h != height) {
        SetWhy(o_Why, "the decoded size differs from the header's");
        return std::nullopt;
    }
    // RGBA32 means R, G, B, A in memory order on any endianness, as Picture promises.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    if (!rgba) {
        SetWhy(o_Why, std::string("cannot convert: ") + SDL_GetError());
        return std::nullopt;
    }
    Picture picture;
    picture.Width = rgba->w;
    picture.Height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(picture.Width) * 4u;
    picture.Pixels.resize(row * static_cast<std::size_t>(picture.Height));
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < picture.Height; ++y)
        std::memcpy(picture.Pixels.data() + row * static_cast<std::size_t>(y),
                    source + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), row);
    return picture;
}

} // namespace Engine
