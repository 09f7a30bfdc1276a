// Row references bound by element name.
#include "game/progression/PanelUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Restaurant::Progression {
namespace {
// Fills a PanelUI by searching a row's object tree once for each field's name. Bind goes through
// Element, which lets FindBelow find the object and then asks it for the component type the field
// needs, so a missing name and a missing component both end as null. The lookups do not depend on
// each other.
template <class T> T* Element(Engine::GameObject& i_Row, std::string_view i_Name)
{
    Engine::GameObject* object = PanelUI::FindBelow(i_Row, i_Name);
    return object ? object->GetComponent<T>() : nullptr;
}
} // namespace

Engine::GameObject* PanelUI::FindBelow(Engine::GameObject& i_Root, std::string_view i_Name)
{
    // The root counts too, so a row that itself carries an element's name binds to itself.
    if (i_Root.Name() == i_Name) return &i_Root;
    // The first match in child order wins. A later object of the same name is not tried, even if
    // the first one lacks the wanted component.
    for (Engine::Transform* child : i_Root.GetTransform().Children())
        if (Engine::GameObject* found = FindBelow(child->GetGameObject(), i_Name)) return found;
    return nullptr;
}

PanelUI PanelUI::Bind(Engine::GameObject& i_Row)
{
    PanelUI ui;
    ui.imgIcon = Element<Engine::Image>(i_Row, "imgIcon");
    ui.txtLabel = Element<Engine::Text>(i_Row, "txtLabel");
    ui.txtLabel01 = Element<Engine::Text>(i_Row, "txtLabel01");
    ui.txtLabel02 = Element<Engine::Text>(i_Row, "txtLabel02");
    ui.cashIcon = Element<Engine::RectTransform>(i_Row, "cashIcon");
    ui.imgFillBar = Element<Engine::Image>(i_Row, "imgFillBar");
    ui.txtProgress = Element<Engine::Text>(i_Row, "txtProgress");
    ui.txtReward = Element<Engine::Text>(i_Row, "txtReward");
    ui.btnUnlock = Element<Engine::Button>(i_Row, "btnUnlock");
    ui.txtUnlock = Element<Engine::Text>(i_Row, "txtUnlock");
    ui.btnVideoUnlock = Element<Engine::Button>(i_Row, "btnVideoUnlock");
    ui.txtVideoUnlock = Element<Engine::Text>(i_Row, "txtVideoUnlock");
    return ui;
}

} // namespace Restaurant::Progression
