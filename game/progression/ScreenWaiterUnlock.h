// The reception screen: one row per waiter still to hire (only the next one can be
// hired, for coins or a video) and the restaurant's waiter upgrade rows.
#pragma once

#include "game/progression/UpgradesPanel.h"
#include "game/progression/WaiterUnlockSystem.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class Image;
class Scene;
class ScrollView;
class Text;
} // namespace Engine

namespace Restaurant::Progression {

class Screen_WaiterUnlock;

// The UI references of one reception row (built from ui/reception_row.json).
struct ReceptionRowUI {
    // The coloured disc behind the icon.
    Engine::Image* imgPortrait = nullptr;
    Engine::Image* imgIcon = nullptr;
    Engine::Text* txtLabel = nullptr;
    Engine::Text* txtLabel01 = nullptr;
    Engine::Text* txtLabel02 = nullptr;
    Engine::Button* btnUnlock = nullptr;
    Engine::Text* txtUnlock = nullptr;
    Engine::Button* btnVideoUnlock = nullptr;
    Engine::Text* txtVideoUnlock = nullptr;

    // Finds the named elements under a row's root; false (with a log line) when one lacks.
    bool Bind(Engine::GameObject& i_Row);
};

// Whether a rewarded video is ready to show.
bool RewardedVideoLoaded();

// One hire row.
class Waiter_Panel : public Engine::Component {
public:
    Screen_WaiterUnlock* waiterScreen = nullptr;
    WaiterUpgradeDetail waiterDetail;
    // Storage key of the restaurant's hire count.
    std::string lable;
    // Row index = waiter index.
    int index = 0;
    ReceptionRowUI panelUI;
    // Hire count read at Init.
    int totalUpdate = 0;

    // Refreshes the row from storage and the balance; also unlocks its buttons.
    void Init();
    // Both buttons: "Video" asks for a rewarded video, anything else pays unlockCost. The
    // press locks both buttons until Init (a hired row shrinks away still locked), so a
    // second tap during the shrink hires nothing.
    void UnlockButton(const std::string& i_ButtonType);
    // Hires: statistics, the stored count, then the screen.
    void Unlock();
    void OnVideoSuccess() { Unlock(); }
    // The row is offered again.
    void OnVideoFail() { Init(); }
    // A press is being settled: the buttons take no further press.
    bool IsLocked() const { return m_Locked; }

protected:
    // The video button follows rewarded-video availability.
    void Awake() override;

private:
    bool m_Locked = false;
};

// One waiter-upgrade row: the restaurant's level of one upgrade, bought for coins or a video.
class WaiterUpgradeRow : public Engine::Component {
public:
    UpgradeDetail upgradeDetail;
    int index = 0;
    ReceptionRowUI panelUI;
    // Storage key of the level: the upgrade's name followed by the restaurant's label.
    std::string label;
    // Current level read from the key.
    int totalUpgrades = 0;

    // Refreshes the row from storage and the balance; also unlocks its buttons.
    void Init();
    // The press locks both buttons until the purchase is settled (Init).
    void UnlockButton(const std::string& i_ButtonType);
    // Raises the level by one (TotalMadeUpgrades, MakeUpgrade, UpgradesPanel::OnUpgrade).
    void Unlock();
    void OnVideoSuccess() { Unlock(); }
    void OnVideoFail() { Init(); }
    bool IsLocked() const { return m_Locked; }

protected:
    void Awake() override;

private:
    bool m_Locked = false;
};

class Screen_WaiterUnlock : public Engine::Component {
public:
    // Seconds of the shrink of a hired row.
    static constexpr float HireShrinkTime = 0.5f;
    // Seconds after Init at which the list scrolls to its top.
    static constexpr float ScrollDelay = 0.1f;

    // Raised once per hire with the restaurant's object.
    static inline Engine::Event<Engine::GameObject*>& OnWaiterUnlock = FloorEvents::OnWaiterUnlock;

    // Parent of the rows.
    Engine::Transform* holder = nullptr;
    Engine::ScrollView* scrollRect = nullptr;
    // The shown part (hidden while the screen is closed).
    Engine::GameObject* panel = nullptr;
    Engine::Button* closeButton = nullptr;
    std::vector<Waiter_Panel*> waiterPanel;
    std::vector<WaiterUpgradeRow*> upgradesPanel;
    WaiterUpgrades waiterUpgrades;
    bool isInitBefore = false;
    Unit* unit = nullptr;

    // Builds the screen from ui/reception.json as a new canvas of the scene, closed.
    // Null when the layout is refused.
    static Screen_WaiterUnlock* Build(Engine::Scene& i_Scene);
    // The screen of the running scene, or null.
    static Screen_WaiterUnlock* Current();

    // Fills the rows for a restaurant and turns the camera aside.
    void Init(const WaiterUpgrades& i_WaiterUpgrades, const UpgradesData& i_UpgradesData, Unit& i_Unit);
    // Row index was hired: it shrinks, the next row refreshes, OnWaiterUnlock is raised.
    void OnUnlock(int i_Index);
    // Hides the screen and puts the camera back.
    void Close();
    void Show();
    bool IsOpen() const;
    void SetScroll();
    // Hides every hire row and every upgrade row whose index also exists among them.
    void DisablePanel();

protected:
    void Awake() override;

private:
    Waiter_Panel& HireRow(std::size_t i_Index);
    WaiterUpgradeRow& UpgradeRow(std::size_t i_Index);
};

} // namespace Restaurant::Progression
