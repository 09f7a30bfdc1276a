// Economy report: purchases from the purchase events, the balance sampled once a second.
#include "app/report/EconomyReport.h"

#include "framework/ads/AdsManager.h"

#include "game/data/DataManager.h"
#include "game/floor/CustomerSystem.h"
#include "game/floor/FloorGuide.h"
#include "game/meta/Shop.h"
#include "game/meta/TradePanel.h"
#include "game/meta/Achievement.h"
#include "game/progression/GameMachine.h"
#include "game/progression/Screen_MachineUpgrade.h"
#include "game/progression/EmptyPatch.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitPatch.h"
#include "game/progression/ScreenWaiterUnlock.h"
#include "game/progression/UnlockManager.h"
#include "game/progression/WaiterUnlockSystem.h"
#include "game/progression/UpgradesPanel.h"
#include "game/meta/EventButton.h"
#include "game/meta/QuestPanel.h"
#include "game/meta/SpinWheel.h"
#include "game/screens/Screen_Brieface.h"
#include "game/screens/Screen_LevelCompleted.h"
#include "game/screens/Screen_WelcomeBack.h"

#include "framework/core/StorageManager.h"

#include "services/analytics/AnalyticsStandIns.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

namespace Restaurant::App {
using namespace Data;
using namespace Floor;
using namespace Progression;
namespace {
// Listens to the game's events during a run, keeps them as timed rows in memory, and at the end
// turns them into three CSV tables, a JSON summary and an SVG chart. The constructor hooks up the
// handlers; AfterStep, called from the frame hook, keeps the latest balance, its last drop and the
// periodic samples. Some events carry no price, so their handlers derive it from what AfterStep
// kept, and a missed call would put wrong prices on those rows. Write reads the collected lists
// without changing them, with Minutes and BalanceAt answering from the samples.
int Balance()
{
    const auto* storage = BrindleKit::StorageManager::Existing();
    return storage ? storage->CoinsAmount() : 0;
}

// Looks the name up with find, so asking for a statistic that has no entry yet gives 0 and adds
// nothing to the game's own data.
long long Stat(const char* i_Name)
{
    auto* data = DataManager::Instance();
    const auto it = data->gameData.gameStats.find(i_Name);
    return it == data->gameData.gameStats.end() ? 0 : it->second;
}

// Text for CSV: quoted when it holds a separator or a quote.
std::string CsvField(const std::string& i_Text)
{
    if (i_Text.find_first_of(",\"\n") == std::string::npos) return i_Text;
    // Inner quotes are doubled and the whole is wrapped in quotes: the text 5" pan, red becomes
    // "5"" pan, red", which a CSV reader takes as one field.
    std::string out = "\"";
    for (char c : i_Text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Goes through the source one character at a time and appends to a separate string, so the
// ampersand of an entity just written is not escaped again. A<B & C becomes A&lt;B &amp; C.
std::string EscapeXml(const std::string& i_Text)
{
    std::string out;
    for (char c : i_Text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}
} // namespace

// Each handler captures this, so none may run after the report is gone. Most subscriptions are
// tied to m_Life, which the destructor marks dead; the two ad events are added without it and are
// removed by their ids.
EconomyReport::EconomyReport(Engine::Scene& i_Scene) : m_Scene(i_Scene), m_Life(std::make_shared<Engine::LifeToken>())
{
    m_UnlockSubscription = UnlockManager::OnUnlock.Subscribe(m_Life, [this](Engine::GameObject* i_Receiver) { OnUnlock(i_Receiver); });
    Meta::QuestPanel::OnQuestClaimed.Subscribe(m_Life, [this](QuestType i_Quest, int i_Reward) {
        m_QuestRewards.push_back({m_Scene.Clock().Time(), ToString(i_Quest), i_Reward});
    });
    Meta::EventButton::OnEventStarted.Subscribe(m_Life, [this](Meta::RewardType i_Kind) {
        m_EventsStarted.emplace_back(Meta::ToString(i_Kind), m_Scene.Clock().Time());
    });
    m_ServedSubscription = CustomerSystem::OnOrderServed.Subscribe(m_Life, [this](bool i_ByWaiter) {
        // The conditional picks the counter itself, not a copy, so the increment lands in the
        // member.
        ++(i_ByWaiter ? m_OrdersByWaiters : m_OrdersByPlayer);
        // The clamp to 0 matters because converting a negative double to an unsigned type is
        // undefined. An order served at 130 s gives 130 / 60 = 2.17, so minute 2.
        const auto minute = static_cast<std::size_t>(std::max(0.0, m_Scene.Clock().Time()) / 60.0);
        // Minutes that passed without an order are filled with zero pairs, so the index stays the
        // game minute. In each pair, slot 0 is the player and slot 1 the waiters; Minutes reads
        // them in that order.
        if (m_OrdersPerMinute.size() <= minute) m_OrdersPerMinute.resize(minute + 1, {0, 0});
        ++m_OrdersPerMinute[minute][i_ByWaiter ? 1 : 0];
    });
    m_HireSubscription = Screen_WaiterUnlock::OnWaiterUnlock.Subscribe(m_Life, [this](Engine::GameObject* i_Unit) {
        const Unit* unit = i_Unit ? FindUnit(*i_Unit) : nullptr;
        // The hire is announced after its row's closing animation: its price is the
        // balance drop of the last second.
        const bool recent = m_Scene.Clock().Time() - m_LastDropTime <= 1.0;
        // A drop older than a second is not taken for the hire's price; the row then shows 0. A
        // hire whose unit cannot be found is still recorded, with "?" as its label.
        Record((unit ? unit->label : std::string("?")) + " waiter hired", "waiter", recent ? m_LastDrop : 0);
    });
    m_GuideSubscription = FloorGuide::OnGuideStateStored.Subscribe(m_Life, [this](FloorGuideState i_State) {
        // A negative m_GuideEnded stands for "not ended yet". The check keeps the first time this
        // state is stored, so storing it again later does not move it.
        if (i_State == FloorGuideState::UnlockPatch && m_GuideEnded < 0) m_GuideEnded = m_Scene.Clock().Time();
    });
    m_UpgradeSubscription = UpgradesPanel::OnUpgrade.Subscribe(m_Life, [this](int) {
        // Selecting a character sets the flag, and the next upgrade event is then taken as a
        // result of that selection and not as a purchase. The exchange clears the flag in the same
        // step, so one selection swallows one event.
        if (std::exchange(m_CharacterReselected, false)) return;
        // The event brings no price, so it is the fall since AfterStep last looked: 500 then and
        // 380 now gives 120. If the balance rose in the meantime the price is 0, not negative.
        Record("Upgrade", "upgrade", std::max(0, m_LastBalance - Balance()));
    });
    m_AchievementSubscription = Meta::Screen_Achievement::OnAchievementRewarded.Subscribe(
        m_Life, [this](GameStats i_Stat, int i_Levels, int i_Reward) {
            // The claim goes into m_Rewards, not m_Purchases, so it gets a row in the timeline but
            // stays out of the purchase counts and the chart's ticks.
            ++m_AchievementsClaimed;
            m_AchievementCoins += i_Reward;
            m_Rewards.push_back(Purchase{m_Scene.Clock().Time(), fmt::format("{} level {}", ToString(i_Stat), i_Levels),
                                         "achievement_reward", i_Reward, Balance()});
        });
    m_MachineUpgradeSubscription = Screen_MachineUpgrade::OnMachineUpgraded.Subscribe(
        m_Life, [this](const std::string& i_Key, int i_Level) {
            // The level in the event counts from one lower than the level written: 2 is shown as
            // "level 3". The price comes from the balance fall, as for the upgrades above.
            Record(fmt::format("{} level {}", i_Key, i_Level + 1), "machine_upgrade", std::max(0, m_LastBalance - Balance()));
        });
    // This event hands back an id instead of taking the life token, so the id has to be kept for
    // the destructor.
    m_InterstitialShownId = BrindleKit::AdsManagerBase::InterstitialEventsGlobal.ShownEvent.Add([this](const std::string&) {
        m_Ads.push_back(Purchase{m_Scene.Clock().Time(), "Interstitial", "interstitial", 0, Balance()});
    });
    // The row is added when the video opens, so it does not say whether the video was watched to
    // its end.
    m_VideoOpenedId = BrindleKit::AdsManagerBase::RewardVideoEventsGlobal.OpenEvent.Add([this](const std::string&) {
        m_Ads.push_back(Purchase{m_Scene.Clock().Time(), "Rewarded video", "rewarded_video", 0, Balance()});
    });
    // Only raises the flag that the upgrade handler reads and clears; no row is written for a
    // selection.
    Meta::Shop::OnCharacterSelected.Subscribe(m_Life, [this](int) { m_CharacterReselected = true; });
    Meta::Shop::OnCharacterBought.Subscribe(m_Life, [this](int i_Number, int i_Cost) {
        ++m_CharactersBought;
        Record(fmt::format("Character {}", i_Number), "character_purchase", i_Cost);
    });
    Meta::ItemButton::OnDecorBought.Subscribe(
        m_Life, [this](const std::string& i_Label, Data::DecorType i_Type, int i_Index, int i_Cost) {
            ++m_DecorBought;
            Record(fmt::format("{} {} decor {}", i_Label, Data::ToString(i_Type), i_Index), "decor_purchase", i_Cost);
        });
    Meta::SpinWheelScreen::OnSpinRewarded.Subscribe(m_Life, [this](const Meta::GameReward& i_Reward) {
        // Counts the spin whatever it paid. A reward with no coins adds 0 to the coin total, and
        // its row carries the reward's statement so that it can be told from a coin win.
        ++m_WheelSpins;
        m_WheelCoins += i_Reward.rewardValue;
        m_Rewards.push_back(Purchase{m_Scene.Clock().Time(),
                                     i_Reward.rewardValue != 0 ? std::string("Spin wheel") : "Spin wheel: " + i_Reward.statement,
                                     "wheel_reward", i_Reward.rewardValue, Balance()});
    });
    // Rewards of the pop-ups, one row each; their subscriptions end with m_Life.
    auto reward = [this](const char* i_What, const char* i_Kind) {
        // The returned handler outlives this constructor and keeps its own copies of the two
        // pointers, not of the text. They must therefore point to string literals, as in the calls
        // below.
        return [this, i_What, i_Kind](int i_Coins) {
            m_ScreenRewardCoins[i_Kind] += i_Coins;
            m_Rewards.push_back(Purchase{m_Scene.Clock().Time(), i_What, i_Kind, i_Coins, Balance()});
        };
    };
    Screens::Screen_WelcomeBack::OnRewardCollected.Subscribe(m_Life, reward("Welcome back", "welcome_back_reward"));
    Screens::Screen_Brieface::OnRewardCollected.Subscribe(m_Life, reward("VIP bag", "bag_reward"));
    Screens::Screen_LevelCompleted::OnRewardCollected.Subscribe(m_Life, reward("Level completed", "level_reward"));
    m_MachineSubscription = GameMachine::OnMachinePaid.Subscribe(m_Life, [this](int i_Coins) {
        m_MachineCoins += i_Coins;
        m_Rewards.push_back(Purchase{m_Scene.Clock().Time(), "Machine stock", "machine_payout", i_Coins, Balance()});
    });
}

EconomyReport::~EconomyReport()
{
    // Ends the subscriptions whose handles were not kept, such as those for quests, the shop, the
    // wheel and the pop-ups. The ones with a stored handle or id are also removed one by one
    // below.
    m_Life->Alive = false;
    BrindleKit::AdsManagerBase::InterstitialEventsGlobal.ShownEvent.Remove(m_InterstitialShownId);
    BrindleKit::AdsManagerBase::RewardVideoEventsGlobal.OpenEvent.Remove(m_VideoOpenedId);
    UnlockManager::OnUnlock.Unsubscribe(m_UnlockSubscription);
    UpgradesPanel::OnUpgrade.Unsubscribe(m_UpgradeSubscription);
    CustomerSystem::OnOrderServed.Unsubscribe(m_ServedSubscription);
    Screen_WaiterUnlock::OnWaiterUnlock.Unsubscribe(m_HireSubscription);
    FloorGuide::OnGuideStateStored.Unsubscribe(m_GuideSubscription);
    Meta::Screen_Achievement::OnAchievementRewarded.Unsubscribe(m_AchievementSubscription);
    GameMachine::OnMachinePaid.Unsubscribe(m_MachineSubscription);
    Screen_MachineUpgrade::OnMachineUpgraded.Unsubscribe(m_MachineUpgradeSubscription);
}

// Stamps the row with the current game time and balance, so it has to be called while the event is
// being handled and not later from a queue.
void EconomyReport::Record(std::string i_What, std::string i_Kind, int i_Price)
{
    m_Purchases.push_back(Purchase{m_Scene.Clock().Time(), std::move(i_What), std::move(i_Kind), i_Price, Balance()});
}

// Works out price and label from the scene, since the event names only the object that was
// unlocked. An event without an object leaves no row.
void EconomyReport::OnUnlock(Engine::GameObject* i_Receiver)
{
    if (!i_Receiver) return;
    // The price is what the spot was selling for.
    int price = 0;
    // Several spots may point at the same receiver; the highest cost among them wins. If none
    // does, the price stays 0 and the row is still written.
    for (UnlockManager* spot : m_Scene.FindObjectsOfType<UnlockManager>(true))
        if (spot->receiver == i_Receiver) price = std::max(price, spot->unlockCost);
    const Unit* unit = FindUnit(*i_Receiver);
    const std::string label = unit ? unit->label : std::string("?");
    // The first component found decides the kind, so the order of these tests matters for an
    // object that carries more than one of them.
    if (i_Receiver->GetComponent<Unit>()) {
        // Write cuts the "Restaurant " prefix off again to get the key for the opening times, so
        // the text here and there must change together.
        Record("Restaurant " + label, "restaurant", price);
    } else if (i_Receiver->GetComponent<WaiterUnlockSystem>()) {
        Record(label + " reception desk", "reception", price);
    } else if (const auto* marker = i_Receiver->GetComponent<EmptyPatch>()) {
        Record(fmt::format("{} floor patch {}", label, marker->Label), "patch", price);
    } else if (const auto* slot = i_Receiver->GetComponent<PatchUnit>()) {
        const UnlockType type = slot->patchUnitDetail.unlockType;
        // A slot without a patch shows index -1. Every unlock type other than a customer table is
        // filed under "machine".
        Record(fmt::format("{} patch {} slot {}: {}", label, slot->unitPatch ? slot->unitPatch->index : -1,
                           slot->patchUnitIndex, ToString(type)),
               type == UnlockType::CustomerTable ? "table" : "machine", price);
    } else {
        Record(label + " " + i_Receiver->Name(), "other", price);
    }
}

// Compares the balance with the one seen at the previous call, then takes a sample if one is due.
// The comparison runs on every call, because the price handlers need the balance of the latest
// frame and not of the latest sample.
void EconomyReport::AfterStep()
{
    const int balance = Balance();
    if (balance < m_LastBalance) {
        // The size and time of the fall stay until the next one, which lets the hire handler look
        // back at it after the closing animation. Going from 900 to 650 stores 250.
        m_LastDrop = m_LastBalance - balance;
        m_LastDropTime = m_Scene.Clock().Time();
    }
    m_LastBalance = balance;
    const double t = m_Scene.Clock().Time();
    // The small tolerance keeps a clock built up from fractions of a second from missing its mark
    // by a rounding error and sampling a frame late.
    if (t + 1e-9 < m_NextSample) return;
    m_Samples.push_back(Sample{t, m_LastBalance, Stat("TotalEarnedMoney"), Stat("TotalSpendedMoney")});
    // Counted from the actual time, not the planned one: after a long frame that ends at 7.4 s the
    // next sample is due at 8.4 s, with no burst of samples to catch up.
    m_NextSample = t + 1.0;
}

std::vector<EconomyReport::Minute> EconomyReport::Minutes() const
{
    // A minute's coins are the lifetime totals at its end less those at its start; the
    // run's first sample is the start of minute 0 (a save carries earlier totals), and the
    // last, partial minute ends at the last sample.
    std::vector<Minute> minutes;
    // Without a sample there are no starting totals to subtract, and front() and back() below
    // would be undefined on an empty list.
    if (m_Samples.empty()) return minutes;
    // Rounds up so that a partial minute gets its row: a last sample at 150 s gives 3 minutes, one
    // at 120 s gives 2. Orders can reach into a later minute than the samples, hence the larger of
    // the two.
    const auto count = std::max(m_OrdersPerMinute.size(), static_cast<std::size_t>(std::ceil(m_Samples.back().Time / 60.0 - 1e-9)));
    minutes.resize(count);
    long long earnedBefore = m_Samples.front().Earned;
    long long spentBefore = m_Samples.front().Spent;
    // Moves only forward across all minutes, so each sample is used once; this relies on m_Samples
    // being in time order.
    std::size_t next = 0;
    for (std::size_t m = 0; m < count; ++m) {
        const double end = static_cast<double>(m + 1) * 60.0;
        const Sample* last = nullptr;
        while (next < m_Samples.size() && m_Samples[next].Time <= end + 1e-9) last = &m_Samples[next++];
        // A minute without samples keeps zero coins and leaves the starting totals alone, so the
        // change shows up in the next minute that has one. With 1000 earned at the start, 1250 at
        // the end of minute 0 and 1600 at the end of minute 1, the rows say 250 and 350.
        if (last) {
            minutes[m].Earned = std::max(0LL, last->Earned - earnedBefore);
            minutes[m].Spent = std::max(0LL, last->Spent - spentBefore);
            earnedBefore = last->Earned;
            spentBefore = last->Spent;
        }
        if (m < m_OrdersPerMinute.size()) {
            minutes[m].OrdersByPlayer = m_OrdersPerMinute[m][0];
            minutes[m].OrdersByWaiters = m_OrdersPerMinute[m][1];
        }
    }
    return minutes;
}

// Gives the balance of the last sample at or before the time: for 75.4 s with samples at 75 s and
// 76 s, the one at 75 s. A time before the first sample gets the first balance, and with no
// samples it is the current one. Quest rewards need this because their rows store no balance.
int EconomyReport::BalanceAt(double i_Time) const
{
    int balance = m_Samples.empty() ? Balance() : m_Samples.front().Balance;
    for (const Sample& s : m_Samples) {
        if (s.Time > i_Time + 1e-9) break;
        balance = s.Balance;
    }
    return balance;
}

bool EconomyReport::Write(const std::string& i_Folder) const
{
    // With an error code the call does not throw. Its result is not looked at, since a folder that
    // could not be made shows up when the files fail to open.
    std::error_code ec;
    std::filesystem::create_directories(i_Folder, ec);
    const std::filesystem::path folder(i_Folder);
    std::ofstream csv(folder / "timeline.csv");
    std::ofstream json(folder / "summary.json");
    std::ofstream svg(folder / "coins.svg");
    std::ofstream minutesCsv(folder / "minutes.csv");
    std::ofstream eventsCsv(folder / "events.csv");
    // All five files are opened before anything is written, so one that cannot be opened stops the
    // report here. Opening has already emptied any earlier files of these names.
    if (!csv || !json || !svg || !minutesCsv || !eventsCsv) {
        Engine::Log::Error("economy report: cannot write into '{}'", i_Folder);
        return false;
    }

    // Purchases and quest rewards in time order; a reward's price column holds the coins
    // it paid, its balance the balance at the claim (the coins land a moment later).
    csv << "game_time_s,what,kind,price,balance_after\n";
    // Each finished line travels with its unrounded time, so sorting does not depend on the two
    // decimals in the text.
    std::vector<std::pair<double, std::string>> rows;
    for (const Purchase& p : m_Purchases)
        rows.emplace_back(p.Time, fmt::format("{:.2f},{},{},{},{}\n", p.Time, CsvField(p.What), p.Kind, p.Price, p.BalanceAfter));
    for (const Reward& r : m_QuestRewards)
        rows.emplace_back(r.Time, fmt::format("{:.2f},{} quest,quest_reward,{},{}\n", r.Time, CsvField(r.What), r.Amount,
                                              BalanceAt(r.Time)));
    // Achievement rewards and machine payouts: the price column holds the coins paid.
    for (const Purchase& p : m_Rewards)
        rows.emplace_back(p.Time, fmt::format("{:.2f},{},{},{},{}\n", p.Time, CsvField(p.What), p.Kind, p.Price, p.BalanceAfter));
    for (const Purchase& p : m_Ads)
        rows.emplace_back(p.Time, fmt::format("{:.2f},{},{},{},{}\n", p.Time, CsvField(p.What), p.Kind, p.Price, p.BalanceAfter));
    // Stable, so rows with equal times keep the order they were added in: purchases, quest
    // rewards, other rewards, then ads.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& row : rows) csv << row.second;

    minutesCsv << "game_minute,coins_earned,coins_spent,orders_by_player,orders_by_waiters\n";
    const std::vector<Minute> minutes = Minutes();
    for (std::size_t m = 0; m < minutes.size(); ++m)
        minutesCsv << fmt::format("{},{},{},{},{}\n", m, minutes[m].Earned, minutes[m].Spent, minutes[m].OrdersByPlayer,
                                  minutes[m].OrdersByWaiters);

    // What each analytics service kept, by event name.
    eventsCsv << "service,event,count\n";
    // Without an analytics source the file still gets its header line and no rows.
    if (m_Analytics)
        for (const auto& row : m_Analytics->Counts())
            eventsCsv << fmt::format("{},{},{}\n", row.Service, CsvField(row.Event), row.Count);

    // The ordered type writes the keys in the order they are set here. The kinds inside
    // purchases_by_kind come from a std::map and are therefore alphabetical.
    nlohmann::ordered_json summary;
    std::map<std::string, int> counts;
    for (const Purchase& p : m_Purchases) ++counts[p.Kind];
    summary["game_seconds"] = m_Scene.Clock().Time();
    summary["purchases"] = m_Purchases.size();
    summary["purchases_by_kind"] = counts;
    summary["orders_served_by_player"] = m_OrdersByPlayer;
    summary["orders_served_by_waiters"] = m_OrdersByWaiters;
    summary["final_balance"] = m_Samples.empty() ? Balance() : m_Samples.back().Balance;
    // A lifetime total as of the last sample, not this run's share; the coins of each minute are
    // in minutes.csv.
    summary["earned"] = m_Samples.empty() ? 0 : m_Samples.back().Earned;
    summary["spent"] = m_Samples.empty() ? 0 : m_Samples.back().Spent;
    // Starts as an empty object so that a run without openings writes {} and not null. The claims
    // array and the events object below are set up for the same reason.
    nlohmann::ordered_json openings = nlohmann::ordered_json::object();
    for (const Purchase& p : m_Purchases)
        if (p.Kind == "restaurant") openings[p.What.substr(std::string("Restaurant ").size())] = p.Time;
    summary["restaurant_openings_s"] = openings;
    // Where the tutorial stands at the end, and when in this run it finished (null: not
    // in this run).
    summary["tutorial_state"] = std::string(FloorGuide::Name(FloorGuide::GuideState()));
    summary["tutorial_ended_s"] = m_GuideEnded < 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(m_GuideEnded);
    nlohmann::ordered_json claims = nlohmann::ordered_json::array();
    for (const Reward& r : m_QuestRewards) claims.push_back({{"quest", r.What}, {"reward", r.Amount}, {"game_time_s", r.Time}});
    summary["quests_claimed"] = m_QuestRewards.size();
    summary["quest_claims"] = claims;
    nlohmann::ordered_json events = nlohmann::ordered_json::object();
    // The first time for a kind creates a null entry, which push_back turns into an array, so each
    // kind lists its start times in the order they happened.
    for (const auto& [kind, time] : m_EventsStarted) events[kind].push_back(time);
    summary["events_started_by_kind"] = events;
    summary["achievements_claimed"] = m_AchievementsClaimed;
    summary["achievement_coins"] = m_AchievementCoins;
    summary["machine_coins"] = m_MachineCoins;
    summary["wheel_spins"] = m_WheelSpins;
    summary["wheel_coins"] = m_WheelCoins;
    summary["characters_bought"] = m_CharactersBought;
    summary["decor_bought"] = m_DecorBought;
    // Coins paid by the reward pop-ups, by kind (welcome_back_reward, bag_reward, level_reward).
    summary["screen_reward_coins"] = m_ScreenRewardCoins;
    json << summary.dump(2) << "\n";

    // The chart: balance as a line, income per minute as bars, purchases as ticks.
    constexpr double W = 1000, H = 420, L = 60, R = 20, T = 30, B = 40;
    // At least one minute wide, which keeps x() from dividing by zero in a very short run. The two
    // maxima below start at 1 for the same reason.
    const double endTime = std::max(60.0, m_Samples.empty() ? 60.0 : m_Samples.back().Time);
    double maxBalance = 1;
    for (const Sample& s : m_Samples) maxBalance = std::max(maxBalance, static_cast<double>(s.Balance));
    std::vector<long long> perMinute;
    for (const Sample& s : m_Samples) {
        const auto minute = static_cast<std::size_t>(s.Time / 60.0);
        // -1 marks a minute with no reading yet, so that a genuine total of 0 is kept and only the
        // minute's first sample is stored.
        if (perMinute.size() <= minute) perMinute.resize(minute + 1, -1);
        if (perMinute[minute] < 0) perMinute[minute] = s.Earned; // earnings at the minute's start
    }
    std::vector<double> income;
    // A bar is the difference between two minute starts, so the last minute has none: starts of
    // 1000, 1250 and 1600 give bars of 250 and 350.
    for (std::size_t m = 0; m + 1 < perMinute.size(); ++m)
        income.push_back(static_cast<double>(std::max(0LL, perMinute[m + 1] - perMinute[m])));
    double maxIncome = 1;
    for (double v : income) maxIncome = std::max(maxIncome, v);
    // Maps time onto the 920 units between the margins: 300 s of a 600 s run lands at 60 + 920 / 2
    // = 520.
    auto x = [&](double t) { return L + (W - L - R) * t / endTime; };
    // SVG counts y downwards, so the value is subtracted from the base line at 380: zero sits at
    // 380 and the maximum at 30. Balance and income each have their own scale, so their heights
    // cannot be compared with each other.
    auto yBalance = [&](double v) { return H - B - (H - T - B) * v / maxBalance; };
    auto yIncome = [&](double v) { return H - B - (H - T - B) * v / maxIncome; };

    svg << fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" font-family="sans-serif" font-size="12">)", W, H) << "\n";
    svg << fmt::format(R"(<rect width="{}" height="{}" fill="#ffffff"/>)", W, H) << "\n";
    // Each bar is moved in by 1 and narrowed by 2, which leaves a gap between neighbours; in a 600
    // s run it is 92 - 2 = 90 wide. The minimum of 1 keeps bars visible, and their widths
    // positive, in very long runs.
    for (std::size_t m = 0; m < income.size(); ++m)
        svg << fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="#b7e4c7"/>)", x(static_cast<double>(m) * 60.0) + 1,
                           yIncome(income[m]), std::max(1.0, x(60.0) - x(0.0) - 2), H - B - yIncome(income[m]))
            << "\n";
    // The title element holds the name and price of the purchase, which browsers show when the
    // pointer rests on the tick. The name is escaped because a stray < or & would make the file
    // invalid XML.
    for (const Purchase& p : m_Purchases)
        svg << fmt::format(R"(<line x1="{0:.1f}" x2="{0:.1f}" y1="{1}" y2="{2}" stroke="#f4a261" stroke-width="1"><title>{3} ({4})</title></line>)",
                           x(p.Time), T, H - B, EscapeXml(p.What), p.Price)
            << "\n";
    svg << R"(<polyline fill="none" stroke="#1d3557" stroke-width="2" points=")";
    for (const Sample& s : m_Samples) svg << fmt::format("{:.1f},{:.1f} ", x(s.Time), yBalance(s.Balance));
    // Closes the points attribute that the polyline's opening text left open, so nothing else may
    // be written in between.
    svg << "\"/>\n";
    svg << fmt::format(R"(<line x1="{0}" x2="{1}" y1="{2}" y2="{2}" stroke="#333"/><line x1="{0}" x2="{0}" y1="{3}" y2="{2}" stroke="#333"/>)",
                       L, W - R, H - B, T)
        << "\n";
    // The step between labels grows with the run so they do not crowd: up to 20 minutes each
    // minute is labelled, and a run of 3600 s gets one every 6 minutes.
    for (int m = 0; m <= static_cast<int>(endTime / 60.0); m += std::max(1, static_cast<int>(endTime / 600.0)))
        svg << fmt::format(R"(<text x="{:.1f}" y="{}" text-anchor="middle">{} min</text>)", x(m * 60.0), H - B + 16, m) << "\n";
    svg << fmt::format(R"(<text x="{}" y="{}">balance (line, max {:.0f})</text>)", L + 5, T - 10, maxBalance) << "\n";
    svg << fmt::format(R"(<text x="{}" y="{}" fill="#2d6a4f">income per minute (bars, max {:.0f})</text>)", L + 260, T - 10, maxIncome) << "\n";
    svg << fmt::format(R"(<text x="{}" y="{}" fill="#e76f51">purchases (ticks)</text>)", L + 560, T - 10) << "\n";
    svg << "</svg>\n";
    return static_cast<bool>(csv) && static_cast<bool>(json) && static_cast<bool>(svg) && static_cast<bool>(minutesCsv) &&
           static_cast<bool>(eventsCsv);
}

} // namespace Restaurant::App
