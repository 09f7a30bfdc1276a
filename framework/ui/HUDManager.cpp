// HUD: label, input forwarding and the sprite-by-sprite coin payment.
#include "framework/ui/HUDManager.h"

#include "framework/core/GameConfig.h"
#include "framework/core/GameManager.h"
#include "framework/core/StorageManager.h"
#include "framework/ui/CoinLerpAnim.h"
#include "framework/ui/CoinUpdater.h"
#include "framework/ui/ExtendedButton.h"
#include "framework/ui/InputManager.h"
#include "framework/ui/Scaler.h"
#include "framework/ui/SoundManager.h"

#include "engine/audio/ClipSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace BrindleKit {

// Pays coins by sprite, forwards the input button's press and release to the input manager, and
// keeps the level label current. AnimateCoins records a Payment and starts its sprites, the first
// at once and the others through LaunchAfter; a sprite that flies and one that cannot both end in
// ReceiveCoins. That hands the sprite's share to Credit, which passes it to the receiver or the
// stored balance, and runs the payment's callback once nothing remains. Landing closures and
// waiting routines own the Payment, while m_Payments only watches it.
void HUDManager::OnEnable()
{
    if (m_InputButton) {
        m_DownSubscription = m_InputButton->OnDownEvent.Subscribe(
            Life(), [this](const Engine::PointerEventData& i_Event) { InputDown(i_Event); });
        m_UpSubscription = m_InputButton->OnUpEvent.Subscribe(
            Life(), [this](const Engine::PointerEventData& i_Event) { InputUp(i_Event); });
    }
    m_GameResetSubscription = GameManagerBase::OnGameReset.Subscribe(Life(), [this] { UpdateCurrentLevelText(); });
    m_LevelResetSubscription = GameManagerBase::OnLevelReset.Subscribe(Life(), [this] { UpdateCurrentLevelText(); });
    // Resets raised while the HUD was disabled did not reach it, so the label is refreshed on
    // every enable.
    UpdateCurrentLevelText();
}

void HUDManager::OnDisable()
{
    // This override replaces the base version, so the singleton's own disable step has to be
    // called explicitly.
    Singleton::OnDisable();
    if (m_InputButton) {
        m_InputButton->OnDownEvent.Unsubscribe(m_DownSubscription);
        m_InputButton->OnUpEvent.Unsubscribe(m_UpSubscription);
    }
    GameManagerBase::OnGameReset.Unsubscribe(m_GameResetSubscription);
    GameManagerBase::OnLevelReset.Unsubscribe(m_LevelResetSubscription);
}

void HUDManager::UpdateCurrentLevelText()
{
    if (m_LevelText) m_LevelText->SetText("Level " + std::to_string(StorageManager::Instance()->CurrentLevel()));
}

void HUDManager::InputDown(const Engine::PointerEventData& i_Event)
{
    InputManager::Instance()->InputDown(i_Event.PointerId);
}

void HUDManager::InputUp(const Engine::PointerEventData& /*i_Event*/)
{
    InputManager::Instance()->InputUp();
}

// The list holds weak pointers, so a payment that no sprite or routine owns any more drops out of
// the sum.
int HUDManager::FullAmountCoinsToReceive() const
{
    int sum = 0;
    for (const auto& weak : m_Payments)
        if (const auto payment = weak.lock(); payment && !payment->Done) sum += std::max(0, payment->Remaining);
    return sum;
}

void HUDManager::AnimateCoins(int i_Amount, Engine::RectTransform& i_Spawn, std::function<void()> i_Callback)
{
    // With no target and no parent given, the sprites end up under the HUD coin icon.
    AnimateCoins(i_Amount, i_Spawn, nullptr, std::move(i_Callback), nullptr);
}

