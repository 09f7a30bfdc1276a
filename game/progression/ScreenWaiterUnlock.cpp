// Reception screen: hire rows, waiter-upgrade rows, and the hire event.
#include "game/progression/ScreenWaiterUnlock.h"

#include "game/floor/GameSounds.h"
#include "game/floor/PlayerManager.h"
#include "game/floor/PopUpManager.h"
#include "game/floor/WaiterManager.h"
#include "game/progression/RowTexts.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitManager.h"
#include "game/progression/VideoButtons.h"

#include "framework/core/StorageKeys.h"
#include "framework/core/StorageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <iterator>

namespace Restaurant::Progression {
using namespace Floor;

namespace {
// Runs the reception screen, where waiters are hired and waiter upgrades bought with coins or a
// rewarded video. Build makes the hidden screen from its layout, Init fills it for one Unit with
// reused row objects, and Show and Close switch it on and off. A press locks its row, then starts
// a video or takes coins; a paid purchase goes on to Unlock, which reports the stats, saves the
// new count in Prefs and has the rows refreshed. Hire rows share one saved count per restaurant,
// so waiters are hired in order. Callbacks hold handles, because a row or the screen may be gone
// when they run.
constexpr const char* s_RowLayout = "ui/reception_row.json";
constexpr const char* s_ScreenLayout = "ui/reception.json";
const glm::vec3 s_ScreenCameraOffset{0.0f, -10.0f, 0.0f};

Engine::Handle<Screen_WaiterUnlock>& CurrentScreen()
{
    static Engine::Handle<Screen_WaiterUnlock> s_Screen;
    return s_Screen;
}

int Balance()
{
    // Without a storage manager the balance reads as 0, so rows with a coin price show as not
    // affordable.
    BrindleKit::StorageManager* storage = BrindleKit::StorageManager::Existing();
    return storage ? storage->CoinsAmount() : 0;
}

void SetShown(Engine::Component* i_Element, bool i_Shown)
{
    // Elements may be null, here and in the next two helpers: when a row's layout can't be built,
    // HireRow and UpgradeRow fall back to a bare object that has none of them.
    if (i_Element) i_Element->GetGameObject().SetActive(i_Shown);
}

void SetText(Engine::Text* i_Text, std::string i_Value)
{
    if (i_Text) i_Text->SetText(std::move(i_Value));
}

void SetInteractable(Engine::Button* i_Button, bool i_Interactable)
{
    if (i_Button) i_Button->SetInteractable(i_Interactable);
}

// Both buttons of a row call i_Press with their kind: the video one "Video", the coin one "Coin".
template <class Row> void BindButtons(Row& i_Row)
{
    // Captured in place of the row, so a click that arrives after the row is destroyed does
    // nothing.
    const Engine::Handle<Row> row = i_Row.template GetHandle<Row>();
    if (i_Row.panelUI.btnUnlock)
        i_Row.panelUI.btnUnlock->OnClick.Subscribe(i_Row.Life(), [row] {
            if (Row* r = row.Get()) r->UnlockButton("Coin");
        });
    if (i_Row.panelUI.btnVideoUnlock)
        i_Row.panelUI.btnVideoUnlock->OnClick.Subscribe(i_Row.Life(), [row] {
            if (Row* r = row.Get()) r->UnlockButton("Video");
        });
}

// Hire rows wear the waiter's icon on a disc of their own colour, so neighbouring
// waiters tell apart; upgrade rows show the upgrade's icon on a neutral disc.
void Portrait(ReceptionRowUI& i_Ui, const std::string& i_Sprite, const Engine::UiColor& i_Disc)
{
    if (i_Ui.imgIcon) i_Ui.imgIcon->SetSprite(i_Sprite);
    if (i_Ui.imgPortrait) i_Ui.imgPortrait->SetColor(i_Disc);
}

Engine::UiColor WaiterDisc(int i_Index)
{
    static constexpr Engine::UiColor s_Discs[] = {{0.50f, 0.70f, 0.84f, 1.0f}, {0.96f, 0.69f, 0.45f, 1.0f},
                                                  {0.55f, 0.80f, 0.55f, 1.0f}, {0.85f, 0.60f, 0.80f, 1.0f},
                                                  {0.95f, 0.82f, 0.40f, 1.0f}};
    constexpr int count = static_cast<int>(std::size(s_Discs));
    // The second modulo keeps negative indices in range: -1 % 5 is -1 in C++, and adding 5 gives
    // 4. Index 5 wraps round to the first disc.
    return s_Discs[((i_Index % count) + count) % count];
}

// Takes both buttons of a row out of play until the row is refreshed.
void LockButtons(const ReceptionRowUI& i_UI)
{
    SetInteractable(i_UI.btnUnlock, false);
    SetInteractable(i_UI.btnVideoUnlock, false);
}

void CameraOffset(const glm::vec3& i_Offset)
{
    if (PlayerManager* player = PlayerManager::Existing()) player->CameraComposer(i_Offset);
}
} // namespace

bool RewardedVideoLoaded()
{
    // A missing unit manager reads as no video ready, so the rows can still be refreshed without
    // one.
    const UnitManager* units = UnitManager::Existing();
    return units && units->IsRewardedVideoLoaded();
}

bool ReceptionRowUI::Bind(Engine::GameObject& i_Row)
{
    using Engine::UiLayout;
    imgPortrait = UiLayout::FindElement<Engine::Image>(i_Row, "Portrait");
    imgIcon = UiLayout::FindElement<Engine::Image>(i_Row, "Icon");
    txtLabel = UiLayout::FindElement<Engine::Text>(i_Row, "Title");
    txtLabel01 = UiLayout::FindElement<Engine::Text>(i_Row, "Line1");
    txtLabel02 = UiLayout::FindElement<Engine::Text>(i_Row, "Line2");
    btnUnlock = UiLayout::FindElement<Engine::Button>(i_Row, "CoinButton");
    btnVideoUnlock = UiLayout::FindElement<Engine::Button>(i_Row, "VideoButton");
    // Both buttons have a text named "Label", so each is looked up inside its own button and not
    // from the row.
    if (btnUnlock) txtUnlock = UiLayout::FindElement<Engine::Text>(btnUnlock->GetGameObject(), "Label");
    if (btnVideoUnlock) txtVideoUnlock = UiLayout::FindElement<Engine::Text>(btnVideoUnlock->GetGameObject(), "Label");
    // The title, both buttons and the coin price text are required; the portrait, icon, two lines
    // and video label may be missing.
    return txtLabel && btnUnlock && btnVideoUnlock && txtUnlock;
}

// ---- hire row ------------------------------------------------------------------------

void Waiter_Panel::Awake()
{
    // Passed as lambdas that read the current values: Bind fills panelUI only after the component
    // is added, and m_Locked changes with each press.
    FollowVideoAvailability(*this, [this] { return panelUI.btnVideoUnlock; }, [this] { return m_Locked; });
}

void WaiterUpgradeRow::Awake()
{
    FollowVideoAvailability(*this, [this] { return panelUI.btnVideoUnlock; }, [this] { return m_Locked; });
}

void Waiter_Panel::Init()
{
    // Clears the lock set by UnlockButton, which is why a refused payment ends in Init: the row
    // becomes usable again.
    m_Locked = false;
    // This is the number of waiters hired at the restaurant, not a state of this row, since all
    // its hire rows read the same key. Comparing it with index tells whether this waiter is hired
    // (index below it), next in line (equal) or still waiting (above).
    totalUpdate = Engine::Prefs::GetInt(lable, 0);
    SetText(panelUI.txtLabel, waiterDetail.label);
    SetText(panelUI.txtLabel01, "Serves tables on their own");
    Portrait(panelUI, "waiter", WaiterDisc(index));
    std::string previous;
    // Looks up the waiter before this one only when index - 1 is inside the list: index 2 needs at
    // least two entries. Row 0 has none before it and passes an empty name.
    if (waiterScreen && index > 0 &&
        static_cast<std::size_t>(index) <= waiterScreen->waiterUpgrades.waiterUpgradeDetail.size())
        previous = waiterScreen->waiterUpgrades.waiterUpgradeDetail[static_cast<std::size_t>(index - 1)].label;
    SetText(panelUI.txtLabel02, HireRowReason(index, totalUpdate, waiterDetail.unlockCost, Balance(),
                                              RewardedVideoLoaded(), previous));
    SetText(panelUI.txtUnlock, std::to_string(waiterDetail.unlockCost));
    // OnUnlock shrinks a hired row to zero scale and rows are reused, so without this a reused row
    // would stay invisible.
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    SetInteractable(panelUI.btnVideoUnlock, RewardedVideoLoaded());
    // Buttons belong to the next waiter in line alone: with two hired, row 2 has them and row 3
    // shows just its reason text.
    if (totalUpdate == index) {
        SetShown(panelUI.btnVideoUnlock, true);
        if (waiterDetail.unlockCost > 0) {
            SetShown(panelUI.btnUnlock, true);
            SetInteractable(panelUI.btnUnlock, Balance() >= waiterDetail.unlockCost);
        } else {
            SetShown(panelUI.btnUnlock, false);
        }
    } else {
        SetShown(panelUI.btnUnlock, false);
        SetShown(panelUI.btnVideoUnlock, false);
    }
}

void Waiter_Panel::UnlockButton(const std::string& i_ButtonType)
{
    // Ignores further presses while a video is pending or the row is shrinking away; otherwise one
    // hire could be paid for or counted twice.
    if (m_Locked) return;
    m_Locked = true;
    LockButtons(panelUI);
    PlayUIClickSound();
    if (i_ButtonType == "Video") {
        const Engine::Handle<Waiter_Panel> self = GetHandle<Waiter_Panel>();
        UnitManager::Instance()->ShowRewardVideo(
            [self] {
                if (Waiter_Panel* row = self.Get()) row->OnVideoSuccess();
            },
            [self] {
                if (Waiter_Panel* row = self.Get()) row->OnVideoFail();
            },
            "None");
        // The row stays locked on this path until one of the video callbacks arrives.
        return;
    }
    // The button state is only refreshed by Init: the balance may be short by now.
    if (waiterDetail.unlockCost > 0 && PopUpManager::Instance()->DeductCash(waiterDetail.unlockCost))
        Unlock();
    else
        Init();
}

// Takes no payment itself, so it must be called only once the waiter is paid for. The row is left
// locked, as OnUnlock shrinks it away.
void Waiter_Panel::Unlock()
{
    UnitManager* units = UnitManager::Instance();
    units->UpdateGameStats(GameStats::TotalHiredWaiters, 1);
    units->UpdateGameQuest(QuestType::HireWaiter, 1);
    totalUpdate += 1;
    // Saved before OnUnlock, because the next row's Init reads the count back from Prefs to find
    // out that its turn has come.
    Engine::Prefs::SetInt(lable, totalUpdate);
    if (waiterScreen) waiterScreen->OnUnlock(index);
}

// ---- waiter-upgrade row --------------------------------------------------------------

void WaiterUpgradeRow::Init()
{
    m_Locked = false;
    totalUpgrades = Engine::Prefs::GetInt(label, 0);
    const auto& levels = upgradeDetail.upgradeLevel;
    SetText(panelUI.txtLabel, upgradeDetail.title);
    SetShown(panelUI.txtLabel01, !upgradeDetail.txtStatement.empty());
    SetText(panelUI.txtLabel01, upgradeDetail.txtStatement);
    // Covers the top level too, while the buttons below need a level above the current one. With
    // three levels, a saved 2 shows its value and "MAX"; a saved 3 shows "MAX" and no value.
    const bool known = totalUpgrades >= 0 && static_cast<std::size_t>(totalUpgrades) < levels.size();
    Portrait(panelUI, upgradeDetail.icon, Engine::UiColor(0.88f, 0.84f, 0.76f, 1.0f));
    SetText(panelUI.txtLabel02, known ? UpgradeValueText(upgradeDetail, totalUpgrades) : std::string());
    if (!levels.empty() && totalUpgrades >= 0 && static_cast<std::size_t>(totalUpgrades) + 1 < levels.size()) {
        // A level's cost is the price of leaving it: going from level 0 to 1 costs levels[0].cost,
        // and the last level's cost is not read.
        const int cost = levels[static_cast<std::size_t>(totalUpgrades)].cost;
        SetText(panelUI.txtUnlock, std::to_string(cost));
        SetShown(panelUI.btnUnlock, true);
        SetInteractable(panelUI.btnUnlock, Balance() >= cost);
        SetShown(panelUI.btnVideoUnlock, true);
        SetInteractable(panelUI.btnVideoUnlock, RewardedVideoLoaded());
    } else {
        // An empty level table or a negative saved level ends up here too, not just the top level.
        SetText(panelUI.txtUnlock, "MAX");
        SetShown(panelUI.btnUnlock, true);
        SetInteractable(panelUI.btnUnlock, false);
        SetShown(panelUI.btnVideoUnlock, false);
    }
}

void WaiterUpgradeRow::UnlockButton(const std::string& i_ButtonType)
{
    if (m_Locked) return;
    m_Locked = true;
    LockButtons(panelUI);
    PlayUIClickSound();
    if (i_ButtonType == "Video") {
        const Engine::Handle<WaiterUpgradeRow> self = GetHandle<WaiterUpgradeRow>();
        UnitManager::Instance()->ShowRewardVideo(
            [self] {
                if (WaiterUpgradeRow* row = self.Get()) row->OnVideoSuccess();
            },
            [self] {
                if (WaiterUpgradeRow* row = self.Get()) row->OnVideoFail();
            },
            "None");
        return;
    }
    const auto& levels = upgradeDetail.upgradeLevel;
    // The same test as in Init, repeated before payment. It stands ahead of DeductCash in the
    // condition, so no coins are taken when there is no next level.
    const bool below = totalUpgrades >= 0 && static_cast<std::size_t>(totalUpgrades) + 1 < levels.size();
    if (below && PopUpManager::Instance()->DeductCash(levels[static_cast<std::size_t>(totalUpgrades)].cost))
        Unlock(); // refreshes the row
    else
        Init();
}

void WaiterUpgradeRow::Unlock()
{
    UnitManager* units = UnitManager::Instance();
    units->UpdateGameStats(GameStats::TotalMadeUpgrades, 1);
    units->UpdateGameQuest(QuestType::MakeUpgrade, 1);
    totalUpgrades += 1;
    Engine::Prefs::SetInt(label, totalUpgrades);
    // Raised after the save, so a listener that reads the level from Prefs gets the new one.
    UpgradesPanel::OnUpgrade.Raise(-1);
    // Unlike a hired waiter's row, this one stays on screen, so it refreshes itself: the next
    // price or "MAX", and the lock cleared.
    Init();
}

// ---- screen --------------------------------------------------------------------------

Screen_WaiterUnlock* Screen_WaiterUnlock::Build(Engine::Scene& i_Scene)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, s_ScreenLayout);
    if (!root) return nullptr;
    Screen_WaiterUnlock& screen = root->AddComponent<Screen_WaiterUnlock>();
    screen.panel = Engine::UiLayout::FindObject(*root, "Panel");
    screen.scrollRect = Engine::UiLayout::FindElement<Engine::ScrollView>(*root, "List");
    if (Engine::GameObject* rows = Engine::UiLayout::FindObject(*root, "Rows")) screen.holder = &rows->GetTransform();
    screen.closeButton = Engine::UiLayout::FindElement<Engine::Button>(*root, "CloseButton");
    if (screen.closeButton) {
        const Engine::Handle<Screen_WaiterUnlock> self = screen.GetHandle<Screen_WaiterUnlock>();
        screen.closeButton->OnClick.Subscribe(screen.Life(), [self] {
            if (Screen_WaiterUnlock* s = self.Get()) s->Close();
        });
    }
    // Set here as well as in Awake, so Current finds the screen even if Awake has not run yet when
    // the root is hidden below.
    CurrentScreen() = screen.GetHandle<Screen_WaiterUnlock>();
    root->SetActive(false);
    return &screen;
}

