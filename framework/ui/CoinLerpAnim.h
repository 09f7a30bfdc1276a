// The pooled coin sprite of the HUD's coin flight: grow, drift, shrink, then fly home.
#pragma once

#include "framework/ui/SpriteLerpAnim.h"

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

namespace BrindleKit::Animation {

class CoinLerpAnim : public SpriteLerpAnim {
public:
    // From the source: CopyTarget, then the four phases.
    void Animate(Engine::RectTransform& i_Source, Engine::RectTransform& i_Target, const CoinLerpAnimData& i_Data,
                 SpriteLerpCallback i_Callback);
    // From where the sprite is: size to the initial amount, move by the offset, size to
    // the final amount, then the flight to the target (SpriteLerpAnim) with the callback.
    void Animate(Engine::RectTransform& i_Target, const CoinLerpAnimData& i_Data, SpriteLerpCallback i_Callback);
    using SpriteLerpAnim::Animate;

    // Side of the coin sprite as the pool makes it, canvas units.
    static constexpr float SpriteSize = 100.0f;
    // The pool template of kind CoinUI: a raycast-transparent "coin" image with this component.
    static Engine::Template MakeTemplate();

private:
    void Phase2();
    void Phase3();
    void Phase4();

    CoinLerpAnimData m_LerpData;
    Engine::Handle<Engine::RectTransform> m_Target;
    SpriteLerpCallback m_Callback;
};

} // namespace BrindleKit::Animation
