// Unit manager start-up: every restaurant made top-level and built from the save; the
// layout notice for the navigation.
#include "game/progression/UnitManager.h"

#include "game/progression/Unit.h"

#include "framework/core/StorageManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace Restaurant::Progression {

void UnitManager::OnAwakeEvent() { FloorHub::Of(GetScene()).SetHub(this); }

void UnitManager::OnDestroy()
{
    if (auto* hub = GetScene().FindSystem<FloorHub>()) hub->ClearHub(this);
    Singleton::OnDestroy();
}

void UnitManager::Start()
{
    Singleton::Start();
    InitUnitManager();
}

void UnitManager::InitUnitManager()
{
    if (Engine::Application::IsDevelopmentBuild()) BrindleKit::StorageManager::Instance()->SetCoinsAmount(DevelopmentCoins);
    for (Unit* u : unit) {
        if (!u) continue;
        // Top-level, so anything inside finds its restaurant on its top-level ancestor.
        u->GetTransform().SetParent(nullptr, true);
        u->InitUnit();
    }
}

void UnitManager::CollectFloor(std::vector<FloorRect>& o_Floors, std::vector<ObstacleBox>& o_Obstacles) const
{
    for (const Unit* u : unit)
        if (u) u->CollectFloor(o_Floors, o_Obstacles);
}

void UnitManager::NotifyLayoutChanged()
{
    if (UnitManager* self = Existing()) self->m_LayoutChanged = true;
}

void UnitManager::LateUpdate()
{
    if (!m_LayoutChanged) return;
    m_LayoutChanged = false;
    OnLayoutChanged.Raise();
}

} // namespace Restaurant::Progression
