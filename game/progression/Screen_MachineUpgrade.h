// The machine upgrade pop-up: raises a restaurant's machine level for coins or a video.
#pragma once

#include "game/data/GameMachineData.h"
#include "game/progression/PanelUI.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <string>
#include <string_view>

namespace Engine {
class Button;
class GameObject;
class Scene;
} // namespace Engine

namespace Restaurant::Progression {
using namespace Data;

class GameMachine;

// On the root of the pop-up's canvas.
class Screen_MachineUpgrade : public Engine::Component {
public:
    PanelUI panelUI;
    // Shown at the top level, instead of the two buttons.
    Engine::GameObject* maxLevel = nullptr;
    // The separator between the coin and the video button.
    Engine::GameObject* orObj = nullptr;
    MachineType machineType = MachineType::Arcade;
    // The machine that opened the pop-up; null once it is gone.
    Engine::Handle<GameMachine> gameMachine;
    // Its level key.
    std::string lable;
    // The level under lable, read by Init; -1: none bought.
    int upgradeLevel = -1;
    Engine::Button* btnClose = nullptr;

    static constexpr const char* LayoutResource = "ui/machine_upgrade.json";
    static constexpr const char* VideoButton = "Video";
    static constexpr const char* CoinButton = "Coin";

    // Raised after a level is bought, with the machine's level key and its new level.
    static inline Engine::Event<const std::string&, int> OnMachineUpgraded;

    // Builds the pop-up, hidden, binding its PanelUI by name, "maxLevel", "orObj" and
    // "btnClose"; then hands it to the pop-up manager (as its machineUpgrade). Null, with a
    // log line, when the layout is refused.
    static Screen_MachineUpgrade* Build(Engine::Scene& i_Scene, std::string_view i_Resource = LayoutResource);
    // The pop-up the pop-up manager holds, or null.
    static Screen_MachineUpgrade* Current();

    // Refreshes from storage: the level, the icon of machineType, the video button enabled
    // only while a video is loaded; at the top level (the next entry is the table's last)
    // only maxLevel shows, otherwise the two buttons and orObj; the next entry's statement
    // and cost.
    void Init();
    // Both buttons' handler: the UI click, then for "Video" a rewarded video, otherwise the
    // next entry's cost through DeductCash and, only when it was taken, OnUpgrade.
    void UpgradeButton(const std::string& i_ButtonType);
    // One level up: the analytics event, TotalGameMachineUpgrades +1, the level stored, the
    // opening machine's stock limit re-read, Init. Ignored at the top level.
    void OnUpgrade();
    void OnVideoSuccess() { OnUpgrade(); }
    // A closed or failed video changes nothing.
    void OnVideoFail() {}
    // Bound to the close button; also what the machine does when the player walks off.
    void Close();

    // The shared pop-up show; IsShown is false once a hide has begun.
    void Show();
    bool IsShown() const;
    // Whether the level is the highest that can be bought.
    bool IsMax() const;
    // The cost of the next level; 0 at the top.
    int NextCost() const;
};

} // namespace Restaurant::Progression
