// The mesh table with its five primitives registered up front.
#include "engine/graphics/MeshLibrary.h"

#include "engine/core/Log.h"

namespace Engine {

// Stores meshes in a growing vector whose index is the id. Entries are replaced in place and none
// is removed, so an id keeps its meaning once handed out. Register checks a mesh, then uses Find
// to choose between overwriting and appending. An append may reallocate the vector, so references
// from Get, LocalBounds and Name should not be held across a Register call.
MeshLibrary& MeshLibrary::Shared()
{
    static MeshLibrary s_Library;
    return s_Library;
}

MeshLibrary::MeshLibrary()
{
    // Order matches MeshKind.
    Register("Box", MeshData::Box());
    Register("Cylinder", MeshData::Cylinder());
    Register("Sphere", MeshData::Sphere());
    Register("Plane", MeshData::Plane());
    Register("Cone", MeshData::Cone());
}

std::optional<MeshId> MeshLibrary::Register(std::string_view i_Name, MeshData i_Mesh)
{
    if (i_Name.empty() || i_Mesh.Indices.empty() || i_Mesh.Vertices.empty()) {
        Log::Warning("MeshLibrary: refused mesh '{}' (empty name or no triangles)", i_Name);
        return std::nullopt;
    }
    // The check runs before the table is touched, so a refused mesh leaves the entry of that name
    // as it was. With 24 vertices, index 23 passes and 24 is refused.
    for (const std::uint32_t index : i_Mesh.Indices)
        if (index >= i_Mesh.Vertices.size()) {
            Log::Warning("MeshLibrary: refused mesh '{}' (index {} past {} vertices)", i_Name, index,
                         i_Mesh.Vertices.size());
            return std::nullopt;
        }
    // Measured before either branch moves i_Mesh away.
    const Bounds bounds = i_Mesh.LocalBounds();
    if (const auto existing = Find(i_Name)) {
        Entry& e = m_Entries[*existing];
        e.Mesh = std::move(i_Mesh);
        e.LocalBounds = bounds;
        ++e.Revision;
        return existing;
    }
    m_Entries.push_back(Entry{std::string(i_Name), std::move(i_Mesh), bounds, 1});
    return static_cast<MeshId>(m_Entries.size() - 1);
}

std::optional<MeshId> MeshLibrary::Find(std::string_view i_Name) const
{
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].Name == i_Name) return static_cast<MeshId>(i);
    return std::nullopt;
}

const MeshData& MeshLibrary::Get(MeshId i_Id) const
{
    return m_Entries[IsValid(i_Id) ? i_Id : 0].Mesh;
}

const Bounds& MeshLibrary::LocalBounds(MeshId i_Id) const
{
    return m_Entries[IsValid(i_Id) ? i_Id : 0].LocalBounds;
}

const std::string& MeshLibrary::Name(MeshId i_Id) const
{
    return m_Entries[IsValid(i_Id) ? i_Id : 0].Name;
}

std::uint32_t MeshLibrary::Revision(MeshId i_Id) const
{
    // Registered meshes start at revision 1, so 0 is left for unknown ids.
    return IsValid(i_Id) ? m_Entries[i_Id].Revision : 0;
}

} // namespace Engine
