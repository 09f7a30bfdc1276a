// The HUD's profile and map buttons, on the right under the top corner.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string_view>

namespace Engine {
class Button;
class Scene;
} // namespace Engine

namespace Restaurant::Screens {

class Screen_Profile;
class ScreenMap;

class ProfileBar : public Engine::Component {
public:
    Engine::Button* profileButton = nullptr;
    Engine::Button* mapButton = nullptr;
    Engine::Handle<Screen_Profile> profile;
    Engine::Handle<ScreenMap> mapScreen;

    static constexpr const char* LayoutResource = "ui/profile_bar.json";

    // The bar from its layout ("ProfileButton", "MapButton"), opening the two screens.
    // Null, with a log line, when the layout is refused.
    static ProfileBar* Build(Engine::Scene& i_Scene, Screen_Profile* i_Profile, ScreenMap* i_Map,
                             std::string_view i_Resource = LayoutResource);
};

} // namespace Restaurant::Screens
