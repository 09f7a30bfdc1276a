// The one interaction mechanism of the floor: walk-in zones and what they talk to.
#pragma once

#include "engine/core/Component.h"

namespace Restaurant::Floor {

// A walk-in zone's owner: told when the player's character steps in and out.
class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
};

class IReceiver {
public:
    virtual ~IReceiver() = default;
    virtual void Receiver() = 0;
};

// On a trigger volume (tagged "Trigger"): forwards entering and leaving to the
// IInteractable component of its receiver object.
class Trigger : public Engine::Component, public IInteractable {
public:
    // The object that reacts; retargeted at run time by some owners.
    Engine::GameObject* receiver = nullptr;
    // The last interactable found on the receiver.
    IInteractable* interactable = nullptr;

    void OnEnter() override;
    void OnExit() override;
};

// On the player's character: finds the IInteractable of every "Trigger"-tagged volume it
// enters or leaves and tells it.
class vPickupItem : public Engine::Component {
protected:
    void OnTriggerEnter(Engine::Collider& i_Other) override;
    void OnTriggerExit(Engine::Collider& i_Other) override;
};

} // namespace Restaurant::Floor
