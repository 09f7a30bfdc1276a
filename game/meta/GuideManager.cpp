// The tutorial's state machine and its drag overlay.
#include "game/meta/GuideManager.h"

#include "game/meta/GuideArrows.h"
#include "game/meta/GuideSteps.h"

#include "framework/core/StorageManager.h"
#include "framework/ui/PopUpAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

namespace Restaurant::Meta {

// ---- overlay --------------------------------------------------------------------------

Screen_Drag* Screen_Drag::Build(Engine::Scene& i_Scene, std::string_view i_Resource)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, i_Resource);
    if (!root) {
        Engine::Log::Error("drag overlay '{}' could not be built; the tutorial starts without it", i_Resource);
        return nullptr;
    }
    Screen_Drag& screen = root->AddComponent<Screen_Drag>();
    // Either control may be absent from the layout; each is checked before it is subscribed to.
    screen.dragArea = Engine::UiLayout::FindElement<Engine::Button>(*root, "DragArea");
    screen.btnSkip = Engine::UiLayout::FindElement<Engine::Button>(*root, "btnSkip");
    // The first touch already counts: the player need not lift the finger.
    if (screen.dragArea)
        screen.dragArea->OnPointerDown.Subscribe(screen.Life(), [&screen](const Engine::PointerEventData&) { screen.OnDragPress(); });
    if (screen.btnSkip) screen.btnSkip->OnClick.Subscribe(screen.Life(), [&screen] { screen.SkipGuide(); });
    // Stays hidden until GuideManager enters the dragScreen state and calls Show.
    root->SetActive(false);
    return &screen;
}

void Screen_Drag::OnDragPress()
{
    // Presses that arrive after the overlay is hidden are ignored, so one showing advances the
    // tutorial at most once.
    if (!IsShown()) return;
    Hide();
    GuideManager* guide = guideManager.Get();
    // A customer's first order may have moved the tutorial on while the overlay was up:
    // the press then only clears the overlay and never sends the state back.
    if (guide && guide->eGuideState_ <= GuideManager::eGuideState::dragScreen)
        guide->OnGuideCompleted(GuideManager::eGuideState::DelayAfterDrag);
}

void Screen_Drag::SkipGuide() { Hide(); }

void Screen_Drag::Show() { BrindleKit::ExtentionMethods::Activate(GetGameObject()); }

void Screen_Drag::Hide() { BrindleKit::ExtentionMethods::Deactivate(GetGameObject()); }

bool Screen_Drag::IsShown() const { return BrindleKit::ExtentionMethods::IsShown(GetGameObject()); }

// ---- state machine --------------------------------------------------------------------

void GuideManager::OnAwakeEvent()
{
    m_StoredSubscription = Restaurant::Floor::FloorGuide::OnGuideStateStored.Subscribe(Life(), [this](eGuideState i_State) { OnStateStored(i_State); });
    // The invoke name matters: OnStateStored looks it up to tell whether the first entry is still
    // pending.
    Invoke("GuideState", StartDelay, [this] { GuideState(); });
}

void GuideManager::OnDestroy()
{
    Restaurant::Floor::FloorGuide::OnGuideStateStored.Unsubscribe(m_StoredSubscription);
    ListenForCoins(false);
    BrindleKit::Singleton<GuideManager>::OnDestroy();
}

// The state is always read back from FloorGuide, so entering at startup, after a step and after a
// store by the floor all take the same path.
void GuideManager::GuideState()
{
    eGuideState_ = Restaurant::Floor::FloorGuide::GuideState();
    Enter();
}

void GuideManager::OnGuideCompleted(eGuideState i_State)
{
    // A notification raised while storing is ignored by OnStateStored because of this flag.
    // Without it the state could be entered there and then a second time by the call below.
    m_Storing = true;
    Restaurant::Floor::FloorGuide::SetGuideState(i_State);
    m_Storing = false;
    GuideState();
}

void GuideManager::OnStateStored(eGuideState i_State)
{
    // Skips this manager's own stores and a state it is already in, whose entry action must not be
    // repeated.
    if (m_Storing || i_State == eGuideState_) return;
    // Before the start delay the stored state is entered then, once.
    if (IsInvoking("GuideState")) return;
    GuideState();
}

