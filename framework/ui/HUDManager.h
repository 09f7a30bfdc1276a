// The always-visible game overlay: the coin counter, the level label, the full-screen
// input button, and the coin flight that pays the player sprite by sprite.
#pragma once

#include "framework/core/PoolManager.h"
#include "framework/core/Singleton.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace BrindleKit {

class ExtendedButton;
namespace UI {
class CoinUpdater;
}
namespace Animation {
class CoinLerpAnim;
class SpriteLerpAnim;
} // namespace Animation

class HUDManager : public Singleton<HUDManager> {
public:
    // Invisible, full screen, named "Input": feeds the input manager's drag tracking.
    ExtendedButton* m_InputButton = nullptr;
    // The top coin counter, "Top Coins".
    UI::CoinUpdater* m_CoinUpdater = nullptr;
    // "Level ID".
    Engine::Text* m_LevelText = nullptr;
    // The sprite most recently taken from the pool (for inspection only).
    Animation::CoinLerpAnim* m_DummyCoinLerpAnim = nullptr;

    // Credits the coins of one landing sprite [i_Coins >= 1]. The game installs its one
    // path for coins here (the pop-up manager's collection); when empty, the storage
    // manager's balance is raised directly.
    std::function<void(int i_Coins)> CoinReceiver;
    // Played through the sound manager's PlaySFX at full volume as each sprite lands; the
    // game installs its claim clip. The synthesised coin tick until then.
    Engine::AudioClipPtr ClaimClip;

    // Pays i_Amount with sprites flying from i_Spawn to the HUD coin icon, placed under it.
    void AnimateCoins(int i_Amount, Engine::RectTransform& i_Spawn, std::function<void()> i_Callback);
    // As above; the sprites are placed under i_Parent, or under i_Target when it is null,
    // and always fly to the HUD coin icon (i_Target only chooses the default parent; null
    // means the icon). At most AmountCoins sprites (HUD settings, at least one) start,
    // DelayBetweenCoins apart; each credits ceil(amount / sprites) as it lands, the last
    // the rest, and the callback runs once, after the last landing. Each payment keeps its
    // own amount and callback, so payments that overlap each credit exactly their amount.
    // A payment of 0 or less credits nothing and runs the callback at once.
    void AnimateCoins(int i_Amount, Engine::RectTransform& i_Spawn, Engine::RectTransform* i_Target,
                      std::function<void()> i_Callback, Engine::RectTransform* i_Parent);

    // The input button's press and release.
    void InputDown(const Engine::PointerEventData& i_Event);
    void InputUp(const Engine::PointerEventData& i_Event);
    // "Level " and the stored current level.
    void UpdateCurrentLevelText();

    // Coins of the running payments not yet credited.
    int FullAmountCoinsToReceive() const;
    // Coins each sprite of the latest payment credits (0 before any payment).
    int AmountCoinsReceivedPerAnim() const { return m_AmountCoinsReceivedPerAnim; }
    // Sprites launched and not yet landed.
    int SpritesInFlight() const { return m_SpritesInFlight; }

    // Screen rectangles (pixels, y up) of the counters that must stay readable, the coin
    // counter and the level label, while they show: world labels keep out of them.
    std::vector<Engine::UiRect> LabelKeepOut() const;

    // Authoring-time binding by child name: "Input", "Top Coins", "Level ID".
    void SetRefs();

    // The HUD canvas from the layout ui/hud.json with its components, as a root object.
    // Null (with a log line) when the layout is refused.
    static HUDManager* Build(Engine::Scene& i_Scene);
    // The pool definition of kind CoinUI: the coin sprite, as many as one payment can launch.
    static PoolConfig CoinPoolConfig();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Payment {
        int Remaining = 0;
        int PerSprite = 0;
        std::function<void()> Callback;
        bool Done = false;
    };

    Engine::Routine LaunchAfter(float i_Delay, Engine::Handle<Engine::RectTransform> i_Spawn,
                                Engine::Handle<Engine::RectTransform> i_Parent, std::shared_ptr<Payment> i_Payment);
    void Launch(Engine::RectTransform* i_Spawn, Engine::RectTransform* i_Parent,
                const std::shared_ptr<Payment>& i_Payment);
    void ReceiveCoins(Animation::SpriteLerpAnim* i_Sprite, const std::shared_ptr<Payment>& i_Payment);
    void Credit(int i_Coins);

    int m_AmountCoinsReceivedPerAnim = 0;
    int m_SpritesInFlight = 0;
    std::vector<std::weak_ptr<Payment>> m_Payments;
    Engine::SubscriptionId m_DownSubscription = 0;
    Engine::SubscriptionId m_UpSubscription = 0;
    Engine::SubscriptionId m_GameResetSubscription = 0;
    Engine::SubscriptionId m_LevelResetSubscription = 0;
};

} // namespace BrindleKit
