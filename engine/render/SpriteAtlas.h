// One RGBA texture page on the CPU that glyphs, icons and sprites are packed into,
// so the whole 2D pass samples a single texture and batches into few draw calls.
//
// Pixels are premultiplied by alpha. The renderer uploads the changed region each frame.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

// A packed image: texture coordinates of its corners and its size in atlas pixels.
struct AtlasRegion {
    glm::vec2 Uv0{0.0f}; // top-left
    glm::vec2 Uv1{0.0f}; // bottom-right
    int Width = 0;
    int Height = 0;
};

class SpriteAtlas {
  public:
    // i_Size pixels square [Limit: 64..8192].
    explicit SpriteAtlas(int i_Size = 2048);

    // Copies a premultiplied RGBA image in (rows top first, i_Stride bytes apart).
    // Nothing when it no longer fits; the caller then calls Reset and starts over.
    std::optional<AtlasRegion> Add(int i_Width, int i_Height, const std::uint8_t* i_Rgba, int i_Stride);
    // A small white block: plain coloured rectangles sample its centre.
    const AtlasRegion& White() const { return m_White; }

    // Forgets everything but the white block. Generation() rises, so caches can tell.
    void Reset();
    std::uint32_t Generation() const { return m_Generation; }

    int Size() const { return m_Size; }
    const std::vector<std::uint8_t>& Pixels() const { return m_Pixels; }
    // Rows [DirtyTop, DirtyBottom) changed since the last ClearDirty; empty when equal.
    int DirtyTop() const { return m_DirtyTop; }
    int DirtyBottom() const { return m_DirtyBottom; }
    void ClearDirty();

  private:
    int m_Size;
    std::vector<std::uint8_t> m_Pixels;
    AtlasRegion m_White;
    // Shelf packing: rows of images, each row as tall as its tallest image.
    int m_ShelfX = 0;
    int m_ShelfY = 0;
    int m_ShelfHeight = 0;
    int m_DirtyTop = 0;
    int m_DirtyBottom = 0;
    std::uint32_t m_Generation = 0;
};

} // namespace Engine
