// Uniform grid over the floor plane (XZ): the broad phase of the physics world. Each
// entry sits in every cell its bounds touch, so a query visits only nearby entries.
#pragma once

#include "engine/physics/Shapes.h"

#include <cstdint>
#include <vector>

namespace Engine {

class SpatialGrid {
public:
    // Inclusive range of cells; Empty when the bounds could not be placed (not finite).
    struct CellRange {
        std::int32_t MinX = 0, MinZ = 0, MaxX = -1, MaxZ = -1;

        bool Empty() const { return MaxX < MinX || MaxZ < MinZ; }
        std::int64_t CellCount() const
        {
            return Empty() ? 0 : (std::int64_t{MaxX} - MinX + 1) * (std::int64_t{MaxZ} - MinZ + 1);
        }
        bool operator==(const CellRange&) const = default;
    };

    // Bounds spanning more cells than this go to one shared list that every query
    // visits, rather than into thousands of cells.
    static constexpr std::int64_t MaxCellsPerEntry = 1024;

    // i_CellSize in world units [Limit: > 0; the caller checks].
    explicit SpatialGrid(float i_CellSize) : m_CellSize(i_CellSize), m_InverseCellSize(1.0f / i_CellSize) {}

    float CellSize() const { return m_CellSize; }
    CellRange RangeOf(const Aabb& i_Bounds) const;

    // An entry is inserted with the range it was placed by and removed with the same one.
    void Insert(std::uint32_t i_Id, const CellRange& i_Range);
    void Remove(std::uint32_t i_Id, const CellRange& i_Range);
    void Clear();

    // Calls i_Visit(id) for every entry in the range's cells and every oversized
    // entry; an entry spanning several visited cells is visited once per cell.
    template <class F> void Visit(const CellRange& i_Range, F&& i_Visit) const
    {
        for (std::uint32_t id : m_Oversized) i_Visit(id);
        if (i_Range.Empty()) return;
        if (i_Range.CellCount() > MaxCellsPerEntry) {
            // A query as large as the world: every entry, from its cells.
            for (const Cell& cell : m_Cells)
                if (InRange(cell.Key, i_Range))
                    for (std::uint32_t id : cell.Ids) i_Visit(id);
            return;
        }
        for (std::int32_t x = i_Range.MinX; x <= i_Range.MaxX; ++x)
            for (std::int32_t z = i_Range.MinZ; z <= i_Range.MaxZ; ++z)
                if (const Cell* cell = Find(Key(x, z)))
                    for (std::uint32_t id : cell->Ids) i_Visit(id);
    }

    // Cells ever used (emptied cells are kept).
    std::size_t CellCount() const { return m_Cells.size(); }

private:
    static std::uint64_t Key(std::int32_t i_X, std::int32_t i_Z)
    {
        return (std::uint64_t{static_cast<std::uint32_t>(i_X)} << 32) | static_cast<std::uint32_t>(i_Z);
    }
    static bool InRange(std::uint64_t i_Key, const CellRange& i_Range)
    {
        const auto x = static_cast<std::int32_t>(static_cast<std::uint32_t>(i_Key >> 32));
        const auto z = static_cast<std::int32_t>(static_cast<std::uint32_t>(i_Key));
        return x >= i_Range.MinX && x <= i_Range.MaxX && z >= i_Range.MinZ && z <= i_Range.MaxZ;
    }

    struct Cell {
        std::uint64_t Key = 0;
        std::vector<std::uint32_t> Ids;
    };

    // Open addressing with linear probing over m_Slots (indices into m_Cells, -1 for
    // free). Written here rather than taken from std::unordered_map because the cell
    // lookup is the inner step of every mover's query, and a flat table of small
    // integers is several times faster to probe than the standard node-based one.
    const Cell* Find(std::uint64_t i_Key) const
    {
        const std::int32_t index = IndexOf(i_Key);
        return index < 0 ? nullptr : &m_Cells[static_cast<std::size_t>(index)];
    }
    std::int32_t IndexOf(std::uint64_t i_Key) const;
    Cell& FindOrAdd(std::uint64_t i_Key);
    std::size_t SlotOf(std::uint64_t i_Key) const
    {
        return static_cast<std::size_t>((i_Key * 0x9E3779B97F4A7C15ull) >> 32) & (m_Slots.size() - 1);
    }

    float m_CellSize;
    float m_InverseCellSize;
    std::vector<Cell> m_Cells;
    std::vector<std::int32_t> m_Slots;
    std::vector<std::uint32_t> m_Oversized;
};

} // namespace Engine
