// The profile and map buttons of the HUD.
#include "game/screens/ProfileBar.h"

#include "game/screens/Screen_Map.h"
#include "game/screens/Screen_Profile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

namespace Restaurant::Screens {

// Builds the HUD bar and routes its two buttons to screens supplied by the caller. The screens are
// kept as handles and looked up at each click, so a click does nothing when its screen was never
// given or is gone. A button absent from the layout is skipped and the other still works.
ProfileBar* ProfileBar::Build(Engine::Scene& i_Scene, Screen_Profile* i_Profile, ScreenMap* i_Map, std::string_view i_Resource)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, i_Resource);
    if (!root) {
        Engine::Log::Error("profile buttons '{}' could not be built; the profile and map are out of reach", i_Resource);
        return nullptr;
    }
    ProfileBar& bar = root->AddComponent<ProfileBar>();
    if (i_Profile) bar.profile = i_Profile->GetHandle<Screen_Profile>();
    if (i_Map) bar.mapScreen = i_Map->GetHandle<ScreenMap>();
    bar.profileButton = Engine::UiLayout::FindElement<Engine::Button>(*root, "ProfileButton");
    bar.mapButton = Engine::UiLayout::FindElement<Engine::Button>(*root, "MapButton");
    // The handler captures the bar by reference, hence the subscription on the bar's life.
    if (bar.profileButton)
        bar.profileButton->OnClick.Subscribe(bar.Life(), [&bar] {
            if (Screen_Profile* p = bar.profile.Get()) p->EnableProfile();
        });
    if (bar.mapButton)
        bar.mapButton->OnClick.Subscribe(bar.Life(), [&bar] {
            if (ScreenMap* m = bar.mapScreen.Get()) m->Open();
        });
    return &bar;
}

} // namespace Restaurant::Screens
