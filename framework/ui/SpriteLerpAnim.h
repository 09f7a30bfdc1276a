// A UI sprite that flies to a target rectangle, taking on its size on the way.
#pragma once

#include "framework/core/CoinUIAnimData.h"

#include "engine/core/Component.h"

#include <functional>

namespace Engine {
class RectTransform;
}

namespace BrindleKit::Animation {

class SpriteLerpAnim;

// Told when a sprite's flight ends, with the sprite.
using SpriteLerpCallback = std::function<void(SpriteLerpAnim& i_Sprite)>;

// Every tween of a flight carries the component itself as identifier; disabling the
// sprite (as the pool does when it takes it back) kills them without completing.
class SpriteLerpAnim : public Engine::Component {
public:
    // The sprite takes the source's world position, size and local scale.
    virtual void CopyTarget(Engine::RectTransform& i_Source);
    // From the source: CopyTarget, then the flight below.
    virtual void Animate(Engine::RectTransform& i_Source, Engine::RectTransform& i_Target, const TweenData& i_Data,
                         SpriteLerpCallback i_Callback);
    // From where the sprite is: to the target's world position as it is now (a moving
    // target is not followed), the callback once there, and at the same time to the
    // target's size times its local scale. Both over i_Data's duration and easing.
    virtual void Animate(Engine::RectTransform& i_Target, const TweenData& i_Data, SpriteLerpCallback i_Callback);

    Engine::RectTransform* Rect() const;

protected:
    void OnEnable() override {}
    void OnDisable() override;
};

} // namespace BrindleKit::Animation
