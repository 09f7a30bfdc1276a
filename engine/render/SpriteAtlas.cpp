// Shelf packing of premultiplied RGBA images into one texture page.
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {
// Empty pixels around each image, so filtering never reads a neighbour.
constexpr int Padding = 2;
} // namespace

// The size is clamped to at least 64, so the 12 pixel square that the white block takes with its
// padding fits in Reset, which dereferences the result of Add unchecked.
SpriteAtlas::SpriteAtlas(int i_Size) : m_Size(std::clamp(i_Size, 64, 8192))
{
    m_Pixels.assign(static_cast<std::size_t>(m_Size) * static_cast<std::size_t>(m_Size) * 4, 0);
    // Runs after the pixels are allocated, because it packs the white block into them.
    Reset();
}

// Marks the whole page dirty, so the next upload also clears old images. Regions handed out before
// are stale from here on.
void SpriteAtlas::Reset()
{
    std::fill(m_Pixels.begin(), m_Pixels.end(), std::uint8_t{0});
    m_ShelfX = m_ShelfY = m_ShelfHeight = 0;
    m_DirtyTop = 0;
    m_DirtyBottom = m_Size;
    ++m_Generation;
    const std::vector<std::uint8_t> white(std::size_t{256}, 255); // 8x8 RGBA
    const auto region = Add(8, 8, white.data(), 8 * 4);
    // Sampling the middle 2x2 pixels keeps the filter inside the white block.
    const float s = static_cast<float>(m_Size);
    m_White = *region;
    // The block starts at pixel 2, so these coordinates run from 5.5 to 6.5, the centres of its
    // fourth and fifth pixels.
    m_White.Uv0 = region->Uv0 + glm::vec2(3.5f / s);
    m_White.Uv1 = region->Uv0 + glm::vec2(4.5f / s);
}

std::optional<AtlasRegion> SpriteAtlas::Add(int i_Width, int i_Height, const std::uint8_t* i_Rgba, int i_Stride)
{
    if (i_Width <= 0 || i_Height <= 0 || !i_Rgba) return std::nullopt;
    const int w = i_Width + 2 * Padding, h = i_Height + 2 * Padding;
    if (w > m_Size || h > m_Size) return std::nullopt;
    // Images 20 wide take 24 each: on a 64 pixel page two fit, and the third (48 + 24 > 64) opens
    // a new shelf.
    if (m_ShelfX + w > m_Size) {
        m_ShelfY += m_ShelfHeight;
        m_ShelfX = 0;
        m_ShelfHeight = 0;
    }
    if (m_ShelfY + h > m_Size) return std::nullopt;

    const int x = m_ShelfX + Padding, y = m_ShelfY + Padding;
    for (int row = 0; row < i_Height; ++row)
        std::memcpy(&m_Pixels[(static_cast<std::size_t>(y + row) * static_cast<std::size_t>(m_Size) +
                               static_cast<std::size_t>(x)) *
                              4],
                    i_Rgba + static_cast<std::ptrdiff_t>(row) * i_Stride, static_cast<std::size_t>(i_Width) * 4);
    m_ShelfX += w;
    m_ShelfHeight = std::max(m_ShelfHeight, h);
    m_DirtyTop = std::min(m_DirtyTop, y);
    m_DirtyBottom = std::max(m_DirtyBottom, y + i_Height);

    const float s = static_cast<float>(m_Size);
    return AtlasRegion{glm::vec2(static_cast<float>(x), static_cast<float>(y)) / s,
                       glm::vec2(static_cast<float>(x + i_Width), static_cast<float>(y + i_Height)) / s, i_Width,
                       i_Height};
}

void SpriteAtlas::ClearDirty()
{
    // An inverted range is the neutral start for the min and max in Add: a next image on rows 2 to
    // 9 gives exactly [2, 10).
    m_DirtyTop = m_Size;
    m_DirtyBottom = 0;
}

} // namespace Engine