// Performs the entry action of the current state. It can nest: a start state stores its delay
// state through OnGuideCompleted, which calls Enter again before this call returns.
void GuideManager::Enter()
{
    Engine::GameObject& self = GetGameObject();
    switch (eGuideState_) {
    case eGuideState::dragScreen:
        if (dragScreen) dragScreen->Show();
        break;
    case eGuideState::OrderGuideStart:
        // Must come before OnGuideCompleted: the nested Enter for OrderGuideDelay then finds the
        // component and adds no second one.
        self.AddComponent<OrderGuide>();
        OnGuideCompleted(eGuideState::OrderGuideDelay);
        break;
    case eGuideState::OrderGuideDelay:
        // A restart in the middle of the step: it starts again.
        if (!self.GetComponent<OrderGuide>()) self.AddComponent<OrderGuide>();
        break;
    case eGuideState::OrderDeliverGuide:
        // Same order as for OrderGuide, for the same reason.
        self.AddComponent<OrderDeliverGuide>();
        OnGuideCompleted(eGuideState::OrderDeliverGuideDelay);
        break;
    case eGuideState::OrderDeliverGuideDelay:
        if (!self.GetComponent<OrderDeliverGuide>()) self.AddComponent<OrderDeliverGuide>();
        break;
    case eGuideState::OrderDeliverGuideCompleted:
        // Listening starts before the balance check because OnCoinAmountChange ends it. With 25
        // coins already there, that call drops the listener and enters UnlockTables at once; the
        // other order would leave a listener behind.
        ListenForCoins(true);
        // A balance already there (a restart, a gift) counts as reached.
        if (auto* storage = BrindleKit::StorageManager::Existing(); storage && storage->CoinsAmount() >= UnlockBalance)
            OnCoinAmountChange(storage->CoinsAmount());
        break;
    case eGuideState::UnlockTables:
        // This state has no separate delay state, so a restart enters it again and adds the step
        // anew.
        if (!self.GetComponent<UnlockTableGuide>()) self.AddComponent<UnlockTableGuide>();
        break;
    // These states have no entry action; the tutorial rests in them until another state is stored.
    case eGuideState::none:
    case eGuideState::DelayAfterDrag:
    case eGuideState::UnlockPatch:
        break;
    }
}

void GuideManager::ListenForCoins(bool i_Listen)
{
    // Any earlier subscription is dropped first, so there is at most one at a time; 0 stands for
    // none.
    if (m_CoinSubscription != 0) BrindleKit::StorageManager::OnCoinsAmountChanged.Unsubscribe(m_CoinSubscription);
    m_CoinSubscription = 0;
    if (i_Listen)
        m_CoinSubscription = BrindleKit::StorageManager::OnCoinsAmountChanged.Subscribe(Life(), [this](int i_Value) {
            OnCoinAmountChange(i_Value);
        });
}

void GuideManager::OnCoinAmountChange(int i_Value)
{
    // A balance of 19 is ignored and 20 counts. The state check discards changes that arrive
    // outside the waiting state.
    if (eGuideState_ != eGuideState::OrderDeliverGuideCompleted || i_Value < UnlockBalance) return;
    ListenForCoins(false);
    OnGuideCompleted(eGuideState::UnlockTables);
}

GuideManager& BuildGuide(Engine::Scene& i_Scene)
{
    // The templates must be registered before a step asks for a marker or arrow, or the create
    // functions return null.
    RegisterGuideTemplates();
    GuideManager& guide = i_Scene.CreateObject("GuideManager").AddComponent<GuideManager>();
    // Set after the manager exists, which works because its first state is entered only after
    // StartDelay.
    guide.dragScreen = Screen_Drag::Build(i_Scene);
    // The overlay needs this link to advance the tutorial; without it a press would only hide the
    // overlay.
    if (guide.dragScreen) guide.dragScreen->guideManager = guide.GetHandle<GuideManager>();
    return guide;
}

} // namespace Restaurant::Meta
