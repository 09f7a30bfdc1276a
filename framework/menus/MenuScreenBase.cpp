// Menu panels: the open and close pipelines.
#include "framework/menus/MenuScreenBase.h"

#include "framework/core/GameManager.h"
#include "framework/menus/MenuManager.h"

#include "engine/core/GameObject.h"

namespace BrindleKit::MenuManagerV1 {
namespace {
// Without a manager the pipeline still shows and hides the panel; nothing is recorded.
MenuManager* Manager() { return MenuManager::Existing(); }

// False when there is no game manager, so the debug open and close then do nothing.
bool Playing()
{
    const GameManager* game = GameManager::Existing();
    return game && game->GameState == eGameState::Playing;
}
} // namespace

// Sets the active state directly and skips both pipelines, so the menu manager's hooks do not hear
// of it.
void MenuScreenBase::Reset() { GetGameObject().SetActive(!HideOnReset); }

void MenuScreenBase::Open() { OnScreenOpenStart(); }

void MenuScreenBase::OnScreenOpenStart()
{
    if (MenuManager* menus = Manager()) menus->OnMenu_ScreenOpenStart(*this);
    OpenAnim();
}

// An override that animates has to call OnScreenOpenEnd itself once it is done; until then the
// manager does not list the panel as opened.
void MenuScreenBase::OpenAnim()
{
    GetGameObject().SetActive(true);
    OnScreenOpenEnd();
}

void MenuScreenBase::OnScreenOpenEnd()
{
    if (MenuManager* menus = Manager()) menus->OnMenu_ScreenOpenEnd(*this);
}

void MenuScreenBase::Close() { OnScreenCloseStart(); }

void MenuScreenBase::OnScreenCloseStart()
{
    if (MenuManager* menus = Manager()) menus->OnMenu_ScreenCloseStart(*this);
    CloseAnim();
}

void MenuScreenBase::CloseAnim()
{
    // Hidden before the end is reported, so whoever handles the close end sees the panel already
    // inactive.
    GetGameObject().SetActive(false);
    OnScreenCloseEnd();
}

void MenuScreenBase::OnScreenCloseEnd()
{
    if (MenuManager* menus = Manager()) menus->OnMenu_ScreenCloseEnd(*this);
}

void MenuScreenBase::OpenDebug()
{
    if (Playing()) Open();
}

void MenuScreenBase::CloseDebug()
{
    if (Playing()) Close();
}

} // namespace BrindleKit::MenuManagerV1
