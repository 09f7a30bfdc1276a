// Mesh renderer placement and its registration with the scene's render lists.
#include "engine/graphics/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/RenderRegistry.h"

namespace Engine {

// Holds a library id instead of a mesh, so a mesh replaced under the same name is picked up
// without touching the component. The enable and disable hooks put it in and out of the scene's
// registry, with the slot index as shared state.
MeshRenderer::MeshRenderer(MeshKind i_Kind, const Color& i_Color) : m_Mesh(MeshLibrary::Id(i_Kind)), m_Color(i_Color) {}

MeshRenderer::MeshRenderer(std::string_view i_MeshName, const Color& i_Color) : m_Color(i_Color)
{
    SetMesh(i_MeshName);
}

bool MeshRenderer::SetMesh(std::string_view i_MeshName)
{
    const auto id = MeshLibrary::Shared().Find(i_MeshName);
    if (!id) {
        Log::Warning("MeshRenderer: no mesh named '{}'; keeping '{}'", i_MeshName, MeshLibrary::Shared().Name(m_Mesh));
        return false;
    }
    m_Mesh = *id;
    return true;
}

glm::mat4 MeshRenderer::MeshToWorld() const
{
    const glm::mat4& world = GetTransform().LocalToWorldMatrix();
    // Exact comparison is enough: untouched defaults skip the matrix product.
    if (m_Offset == glm::vec3(0.0f) && m_Euler == glm::vec3(0.0f) && m_Scale == glm::vec3(1.0f)) return world;
    // The object's matrix stands on the left, so the local placement acts on the vertices first.
    return world * ComposeMatrix(m_Offset, m_Euler, m_Scale);
}

Bounds MeshRenderer::WorldBounds() const
{
    return MeshLibrary::Shared().LocalBounds(m_Mesh).Transformed(MeshToWorld());
}

void MeshRenderer::OnEnable()
{
    RenderRegistry::AddSlotted(RenderRegistry::Of(GetScene()).m_Renderers, *this, m_RegistrySlot);
}

void MeshRenderer::OnDisable()
{
    // Finds the registry without creating one just to leave it.
    if (auto* registry = GetScene().FindSystem<RenderRegistry>())
        RenderRegistry::RemoveSlotted(registry->m_Renderers, *this, m_RegistrySlot);
    // Reset even without a registry, because AddSlotted ignores a component that still holds a
    // slot.
    m_RegistrySlot = RenderRegistry::NoSlot;
}

} // namespace Engine
