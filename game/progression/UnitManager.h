// The gameplay hub: every restaurant, the statistics entry points, paced ad requests and
// the global upgrade values.
#pragma once

#include "game/data/GameMachineData.h"
#include "game/data/GameStats.h"
#include "game/data/Upgrades.h"
#include "game/floor/FloorHub.h"
#include "game/progression/Floor.h"

#include "framework/core/Singleton.h"

#include "engine/core/Event.h"

#include <functional>
#include <string>
#include <vector>

namespace Restaurant::Progression {
using namespace Data;
using namespace Floor;

class Unit;

class UnitManager : public BrindleKit::Singleton<UnitManager>, public IFloorHub {
public:
    // The floor plane cash piles land on.
    Engine::GameObject* ground = nullptr;
    UpgradesData gameUpgrades;
    // The game machines' level table, shared by every machine of every restaurant.
    GameMachineData machineData = GameMachineData::BuiltIn();
    // All restaurants, in authored order.
    std::vector<Unit*> unit;
    // Customer looks: names of the materials a customer may wear.
    std::vector<std::string> skinData;
    // The tutorial, kept here for its readers; null until the scene sets it.
    Engine::Handle<Engine::Component> guideManager;
    // Whole seconds since start at which the last interstitial or video was requested.
    int adTimeCounter = 0;

    // Detaches every restaurant to the top level and builds it from the save.
    void InitUnitManager();

    // Adds to a lifetime statistic, then lets the achievements re-check (the data
    // manager's OnGameStatsUpdated).
    void UpdateGameStats(GameStats i_Stat, int i_Value);
    // Adds to a quest counter, then lets the quests re-check.
    void UpdateGameQuest(QuestType i_Quest, int i_Value);

    // Asks for an interstitial when more than 120 s passed since the last ad request.
    void ShowInterstitialAd() override;
    // Asks for a rewarded video (placement "None") and restarts the 120 s pacing.
    void ShowRewardVideo(std::function<void()> i_Success, std::function<void()> i_Failure, const std::string& i_Placement);
    void LoadRewardedVideo();
    // Whether a rewarded video is loaded and can be shown now.
    bool IsRewardedVideoLoaded() const;

    // The current value of a global upgrade: 0 while nothing is bought.
    float GetUpgradeValue(UpgradesType i_Type) const override;

    // Appends the floor rectangles and obstacle boxes of every open restaurant: what the
    // navigation is built from.
    void CollectFloor(std::vector<FloorRect>& o_Floors, std::vector<ObstacleBox>& o_Obstacles) const;

    // Raised once at the end of a frame in which a restaurant opened, a patch was added or
    // a slot's item was placed: the navigation rebuilds from CollectFloor then.
    static inline Engine::Event<> OnLayoutChanged;
    // Marks the layout changed; the unit manager raises OnLayoutChanged at the frame's end.
    static void NotifyLayoutChanged();

    // The balance a development build starts every run with.
    static constexpr int DevelopmentCoins = 50000;

    Engine::GameObject* Ground() const override { return ground; }
    const std::vector<std::string>& SkinData() const override { return skinData; }

protected:
    // Registers with the floor as its hub.
    void OnAwakeEvent() override;
    void OnDestroy() override;
    // The singleton's start, then InitUnitManager.
    void Start() override;
    void LateUpdate() override;

private:
    bool m_LayoutChanged = false;
};

} // namespace Restaurant::Progression
