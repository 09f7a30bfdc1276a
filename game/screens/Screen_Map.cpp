// The map: the share of every authored floor patch built so far.
#include "game/screens/Screen_Map.h"

#include "game/progression/PanelUI.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitManager.h"

#include "framework/ui/PopUpAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <fmt/format.h>

namespace Restaurant::Screens {
using Progression::PanelUI;

// Shows how much of the game's floor is built, as one fill and one percentage. Build makes the
// pop-up from its layout, leaves it hidden and wires the close button. Open activates the object,
// the enable runs Refresh, and Refresh counts patches over the units and passes both totals to the
// two static helpers. The numbers are not kept between showings, so they are as fresh as the last
// enable or explicit Refresh.
ScreenMap* ScreenMap::Build(Engine::Scene& i_Scene, std::string_view i_Resource)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, i_Resource);
    if (!root) {
        Engine::Log::Error("map '{}' could not be built; the map button opens nothing", i_Resource);
        return nullptr;
    }
    // Hidden before the component joins, so its first refresh is the first showing.
    root->SetActive(false);
    ScreenMap& screen = root->AddComponent<ScreenMap>();
    // Parts are optional: a name missing from the layout leaves its pointer null, and Refresh
    // tests each before use.
    if (Engine::GameObject* t = PanelUI::FindBelow(*root, "detils")) screen.detils = t->GetComponent<Engine::Text>();
    if (Engine::GameObject* f = PanelUI::FindBelow(*root, "fillAmount")) screen.fillAmount = f->GetComponent<Engine::Image>();
    if (Engine::GameObject* close = PanelUI::FindBelow(*root, "btnClose")) screen.btnClose = close->GetComponent<Engine::Button>();
    if (screen.btnClose) screen.btnClose->OnClick.Subscribe(screen.Life(), [&screen] { screen.Close(); });
    BrindleKit::PopupAnimation::AttachTo(*root);
    return &screen;
}

float ScreenMap::Completion(int i_Built, int i_Total)
{
    // Guards the division; with a positive total, 3 built of 12 gives 0.25.
    if (i_Total <= 0) return 0.0f;
    return static_cast<float>(i_Built) / static_cast<float>(i_Total);
}

std::string ScreenMap::CompletionText(int i_Built, int i_Total)
{
    // Nothing authored would be 0 / 0: the share reads 0 rather than "NaN".
    // Worked out in double, then held as the float the text shows: one in three reads 33.33333.
    const float percent = i_Total <= 0 ? 0.0f : static_cast<float>(static_cast<double>(i_Built) / i_Total * 100.0);
    return fmt::format("{:.7g}% Complete", percent);
}

void ScreenMap::Refresh()
{
    int total = 0, built = 0;
    // Patches are pooled, not averaged by unit: 5 of 10 in one and 0 of 30 in another give 5 of
    // 40, shown as 12.5%. Without a manager both sums stay 0 and the pop-up reads 0%.
    if (const Progression::UnitManager* units = Progression::UnitManager::Existing())
        for (const Progression::Unit* unit : units->unit) {
            if (!unit) continue;
            total += static_cast<int>(unit->unitDetail.unitPatchDetail.size());
            built += static_cast<int>(unit->unitPatch.size());
        }
    if (fillAmount) fillAmount->SetFillAmount(Completion(built, total));
    if (detils) detils->SetText(CompletionText(built, total));
}

void ScreenMap::OnEnable() { Refresh(); }

void ScreenMap::Open() { BrindleKit::ExtentionMethods::Activate(GetGameObject()); }

void ScreenMap::Close() { BrindleKit::ExtentionMethods::Deactivate(GetGameObject()); }

bool ScreenMap::IsShown() const { return BrindleKit::ExtentionMethods::IsShown(GetGameObject()); }

} // namespace Restaurant::Screens
