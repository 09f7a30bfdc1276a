// The boot scene's builder.
#include "game/BootScene.h"

#include "game/GameScene.h"
#include "game/screens/ConscentPopup.h"
#include "game/screens/Screen_Loading.h"
#include "game/screens/Splash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiLayout.h"

namespace Restaurant {

namespace BootSceneSteps {
// Builds the boot scene so that the title splash, which gets the name of the next scene and the
// loading panel, stays disabled until the consent pop-up enables it, or is enabled at once when
// that pop-up cannot be built.
void Build(Engine::Scene& i_Scene)
{
    Engine::GameObject* title = Engine::UiLayout::Build(i_Scene, "ui/boot.json");
    // A bare object still carries the Splash component, so a missing layout costs the title
    // picture but not the boot sequence.
    if (!title) title = &i_Scene.CreateObject("BootSplash");
    auto& splash = title->AddComponent<Screens::Splash>();
    splash.levelName = GameSceneName;
    splash.SetEnabled(false);
    splash.loading = Screens::Screen_Loading::Build(i_Scene);
    if (!Screens::ConscentPopup::Build(i_Scene, &splash)) {
        // Without its gate the boot must still go on.
        Engine::Log::Error("boot: the consent pop-up could not be built; the boot goes on without it");
        splash.SetEnabled(true);
    }
}
} // namespace BootSceneSteps

void RegisterBootScene()
{
    Engine::SceneManager::Register(BootSceneName, Engine::SceneDefinition{{BootSceneSteps::Build}});
}

} // namespace Restaurant
