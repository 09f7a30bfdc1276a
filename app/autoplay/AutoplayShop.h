// The autoplay at the shops: with coins to spare it opens the character shop from the HUD,
// browses to a character it can afford, buys it (which selects it) and closes; and it walks
// onto the decor spot of the restaurant it stands in and buys the cheapest item it can
// afford, or one for a video when coins are short and a video is loaded.
#pragma once

#include "engine/core/Handle.h"

#include <vector>

namespace Engine {
class Button;
class Joystick;
class Scene;
} // namespace Engine

namespace Restaurant::Meta {
class GameDecor;
class Shop;
class TradePanel;
} // namespace Restaurant::Meta

namespace Restaurant::Floor {
class PlayerReff;
}

namespace Restaurant::App {

class AutoplayShop {
public:
    // Looks and presses; true when the shops take this look (the rest of the autoplay waits).
    bool BeforeStep(Engine::Scene& i_Scene, Engine::Joystick* i_Joystick, bool& io_Pressed);

    int CharactersBought() const { return m_Characters; }
    int DecorBought() const { return m_Decor; }

    // Coins always kept after a shop purchase, so the floor's spots and upgrades go on.
    static constexpr int Reserve = 1500;
    // Game seconds between two looks into each shop.
    static constexpr double CharacterInterval = 600.0;
    static constexpr double DecorInterval = 600.0;
    // Coins at which a look into the decor shop is worth the walk.
    static constexpr int DecorBudget = 2000;
    // A walk or a stay at a shop given up after this long, game seconds.
    static constexpr double VisitTimeout = 30.0;

private:
    void Gather(Engine::Scene& i_Scene);
    // The coins are read where a decision needs them, not every frame: the counter is a
    // preference lookup.
    bool UseShop(Engine::Scene& i_Scene);
    bool UseDecor(Engine::Scene& i_Scene);
    bool Press(Engine::Scene& i_Scene, const Engine::Button* i_Button);

    Engine::Handle<Meta::Shop> m_Shop;
    Engine::Handle<Engine::Button> m_ShopButton;
    Engine::Handle<Meta::TradePanel> m_Trade;
    std::vector<Engine::Handle<Meta::GameDecor>> m_Spots;
    Engine::Handle<Restaurant::Floor::PlayerReff> m_Player;
    double m_GatheredAt = -1e9;
    double m_LastPress = -1e9;
    // Since when a shop has been on screen (the last look without one while none is).
    double m_ShownSince = 0.0;
    double m_LastCharacterLook = 0.0;
    double m_LastDecorLook = 0.0;
    // The shop being browsed: since when, and whether the end of the list was reached.
    bool m_Browsing = false;
    double m_BrowseSince = 0.0;
    // The decor spot walked to; the panel's tab being looked at.
    Engine::Handle<Meta::GameDecor> m_Visit;
    double m_VisitSince = 0.0;
    int m_Tab = 0;
    // The tab with the cheapest affordable item seen on this visit, and its price.
    int m_BestTab = -1;
    int m_BestPrice = 0;
    bool m_Bought = false;
    int m_Characters = 0;
    int m_Decor = 0;
};

} // namespace Restaurant::App
