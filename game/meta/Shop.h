// The character shop: one character at a time on a turntable, bought with coins and
// selected; the selected character walks the floor and adds its powers to the upgrades.
#pragma once

#include "game/data/Upgrades.h"
#include "game/floor/PlayerSelection.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Animator;
class Button;
class GameObject;
class Image;
class Scene;
class Text;
class Transform;
} // namespace Engine

namespace Restaurant::Floor {
class PlayerManager;
}

namespace Restaurant::Meta {
using namespace Data;

// On each showcase model: the animator that hears "Select".
class ShopItem : public Engine::Component {
public:
    Engine::Animator* anim = nullptr;
};

// Turns the showcase holder slowly and keeps it in the shop's stage, in front of the camera.
class ShopTurntable : public Engine::Component {
public:
    // Degrees per second, game time.
    static constexpr float TurnSpeed = 40.0f;
    // Distance from the camera, world units.
    static constexpr float Distance = 6.0f;
    // Where on the screen the model stands, as shares of its width and height.
    static constexpr float ScreenX = 0.5f;
    static constexpr float ScreenY = 0.36f;
    float angle = 0.0f;

protected:
    void LateUpdate() override;
};

// A power cell of the shop: its icon and "operation value" text.
struct PowerCell {
    Engine::GameObject* root = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Text* text = nullptr;
};

class Shop : public Engine::Component {
public:
    Engine::Text* potCost = nullptr;
    Engine::Text* potName = nullptr;
    Engine::Button* selectButton = nullptr;
    Engine::Button* selectedButton = nullptr;
    Engine::Button* buyButton = nullptr;
    Engine::Button* closeButton = nullptr;
    int pot = 0;
    Engine::Handle<Engine::GameObject> player;
    std::vector<PowerCell> itemUI;
    Engine::Transform* playerHolder = nullptr;
    std::string buyClip = "UnlockUnit";
    Engine::Button* character_Selection_btn_Left = nullptr;
    Engine::Button* character_Selection_btn_Right = nullptr;
    ShopItem* shopItem = nullptr;
    int currentPot = 0;
    int previousPot = 0;

    static constexpr const char* LayoutResource = "ui/shop.json";
    static constexpr const char* ButtonResource = "ui/shop_bar.json";

    // Raised when a character is bought: its number and the coins paid.
    static inline Engine::Event<int, int> OnCharacterBought;
    // Raised with the character's number when one is selected (also by a purchase), just
    // before the upgrade event that makes its powers count.
    static inline Engine::Event<int> OnCharacterSelected;

    // The player manager's characters (none without a player manager).
    const Restaurant::Floor::PlayerSelection& playerSelection() const;
    // The stored "SelectedPlayer".
    static int SelectedPlayer();
    static void SetSelectedPlayer(int i_Number);
    // Whether character i_Number is owned: bought ("IsPlayerUnlocked" + number) or free.
    bool IsOwned(int i_Number) const;

    // Shows the character i_Step away from the shown one, clamped to the list.
    void ChangePot(int i_Step);
    // Selects the shown (owned) character.
    void Select();
    // Buys the shown character through DeductCash and selects it; nothing when refused.
    void Buy();
    // The selected character's bonus for an upgrade kind; 0 when it has none.
    float PlayerPower(UpgradesType i_Type) const;
    void ShowCasePlayer();
    void OpenShop();
    void CloseShop();
    bool IsShown() const;

    // Installs the selected character's powers as the floor's power source, so the upgrade
    // readers add them whether or not the shop's screen could be built.
    static void InstallPowers(Engine::Scene& i_Scene);
    // The pop-up, hidden, from its layout ("potCost", "potName", "buyButton",
    // "selectButton", "selectedButton", "btnLeft", "btnRight", "btnClose", cells
    // "Power0".. with "icon" and "text", a "Window"), its turntable, and the HUD's
    // "ShopButton". Null, with a log line, when the layout is refused.
    static Shop* Build(Engine::Scene& i_Scene, std::string_view i_Resource = LayoutResource,
                       std::string_view i_ButtonResource = ButtonResource);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Restaurant::Floor::PlayerManager* Players() const;
    void ShowButtons();
    void Reselect();
    bool m_Started = false;
    bool m_Built = false;
};

// The power of type i_Type of character i_Number in a list; 0 when it has none or the
// number is not in the list.
float PowerOf(const Restaurant::Floor::PlayerSelection& i_List, int i_Number, UpgradesType i_Type);

} // namespace Restaurant::Meta
