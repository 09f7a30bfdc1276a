// Uniform XZ grid: cells keyed by their integer coordinates in a hash map.
#include "engine/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Far enough for any floor, small enough that cell arithmetic never overflows.
constexpr float k_CoordinateLimit = 1.0e9f;

std::int32_t CellOf(float i_World, float i_InverseCellSize)
{
    const float cell = std::floor(i_World * i_InverseCellSize);
    return static_cast<std::int32_t>(std::clamp(cell, -k_CoordinateLimit, k_CoordinateLimit));
}

void EraseId(std::vector<std::uint32_t>& io_Ids, std::uint32_t i_Id)
{
    auto it = std::find(io_Ids.begin(), io_Ids.end(), i_Id);
    if (it == io_Ids.end()) return;
    *it = io_Ids.back();
    io_Ids.pop_back();
}

} // namespace

SpatialGrid::CellRange SpatialGrid::RangeOf(const Aabb& i_Bounds) const
{
    if (!i_Bounds.IsFinite()) return {};
    return {CellOf(i_Bounds.Min.x, m_InverseCellSize), CellOf(i_Bounds.Min.z, m_InverseCellSize),
            CellOf(i_Bounds.Max.x, m_InverseCellSize), CellOf(i_Bounds.Max.z, m_InverseCellSize)};
}

void SpatialGrid::Insert(std::uint32_t i_Id, const CellRange& i_Range)
{
    if (i_Range.Empty()) return;
    if (i_Range.CellCount() > MaxCellsPerEntry) {
        m_Oversized.push_back(i_Id);
        return;
    }
    for (std::int32_t x = i_Range.MinX; x <= i_Range.MaxX; ++x)
        for (std::int32_t z = i_Range.MinZ; z <= i_Range.MaxZ; ++z) FindOrAdd(Key(x, z)).Ids.push_back(i_Id);
}

void SpatialGrid::Remove(std::uint32_t i_Id, const CellRange& i_Range)
{
    if (i_Range.Empty()) return;
    if (i_Range.CellCount() > MaxCellsPerEntry) {
        EraseId(m_Oversized, i_Id);
        return;
    }
    // Emptied cells are kept: movers walk the same floor again and again, so the cells
    // they pass through would otherwise be freed and allocated over and over.
    for (std::int32_t x = i_Range.MinX; x <= i_Range.MaxX; ++x)
        for (std::int32_t z = i_Range.MinZ; z <= i_Range.MaxZ; ++z)
            if (const std::int32_t index = IndexOf(Key(x, z)); index >= 0)
                EraseId(m_Cells[static_cast<std::size_t>(index)].Ids, i_Id);
}

void SpatialGrid::Clear()
{
    m_Cells.clear();
    m_Slots.clear();
    m_Oversized.clear();
}

std::int32_t SpatialGrid::IndexOf(std::uint64_t i_Key) const
{
    if (m_Slots.empty()) return -1;
    for (std::size_t slot = SlotOf(i_Key);; slot = (slot + 1) & (m_Slots.size() - 1)) {
        const std::int32_t index = m_Slots[slot];
        if (index < 0 || m_Cells[static_cast<std::size_t>(index)].Key == i_Key) return index;
    }
}

SpatialGrid::Cell& SpatialGrid::FindOrAdd(std::uint64_t i_Key)
{
    if (const std::int32_t index = IndexOf(i_Key); index >= 0) return m_Cells[static_cast<std::size_t>(index)];
    // Kept at most half full so that probes stay short.
    if ((m_Cells.size() + 1) * 2 > m_Slots.size()) {
        m_Slots.assign(std::max<std::size_t>(64, m_Slots.size() * 2), -1);
        for (std::size_t i = 0; i < m_Cells.size(); ++i) {
            std::size_t slot = SlotOf(m_Cells[i].Key);
            while (m_Slots[slot] >= 0) slot = (slot + 1) & (m_Slots.size() - 1);
            m_Slots[slot] = static_cast<std::int32_t>(i);
        }
    }
    std::size_t slot = SlotOf(i_Key);
    while (m_Slots[slot] >= 0) slot = (slot + 1) & (m_Slots.size() - 1);
    m_Slots[slot] = static_cast<std::int32_t>(m_Cells.size());
    m_Cells.push_back({i_Key, {}});
    return m_Cells.back();
}

} // namespace Engine
