// World label anchor and registration.
#include "engine/graphics/WorldLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/RenderRegistry.h"

namespace Engine {

// Places a label at its object's position plus a world offset, and keeps it in the scene's
// registry while enabled.
glm::vec3 WorldLabel::Anchor() const
{
    return GetTransform().Position() + m_Offset;
}

void WorldLabel::OnEnable()
{
    RenderRegistry::AddSlotted(RenderRegistry::Of(GetScene()).m_Labels, *this, m_RegistrySlot);
}

void WorldLabel::OnDisable()
{
    if (auto* registry = GetScene().FindSystem<RenderRegistry>())
        RenderRegistry::RemoveSlotted(registry->m_Labels, *this, m_RegistrySlot);
    // Cleared even when no registry exists, so the next OnEnable can add the label again.
    m_RegistrySlot = RenderRegistry::NoSlot;
}

} // namespace Engine
