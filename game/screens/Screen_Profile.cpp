// The profile: the name kept clean in the store, the statistic rows on their tabs.
#include "game/screens/Screen_Profile.h"

#include "game/data/DataManager.h"
#include "game/progression/PanelUI.h"
#include "game/screens/SwitchPanel.h"

#include "framework/core/GameConstants.h"
#include "framework/ui/PopUpAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/Utf8.h"

namespace Restaurant::Screens {
using Progression::PanelUI;
namespace {
// Rows to a file at most; the layout has as many as it has.
constexpr std::size_t s_MaxRows = 24;
// Tabs looked for in the layout.
constexpr int s_MaxTabs = 4;

// Fills the profile pop-up from two sources: the player name in the preferences and the statistics
// in the game data. Load supplies the authored rows, Build binds them to the rows and tabs of the
// layout, and Screen_Profile::Init pairs the two lists by index. After that each row reads its own
// statistic again when it is enabled. Names pass through CleanName both when stored and when read,
// and this test marks the code points it drops: the C0 and C1 ranges, DEL, and the line and
// paragraph separators U+2028 and U+2029.
bool IsControl(char32_t i_Cp)
{
    return i_Cp < 0x20 || (i_Cp >= 0x7F && i_Cp <= 0x9F) || i_Cp == 0x2028 || i_Cp == 0x2029;
}
} // namespace

std::vector<ProfileDetail> ProfileDetail::BuiltIn()
{
    return {{"Orders served", GameStats::TotalServedFood},      {"VIP guests served", GameStats::TotalServedFoodVIP},
            {"Coins earned", GameStats::TotalEarnedMoney},      {"Coins spent", GameStats::TotalSpendedMoney},
            {"Tables opened", GameStats::TotalUnlockedTables},  {"Floors built", GameStats::TotalUnlockedFloors},
            {"Restaurants opened", GameStats::TotalUnlockedRestaurants}, {"Upgrades made", GameStats::TotalMadeUpgrades},
            {"Waiters hired", GameStats::TotalHiredWaiters},    {"Receptions opened", GameStats::TotalUnlockedReceptions}};
}

// Takes the file whole or not at all: one malformed row discards the good ones too, so authored
// and built-in rows are never mixed.
std::vector<ProfileDetail> ProfileDetail::Load(std::string_view i_Resource)
{
    const Engine::JsonDocument doc = Engine::JsonDocument::Load(i_Resource);
    if (!doc.IsLoaded()) {
        Engine::Log::Warning("profile rows '{}' could not be read; the built-in rows are used", i_Resource);
        return BuiltIn();
    }
    constexpr std::string_view fallback = "the built-in rows are used";
    std::vector<ProfileDetail> rows;
    for (const Engine::JsonValue& r : doc.Root().Array("profileDetail", s_MaxRows)) {
        ProfileDetail row;
        r.Require("title", row.title, fallback);
        r.RequireEnum("gameStats", row.gameStats, ParseGameStats, fallback);
        rows.push_back(std::move(row));
    }
    // Tested after the loop, because the problems in the rows come to light only as they are read.
    // An empty list also falls back, so the result is never empty.
    if (doc.Problems() > 0 || rows.empty()) {
        Engine::Log::Error("profile rows '{}' are malformed or empty; the built-in rows are used", i_Resource);
        return BuiltIn();
    }
    return rows;
}

// Build adds the component before Screen_Profile::Init hands it a detail, and surplus rows have
// theirs reset, so an enable without one must do nothing.
void ProfilePanel::OnEnable()
{
    if (profileDetail) Init();
}

void ProfilePanel::Init()
{
    if (!profileDetail) return;
    if (title) title->SetText(profileDetail->title);
    int current = 0;
    if (const DataManager* data = DataManager::Existing()) {
        // Statistics are keyed by the text ToString gives, so that text has to match the key under
        // which the game data keeps the number. A key not found shows 0.
        const auto it = data->gameData.gameStats.find(ToString(profileDetail->gameStats));
        if (it != data->gameData.gameStats.end()) current = it->second;
    }
    if (value) value->SetText(std::to_string(current));
}

// Rebuilds the name one code point at a time. Leading spaces are skipped and inner runs shrink to
// one, so "  Ann   Lee " becomes "Ann Lee". The limit counts code points kept, not bytes, so
// dropped characters use up none of it.
std::string Screen_Profile::CleanName(std::string_view i_Name)
{
    std::string out;
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < i_Name.size() && count < static_cast<std::size_t>(MaxNameLength);) {
        char32_t cp = 0;
        // The loop header does not advance pos; it relies on Decode moving it on, for malformed
        // input as well.
        if (!Engine::Utf8::Decode(i_Name, pos, cp) || IsControl(cp)) continue;
        if (cp == ' ' && (out.empty() || out.back() == ' ')) continue;
        Engine::Utf8::Append(out, cp);
        ++count;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    // Trimming comes after the limit, so a name whose sixteenth character is a space ends up with
    // fifteen.
    return out;
}

std::string Screen_Profile::StoredName() { return CleanName(Engine::Prefs::GetString(BrindleKit::GameConstants::PlayerName, "")); }

// The order matters: rows and tabs are bound while the root is still active, Init fills them, and
// only then is the root hidden. The rows are taken by value and moved into the screen, which owns
// them from then on.
Screen_Profile* Screen_Profile::Build(Engine::Scene& i_Scene, std::vector<ProfileDetail> i_Rows, std::string_view i_Resource)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, i_Resource);
    if (!root) {
        Engine::Log::Error("profile '{}' could not be built; the profile button opens nothing", i_Resource);
        return nullptr;
    }
    Screen_Profile& screen = root->AddComponent<Screen_Profile>();
    screen.profileDetail = std::move(i_Rows);
    screen.inputField = Engine::UiLayout::FindElement<Engine::InputField>(*root, "inputField");
    if (screen.inputField) {
        screen.inputField->SetCharacterLimit(MaxNameLength);
        // The text passed by the event is ignored; OnValueeEnd reads the field itself.
        screen.inputField->OnEndEdit.Subscribe(screen.Life(), [&screen](const std::string&) { screen.OnValueeEnd(); });
    }
    // Rows are numbered without gaps: with Row0, Row1 and Row3 in the layout, the search stops at
    // the missing Row2 and Row3 is never bound.
    for (std::size_t i = 0;; ++i) {
        Engine::GameObject* row = PanelUI::FindBelow(*root, "Row" + std::to_string(i));
        if (!row) break;
        ProfilePanel& panel = row->AddComponent<ProfilePanel>();
        if (Engine::GameObject* t = PanelUI::FindBelow(*row, "title")) panel.title = t->GetComponent<Engine::Text>();
        if (Engine::GameObject* v = PanelUI::FindBelow(*row, "value")) panel.value = v->GetComponent<Engine::Text>();
        screen.profilePanel.push_back(&panel);
    }
    SwitchPanel& tabs = root->AddComponent<SwitchPanel>();
    for (int i = 0; i < s_MaxTabs; ++i) {
        Engine::GameObject* tab = PanelUI::FindBelow(*root, "Tab" + std::to_string(i));
        Engine::GameObject* holder = PanelUI::FindBelow(*root, "Panel" + std::to_string(i));
        // A tab needs both its button object and its panel; the first incomplete pair ends the
        // search. This also keeps i equal to the position in tabs.panel, which SelectPanel is
        // called with.
        if (!tab || !holder) break;
        tabs.panel.push_back({tab->GetComponent<Engine::Image>(), holder, holder});
        if (auto* button = tab->GetComponent<Engine::Button>())
            button->OnClick.Subscribe(tabs.Life(), [&tabs, i] { tabs.SelectPanel(i); });
    }
    if (!tabs.panel.empty()) {
        // All holders are hidden first, whatever the layout says, so that the first tab starts
        // from a known state.
        for (SwitchPanel::Panel& p : tabs.panel)
            if (p.holder) p.holder->SetActive(false);
        tabs.SelectPanel(0);
    }
    if (Engine::GameObject* close = PanelUI::FindBelow(*root, "btnClose")) screen.btnClose = close->GetComponent<Engine::Button>();
    if (screen.btnClose) screen.btnClose->OnClick.Subscribe(screen.Life(), [&screen] { screen.Close(); });
    BrindleKit::PopupAnimation::AttachTo(*root);
    screen.Init();
    root->SetActive(false);
    return &screen;
}