void HUDManager::AnimateCoins(int i_Amount, Engine::RectTransform& i_Spawn, Engine::RectTransform* i_Target,
                              std::function<void()> i_Callback, Engine::RectTransform* i_Parent)
{
    // The callback still runs, so a caller that continues its flow from there is not left waiting
    // for a landing.
    if (i_Amount <= 0) {
        Engine::Log::Warning("coin payment of {} ignored", i_Amount);
        if (i_Callback) i_Callback();
        return;
    }
    // Owed from now on: the save keeps what is still flying, each landing takes its share off.
    if (StorageManager* storage = StorageManager::Existing()) storage->AddCoinsInFlight(i_Amount);
    const CoinUIAnimData& data = GameConfig::Instance()->HUD.CoinUIAnimData;
    // No more sprites than coins, so each can carry at least one: 4 coins with 10 sprites
    // configured start 4 sprites of 1 coin.
    const int count = std::max(1, std::min(data.AmountCoins, i_Amount));
    auto payment = std::make_shared<Payment>();
    payment->Remaining = i_Amount;
    // The division is done in double so the fraction survives until it is rounded up: 25 coins
    // over 10 sprites give 2.5, hence 3 each. Rounding down would leave coins unpaid after the
    // last landing.
    payment->PerSprite = static_cast<int>(std::ceil(static_cast<double>(i_Amount) / count));
    payment->Callback = std::move(i_Callback);
    m_AmountCoinsReceivedPerAnim = payment->PerSprite;
    // Finished payments are swept out here, so the list does not grow with every payment made.
    std::erase_if(m_Payments, [](const std::weak_ptr<Payment>& p) { return p.expired(); });
    // Listed before the first launch, so FullAmountCoinsToReceive counts the payment from the
    // start.
    m_Payments.push_back(payment);

    Engine::RectTransform* icon = m_CoinUpdater ? m_CoinUpdater->CoinTarget() : nullptr;
    Engine::RectTransform* parent = i_Parent ? i_Parent : (i_Target ? i_Target : icon);
    // Handles rather than pointers, because the delayed launches run after this call has returned
    // and the objects may be gone by then.
    const auto spawn = i_Spawn.GetHandle<Engine::RectTransform>();
    const auto parentHandle =
        parent ? parent->GetHandle<Engine::RectTransform>() : Engine::Handle<Engine::RectTransform>();
    for (int i = 0; i < count; ++i) {
        // Counted here for delayed sprites too, before any launch, because every path into
        // ReceiveCoins takes one off again.
        ++m_SpritesInFlight;
        // When the HUD is hidden the whole payment is credited inside this loop, so its callback
        // runs before this method returns.
        if (!IsActiveAndEnabled()) {
            // A hidden HUD shows no flight and cannot wait: the coins are credited at once.
            ReceiveCoins(nullptr, payment);
        } else if (i == 0) {
            Launch(spawn.Get(), parentHandle.Get(), payment);
        } else {
            // The delay grows with the index: at 0.1 s between coins, the third sprite (i = 2)
            // waits 0.2 s.
            StartRoutine(LaunchAfter(data.DelayBetweenCoins * static_cast<float>(i), spawn, parentHandle, payment));
        }
    }
}

// The coroutine takes its arguments by value, so they stay valid across the wait and the payment
// stays alive. The handles are resolved only afterwards; Launch deals with a null result.
Engine::Routine HUDManager::LaunchAfter(float i_Delay, Engine::Handle<Engine::RectTransform> i_Spawn,
                                        Engine::Handle<Engine::RectTransform> i_Parent,
                                        std::shared_ptr<Payment> i_Payment)
{
    co_await Engine::WaitForSeconds(i_Delay);
    Launch(i_Spawn.Get(), i_Parent.Get(), i_Payment);
}

void HUDManager::Launch(Engine::RectTransform* i_Spawn, Engine::RectTransform* i_Parent,
                        const std::shared_ptr<Payment>& i_Payment)
{
    Engine::RectTransform* icon = m_CoinUpdater ? m_CoinUpdater->CoinTarget() : nullptr;
    // The pool is asked only when both ends of the flight exist, so no sprite is taken out for a
    // flight that cannot start.
    Engine::GameObject* sprite = (i_Spawn && icon) ? PoolManager::Instance()->Dequeue(ePoolType::CoinUI) : nullptr;
    auto* anim = sprite ? sprite->GetComponent<Animation::CoinLerpAnim>() : nullptr;
    if (!anim) {
        // No sprite to show (no pool entry, no icon, the spawn point gone): the coins are
        // still owed, so they are credited at once.
        Engine::Log::Warning("coin sprite could not fly ({}); crediting at once", !i_Spawn ? "spawn point gone"
                                                                                  : !icon
                                                                                      ? "no coin icon"
                                                                                      : "no CoinUI sprite in the pool");
        // A sprite that lacks the animation component goes back to the pool instead of staying out
        // of it.
        if (sprite) PoolManager::Instance()->Queue(ePoolType::CoinUI, sprite);
        ReceiveCoins(nullptr, i_Payment);
        return;
    }
    m_DummyCoinLerpAnim = anim;
    if (i_Parent) sprite->GetTransform().SetParent(&i_Parent->GetTransform(), true);
    // The closure shares ownership of the payment, which keeps its remaining amount and callback
    // alive until this sprite lands.
    anim->Animate(*i_Spawn, *icon, GameConfig::Instance()->HUD.CoinUIAnimData.AnimData,
                  [this, i_Payment](Animation::SpriteLerpAnim& i_Sprite) { ReceiveCoins(&i_Sprite, i_Payment); });
}

