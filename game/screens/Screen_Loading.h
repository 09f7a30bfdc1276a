// The loading panel: loads a scene over several frames behind a filling bar, stays over
// the new scene while it activates and removes itself a second after the load is done.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Image;
}

namespace Restaurant::Screens {

class Screen_Loading : public Engine::Component {
public:
    // Game seconds the panel stays once the load is done.
    static constexpr float RemoveDelay = 1.0f;
    using SceneLoader = std::function<std::shared_ptr<Engine::AsyncOperation>(const std::string& i_Name)>;

    // The bar: its fill shows the progress (0..1).
    Engine::Image* filler = nullptr;
    // The part shown while loading (this object when null).
    Engine::GameObject* panel = nullptr;
    // Starts the load; empty: the scene manager's asynchronous load of this scene.
    SceneLoader loader;

    // Shows the panel and loads i_LevelName; an unknown scene is logged and the panel
    // removes itself as after a load.
    void LoadLevel(const std::string& i_LevelName);
    bool IsLoading() const { return m_Loading; }

    // The panel of ui/loading.json as a new root of i_Scene (its bar hidden until a load).
    static Screen_Loading* Build(Engine::Scene& i_Scene);

protected:
    // Marks the panel's root to survive the scene change it is about to cause.
    void Start() override;

private:
    Engine::Routine LoadAsync(std::shared_ptr<Engine::AsyncOperation> i_Op);

    bool m_Loading = false;
};

} // namespace Restaurant::Screens