void Screen_Profile::Init()
{
    // Set without notifying, so that showing the stored name does not count as an edit and store
    // it again.
    if (inputField) inputField->SetTextWithoutNotify(StoredName());
    // Twelve details for ten layout rows log this warning, and the last two are not shown.
    if (profilePanel.size() < profileDetail.size())
        Engine::Log::Warning("profile: {} rows authored for {} rows in the layout; the rest are left out", profileDetail.size(),
                             profilePanel.size());
    for (std::size_t i = 0; i < profilePanel.size(); ++i) {
        ProfilePanel* row = profilePanel[i];
        if (!row) continue;
        if (i >= profileDetail.size()) {
            // A layout row with no detail is emptied as well as hidden, so a later enable of it
            // shows no old statistic.
            row->profileDetail.reset();
            row->GetGameObject().SetActive(false);
            continue;
        }
        row->profileDetail = profileDetail[i];
        // Called directly, since a row that is already active gets no new enable to refresh it.
        row->Init();
    }
}

// Stores first, then corrects the field if cleaning changed the text, so the player sees the name
// as it was saved. A name of spaces alone is stored as an empty string.
void Screen_Profile::OnValueeEnd()
{
    if (!inputField) return;
    const std::string name = CleanName(inputField->GetText());
    Engine::Prefs::SetString(BrindleKit::GameConstants::PlayerName, name);
    if (name != inputField->GetText()) inputField->SetTextWithoutNotify(name);
}

void Screen_Profile::EnableProfile() { BrindleKit::ExtentionMethods::Activate(GetGameObject()); }

// The submit has to come before the deactivation, while the field is still active and focused.
void Screen_Profile::Close()
{
    // A name still being typed counts as confirmed when the screen goes.
    if (inputField && inputField->IsFocused()) inputField->Submit();
    BrindleKit::ExtentionMethods::Deactivate(GetGameObject());
}

bool Screen_Profile::IsShown() const { return BrindleKit::ExtentionMethods::IsShown(GetGameObject()); }

} // namespace Restaurant::Screens