Screen_WaiterUnlock* Screen_WaiterUnlock::Current() { return CurrentScreen().Get(); }

void Screen_WaiterUnlock::Awake() { CurrentScreen() = GetHandle<Screen_WaiterUnlock>(); }

void Screen_WaiterUnlock::Show() { GetGameObject().SetActive(true); }

bool Screen_WaiterUnlock::IsOpen() const { return GetGameObject().ActiveSelf(); }

void Screen_WaiterUnlock::Close()
{
    GetGameObject().SetActive(false);
    // Undoes the camera offset of y -10 that Init applied.
    CameraOffset(glm::vec3(0.0f));
}

Waiter_Panel& Screen_WaiterUnlock::HireRow(std::size_t i_Index)
{
    // Grows the list up to the wanted index and keeps what is there: asking for index 2 with one
    // row present adds two. The vector holds pointers to components, so rows handed out earlier
    // stay valid when it grows.
    while (waiterPanel.size() <= i_Index) {
        Engine::GameObject* row = holder ? Engine::UiLayout::Build(*holder, s_RowLayout) : nullptr;
        // Each pass has to add a row, or the loop would not end, so a failed layout is replaced by
        // a bare object under the holder or, without one, under the screen.
        if (!row) row = &GetScene().CreateObject("Row", holder ? holder : &GetTransform());
        Waiter_Panel& panelRow = row->AddComponent<Waiter_Panel>();
        row->SetName("WaiterRow" + std::to_string(waiterPanel.size()));
        panelRow.panelUI.Bind(*row);
        // Has to follow Bind, as it subscribes only to buttons that Bind has already found.
        BindButtons(panelRow);
        waiterPanel.push_back(&panelRow);
        // Hire rows stay above the upgrade rows.
        row->GetTransform().SetSiblingIndex(waiterPanel.size() - 1);
    }
    return *waiterPanel[i_Index];
}

