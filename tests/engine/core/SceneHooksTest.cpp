// Hook order across execution orders, activation and destruction.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {
std::vector<std::string> g_Log;

class Probe : public Component {
public:
    explicit Probe(std::string i_Name, int i_Order = 0) : m_Name(std::move(i_Name)), m_OrderValue(i_Order) {}
    int ExecutionOrder() const override { return m_OrderValue; }

protected:
    void Awake() override { g_Log.push_back(m_Name + ".Awake"); }
    void OnEnable() override { g_Log.push_back(m_Name + ".OnEnable"); }
    void Start() override { g_Log.push_back(m_Name + ".Start"); }
    void Update() override { g_Log.push_back(m_Name + ".Update"); }
    void LateUpdate() override { g_Log.push_back(m_Name + ".LateUpdate"); }
    void OnDisable() override { g_Log.push_back(m_Name + ".OnDisable"); }
    void OnDestroy() override { g_Log.push_back(m_Name + ".OnDestroy"); }

private:
    std::string m_Name;
    int m_OrderValue;
};

class SceneHooks : public ::testing::Test {
protected:
    void SetUp() override { g_Log.clear(); }
    Scene m_Scene;
};
} // namespace

TEST_F(SceneHooks, BuildRunsAwakeAndEnableInExecutionOrderThenStartBeforeUpdate)
{
    {
        Scene::BuildScope scope(m_Scene);
        m_Scene.CreateObject("game").AddComponent<Probe>("game", 0);
        m_Scene.CreateObject("camera").AddComponent<Probe>("camera", 100);
        m_Scene.CreateObject("storage").AddComponent<Probe>("storage", -300);
        EXPECT_TRUE(g_Log.empty());
    }
    m_Scene.Step(1.0f / 60);
    const std::vector<std::string> expected{
        "storage.Awake", "storage.OnEnable", "game.Awake",   "game.OnEnable",     "camera.Awake",
        "camera.OnEnable", "storage.Start",  "game.Start",   "camera.Start",      "storage.Update",
        "game.Update",     "camera.Update",  "storage.LateUpdate", "game.LateUpdate", "camera.LateUpdate"};
    EXPECT_EQ(g_Log, expected);
}
