// The process-wide table of meshes by name: the five primitives and registered composites.
//
// Meshes are shapes, like fonts: they do not belong to a world, so one table serves every
// scene. The renderer uploads a mesh the first time it draws it and again whenever its
// revision changes.
#pragma once

#include "engine/graphics/MeshData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

using MeshId = std::uint32_t;

// The built-in primitives; their ids are their values.
enum class MeshKind : std::uint32_t { Box = 0, Cylinder = 1, Sphere = 2, Plane = 3, Cone = 4 };

class MeshLibrary {
  public:
    static MeshLibrary& Shared();

    static constexpr MeshId Id(MeshKind i_Kind) { return static_cast<MeshId>(i_Kind); }

    // Adds a mesh under a name, or replaces the mesh of that name (same id, new revision).
    // An empty name or an empty mesh is refused with a log line and returns nothing.
    std::optional<MeshId> Register(std::string_view i_Name, MeshData i_Mesh);
    std::optional<MeshId> Find(std::string_view i_Name) const;
    bool IsValid(MeshId i_Id) const { return i_Id < m_Entries.size(); }
    // The mesh of an id; an unknown id gives the box.
    const MeshData& Get(MeshId i_Id) const;
    const Bounds& LocalBounds(MeshId i_Id) const;
    const std::string& Name(MeshId i_Id) const;
    // Rises every time the mesh of this id is replaced.
    std::uint32_t Revision(MeshId i_Id) const;
    std::size_t Count() const { return m_Entries.size(); }

  private:
    MeshLibrary();
    struct Entry {
        std::string Name;
        MeshData Mesh;
        Bounds LocalBounds;
        std::uint32_t Revision = 0;
    };
    std::vector<Entry> m_Entries;
};

} // namespace Engine
