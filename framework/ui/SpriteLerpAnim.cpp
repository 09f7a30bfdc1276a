// Sprite flight to a target rectangle.
#include "framework/ui/SpriteLerpAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"

namespace BrindleKit::Animation {

Engine::RectTransform* SpriteLerpAnim::Rect() const
{
    return GetComponent<Engine::RectTransform>();
}

void SpriteLerpAnim::OnDisable()
{
    // Both tweens of a flight carry this component as their id, so one call ends them, and the
    // landing callback of an interrupted flight does not run.
    GetScene().System<Engine::TweenSystem>().Kill(*this);
}

void SpriteLerpAnim::CopyTarget(Engine::RectTransform& i_Source)
{
    Engine::RectTransform* rect = Rect();
    if (!rect) return;
    // Brings the source's layout up to date before its position and size are read below.
    i_Source.ForceLayout();
    GetTransform().SetPosition(i_Source.GetTransform().Position());
    GetTransform().SetLocalScale(i_Source.GetTransform().LocalScale());
    rect->SetSize(i_Source.Size());
}

void SpriteLerpAnim::Animate(Engine::RectTransform& i_Source, Engine::RectTransform& i_Target, const TweenData& i_Data,
                             SpriteLerpCallback i_Callback)
{
    CopyTarget(i_Source);
    Animate(i_Target, i_Data, std::move(i_Callback));
}

void SpriteLerpAnim::Animate(Engine::RectTransform& i_Target, const TweenData& i_Data, SpriteLerpCallback i_Callback)
{
    Engine::RectTransform* rect = Rect();
    if (!rect) {
        Engine::Log::Warning("sprite '{}' has no UI rectangle to fly", GetGameObject().Name());
        // Runs before Animate returns, so a caller that counts landings is still told about a
        // sprite that cannot fly.
        if (i_Callback) i_Callback(*this);
        return;
    }
    Engine::TweenSystem& tweens = GetScene().System<Engine::TweenSystem>();
    i_Target.ForceLayout();
    const glm::vec3 scale = i_Target.GetTransform().LocalScale();
    // The sprite's own scale is not animated, so the target's scale is folded into the size:
    // 100x80 at a scale of 0.5 becomes 50x40.
    const glm::vec2 size = i_Target.Size() * glm::vec2(scale);
    tweens.Move(GetTransform(), i_Target.GetTransform().Position(), i_Data.Duration)
        .SetEase(i_Data.Ease)
        .SetId(*this)
        .OnComplete([this, callback = std::move(i_Callback)] {
            if (callback) callback(*this);
        });
    // The accessors hold a plain pointer to the rectangle.
    tweens
        .To<glm::vec2>([rect] { return rect->SizeDelta(); }, [rect](const glm::vec2& i_V) { rect->SetSizeDelta(i_V); },
                       size, i_Data.Duration, Life())
        .SetEase(i_Data.Ease)
        .SetId(*this);
}

} // namespace BrindleKit::Animation
