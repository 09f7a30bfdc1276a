// The decor shop's tabs and rows.
#include "game/meta/TradePanel.h"

#include "game/floor/GameSounds.h"
#include "game/floor/PopUpManager.h"
#include "game/meta/DecorManager.h"
#include "game/meta/PageSwiper.h"
#include "game/progression/PanelUI.h"
#include "game/progression/VideoButtons.h"

#include "framework/ads/AdsManager.h"
#include "framework/ui/PopUpAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>

namespace Restaurant::Meta {
using Progression::PanelUI;
namespace {
constexpr int s_MaxTabs = 4;

const DecorData& Data()
{
    // An empty list stands in while no DecorManager exists, so callers always get a valid
    // reference and simply find zero tabs.
    static const DecorData none;
    const DecorManager* decor = DecorManager::Existing();
    return decor ? decor->decorData : none;
}

Engine::UiColor Ui(const Engine::Color& i_Color) { return {i_Color.R, i_Color.G, i_Color.B, i_Color.A}; }
} // namespace

// Redraws the row from the stored flags and itemData. decorType and itemData must be set
// beforehand, because the preference keys are built from decorType and the texts come from
// itemData. It runs again after a purchase or a failed video to bring the row up to date.
void ItemButton::Init(int i_Index, const std::string& i_Label)
{
    index = i_Index;
    unitLable = i_Label;
    isPurchased = Engine::Prefs::GetInt(DecorManager::PurchasedKey(unitLable, decorType, index), 0) == 1;
    isSelected = Engine::Prefs::GetInt(DecorManager::SelectedKey(unitLable, decorType), 0) == 1;
    if (cost) cost->SetText(std::to_string(itemData.cost));
    if (title) title->SetText(itemData.lable);
    if (icon) icon->SetSprite(itemData.icon);
    const BrindleKit::AdsManager* ads = BrindleKit::AdsManager::Existing();
    if (btnVideo) {
        // A row whose video is still pending keeps its button disabled even if another video is
        // loaded, so redrawing it cannot allow a second request.
        btnVideo->SetInteractable(!m_VideoPending && ads && ads->IsRewardVideoLoaded());
        btnVideo->GetGameObject().SetActive(!isPurchased);
    }
    if (currencyBase) currencyBase->SetActive(!isPurchased);
    if (selectBase) selectBase->SetActive(isSelected);
    GetGameObject().SetActive(true);
}

void ItemButton::Buy(std::string_view i_Type)
{
    if (i_Type == "WatchVideo") BuyViaVideo();
    else if (i_Type == "Currency") BuyViaCurrency();
}

void ItemButton::BuyViaCurrency()
{
    if (isPurchased) return;
    Restaurant::Floor::PopUpManager* popUps = Restaurant::Floor::PopUpManager::Existing();
    // DeductCash both checks and takes the price. When it returns false the row stays as it was
    // and nothing is unlocked.
    if (!popUps || !popUps->DeductCash(itemData.cost)) return;
    // Kept until GetReward raises OnDecorBought, which reports the amount paid to its subscribers.
    m_Paid = itemData.cost;
    GetReward();
}

void ItemButton::BuyViaVideo()
{
    BrindleKit::AdsManager* ads = BrindleKit::AdsManager::Existing();
    if (isPurchased || m_VideoPending || !ads || !ads->IsRewardVideoLoaded()) return;
    // The button waits for the video's answer; a video closed early gives it back.
    m_VideoPending = true;
    if (btnVideo) btnVideo->SetInteractable(false);
    // The callbacks hold a handle instead of a pointer, because the row may be gone by the time
    // the video answers. In that case they do nothing.
    const auto self = GetHandle<ItemButton>();
    ads->ShowRewardVideo(
        [self] {
            if (ItemButton* row = self.Get()) {
                // Cleared before GetReward, whose call to Init reads the flag when it sets the
                // video button.
                row->m_VideoPending = false;
                // A video purchase costs no cash, so the event reports 0 paid.
                row->m_Paid = 0;
                row->GetReward();
            }
        },
        [self] {
            if (ItemButton* row = self.Get()) {
                row->m_VideoPending = false;
                // Redrawing after the flag is cleared enables the button again if a video is
                // loaded at that moment.
                row->Init(row->index, row->unitLable);
            }
        },
        BrindleKit::NoPlacement);
}

// Shared end of both ways to buy. It stores the item as purchased and selected, applies its
// material, then redraws the row and announces the purchase. The preferences are written before
// Init because Init reads the purchased and selected flags back from them.
void ItemButton::GetReward()
{
    Engine::Prefs::SetInt(DecorManager::PurchasedKey(unitLable, decorType, index), 1);
    Engine::Prefs::SetInt(DecorManager::SelectedKey(unitLable, decorType), 1);
    Engine::Prefs::SetInt(DecorManager::SelectedIndexKey(unitLable, decorType), index);
    if (DecorManager* decor = DecorManager::Instance()) decor->ChangeDecor(unitLable, decorType, itemData.decorMaterial);
    Restaurant::Floor::PlayGameSound("UnlockUnit");
    Init(index, unitLable);
    OnDecorBought.Raise(unitLable, decorType, index, m_Paid);
    // Reset only after the event has been raised with the amount.
    m_Paid = 0;
}

int TradePanel::TabCount() const
{
    // A tab needs both a listed kind and an entry in iconBg: five kinds with four entries give
    // four tabs.
    return std::min(static_cast<int>(Data().decor.size()), static_cast<int>(iconBg.size()));
}

void TradePanel::SelectPanel(int i_Tab)
{
    const int tabs = TabCount();
    // Without tabs the rows are hidden and currentPanel is left unchanged. Returning here also
    // keeps the clamp below from getting an upper bound of -1.
    if (tabs == 0) {
        for (ItemButton* row : itemButton)
            if (row) row->GetGameObject().SetActive(false);
        return;
    }
    // The old tab gets its plain colour back before currentPanel moves on. The range check covers
    // an index that matches no tab.
    if (currentPanel >= 0 && currentPanel < static_cast<int>(iconBg.size()) && iconBg[static_cast<std::size_t>(currentPanel)])
        iconBg[static_cast<std::size_t>(currentPanel)]->SetColor(Ui(TabColor));
    // Clamping lets swipes pass an index beyond either end: with four tabs, a step from 3 to 4
    // stays on 3.
    currentPanel = std::clamp(i_Tab, 0, tabs - 1);
    if (Engine::Image* bg = iconBg[static_cast<std::size_t>(currentPanel)]) bg->SetColor(Ui(SelectedTabColor));
    // The swiper counts pages from 1, so tab 0 is page 1. Setting it here keeps the swiper in step
    // when a tab is clicked.
    if (swiper) swiper->currentPage = currentPanel + 1;
    InitIemButton(currentPanel);
}

void TradePanel::InitIemButton(int i_Tab)
{
    const auto& tabs = Data().decor;
    if (i_Tab < 0 || i_Tab >= static_cast<int>(tabs.size())) return;
    const Decor& decor = tabs[static_cast<std::size_t>(i_Tab)];
    for (std::size_t i = 0; i < itemButton.size(); ++i) {
        ItemButton* row = itemButton[i];
        if (!row) continue;
        // Rows beyond the kind's items are hidden: six rows and four items leave rows 4 and 5 off.
        // Items beyond the last row are not shown.
        if (i >= decor.decorDetail.size()) {
            row->GetGameObject().SetActive(false);
            continue;
        }
        // Kind and item are assigned before Init, which uses both.
        row->decorType = decor.decorType;
        row->itemData = decor.decorDetail[i];
        row->Init(static_cast<int>(i), unitLable);
    }
}

void TradePanel::Show(const std::string& i_Label)
{
    unitLable = i_Label;
    // A panel that is already active gets no new OnEnable, so its first tab is selected here for
    // the new label. Otherwise OnEnable does it during activation. unitLable is set first because
    // the rows take it from the panel.
    if (GetGameObject().ActiveSelf()) SelectPanel(0);
    BrindleKit::ExtentionMethods::Activate(GetGameObject());
}

void TradePanel::Hide() { BrindleKit::ExtentionMethods::Deactivate(GetGameObject()); }

bool TradePanel::IsShown() const { return BrindleKit::ExtentionMethods::IsShown(GetGameObject()); }

void TradePanel::OnEnable()
{
    // One tab per listed kind, named after it; the decor is read when the panel shows.
    const auto& tabs = Data().decor;
    for (std::size_t i = 0; i < iconBg.size(); ++i) {
        if (!iconBg[i]) continue;
        Engine::GameObject& tab = iconBg[i]->GetGameObject();
        // Tabs without a listed kind are hidden: three kinds leave Tab3 off.
        tab.SetActive(i < tabs.size());
        if (i < tabs.size())
            if (Engine::GameObject* label = PanelUI::FindBelow(tab, "Label"))
                if (auto* text = label->GetComponent<Engine::Text>()) text->SetText(ToString(tabs[i].decorType));
    }
    SelectPanel(0);
}

// Builds the panel from its layout, wires tabs, rows, swiping and the close button, and leaves it
// hidden until Show. Returns null when the layout cannot be built, so callers must check the
// result.
TradePanel* TradePanel::Build(Engine::Scene& i_Scene, std::string_view i_Resource)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, i_Resource);
    if (!root) {
        Engine::Log::Error("decor shop '{}' could not be built; the decor spots open nothing", i_Resource);
        return nullptr;
    }
    TradePanel& panel = root->AddComponent<TradePanel>();
    for (int i = 0; i < s_MaxTabs; ++i) {
        Engine::GameObject* tab = PanelUI::FindBelow(*root, "Tab" + std::to_string(i));
        // The search stops at the first missing name, so the layout must number its tabs from Tab0
        // without gaps. The same holds for the rows.
        if (!tab) break;
        // Added even when the tab has no Image, so that positions in iconBg keep matching tab
        // numbers. Users of the list check for null.
        panel.iconBg.push_back(tab->GetComponent<Engine::Image>());
        if (auto* button = tab->GetComponent<Engine::Button>())
            button->OnClick.Subscribe(panel.Life(), [&panel, i] { panel.SelectPanel(i); });
    }
    panel.holder = PanelUI::FindBelow(*root, "holder");
    for (std::size_t i = 0; panel.holder; ++i) {
        Engine::GameObject* rowObject = PanelUI::FindBelow(*panel.holder, "Row" + std::to_string(i));
        if (!rowObject) break;
        ItemButton& row = rowObject->AddComponent<ItemButton>();
        auto find = [rowObject](const char* i_Name) { return PanelUI::FindBelow(*rowObject, i_Name); };
        // Each part of a row is optional: one that is not found stays unset, and Init skips it.
        if (Engine::GameObject* o = find("icon")) row.icon = o->GetComponent<Engine::Image>();
        if (Engine::GameObject* o = find("label")) row.title = o->GetComponent<Engine::Text>();
        if (Engine::GameObject* o = find("cost")) row.cost = o->GetComponent<Engine::Text>();
        if (Engine::GameObject* o = find("btnVideo")) row.btnVideo = o->GetComponent<Engine::Button>();
        if (Engine::GameObject* o = find("btnCurrency")) row.btnCurrency = o->GetComponent<Engine::Button>();
        row.currencyBase = find("currencyBase");
        row.selectBase = find("selectBase");
        if (row.btnVideo) row.btnVideo->OnClick.Subscribe(row.Life(), [&row] { row.Buy("WatchVideo"); });
        if (row.btnCurrency) row.btnCurrency->OnClick.Subscribe(row.Life(), [&row] { row.Buy("Currency"); });
        Progression::FollowVideoAvailability(row, [&row] { return row.btnVideo; }, [&row] { return row.IsVideoPending(); });
        panel.itemButton.push_back(&row);
    }
    if (panel.holder && panel.holder->GetComponent<Engine::RectTransform>()) {
        // Swiping the rows sideways turns the tabs; the rows settle back in place.
        PageSwiper& swiper = panel.holder->AddComponent<PageSwiper>();
        // Kept at 1 or more even when no decor is listed yet.
        swiper.totalPages = std::max(1, panel.TabCount());
        panel.swiper = &swiper;
        // The swipe event is shared by the whole PageSwiper class, not tied to this panel's
        // swiper, so the handler ignores swipes while this panel is not active.
        PageSwiper::OnSwpie.Subscribe(panel.Life(), [&panel](int i_Direction) {
            if (panel.GetGameObject().ActiveInHierarchy()) panel.SelectPanel(panel.currentPanel + i_Direction);
        });
        // Drags reach the swiper through a Button on the holder; without one, only the tab buttons
        // change the tab.
        if (Engine::Button* area = panel.holder->GetComponent<Engine::Button>()) {
            area->OnDrag.Subscribe(swiper.Life(), [&swiper](const Engine::PointerEventData& e) { swiper.OnDrag(e); });
            area->OnEndDrag.Subscribe(swiper.Life(), [&swiper](const Engine::PointerEventData& e) { swiper.OnEndDrag(e); });
        }
    }
    panel.btnClose = Engine::UiLayout::FindElement<Engine::Button>(*root, "btnClose");
    if (panel.btnClose) panel.btnClose->OnClick.Subscribe(panel.Life(), [&panel] { panel.Hide(); });
    BrindleKit::PopupAnimation::AttachTo(*root);
    root->SetActive(false);
    if (auto* popUps = i_Scene.FindObjectOfType<Restaurant::Floor::PopUpManager>(true)) popUps->tradePanel = panel.GetHandle<Engine::Component>();
    return &panel;
}

} // namespace Restaurant::Meta
