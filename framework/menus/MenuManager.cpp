// Menu manager: panels by name, the record of completed opens, the reset of every panel.
#include "framework/menus/MenuManager.h"

#include "framework/core/GameManager.h"
#include "framework/menus/MenuScreenBase.h"
#include "framework/menus/MenuScreensRefs.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace BrindleKit::MenuManagerV1 {

// Looks panels up by name in a registry held through a handle and passes open and close calls on
// to the panel found. Panels report back through the OnMenu_ hooks, and the two end hooks keep
// OpenedScreens up to date. While enabled it listens for the game reset, which empties that record
// and resets the registered panels. At awake it also gives the game manager a callback for opening
// a screen by name.
void MenuManagerBase::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    // Captures a handle instead of this, so a callback that outlives the menu manager finds null
    // and does nothing.
    GameManager::SetScreenOpener([self = GetHandle<MenuManagerBase>()](const char* i_Name) {
        if (MenuManagerBase* menus = self.Get()) menus->OpenMenuScreen(i_Name);
    });
}

void MenuManagerBase::OnEnable()
{
    m_ResetSubscription = GameManagerBase::OnGameReset.Subscribe(Life(), [this] { OnCoreLoop_Reset(); });
}

void MenuManagerBase::OnDisable()
{
    Singleton::OnDisable();
    GameManagerBase::OnGameReset.Unsubscribe(m_ResetSubscription);
    m_ResetSubscription = 0;
}

void MenuManagerBase::SetMenuScreensRefs(MenuScreensRefs& i_Refs) { m_MenuScreensRefs = i_Refs.GetHandle<MenuScreensRefs>(); }

void MenuManagerBase::OpenMenuScreen(const std::string& i_MenuScreen)
{
    if (const MenuScreensRefs* refs = Refs())
        if (MenuScreenBase* screen = refs->Find(i_MenuScreen)) screen->Open();
}

void MenuManagerBase::CloseMenuScreen(const std::string& i_MenuScreen)
{
    if (const MenuScreensRefs* refs = Refs())
        if (MenuScreenBase* screen = refs->Find(i_MenuScreen)) screen->Close();
}

void MenuManagerBase::CloseAll()
{
    if (const MenuScreensRefs* refs = Refs())
        for (MenuScreenBase* screen : refs->Screens()) screen->Close();
}

bool MenuManagerBase::IsScreenOpened(const std::string& i_MenuScreen) const
{
    const MenuScreensRefs* refs = Refs();
    const MenuScreenBase* screen = refs ? refs->Find(i_MenuScreen) : nullptr;
    if (!screen) return false;
    // The caller passes the registry name, but the record holds object names, so the panel found
    // supplies the name to search for.
    return std::find(OpenedScreens.begin(), OpenedScreens.end(), screen->GetGameObject().Name()) != OpenedScreens.end();
}

void MenuManagerBase::OnCoreLoop_Reset()
{
    // Reset on a panel does not go through the close hooks, so nothing else would remove these
    // entries.
    OpenedScreens.clear();
    if (const MenuScreensRefs* refs = Refs())
        for (MenuScreenBase* screen : refs->Screens()) screen->Reset();
}

void MenuManagerBase::OnMenu_ScreenOpenStart(MenuScreenBase& /*i_Screen*/) {}

void MenuManagerBase::OnMenu_ScreenOpenEnd(MenuScreenBase& i_Screen) { OpenedScreens.push_back(i_Screen.GetGameObject().Name()); }

void MenuManagerBase::OnMenu_ScreenCloseStart(MenuScreenBase& /*i_Screen*/) {}

void MenuManagerBase::OnMenu_ScreenCloseEnd(MenuScreenBase& i_Screen)
{
    const auto it = std::find(OpenedScreens.begin(), OpenedScreens.end(), i_Screen.GetGameObject().Name());
    // Removes one entry only: a panel opened twice leaves one after the first close and still
    // counts as opened. Finding none is normal, since CloseAll also closes panels that were never
    // opened.
    if (it != OpenedScreens.end()) OpenedScreens.erase(it);
}

} // namespace BrindleKit::MenuManagerV1