WaiterUpgradeRow& Screen_WaiterUnlock::UpgradeRow(std::size_t i_Index)
{
    // Works like HireRow, but new rows keep the place they are created in, because HireRow moves
    // its own rows in front.
    while (upgradesPanel.size() <= i_Index) {
        Engine::GameObject* row = holder ? Engine::UiLayout::Build(*holder, s_RowLayout) : nullptr;
        if (!row) row = &GetScene().CreateObject("Row", holder ? holder : &GetTransform());
        WaiterUpgradeRow& upgradeRow = row->AddComponent<WaiterUpgradeRow>();
        row->SetName("UpgradeRow" + std::to_string(upgradesPanel.size()));
        upgradeRow.panelUI.Bind(*row);
        BindButtons(upgradeRow);
        upgradesPanel.push_back(&upgradeRow);
    }
    return *upgradesPanel[i_Index];
}

void Screen_WaiterUnlock::DisablePanel()
{
    for (Waiter_Panel* row : waiterPanel) row->GetGameObject().SetActive(false);
    for (std::size_t i = 0; i < upgradesPanel.size() && i < waiterPanel.size(); ++i)
        upgradesPanel[i]->GetGameObject().SetActive(false);
}

void Screen_WaiterUnlock::Init(const WaiterUpgrades& i_WaiterUpgrades, const UpgradesData& i_UpgradesData, Unit& i_Unit)
{
    CameraOffset(s_ScreenCameraOffset);
    unit = &i_Unit;
    // Kept as a copy, because the rows and the shrink tween read it after this call has returned.
    waiterUpgrades = i_WaiterUpgrades;
    const std::string hireKey = BrindleKit::StorageKeys::WaiterTotalUnlock(i_Unit.label);
    const int hired = Engine::Prefs::GetInt(hireKey, 0);
    const auto& waiters = waiterUpgrades.waiterUpgradeDetail;
    const auto& details = i_UpgradesData.upgrades.upgradeDetails;
    // Rows exist for every waiter and every upgrade of this restaurant (reused by others).
    if (!waiters.empty()) HireRow(waiters.size() - 1);
    if (!details.empty()) UpgradeRow(details.size() - 1);
    // The loop below only switches rows on, so hire rows left from a restaurant with more waiters,
    // or from waiters hired since, have to be hidden first.
    DisablePanel();
    for (std::size_t i = 0; i < waiters.size(); ++i) {
        // With five waiters and two hired, rows 0 and 1 stay hidden and row 2 is the first shown,
        // the one with buttons.
        if (static_cast<int>(i) >= hired) {
            Waiter_Panel& row = *waiterPanel[i];
            row.GetGameObject().SetActive(true);
            // The row's fields have to be set before its Init, which reads the saved count under
            // lable and the previous waiter's label through waiterScreen.
            row.waiterScreen = this;
            row.lable = hireKey;
            row.waiterDetail = waiters[i];
            row.index = static_cast<int>(i);
            row.Init();
        }
        if (i < upgradesPanel.size() && i < details.size()) {
            WaiterUpgradeRow& row = *upgradesPanel[i];
            row.GetGameObject().SetActive(true);
            // The key joins the upgrade type and the restaurant's label, so each restaurant keeps
            // its own upgrade levels.
            row.label = std::string(ToString(details[i].upgradeType)).append(i_Unit.label);
            row.index = static_cast<int>(i);
            row.upgradeDetail = details[i];
            row.Init();
        }
    }
    isInitBefore = true;
    Invoke("SetScroll", ScrollDelay, [this] { SetScroll(); });
}

