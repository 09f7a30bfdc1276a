// The rate-us prompt and its star panel.
#include "framework/prompts/RateUsPopUp.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/GameConfig.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cctype>

namespace BrindleKit {
namespace {

// Runs the rate-us prompt along two separate paths. The level check tests the settings, blacklists
// the level and starts the review flow; the star panel is shown on its own call and reports the
// player's answer through OnAnswered. Build creates the component, binds the layout's elements and
// paints the selected schema. The star images themselves hold the rating: clicks repaint them, and
// the count is read back by comparing each image with the schema's looks. Button listeners last
// from ShowPanel until the panel closes or the component is destroyed.
constexpr const char* PlayStorePage = "https://play.google.com/store/apps/details?id=";
constexpr const char* AppStorePage = "https://apps.apple.com/app/id";

// A store id as the stores write them: a package name ("com.studio.game") or digits.
bool IsStoreId(const std::string& i_Id)
{
    constexpr std::size_t MaxLength = 150;
    if (i_Id.empty() || i_Id.size() > MaxLength) return false;
    // The id is appended to a page address as it is, so a slash, space, '?' or '&' rejects it. The
    // unsigned char parameter matters: isalnum is undefined for negative char values.
    return std::all_of(i_Id.begin(), i_Id.end(), [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_'; });
}

void Paint(Engine::Image* io_Image, const RateUsSprite& i_Look)
{
    if (!io_Image) return;
    io_Image->SetSprite(i_Look.Sprite);
    io_Image->SetColor(i_Look.Color);
}

// Exact equality works because Paint stored these same values; an image recoloured by other code
// matches neither star look.
bool Shows(const Engine::Image* i_Image, const RateUsSprite& i_Look)
{
    return i_Image && i_Image->Sprite() == i_Look.Sprite && i_Image->Color() == i_Look.Color;
}

} // namespace

bool OpenStoreURL(const GeneralEditor& i_General)
{
    // Every platform other than iPhone takes the Google Play id and page.
    const bool ios = Engine::Application::Platform() == Engine::RuntimePlatform::IPhonePlayer;
    const std::string& id = ios ? i_General.AppStoreId : i_General.GooglePlayId;
    if (!IsStoreId(id)) {
        Engine::Log::Warning("rate us: the store id '{}' is empty or not a store id; no store page is opened", id);
        return false;
    }
    // The event is logged only after the opener reports success.
    if (!Engine::Application::OpenURL((ios ? AppStorePage : PlayStorePage) + id)) return false;
    AnalyticsManagerBase::LogGameEvent("OpenStoreURL", id, "None");
    return true;
}

// --- the level check and the review flow --------------------------------------------------

RateUsEditor& RateUsPopUp::EditorSettings() const { return Settings ? *Settings : GameSettings::Instance()->RateUs; }

bool RateUsPopUp::TryShowRateUsOnSpecificLevel(int i_LevelId, ePopupMode i_PopupMode)
{
    // Cleared first, so a declined check does not leave the flag from an earlier one set.
    m_IsShownRateUs = false;
    RateUsEditor& settings = EditorSettings();
    if (i_PopupMode != settings.RateUsPopupMode || !settings.MayAskAtLevel(i_LevelId)) return false;
    // Blacklisted before the request, so the level is used up even if the review flow does not
    // start. With the default levels 6, 15 and 25, finishing level 6 a second time returns false,
    // while 15 can still ask.
    RateUsEditor::AddToBlackList(i_LevelId);
    ShowRateUs();
    m_IsShownRateUs = true;
    // True means the check passed and a request was made; the result of RequestReview is not
    // passed on.
    return m_IsShownRateUs;
}

void RateUsPopUp::ShowRateUs() { RequestReview(); }

bool RateUsPopUp::RequestReview()
{
    // The remote switch turns every store request off, not only the level check's.
    if (!EditorSettings().IsRateUsEnabled()) return false;
    return m_ReviewFlow.Start();
}

void RateUsPopUp::Awake() { m_ReviewFlow.CreateClient(); }

void RateUsPopUp::OnDestroy() { RemoveListeners(); }

// --- the star panel ---------------------------------------------------------------------

void RateUsPopUp::ShowPanel()
{
    if (!CanvasRoot) {
        Engine::Log::Warning("rate us: {} (CanvasRoot)", Message);
        return;
    }
    ApplySchema();
    // Passing the field to its own setter repaints every star, so a rating left from an earlier
    // showing is wiped.
    SetStarsOnByDefault(StarsOnByDefault);
    CanvasRoot->SetActive(true);
    AddListeners();
}

void RateUsPopUp::CloseRateUs()
{
    RemoveListeners();
    if (CanvasRoot) CanvasRoot->SetActive(false);
}

bool RateUsPopUp::IsPanelShown() const { return CanvasRoot && CanvasRoot->ActiveSelf(); }

void RateUsPopUp::AddListeners()
{
    // Showing the panel twice without closing it would otherwise subscribe each handler again, and
    // one click would answer twice.
    if (m_Listening) return;
    m_Listening = true;
    const auto listen = [this](Engine::Button* i_Button, std::function<void()> i_Handler) {
        if (i_Button)
            m_ButtonSubscriptions.emplace_back(i_Button->GetHandle<Engine::Button>(), i_Button->OnClick.Subscribe(Life(), std::move(i_Handler)));
    };
    listen(ButtonLater, [this] { OnLater(); });
    listen(ButtonNo, [this] { OnNo(); });
    listen(ButtonYes, [this] { OnYes(); });
    // With the stars off by default, Yes stays disabled until the first star click, so it cannot
    // be pressed without a rating.
    if (ButtonYes) ButtonYes->SetInteractable(StarsOnByDefault);
    // Each star's listener carries its own button, so a star moved among its siblings
    // still lights up to itself.
    for (Engine::Button* star : StarsButtons)
        listen(star, [this, star] { OnStarClicked(star); });
}

// Also runs inside a click, since each answer handler closes the panel and so unsubscribes the
// button being handled. A repeated call finds an empty list and does nothing.
void RateUsPopUp::RemoveListeners()
{
    // A button already gone took its listeners with it.
    for (auto& [button, id] : m_ButtonSubscriptions)
        if (Engine::Button* b = button.Get()) b->OnClick.Unsubscribe(id);
    m_ButtonSubscriptions.clear();
    m_Listening = false;
}

void RateUsPopUp::SetStar(std::size_t i_Index, bool i_On)
{
    const RateUsPopupSchema* look = Schema();
    if (!look || i_Index >= Stars.size()) return;
    Paint(Stars[i_Index], i_On ? look->StarOn : look->StarOff);
}

void RateUsPopUp::OnStarClicked(const Engine::Button* i_Button)
{
    const auto it = std::find(StarsButtons.begin(), StarsButtons.end(), i_Button);
    if (it == StarsButtons.end()) return;
    // The button's index is also its star's index. Clicking the third of five gives k = 2: stars 0
    // to 2 turn on, 3 and 4 turn off, and NumberOfStars then returns 3. Clicking a lower star
    // lowers the rating.
    const auto k = static_cast<std::size_t>(it - StarsButtons.begin());
    if (ButtonYes) ButtonYes->SetInteractable(true);
    for (std::size_t i = 0; i < Stars.size(); ++i) SetStar(i, i <= k);
}

void RateUsPopUp::OnLater()
{
    if (auto* analytics = AnalyticsManager::Existing()) analytics->LogRateUsEvent("Later");
    // Later leaves IsAllowedToShow untouched, so the level check may still ask at another listed
    // level.
    OnAnswered.Raise(std::string("Later"), NumberOfStars());
    CloseRateUs();
}

void RateUsPopUp::OnNo()
{
    // From here on MayAskAtLevel refuses every level; a Yes stores the same.
    RateUsEditor::SetIsAllowedToShow(false);
    if (auto* analytics = AnalyticsManager::Existing()) analytics->LogRateUsEvent("No");
    OnAnswered.Raise(std::string("No"), NumberOfStars());
    CloseRateUs();
}

void RateUsPopUp::OnYes()
{
    RateUsEditor::SetIsAllowedToShow(false);
    const int stars = NumberOfStars();
    if (auto* analytics = AnalyticsManager::Existing()) analytics->LogRateUsEvent("Yes", stars);
    // Only a full row opens the store page; four of five goes to analytics and OnAnswered alone.
    if (IsFiveStars()) OpenStoreURL(GameSettings::Instance()->General);
    OnAnswered.Raise(std::string("Yes"), stars);
    CloseRateUs();
}

bool RateUsPopUp::IsFiveStars() const
{
    const RateUsPopupSchema* look = Schema();
    if (!look || Stars.empty()) return false;
    // Tests that no star is missing or off, whatever the length of the row: three lit stars out of
    // three pass. NumberOfStars instead counts exact matches with the on look.
    return std::none_of(Stars.begin(), Stars.end(), [&](const Engine::Image* i_Star) { return !i_Star || Shows(i_Star, look->StarOff); });
}

int RateUsPopUp::NumberOfStars() const
{
    const RateUsPopupSchema* look = Schema();
    if (!look) return 0;
    return static_cast<int>(std::count_if(Stars.begin(), Stars.end(), [&](const Engine::Image* i_Star) { return Shows(i_Star, look->StarOn); }));
}

// An index past the end, or an empty list, gives null; painting is then skipped and the star count
// is 0.
const RateUsPopupSchema* RateUsPopUp::Schema() const { return SelectedSchema < Schemas.size() ? &Schemas[SelectedSchema] : nullptr; }

void RateUsPopUp::SetStarsOnByDefault(bool i_On)
{
    StarsOnByDefault = i_On;
    for (std::size_t i = 0; i < Stars.size(); ++i) SetStar(i, i_On);
    m_RepaintCanvas = true;
}

// Leaves the stars alone; SetStarsOnByDefault paints them when the panel is shown.
void RateUsPopUp::ApplySchema()
{
    const RateUsPopupSchema* look = Schema();
    if (!look) return;
    Paint(PanelBg, look->PanelBg);
    Paint(TitleBg, look->TitleBg);
    if (TitleText) TitleText->SetColor(look->TitleTextColor);
    Paint(YesButtonBg, look->YesButtonBg);
    if (YesButtonTextColor) YesButtonTextColor->SetColor(look->YesButtonTextColor);
    m_RepaintCanvas = false;
}

std::vector<RateUsPopupSchema> RateUsPopUp::DefaultSchemas()
{
    const Engine::UiColor white(1.0f);
    // Both schemas use the same sprite for on and off stars, so this colour is all that separates
    // them. A schema whose two looks were equal would make the rating unreadable.
    const Engine::UiColor dimStar(0.35f, 0.35f, 0.4f, 0.55f);
    RateUsPopupSchema sunny{"Sunny",
                            {"panel_round", {1.0f, 0.965f, 0.878f, 1.0f}},
                            {"panel_round", {0.949f, 0.6f, 0.29f, 1.0f}},
                            white,
                            {"star", white},
                            {"star", dimStar},
                            {"button_round", {0.435f, 0.749f, 0.451f, 1.0f}},
                            white};
    RateUsPopupSchema evening{"Evening",
                              {"panel_round", {0.15f, 0.17f, 0.27f, 1.0f}},
                              {"panel_round", {0.36f, 0.3f, 0.6f, 1.0f}},
                              {1.0f, 0.92f, 0.6f, 1.0f},
                              {"star", white},
                              {"star", dimStar},
                              {"button_round", {0.95f, 0.75f, 0.25f, 1.0f}},
                              {0.15f, 0.12f, 0.1f, 1.0f}};
    return {sunny, evening};
}

void RateUsPopUp::SetRefs(Engine::GameObject& i_Root)
{
    using Engine::UiLayout;
    CanvasRoot = &i_Root;
    ButtonLater = UiLayout::FindElement<Engine::Button>(i_Root, "LaterButton");
    ButtonNo = UiLayout::FindElement<Engine::Button>(i_Root, "NoButton");
    ButtonYes = UiLayout::FindElement<Engine::Button>(i_Root, "YesButton");
    PanelBg = UiLayout::FindElement<Engine::Image>(i_Root, "PanelBg");
    TitleBg = UiLayout::FindElement<Engine::Image>(i_Root, "TitleBg");
    TitleText = UiLayout::FindElement<Engine::Text>(i_Root, "TitleText");
    if (ButtonYes) {
        YesButtonBg = ButtonYes->GetGameObject().GetComponent<Engine::Image>();
        YesButtonTextColor = ButtonYes->GetGameObject().GetComponentInChildren<Engine::Text>(true);
    }
    // Emptied first, so binding to another root does not append to the old row.
    Stars.clear();
    StarsButtons.clear();
    if (auto* row = UiLayout::FindElement<Engine::RectTransform>(i_Root, "Stars"))
        for (Engine::Transform* child : row->GetTransform().Children())
            if (auto* button = child->GetGameObject().GetComponent<Engine::Button>()) {
                StarsButtons.push_back(button);
                // Pushed together with the button, even when the image is null, because both lists
                // must keep matching indexes. Children without a button enter neither list.
                Stars.push_back(child->GetGameObject().GetComponent<Engine::Image>());
            }
    // Missing parts only bring a warning; the code that uses these references checks them for
    // null.
    if (!ButtonLater || !ButtonNo || !ButtonYes || Stars.empty())
        Engine::Log::Warning("rate us: {} ('{}' lacks a button or its stars)", Message, LayoutResource);
}

RateUsPopUp& RateUsPopUp::Build(Engine::Scene& i_Scene, Engine::GameObject& i_Owner)
{
    RateUsPopUp& popup = i_Owner.AddComponent<RateUsPopUp>();
    popup.Schemas = DefaultSchemas();
    // Without a layout the component still exists: ShowPanel then warns and returns, while the
    // level check and review flow need no panel.
    if (Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, LayoutResource)) {
        popup.SetRefs(*root);
        root->SetActive(false);
        popup.ApplySchema();
    }
    // The link is made only if the owner already carries its InteractionManager when Build runs.
    if (auto* interaction = i_Owner.GetComponent<InteractionManager>()) interaction->RateUsPopup = &popup;
    return popup;
}

} // namespace BrindleKit
