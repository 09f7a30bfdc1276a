// Small tween-driven animators that screens and the HUD drop onto their elements: a scale
// pulse, a move, a rotation, an anchored move and a text colour blink.
//
// Each restarts from its initial value whenever its object becomes active (reset, then an
// optional start), and returns to it on a game reset.
#pragma once

#include "framework/core/TweenIDs.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {
class TweenSystem;
}

namespace BrindleKit {

class AnimatorBase : public Engine::Component {
public:
    // The free identifier that means "none".
    static constexpr int k_NoId = -9999;

    // The running tween (empty when none).
    Engine::TweenHandle Tween;
    // Start whenever the object becomes active.
    bool PlayOnEnable = false;
    // Pick a random StartTime when created.
    bool RandomStartTime = false;
    // Fraction of the duration to jump to at start [Limit: 0..1; 0 and 1 start at the beginning].
    float StartTime = 0.0f;
    // Use DoTweenID (one of the named identifiers) rather than Id.
    bool UseDotweenID = false;
    int Id = k_NoId;
    int DoTweenID = TweenIDsBase::Default;
    // Seconds [Limit: >= 0].
    float Duration = 1.0f;
    Engine::Ease Ease = Engine::Ease::Linear;
    // The target is an offset from the start value.
    bool IsRelative = false;
    // Frame phase and real time; only the scale animator applies them.
    Engine::TweenUpdate UpdateType = Engine::TweenUpdate::Normal;
    bool UpdateFrameIndependant = false;
    // Loops in all; 0 or 1 plays once, -1 loops for ever.
    int LoopCount = 0;
    Engine::LoopType LoopType = Engine::LoopType::Restart;

    bool IsPlaying() const { return m_IsPlaying; }
    // DoTweenID when UseDotweenID, else Id.
    int FinalID() const { return UseDotweenID ? DoTweenID : Id; }

    virtual void SetRestartAction() {}
    // Back to the initial value unless the identifier is one reserved to survive resets.
    virtual void OnGameReset();
    // Stops, then (in the members) restores the initial value.
    virtual void ResetValues();
    // Ends the running tween at its end, then (in the members) starts the new one.
    virtual void StartAnimation();
    // Ends the running tween at its end value; the element stays there.
    virtual void StopAnimation();
    // Gives the tween FinalID as identifier unless it is k_NoId.
    virtual void SetId(Engine::TweenHandle& io_Tween);

protected:
    void Awake() override;
    void Start() override {}
    void OnEnable() override;
    void OnDisable() override;

    Engine::TweenSystem& Tweens() const;
    // The common tail of every member's start: easing, relative (when i_ApplyRelative),
    // loops, update kind (when i_ApplyUpdate), then the identifier and the start time.
    void Launch(Engine::TweenHandle i_Tween, bool i_ApplyRelative, bool i_ApplyUpdate);

    bool m_IsPlaying = false;

private:
    Engine::SubscriptionId m_ResetSubscription = 0;
};

} // namespace BrindleKit
