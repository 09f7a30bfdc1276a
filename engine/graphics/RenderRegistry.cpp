// Main camera choice and teardown of the scene's render lists.
#include "engine/graphics/RenderRegistry.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/WorldLabel.h"

namespace Engine {

// Picks the camera to draw from and empties the lists that enabled components add themselves to.
Camera* RenderRegistry::MainCamera() const
{
    for (Camera* c : m_Cameras)
        if (c->IsMain()) return c;
    return m_Cameras.empty() ? nullptr : m_Cameras.front();
}

void RenderRegistry::Clear()
{
    // Slots are reset while the lists still reach their owners; a stale slot would make the next
    // AddSlotted do nothing.
    for (MeshRenderer* r : m_Renderers)
        r->m_RegistrySlot = NoSlot;
    for (WorldLabel* l : m_Labels)
        l->m_RegistrySlot = NoSlot;
    m_Renderers.clear();
    m_Labels.clear();
    m_Cameras.clear();
    m_Lights.clear();
}

} // namespace Engine
