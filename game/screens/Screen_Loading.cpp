// The loading panel's routine.
#include "game/screens/Screen_Loading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>

namespace Restaurant::Screens {

// Carries a loading panel across a scene change. Start marks the topmost parent as persistent,
// LoadLevel shows the panel and starts the load, and a routine moves the bar each frame until the
// operation is done, then waits and destroys this object. The load should be asked for after Start
// has run, since the mark has to be in place before the old scene goes.
void Screen_Loading::Start()
{
    Engine::Transform* root = &GetTransform();
    while (root->Parent()) root = root->Parent();
    root->GetGameObject().SetPersistent(true);
}

void Screen_Loading::LoadLevel(const std::string& i_LevelName)
{
    // The flag is never cleared: a panel serves one load and is then destroyed.
    if (m_Loading) {
        Engine::Log::Warning("loading: '{}' asked for while a load is running; ignored", i_LevelName);
        return;
    }
    (panel ? *panel : GetGameObject()).SetActive(true);
    m_Loading = true;
    std::shared_ptr<Engine::AsyncOperation> op =
        loader ? loader(i_LevelName) : Engine::SceneManager::LoadSceneAsync(GetScene(), i_LevelName);
    // Nothing to wait for: the panel goes as after a load, the player is not left staring at it.
    if (!op) op = Engine::AsyncOperation::AlreadyDone();
    StartRoutine(LoadAsync(std::move(op)));
}

// The operation is taken by value, so the routine shares ownership of it across its suspended
// frames.
Engine::Routine Screen_Loading::LoadAsync(std::shared_ptr<Engine::AsyncOperation> i_Op)
{
    while (true) {
        if (i_Op->IsDone()) {
            co_await Engine::WaitForSeconds(RemoveDelay);
            GetScene().Destroy(GetGameObject());
            co_return;
        }
        // The bar is full at a progress of 0.9: 0.45 shows as half, and anything above 0.9 is held
        // at 1.
        if (filler) filler->SetFillAmount(std::clamp(i_Op->Progress() / 0.9f, 0.0f, 1.0f));
        co_await Engine::NextFrame();
    }
}

Screen_Loading* Screen_Loading::Build(Engine::Scene& i_Scene)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, "ui/loading.json");
    if (!root) return nullptr;
    auto& loading = root->AddComponent<Screen_Loading>();
    loading.panel = Engine::UiLayout::FindObject(*root, "Panel");
    loading.filler = Engine::UiLayout::FindElement<Engine::Image>(*root, "Filler");
    if (loading.panel) loading.panel->SetActive(false);
    return &loading;
}

} // namespace Restaurant::Screens
