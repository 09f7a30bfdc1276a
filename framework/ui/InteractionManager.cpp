// Finding the interaction manager of the scene.
#include "framework/ui/InteractionManager.h"

#include "framework/core/Managers.h"

#include "engine/core/Scene.h"

namespace BrindleKit {

// Asks the registry first and searches the current scene only when the registry or its entry is
// missing; without a current scene the search is skipped.
InteractionManager* InteractionManager::Find()
{
    if (const Managers* managers = Managers::Existing(); managers && managers->InteractionManager)
        return managers->InteractionManager;
    if (!Engine::Scene::HasCurrent()) return nullptr;
    return Engine::Scene::Current().FindObjectOfType<InteractionManager>(true);
}

} // namespace BrindleKit
