// The floor's restaurant: found at the root of an object's branch.
#include "game/floor/FloorUnit.h"

#include "engine/core/GameObject.h"

namespace Restaurant::Floor {

FloorUnit* FindFloorUnit(const Engine::GameObject& i_Object)
{
    const Engine::Transform* t = &i_Object.GetTransform();
    while (t->Parent()) t = t->Parent();
    return t->GetGameObject().GetComponent<FloorUnit>();
}

} // namespace Restaurant::Floor
