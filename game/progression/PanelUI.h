// The UI references of one list row, shared by the upgrade, waiter, quest, achievement and
// machine panels; each panel uses only some of them.
#pragma once

#include <string_view>

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace Engine

namespace Restaurant::Progression {

// Every element belongs to the row's own subtree, so the references live exactly as long as
// the row; a copy kept elsewhere must not outlive it. Any field may be null.
struct PanelUI {
    Engine::Image* imgIcon = nullptr;
    // Title, description and value lines.
    Engine::Text* txtLabel = nullptr;
    Engine::Text* txtLabel01 = nullptr;
    Engine::Text* txtLabel02 = nullptr;
    // The coin picture beside a price.
    Engine::RectTransform* cashIcon = nullptr;
    // A progress bar: an image with a fill amount.
    Engine::Image* imgFillBar = nullptr;
    Engine::Text* txtProgress = nullptr;
    Engine::Text* txtReward = nullptr;
    // The coin button and the text on it.
    Engine::Button* btnUnlock = nullptr;
    Engine::Text* txtUnlock = nullptr;
    // The video button and the text on it.
    Engine::Button* btnVideoUnlock = nullptr;
    Engine::Text* txtVideoUnlock = nullptr;

    // Binds the elements at or below a row by name: each element carries the name of its
    // field ("imgIcon", "txtLabel", ... "txtVideoUnlock"), so every row layout of the game
    // binds the same way. An element that is missing, or lacks the component its field
    // needs, leaves that field null.
    static PanelUI Bind(Engine::GameObject& i_Row);
    // The object named i_Name at or below i_Root (depth first, inactive ones included), or
    // null; quiet when absent, since rows use only some of the names.
    static Engine::GameObject* FindBelow(Engine::GameObject& i_Root, std::string_view i_Name);
};

} // namespace Restaurant::Progression
