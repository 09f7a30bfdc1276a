// The autoplay: plays the game through the on-screen joystick as a person would. It looks
// only at what the screen shows (counters and their food, seated customers' order bubbles,
// cash on the floor, the food on the plate, the coin counter) and acts only by pressing and
// dragging the joystick; it never calls game logic or moves an object.
#pragma once

#include "app/autoplay/AutoplayBoot.h"
#include "app/autoplay/AutoplayRewards.h"
#include "app/autoplay/AutoplayMoreGames.h"
#include "app/autoplay/AutoplayShop.h"
#include "app/autoplay/AutoplayWheel.h"

#include "framework/core/PoolManager.h"

#include "engine/core/Handle.h"
#include "engine/core/Random.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <optional>
#include <vector>

namespace Engine {
class Scene;
class Joystick;
class Button;
} // namespace Engine

namespace Restaurant::Floor {
class Table;
class CustomerSystem;
class CashParticle;
class PlayerReff;
}

namespace Restaurant::Progression {
class UnlockManager;
class GameUpgrades;
class Screen_GameUpgrade;
class WaiterUnlockSystem;
class Screen_WaiterUnlock;
class GameMachine;
}

namespace Restaurant::Meta {
class Screen_Drag;
class DailyEvent;
class Screen_Quest;
class Screen_Achievement;
} // namespace Restaurant::Meta

namespace Restaurant::App {
using namespace Floor;
using namespace Progression;

// One look at the screen.
struct Observation {
    struct Counter {
        BrindleKit::ePoolType Food;
        glm::vec3 Position; // where to stand to be served
        bool operator==(const Counter&) const = default;
    };
    struct Order {
        BrindleKit::ePoolType Food;
        glm::vec3 Position; // the seat's serving zone
        bool Serveable;     // the zone is showing
        bool operator==(const Order&) const = default;
    };
    bool HasPlayer = false;
    glm::vec3 Player{0.0f};
    std::vector<BrindleKit::ePoolType> Plate; // bottom first
    std::vector<Counter> Counters;
    std::vector<Order> Orders;
    std::vector<glm::vec3> Cash; // bills on the floor
    int CashPiles = 0;           // piles those bills belong to
    struct Spot {
        int Price;          // the price its label shows
        glm::vec3 Position; // where to stand to pay
        bool operator==(const Spot&) const = default;
    };
    std::vector<Spot> Spots; // spots for sale with coins (not videos, not "Soon")
    std::vector<glm::vec3> UpgradeDesks; // where to stand to open the upgrade screen
    // The upgrade screen's coin buttons that can be pressed now, with their prices.
    std::vector<std::pair<int, const Engine::Button*>> UpgradeButtons;
    // Video buttons that can be pressed now (enabled only while a video is loaded).
    std::vector<const Engine::Button*> UpgradeVideoButtons;
    bool UpgradeScreenShown = false;
    std::vector<glm::vec3> ReceptionDesks; // bought reception desks: where to stand to hire
    std::vector<std::pair<int, const Engine::Button*>> HireButtons;
    std::vector<const Engine::Button*> HireVideoButtons;
    // A full-screen test ad is up, and its close button when it can be pressed.
    bool AdShown = false;
    const Engine::Button* AdClose = nullptr;
    bool ReceptionScreenShown = false;
    // The tutorial's drag overlay is up: it wants a touch and drag.
    bool DragOverlayShown = false;
    // The tutorial's arrow at the player's feet, and what it points at.
    bool HasGuide = false;
    glm::vec3 GuideTarget{0.0f};
    struct Machine {
        int Stock;          // coins its label shows waiting
        int Limit;          // the most it holds
        glm::vec3 Position; // where to stand to collect
        bool operator==(const Machine&) const = default;
    };
    std::vector<Machine> Machines;
    // The machine pop-up and its coin button with the price, when it can be pressed.
    bool MachineScreenShown = false;
    int MachineUpgradePrice = 0;
    const Engine::Button* MachineUpgradeButton = nullptr;
    // The achievement button and the count on its badge (0: no badge).
    const Engine::Button* AchievementButton = nullptr;
    int AchievementBadge = 0;
    bool AchievementScreenShown = false;
    const Engine::Button* AchievementClose = nullptr;
    std::vector<const Engine::Button*> ClaimButtons; // claim buttons that can be pressed now
    // The daily-event bar: offers that start free (no video mark), the quest button and
    // whether its badge is lit; the quest board's claim buttons that can be pressed now.
    std::vector<const Engine::Button*> FreeEvents;
    const Engine::Button* QuestButton = nullptr;
    bool QuestBadge = false;
    bool QuestBoardShown = false;
    std::vector<const Engine::Button*> QuestClaims;
    const Engine::Button* QuestClose = nullptr;
    int Coins = 0;
    int SeatedCustomers = 0;
    int WaitingCustomers = 0; // seated with an open order

