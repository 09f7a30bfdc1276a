// Shared pieces of the physics tests: a component that records the trigger hooks its
// object hears, and builders for movers and trigger volumes.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace PhysicsTest {

// Counts enters and exits and keeps the set of colliders currently inside; an enter
// for a collider already inside or an exit for one not inside is a fault. Like any
// well-behaved receiver it forgets its contacts when disabled: a switched-off object
// hears no exits.
class TriggerRecorder : public Engine::Component {
public:
    int Enters = 0;
    int Exits = 0;
    int Faults = 0;
    std::set<const Engine::Collider*> Inside;
    std::function<void(Engine::Collider&)> OnEnter;
    std::function<void(Engine::Collider&)> OnExit;

protected:
    void OnTriggerEnter(Engine::Collider& i_Other) override
    {
        ++Enters;
        if (!Inside.insert(&i_Other).second) ++Faults;
        if (OnEnter) OnEnter(i_Other);
    }
    void OnTriggerExit(Engine::Collider& i_Other) override
    {
        ++Exits;
        if (Inside.erase(&i_Other) == 0) ++Faults;
        if (OnExit) OnExit(i_Other);
    }
    void OnDisable() override { Inside.clear(); }
};

// A mover: a Rigidbody, a sphere collider and a recorder on one object.
inline Engine::GameObject& MakeMover(Engine::Scene& i_Scene, const glm::vec3& i_Position, float i_Radius = 0.5f,
                                     std::string i_Name = "mover")
{
    Engine::GameObject& o = i_Scene.CreateObject(std::move(i_Name));
    o.GetTransform().SetPosition(i_Position);
    o.AddComponent<Engine::Rigidbody>();
    o.AddComponent<Engine::SphereCollider>(i_Radius);
    o.AddComponent<TriggerRecorder>();
    return o;
}

// A static sphere trigger with a recorder.
inline Engine::GameObject& MakeSphereTrigger(Engine::Scene& i_Scene, const glm::vec3& i_Position, float i_Radius,
                                             std::string i_Name = "trigger")
{
    Engine::GameObject& o = i_Scene.CreateObject(std::move(i_Name));
    o.GetTransform().SetPosition(i_Position);
    o.AddComponent<Engine::SphereCollider>(i_Radius).SetIsTrigger(true);
    o.AddComponent<TriggerRecorder>();
    return o;
}

inline TriggerRecorder& Recorder(Engine::GameObject& i_Object)
{
    TriggerRecorder* recorder = i_Object.GetComponent<TriggerRecorder>();
    if (!recorder) std::abort(); // every test object is built with one
    return *recorder;
}

// One physics step per frame.
inline void StepPhysics(Engine::Scene& i_Scene, int i_Steps = 1)
{
    for (int i = 0; i < i_Steps; ++i) i_Scene.Step(Engine::GameClock::FixedDeltaTime);
}

} // namespace PhysicsTest
