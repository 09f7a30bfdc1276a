// The no-internet overlay's way back.
#include "game/screens/NetConnection.h"

#include "engine/core/Application.h"
#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiLayout.h"

namespace Restaurant::Screens {

void NetConnection::Update()
{
    if (Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable) return;
    // Only the freeze this overlay stands for is lifted; another scale belongs to someone else.
    if (Engine::Time::TimeScale() != 0.0f) return;
    Engine::Time::SetTimeScale(1.0f);
    Engine::Log::Info("network: connection back; the game goes on");
    GetGameObject().SetActive(false);
}

Engine::GameObject* NetConnection::Build(Engine::Scene& i_Scene)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, "ui/no_internet.json");
    if (!root) return nullptr;
    root->AddComponent<NetConnection>();
    root->SetActive(false);
    return root;
}

} // namespace Restaurant::Screens
