// Named scenes made by registered builders, loaded at once or over several frames.
#pragma once

#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A scene is a list of build steps; an asynchronous load runs one step a frame, which
// is what its progress counts.
struct SceneDefinition {
    std::vector<std::function<void(Scene&)>> Steps;
};

class AsyncOperation {
public:
    // 0 to 0.9 while the steps run, 0.9 while activation is held back, 1 when done.
    float Progress() const { return m_Progress; }
    bool IsDone() const { return m_Done; }
    // When false, the load stops at 0.9 until it is set again.
    bool AllowSceneActivation = true;
    std::function<void()> Completed;

    // An operation that is done from the start: what a loader with nothing to load
    // hands back (and how tests stand in for a load finished at once).
    static std::shared_ptr<AsyncOperation> AlreadyDone()
    {
        auto op = std::make_shared<AsyncOperation>();
        op->m_Progress = 1.0f;
        op->m_Done = true;
        return op;
    }

private:
    friend class SceneManager;
    friend class SceneLoading;
    float m_Progress = 0;
    bool m_Done = false;
};

// The registry and the active name belong to the world: a scene's teardown clears both.
class SceneManager {
public:
    static void Register(const std::string& i_Name, SceneDefinition i_Definition);
    static bool IsRegistered(const std::string& i_Name);

    // Replaces the non-persistent objects with the named scene now. False for an unknown name.
    static bool LoadScene(Scene& i_Scene, const std::string& i_Name);
    // The same over the coming frames of i_Scene; null for an unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(Scene& i_Scene, const std::string& i_Name);

    static const std::string& ActiveSceneName();
};

} // namespace Engine