    // Back to a look that saw nothing, keeping the lists' storage. A new field gets its
    // line there.
    void Clear();
    bool operator==(const Observation&) const = default;
};

// What the screen can show: the counters, seats, piles, the player and the joystick of a
// scene, gathered once and refreshed now and then (objects come from pools and stay).
class Screen {
public:
    // Gathers again when i_Force or when the last gathering is a few seconds old.
    void Refresh(Engine::Scene& i_Scene, bool i_Force = false);
    // Reads what the screen shows now.
    Observation Look() const;
    // The same into o_Seen, reusing the storage of the look it held.
    void Look(Observation& o_Seen) const;
    Engine::Joystick* Joystick() const;

private:
    std::vector<Engine::Handle<Table>> m_Counters;
    std::vector<Engine::Handle<CustomerSystem>> m_Seats;
    std::vector<Engine::Handle<CashParticle>> m_Piles;
    std::vector<Engine::Handle<UnlockManager>> m_Spots;
    std::vector<Engine::Handle<GameUpgrades>> m_Desks;
    Engine::Handle<Screen_GameUpgrade> m_UpgradeScreen;
    std::vector<Engine::Handle<WaiterUnlockSystem>> m_Receptions;
    Engine::Handle<Screen_WaiterUnlock> m_ReceptionScreen;
    Engine::Handle<Meta::Screen_Drag> m_DragScreen;
    std::vector<Engine::Handle<GameMachine>> m_Machines;
    Engine::Handle<Meta::Screen_Achievement> m_AchievementScreen;
    Engine::Handle<Meta::DailyEvent> m_EventBar;
    Engine::Handle<Meta::Screen_Quest> m_QuestBoard;
    Engine::Handle<PlayerReff> m_Player;
    Engine::Handle<Engine::Joystick> m_Joystick;
    double m_GatheredAt = -1e9;
};

// Reads what the screen shows of a scene, gathering from scratch.
Observation Look(Engine::Scene& i_Scene);

class Autoplay {
public:
    explicit Autoplay(std::uint64_t i_Seed);

    // Looks at the screen and moves the finger; call once before each frame is stepped.
    void BeforeStep(Engine::Scene& i_Scene);

    // One line of progress: game time, coins, orders served, customers seated and waiting.
    std::string ProgressLine(Engine::Scene& i_Scene) const;

    int OrdersServed() const { return m_OrdersServed; }
    int Purchases() const { return m_Purchases; }
    int UpgradesBought() const { return m_UpgradesBought; }
    int MachineUpgradesBought() const { return m_MachineUpgrades; }
    int WaitersHired() const { return m_WaitersHired; }
    int QuestsClaimed() const { return m_QuestsClaimed; }
    int EventsStarted() const { return m_EventsStarted; }
    // Video buttons pressed.
    int VideosRequested() const { return m_VideosRequested; }
    int WheelSpins() const { return m_Wheel.Spins(); }
    const AutoplayMoreGames& MoreGames() const { return m_MoreGames; }
    int CharactersBought() const { return m_Shop.CharactersBought(); }
    int DecorBought() const { return m_Shop.DecorBought(); }

private:
    enum class Goal { None, Serve, Fetch, Sweep, Buy, Upgrade, Hire, Home, Collect };

    void Steer(Engine::Scene& i_Scene, Engine::Joystick& i_Joystick, const glm::vec3& i_From, const glm::vec3& i_To);
    void Release(Engine::Joystick& i_Joystick);
    // Follows the tutorial's arrow when it points at something to do: the spot it marks,
    // the counter whose food it wants. True when it set a goal.
    bool FollowGuide(const Observation& i_Look);
    // Presses on the daily-event bar and the quest board; true when it pressed something.
    bool UseBar(Engine::Scene& i_Scene, const Observation& i_Look);

    Engine::RandomSource m_Random;
    Goal m_Goal = Goal::None;
    glm::vec3 m_Target{0.0f};
    BrindleKit::ePoolType m_FetchFood = BrindleKit::ePoolType::Burger;
    int m_FetchCount = 0;
    float m_GoalTime = 0;
    std::size_t m_LastPlateSize = 0;
    int m_OrdersServed = 0;
    int m_UpgradesBought = 0;
    int m_MachineUpgrades = 0;
    // Game time it reached the machine it went to collect from: it waits there for the
    // machine's pop-up a little while.
    double m_AtMachineSince = -1;
    int m_Purchases = 0;
    // Where the newest restaurant it bought into stands (the purchase farthest along x):
    // its orders pay the most, so that is where it goes back to serve.
    std::optional<glm::vec3> m_Home;
    double m_LastUpgradeVisit = -1e9;
    double m_LastHireVisit = -1e9;
    double m_LastMachineVisit = -1e9;
    int m_WaitersHired = 0;
    // Game time the achievement screen was opened or last claimed on.
    double m_AchievementsSince = 0;
    // Game time the screen was last closed: not reopened for a while after.
    double m_AchievementsClosedAt = -1e9;
    int m_QuestsClaimed = 0;
    int m_EventsStarted = 0;
    int m_VideosRequested = 0;
    // Game time of the last video asked for: a player watches one now and then, not at
    // every chance.
    double m_LastVideo = -1e9;
    // Whether the next chance at a video is taken (drawn after each one).
    bool WantsVideo(double i_Now);
    double m_LastBarPress = -1e9;
    std::vector<std::pair<glm::vec3, double>> m_GivenUp; // spot positions skipped until a game time
    bool m_Pressed = false;
    glm::vec2 m_Base{0.0f};
    std::vector<glm::vec3> m_Corners;
    std::size_t m_NextCorner = 0;
    glm::vec3 m_PathTarget{1e9f};
    Screen m_Screen;
    Observation m_Seen; // the latest look
    AutoplayWheel m_Wheel;
    AutoplayBoot m_Boot;
    AutoplayMoreGames m_MoreGames;
    AutoplayShop m_Shop;
    AutoplayRewards m_Rewards;
    std::uint64_t m_Frame = 0;
};

} // namespace Restaurant::App
