// The menu manager: opens and closes registered panels by class name, records which
// panels finished opening, and resets them all at a game reset.
#pragma once

#include "framework/core/ExecutionOrder.h"
#include "framework/core/Singleton.h"

#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace BrindleKit::MenuManagerV1 {

class MenuManager;
class MenuScreenBase;
class MenuScreensRefs;

class MenuManagerBase : public Singleton<MenuManager> {
public:
    int ExecutionOrder() const override { return eExecutionOrder::MenuManager; }

    // Object names of the panels whose open finished and whose close has not; a panel
    // opened twice is listed twice.
    std::vector<std::string> OpenedScreens;

    // The registry; set by the registry itself when it is created. Null before that and
    // once it is destroyed.
    MenuScreensRefs* Refs() const { return m_MenuScreensRefs.Get(); }
    void SetMenuScreensRefs(MenuScreensRefs& i_Refs);

    // Open / Close on the panel registered under the name; nothing when the registry is
    // missing or the name unknown.
    void OpenMenuScreen(const std::string& i_MenuScreen);
    void CloseMenuScreen(const std::string& i_MenuScreen);
    // Close on every registered panel, open or not.
    void CloseAll();
    // Whether the panel registered under the name finished opening and was not closed
    // since; false for a name never registered.
    bool IsScreenOpened(const std::string& i_MenuScreen) const;

    virtual void OnCoreLoop_Reset();
    virtual void OnMenu_ScreenOpenStart(MenuScreenBase& i_Screen);
    virtual void OnMenu_ScreenOpenEnd(MenuScreenBase& i_Screen);
    virtual void OnMenu_ScreenCloseStart(MenuScreenBase& i_Screen);
    virtual void OnMenu_ScreenCloseEnd(MenuScreenBase& i_Screen);

protected:
    // Installs itself as the game manager's screen opener.
    void OnAwakeEvent() override;
    // Subscribes OnCoreLoop_Reset to the game reset while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Handle<MenuScreensRefs> m_MenuScreensRefs;
    Engine::SubscriptionId m_ResetSubscription = 0;
};

class MenuManager : public MenuManagerBase {};

} // namespace BrindleKit::MenuManagerV1

namespace BrindleKit {
using MenuManagerV1::MenuManager;
using MenuManagerV1::MenuManagerBase;
}
