// Scene registry and the loading system that steps an asynchronous load.
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"

#include <map>

namespace Engine {
namespace {
// Keeps a process-wide table of scene definitions and the active scene's name, and builds a named
// scene either at once or over several frames. Both paths clear the non-persistent objects, then
// run the definition's steps inside a build scope so hooks wait until the scene is complete. The
// asynchronous path queues a load on a scene system, whose per-frame update advances the front
// entry and reports through the shared operation.
std::map<std::string, SceneDefinition>& Definitions()
{
    static std::map<std::string, SceneDefinition> s_Definitions;
    static const bool s_Hooked = [] {
        Scene::AddResetHook([] { s_Definitions.clear(); });
        return true;
    }();
    (void)s_Hooked;
    return s_Definitions;
}

std::string& ActiveName()
{
    static std::string s_Name;
    // Runs on the first call only, so the reset is registered once however often the name is read.
    static const bool s_Hooked = [] {
        Scene::AddResetHook([] { s_Name.clear(); });
        return true;
    }();
    (void)s_Hooked;
    return s_Name;
}
} // namespace

// Steps pending loads, one build step a frame, holding hooks back until activation.
class SceneLoading final : public SceneSystem {
public:
    explicit SceneLoading(Scene& i_Scene) : m_Scene(i_Scene) {}

    void Begin(std::string i_Name, const SceneDefinition& i_Definition, std::shared_ptr<AsyncOperation> i_Op)
    {
        // The load keeps its own copy of the definition, so registering the name again does not
        // alter a load already queued.
        m_Loads.push_back(Load{std::move(i_Name), i_Definition, std::move(i_Op)});
    }

    void Update() override
    {
        if (m_Loads.empty()) return;
        Load& load = m_Loads.front();
        if (!load.Started) {
            m_Scene.ClearNonPersistent();
            m_Scope = std::make_unique<Scene::BuildScope>(m_Scene);
            load.Started = true;
        }
        const std::size_t total = load.Definition.Steps.size();
        if (load.Next < total) {
            load.Definition.Steps[load.Next++](m_Scene);
            // Next is already incremented here: with three steps progress reads 0.3, 0.6, 0.9, and
            // activation comes in the fourth update at the earliest.
            load.Op->m_Progress = 0.9f * static_cast<float>(load.Next) / static_cast<float>(total);
            return;
        }
        load.Op->m_Progress = 0.9f;
        if (!load.Op->AllowSceneActivation) return;
        // Erasing the entry destroys what load refers to, so the operation is held separately for
        // the lines after it.
        const auto op = load.Op;
        ActiveName() = load.Name;
        m_Loads.erase(m_Loads.begin());
        m_Scope.reset(); // creation and enable hooks of the new scene run here
        op->m_Progress = 1.0f;
        op->m_Done = true;
        if (op->Completed) op->Completed();
    }

    void Clear() override
    {
        m_Loads.clear();
        m_Scope.reset();
    }

private:
    struct Load {
        std::string Name;
        SceneDefinition Definition;
        std::shared_ptr<AsyncOperation> Op;
        std::size_t Next = 0;
        bool Started = false;
    };
    Scene& m_Scene;
    std::vector<Load> m_Loads;
    // Open from a load's first update until its activation, null between loads.
    std::unique_ptr<Scene::BuildScope> m_Scope;
};

void SceneManager::Register(const std::string& i_Name, SceneDefinition i_Definition)
{
    Definitions()[i_Name] = std::move(i_Definition);
}

bool SceneManager::IsRegistered(const std::string& i_Name) { return Definitions().count(i_Name) != 0; }

bool SceneManager::LoadScene(Scene& i_Scene, const std::string& i_Name)
{
    const auto it = Definitions().find(i_Name);
    if (it == Definitions().end()) {
        Log::Error("scene '{}' is not registered", i_Name);
        return false;
    }
    i_Scene.ClearNonPersistent();
    {
        // The inner block closes the scope before returning, so hooks have run by then unless an
        // outer scope is open.
        Scene::BuildScope scope(i_Scene);
        for (const auto& step : it->second.Steps) step(i_Scene);
    }
    ActiveName() = i_Name;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(Scene& i_Scene, const std::string& i_Name)
{
    const auto it = Definitions().find(i_Name);
    if (it == Definitions().end()) {
        Log::Error("scene '{}' is not registered", i_Name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    i_Scene.System<SceneLoading>().Begin(i_Name, it->second, op);
    return op;
}

const std::string& SceneManager::ActiveSceneName() { return ActiveName(); }

} // namespace Engine
