// Menu panel registry: built once from the panels below its object.
#include "framework/menus/MenuScreensRefs.h"

#include "framework/menus/MenuManager.h"
#include "framework/menus/MenuScreenBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace BrindleKit::MenuManagerV1 {

// Builds a map from class name to panel handle and answers lookups from it. Awake first hands the
// registry to the menu manager, then fills the map through AddScreen. Find and Screens read the
// map and leave out panels destroyed since, whose handles give null. ScreensList is separate: only
// the two authoring methods here use it.
void MenuScreensRefs::Awake()
{
    MenuManager::Instance()->SetMenuScreensRefs(*this);
    for (MenuScreenBase* screen : GetGameObject().GetComponentsInChildren<MenuScreenBase>(true))
        AddScreen(screen->ClassName(), *screen);
}

void MenuScreensRefs::AddScreen(const std::string& i_Name, MenuScreenBase& i_MenuScreenBase)
{
    auto it = m_MenuScreenList.find(i_Name);
    // Only a living panel holds its name; an entry whose panel was destroyed falls through and is
    // overwritten below. Adding the same panel again returns without a warning.
    if (it != m_MenuScreenList.end() && it->second.Get()) {
        if (it->second.Get() != &i_MenuScreenBase)
            Engine::Log::Warning("menu panel '{}' ({}) is already registered; the first one stays", i_Name,
                                 i_MenuScreenBase.GetGameObject().Name());
        return;
    }
    m_MenuScreenList[i_Name] = i_MenuScreenBase.GetHandle<MenuScreenBase>();
}

MenuScreenBase* MenuScreensRefs::Find(const std::string& i_Name) const
{
    const auto it = m_MenuScreenList.find(i_Name);
    return it == m_MenuScreenList.end() ? nullptr : it->second.Get();
}

std::vector<MenuScreenBase*> MenuScreensRefs::Screens() const
{
    // A separate vector, so a caller's loop does not depend on the map staying unchanged. The
    // pointers are plain and last only as long as their panels.
    std::vector<MenuScreenBase*> out;
    for (const auto& [name, handle] : m_MenuScreenList)
        if (MenuScreenBase* screen = handle.Get()) out.push_back(screen);
    return out;
}

void MenuScreensRefs::CollectScreensList()
{
    ScreensList.clear();
    for (Engine::Transform* child : GetTransform().Children())
        if (MenuScreenBase* screen = child->GetGameObject().GetComponent<MenuScreenBase>()) ScreensList.push_back(screen);
}

void MenuScreensRefs::HideScreensList()
{
    for (MenuScreenBase* screen : ScreensList)
        if (screen) screen->GetGameObject().SetActive(false);
}

} // namespace BrindleKit::MenuManagerV1