// The single end point of every sprite. i_Sprite is null when the coins are credited without a
// flight, and then there is nothing to return to the pool.
void HUDManager::ReceiveCoins(Animation::SpriteLerpAnim* i_Sprite, const std::shared_ptr<Payment>& i_Payment)
{
    --m_SpritesInFlight;
    if (SoundManager* sound = SoundManager::Existing())
        sound->PlaySFX(ClaimClip ? ClaimClip : Engine::ClipSynth::Get("CoinTick"), 1.0f);
    // The share is cut to what is left. For 25 coins at 3 per sprite, eight landings pay 24, the
    // ninth pays the remaining 1, and a tenth finds a negative remainder, which clamps to 0.
    Credit(std::clamp(i_Payment->Remaining, 0, i_Payment->PerSprite));
    if (i_Sprite) PoolManager::Instance()->Queue(ePoolType::CoinUI, &i_Sprite->GetGameObject());
    i_Payment->Remaining -= i_Payment->PerSprite;
    // Done keeps the callback to a single run: in the example above the ninth landing completes
    // the payment, and the tenth finds the remainder still below zero but Done already set. It is
    // set before the call, so the callback sees the payment as finished.
    if (i_Payment->Remaining <= 0 && !i_Payment->Done) {
        i_Payment->Done = true;
        if (i_Payment->Callback) i_Payment->Callback();
    }
}

void HUDManager::Credit(int i_Coins)
{
    // Landings that come after the payment is used up arrive here with 0.
    if (i_Coins <= 0) return;
    // Cancels this share of what AnimateCoins added. It stands before the branch, so it applies
    // whether the receiver or the storage takes the coins.
    if (StorageManager* storage = StorageManager::Existing()) storage->AddCoinsInFlight(-i_Coins);
    if (CoinReceiver) {
        CoinReceiver(i_Coins);
        return;
    }
    StorageManager* storage = StorageManager::Instance();
    // The comparison below subtracts from the maximum instead of adding to the balance, so the
    // test itself cannot overflow. A balance 2 under the maximum that receives 5 coins stops at
    // the maximum.
    const int balance = storage->CoinsAmount();
    // Saturate rather than wrap: a huge balance must never turn negative.
    storage->SetCoinsAmount(balance > std::numeric_limits<int>::max() - i_Coins ? std::numeric_limits<int>::max()
                                                                                : balance + i_Coins);
}

std::vector<Engine::UiRect> HUDManager::LabelKeepOut() const
{
    std::vector<Engine::UiRect> areas;
    auto add = [&](const Engine::Component* i_Element) {
        // A missing or hidden element reserves no area, so the result may be empty.
        if (!i_Element || !i_Element->GetGameObject().ActiveInHierarchy()) return;
        if (const auto* rect = i_Element->GetGameObject().GetComponent<Engine::RectTransform>()) areas.push_back(rect->ScreenRect());
    };
    add(m_CoinUpdater);
    add(m_LevelText);
    return areas;
}

void HUDManager::SetRefs()
{
    Engine::Transform& self = GetTransform();
    auto find = [&](const char* i_Name) -> Engine::GameObject* {
        // A missing child is logged and leaves its member as it was; the other lookups still run.
        Engine::Transform* t = self.FindDeep(i_Name);
        if (!t) Engine::Log::Warning("HUD has no element '{}'", i_Name);
        return t ? &t->GetGameObject() : nullptr;
    };
    if (Engine::GameObject* input = find("Input")) m_InputButton = input->GetComponent<ExtendedButton>();
    if (Engine::GameObject* coins = find("Top Coins")) m_CoinUpdater = coins->GetComponent<UI::CoinUpdater>();
    if (Engine::GameObject* level = find("Level ID")) m_LevelText = level->GetComponent<Engine::Text>();
}

HUDManager* HUDManager::Build(Engine::Scene& i_Scene)
{
    Engine::Scene::BuildScope scope(i_Scene);
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, "ui/hud.json");
    if (!root) return nullptr;
    Engine::GameObject* input = Engine::UiLayout::FindObject(*root, "Input");
    Engine::GameObject* coins = Engine::UiLayout::FindObject(*root, "Top Coins");
    Engine::GameObject* icon = Engine::UiLayout::FindObject(*root, "Coin");
    // These three are required because components are added to them below. The level label is not,
    // since its uses check for null.
    if (!input || !coins || !icon) return nullptr;
    input->AddComponent<ExtendedButton>().SetRefs();
    // The pop goes from 1.3 times the size to normal in a quarter of a second; OutBack overshoots,
    // so the icon dips slightly below normal size before it settles.
    Scaler& pop = icon->AddComponent<Scaler>();
    pop.SetInitialScaleStart = true;
    pop.InitialScale = glm::vec3(1.3f);
    pop.FinalScale = glm::vec3(1.0f);
    pop.Duration = 0.25f;
    pop.Ease = Engine::Ease::OutBack;
    coins->AddComponent<UI::CoinUpdater>().SetRefs();
    HUDManager& hud = root->AddComponent<HUDManager>();
    // Has to follow the AddComponent calls above, because it fetches the button and the coin
    // counter as components of the named children.
    hud.SetRefs();
    return &hud;
}

PoolConfig HUDManager::CoinPoolConfig()
{
    PoolConfig config;
    config.Template = Animation::CoinLerpAnim::MakeTemplate();
    // The lower bound of one matches AnimateCoins, which starts at least one sprite even when the
    // setting is 0.
    config.InitialQuantity = std::max(1, GameConfig::Instance()->HUD.CoinUIAnimData.AmountCoins);
    return config;
}

} // namespace BrindleKit
