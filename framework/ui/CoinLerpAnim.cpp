// The coin sprite's four-phase flight.
#include "framework/ui/CoinLerpAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace BrindleKit::Animation {
namespace {
// Flies a sprite through chained tweens: a resize, a relative move, a second resize, then the base
// class's flight to the target. Each tween's completion starts the next phase, so the settings,
// the target handle and the callback wait in members between them. Phase4 hands the callback on,
// or calls it itself when the target is gone. A new Animate overwrites that shared state, so one
// sprite carries one flight at a time.
Engine::TweenHandle SizeTween(Engine::TweenSystem& i_Tweens, Engine::RectTransform& i_Rect, float i_Side,
                              float i_Duration, const std::shared_ptr<Engine::LifeToken>& i_Owner)
{
    Engine::RectTransform* rect = &i_Rect;
    return i_Tweens.To<glm::vec2>([rect] { return rect->SizeDelta(); },
                                  [rect](const glm::vec2& i_V) { rect->SetSizeDelta(i_V); }, glm::vec2(i_Side),
                                  i_Duration, i_Owner);
}
} // namespace

void CoinLerpAnim::Animate(Engine::RectTransform& i_Source, Engine::RectTransform& i_Target,
                           const CoinLerpAnimData& i_Data, SpriteLerpCallback i_Callback)
{
    // The sprite is placed at the source before the first tween, because the phases start from
    // wherever it is.
    CopyTarget(i_Source);
    Animate(i_Target, i_Data, std::move(i_Callback));
}

void CoinLerpAnim::Animate(Engine::RectTransform& i_Target, const CoinLerpAnimData& i_Data,
                           SpriteLerpCallback i_Callback)
{
    // Copied, because the later phases read it after this call has returned and the caller's
    // object may be gone.
    m_LerpData = i_Data;
    m_Target = i_Target.GetHandle<Engine::RectTransform>();
    m_Callback = std::move(i_Callback);
    Engine::RectTransform* rect = Rect();
    // Without a rect there is nothing to size or move, so the flight skips to Phase4, which still
    // passes the callback on.
    if (!rect) {
        Phase4();
        return;
    }
    SizeTween(GetScene().System<Engine::TweenSystem>(), *rect, m_LerpData.InitialSizeDeltaAmount,
              m_LerpData.InitialSizeDeltaDuration, Life())
        .SetEase(m_LerpData.InitialSizeDeltaEase)
        .SetId(*this)
        .OnComplete([this] { Phase2(); });
}

void CoinLerpAnim::Phase2()
{
    Engine::RectTransform* rect = Rect();
    // SetRelative makes this a distance from the start position: from (10, 20), an offset of (30,
    // -5) ends at (40, 15).
    const glm::vec2 offset(m_LerpData.MoveOffset);
    GetScene()
        .System<Engine::TweenSystem>()
        .To<glm::vec2>([rect] { return rect->AnchoredPosition(); },
                       [rect](const glm::vec2& i_V) { rect->SetAnchoredPosition(i_V); }, offset,
                       m_LerpData.MoveDuration, Life())
        .SetRelative()
        .SetEase(m_LerpData.MoveEase)
        .SetId(*this)
        .OnComplete([this] { Phase3(); });
}

void CoinLerpAnim::Phase3()
{
    SizeTween(GetScene().System<Engine::TweenSystem>(), *Rect(), m_LerpData.FinalSizeDeltaAmount,
              m_LerpData.FinalSizeDeltaDuration, Life())
        .SetEase(m_LerpData.FinalSizeDeltaEase)
        .SetId(*this)
        .OnComplete([this] { Phase4(); });
}

void CoinLerpAnim::Phase4()
{
    Engine::RectTransform* target = m_Target.Get();
    // The member is emptied before the callback can run, since the callback may reuse this sprite
    // and a new Animate would store its own callback there.
    SpriteLerpCallback callback = std::move(m_Callback);
    m_Callback = nullptr;
    if (!target) {
        // The target went away mid-flight: land where the sprite is, so nothing is lost.
        Engine::Log::Warning("coin sprite '{}' lost its target; landing where it is", GetGameObject().Name());
        if (callback) callback(*this);
        return;
    }
    SpriteLerpAnim::Animate(*target, m_LerpData.FinalAnimData, std::move(callback));
}

Engine::Template CoinLerpAnim::MakeTemplate()
{
    return Engine::Template{"CoinUI", [](Engine::GameObject& i_Root) {
                                Engine::RectTransform& rect = i_Root.AddComponent<Engine::RectTransform>();
                                rect.SetSizeDelta(glm::vec2(SpriteSize));
                                Engine::Image& image = i_Root.AddComponent<Engine::Image>();
                                image.SetSprite("coin");
                                image.SetRaycastTarget(false);
                                i_Root.AddComponent<CoinLerpAnim>();
                            }};
}

} // namespace BrindleKit::Animation
