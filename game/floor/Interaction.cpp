// The floor's interaction path: the player's sensor finds "Trigger"-tagged volumes and
// their relays tell the interactive object behind them.
#include "game/floor/Interaction.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Restaurant::Floor {
namespace {
constexpr const char* s_TriggerTag = "Trigger";

// The first interactable component of an object, other than the asking one.
IInteractable* FindInteractable(const Engine::GameObject& i_Object, const IInteractable* i_Except)
{
    for (const auto& component : i_Object.Components()) {
        if (component->IsDestroyed()) continue;
        auto* interactable = dynamic_cast<IInteractable*>(component.get());
        if (interactable && interactable != i_Except) return interactable;
    }
    return nullptr;
}

IInteractable* InteractableOf(const Engine::Collider& i_Volume)
{
    const Engine::GameObject& object = i_Volume.GetGameObject();
    return object.CompareTag(s_TriggerTag) ? FindInteractable(object, nullptr) : nullptr;
}
} // namespace

void Trigger::OnEnter()
{
    interactable = receiver ? FindInteractable(*receiver, this) : nullptr;
    if (interactable) interactable->OnEnter();
}

void Trigger::OnExit()
{
    interactable = receiver ? FindInteractable(*receiver, this) : nullptr;
    if (interactable) interactable->OnExit();
}

void vPickupItem::OnTriggerEnter(Engine::Collider& i_Other)
{
    if (IInteractable* target = InteractableOf(i_Other)) target->OnEnter();
}

void vPickupItem::OnTriggerExit(Engine::Collider& i_Other)
{
    if (IInteractable* target = InteractableOf(i_Other)) target->OnExit();
}

} // namespace Restaurant::Floor
