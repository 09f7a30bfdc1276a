// PNG encoding through stb_image_write's in-memory writer.
#include "engine/render/PngWriter.h"

#include "engine/core/Log.h"

#include <stb_image_write.h>

#include <cstdio>
#include <memory>

namespace Engine {

namespace {
// Appends the encoder's output, which may arrive in several pieces, to the vector that Encode
// passes as context. Write encodes fully through this path before it opens the file, so a refused
// image leaves an existing file untouched.
void Collect(void* i_Context, void* i_Data, int i_Size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(i_Context);
    const auto* bytes = static_cast<const std::uint8_t*>(i_Data);
    out->insert(out->end(), bytes, bytes + i_Size);
}
} // namespace

std::vector<std::uint8_t> PngWriter::Encode(int i_Width, int i_Height, const std::vector<std::uint8_t>& i_Rgba,
                                            bool i_BottomUp)
{
    std::vector<std::uint8_t> png;
    // The product is taken in size_t because width * height * 4 can exceed an int; a buffer of any
    // other length is refused before the encoder reads it.
    if (i_Width <= 0 || i_Height <= 0 ||
        i_Rgba.size() != static_cast<std::size_t>(i_Width) * static_cast<std::size_t>(i_Height) * 4) {
        Log::Warning("PngWriter: {}x{} image with {} bytes refused", i_Width, i_Height, i_Rgba.size());
        return png;
    }
    const int stride = i_Width * 4;
    // A negative stride from the last row walks a bottom-up image top first.
    const std::uint8_t* first =
        i_BottomUp ? i_Rgba.data() + static_cast<std::ptrdiff_t>(i_Height - 1) * stride : i_Rgba.data();
    // A failed encode may have appended some bytes already; clearing them keeps empty as the one
    // failure sign Write tests.
    if (!stbi_write_png_to_func(Collect, &png, i_Width, i_Height, 4, first, i_BottomUp ? -stride : stride)) png.clear();
    return png;
}

bool PngWriter::Write(const std::string& i_Path, int i_Width, int i_Height, const std::vector<std::uint8_t>& i_Rgba,
                      bool i_BottomUp)
{
    const std::vector<std::uint8_t> png = Encode(i_Width, i_Height, i_Rgba, i_BottomUp);
    if (png.empty()) return false;
    // unique_ptr skips its deleter for null, so a failed open does not reach fclose.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(i_Path.c_str(), "wb"), &std::fclose);
    if (!file || std::fwrite(png.data(), 1, png.size(), file.get()) != png.size()) {
        Log::Warning("PngWriter: cannot write '{}'", i_Path);
        return false;
    }
    return true;
}

} // namespace Engine