void Screen_WaiterUnlock::SetScroll()
{
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1.0f);
}

void Screen_WaiterUnlock::OnUnlock(int i_Index)
{
    if (i_Index < 0 || static_cast<std::size_t>(i_Index) >= waiterPanel.size()) return;
    Waiter_Panel& row = *waiterPanel[static_cast<std::size_t>(i_Index)];
    const Engine::Handle<Screen_WaiterUnlock> self = GetHandle<Screen_WaiterUnlock>();
    // The row shrinks first and the rest waits for the tween's end. The callback takes a handle
    // and an index, since the screen may be destroyed in the meantime.
    Engine::Tween::Scale(row.GetTransform(), 0.0f, HireShrinkTime).OnComplete([self, i_Index] {
        Screen_WaiterUnlock* screen = self.Get();
        if (!screen) return;
        // Still in range: it was checked before the tween started, and no method here removes rows
        // from the list.
        const auto index = static_cast<std::size_t>(i_Index);
        screen->waiterPanel[index]->GetGameObject().SetActive(false);
        // Both limits are needed: the list may hold more rows than this restaurant has waiters,
        // and those extra ones must not be refreshed. For the next waiter, Init replaces the "Hire
        // ... first" text with its buttons.
        if (index + 1 < screen->waiterPanel.size() && index + 1 < screen->waiterUpgrades.waiterUpgradeDetail.size())
            screen->waiterPanel[index + 1]->Init();
        // Raised last, after the rows are up to date, with the restaurant's object so that
        // listeners can tell where the waiter was hired; it is null if no unit was set.
        OnWaiterUnlock.Raise(screen->unit ? &screen->unit->GetGameObject() : nullptr);
    });
}

} // namespace Restaurant::Progression
