// The designers' economy report of a run: what was bought when, at what price, and how
// the balance and the income went.
#pragma once

#include "engine/core/Event.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Scene;
class GameObject;
} // namespace Engine

namespace Services {
class AnalyticsStandIns;
}

namespace Restaurant::App {

class EconomyReport {
public:
    struct Purchase {
        double Time;      // game seconds
        std::string What; // "Restaurant CoffeeCorner", "BurgerBarn patch 2", ...
        std::string Kind; // restaurant, patch, table, machine, upgrade, waiter, reception,
                          // character_purchase, decor_purchase
        int Price;
        int BalanceAfter;
    };
    struct Sample {
        double Time;
        int Balance;
        long long Earned; // lifetime earnings so far
        long long Spent;  // lifetime spending so far
    };
    // One game minute of the run.
    struct Minute {
        long long Earned = 0;
        long long Spent = 0;
        int OrdersByPlayer = 0;
        int OrdersByWaiters = 0;
    };

    explicit EconomyReport(Engine::Scene& i_Scene);
    ~EconomyReport();
    EconomyReport(const EconomyReport&) = delete;
    EconomyReport& operator=(const EconomyReport&) = delete;

    // Call after every frame: samples the balance once a game second.
    void AfterStep();

    // Minute by minute from the start: coins earned and spent, orders served.
    std::vector<Minute> Minutes() const;

    // The run's analytics services, whose event counts go into events.csv (may be null:
    // the file then holds its header only). They must outlive Write.
    void SetAnalytics(const Services::AnalyticsStandIns* i_Analytics) { m_Analytics = i_Analytics; }

    // Writes timeline.csv, summary.json, minutes.csv, events.csv and coins.svg into the
    // folder (made if absent).
    // False, with a log line, when the folder or a file cannot be written.
    bool Write(const std::string& i_Folder) const;

    const std::vector<Purchase>& Purchases() const { return m_Purchases; }
    // Coins paid to the player other than by customers: achievement rewards, machine
    // payouts, wheel rewards and the welcome-back, bag and level rewards, in the order paid
    // (Price is the amount paid).
    const std::vector<Purchase>& Rewards() const { return m_Rewards; }
    const std::vector<Purchase>& Ads() const { return m_Ads; }

    struct Reward {
        double Time;      // game seconds of the claim
        std::string What; // the quest's kind, "ServeFood"
        int Amount;       // coins paid
    };
    // Quest rewards claimed, and timed events started (kind, game seconds), in order.
    const std::vector<Reward>& QuestRewards() const { return m_QuestRewards; }
    const std::vector<std::pair<std::string, double>>& EventsStarted() const { return m_EventsStarted; }

private:
    void OnUnlock(Engine::GameObject* i_Receiver);
    void Record(std::string i_What, std::string i_Kind, int i_Price);
    // The sampled balance at a game time (the last sample at or before it).
    int BalanceAt(double i_Time) const;

    Engine::Scene& m_Scene;
    std::shared_ptr<Engine::LifeToken> m_Life;
    const Services::AnalyticsStandIns* m_Analytics = nullptr;
    std::vector<Purchase> m_Purchases;
    std::vector<Reward> m_QuestRewards;
    std::vector<std::pair<std::string, double>> m_EventsStarted;
    std::vector<Purchase> m_Rewards;
    // Full-screen ads shown: kind "interstitial" or "rewarded_video", no price.
    std::vector<Purchase> m_Ads;
    std::uint64_t m_InterstitialShownId = 0;
    std::uint64_t m_VideoOpenedId = 0;
    int m_AchievementsClaimed = 0;
    long long m_AchievementCoins = 0;
    long long m_MachineCoins = 0;
    int m_WheelSpins = 0;
    int m_CharactersBought = 0;
    int m_DecorBought = 0;
    // A character was just selected: the upgrade event that follows is not a purchase.
    bool m_CharacterReselected = false;
    long long m_WheelCoins = 0;
    std::map<std::string, long long> m_ScreenRewardCoins;
    Engine::SubscriptionId m_AchievementSubscription = 0;
    Engine::SubscriptionId m_MachineSubscription = 0;
    Engine::SubscriptionId m_MachineUpgradeSubscription = 0;
    std::vector<Sample> m_Samples;
    double m_NextSample = 0;
    int m_LastBalance = 0;
    int m_LastDrop = 0;
    double m_LastDropTime = -1e9;
    Engine::SubscriptionId m_UnlockSubscription = 0;
    Engine::SubscriptionId m_UpgradeSubscription = 0;
    Engine::SubscriptionId m_ServedSubscription = 0;
    Engine::SubscriptionId m_HireSubscription = 0;
    Engine::SubscriptionId m_GuideSubscription = 0;
    // Game seconds at which the tutorial finished; negative while it has not.
    double m_GuideEnded = -1.0;
    int m_OrdersByPlayer = 0;
    int m_OrdersByWaiters = 0;
    // Orders served per game minute, [0] by the player, [1] by waiters.
    std::vector<std::array<int, 2>> m_OrdersPerMinute;
};

} // namespace Restaurant::App
