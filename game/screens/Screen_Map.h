// The map pop-up: how far the whole game is built, over every restaurant's floor patches.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class Image;
class Scene;
class Text;
} // namespace Engine

namespace Restaurant::Screens {

class ScreenMap : public Engine::Component {
public:
    Engine::Text* detils = nullptr;
    // Its fill amount shows the share built.
    Engine::Image* fillAmount = nullptr;
    Engine::Button* btnClose = nullptr;

    static constexpr const char* LayoutResource = "ui/map.json";

    // Builds the pop-up, hidden, from its layout ("detils", "fillAmount", "btnClose", a
    // "Window" and "Dim"). Null, with a log line, when the layout is refused.
    static ScreenMap* Build(Engine::Scene& i_Scene, std::string_view i_Resource = LayoutResource);

    void Open();
    void Close();
    bool IsShown() const;
    // Built over authored patches of every restaurant, into the fill and the text.
    void Refresh();

    // "30% Complete": the share as a percentage, up to seven significant digits with no
    // trailing zeros. With nothing authored the share is 0.
    static std::string CompletionText(int i_Built, int i_Total);
    static float Completion(int i_Built, int i_Total);

protected:
    void OnEnable() override;
};

} // namespace Restaurant::Screens
