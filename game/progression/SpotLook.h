// What an unlock spot shows besides its price: what it sells, a ring that fills as coins
// go in, coins flying from the player while it takes them, and a burst when it is bought.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/vec3.hpp>

#include <array>
#include <string>

namespace Engine {
class WorldLabel;
}

namespace Restaurant::Progression {

class UnlockManager;

// What a spot sells, read from the owner it announces its unlock for.
struct SpotGoods {
    // Short words for the label: "Table", "Floor", "Reception", the restaurant's name.
    std::string Name;
    // An icon of the renderer's atlas.
    std::string Icon;
    // The authored full price, coins; 0 when unknown (no ring then).
    int FullPrice = 0;
};

SpotGoods GoodsOf(const UnlockManager& i_Spot);

// The ring's share of the price paid, in [0, 1] (the last step may go a few coins over);
// below 0 (no ring) when the spot takes no coins (i_ForSale false: video or not sold) or
// the full price is unknown.
float SpotRingFill(int i_Remaining, int i_FullPrice, bool i_ForSale);

class SpotLook : public Engine::Component {
public:
    // How many coins fly at once at most; each spot keeps its own, reused.
    static constexpr std::size_t CoinCount = 3;
    // Seconds, game time, between two coins leaving the player while the spot takes coins.
    static constexpr float CoinInterval = 0.12f;
    // Seconds, game time, of one coin's flight.
    static constexpr float FlightTime = 0.3f;

    UnlockManager* spot = nullptr;
    // What the spot sells, over the price.
    Engine::WorldLabel* goods = nullptr;
    // The price label, wearing the ring.
    Engine::WorldLabel* cost = nullptr;
    // The flying coins, hidden while at rest.
    std::array<Engine::Transform*, CoinCount> coins{};

    // Coins in the air now.
    std::size_t FlyingCount() const;
    // Re-reads what the spot sells and how much is paid (also done each frame on change).
    void Refresh();
    // The spot's price, owner or visitor changed: a waiting look watches again from its
    // next turn in the frame. i_Hidden: the spot went out of sight, as if this look had.
    void Wake(bool i_Hidden = false);
    // Whether the look is waiting for its spot to change (out of the frame's updates).
    bool IsAsleep() const { return m_Asleep; }

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void Launch(const glm::vec3& i_From);
    void Burst(Engine::GameObject* i_Receiver);

    struct Flight {
        glm::vec3 From{0.0f};
        float Age = -1.0f;
    };
    std::array<Flight, CoinCount> m_Flights{};
    const Engine::GameObject* m_Receiver = nullptr;
    int m_Remaining = 0;
    int m_FullPrice = 0;
    float m_Cooldown = 0.0f;
    glm::vec3 m_Anchor{0.0f};
    bool m_Read = false;
    bool m_Asleep = false;
    Engine::SubscriptionId m_Subscription = 0;
};

} // namespace Restaurant::Progression
