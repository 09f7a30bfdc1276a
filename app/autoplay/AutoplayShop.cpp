// The autoplay's errands at the character shop and the decor spots, through the HUD, the
// joystick and the shops' buttons.
#include "app/autoplay/AutoplayShop.h"

#include "app/autoplay/AutoplayTrack.h"
#include "app/autoplay/AutoplayWalk.h"

#include "game/floor/PlayerReff.h"
#include "game/meta/GameDecor.h"
#include "game/meta/Shop.h"
#include "game/meta/TradePanel.h"

#include "framework/core/StorageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Restaurant::App {
namespace {
// A thumb's pace on the shops' buttons, game seconds between presses.
constexpr double kPressGap = 0.5;

bool Pressable(const Engine::Button* i_Button)
{
    return i_Button && i_Button->GetGameObject().ActiveInHierarchy() && i_Button->Interactable();
}

// The number a price text shows; the largest int when it shows none.
int PriceShown(const Engine::Text* i_Text)
{
    // from_chars leaves the value alone when the text starts with no number or the number
    // overflows, so such a price stays at the maximum and fails the affordability tests.
    int price = std::numeric_limits<int>::max();
    if (!i_Text) return price;
    const std::string& s = i_Text->GetText();
    std::from_chars(s.data(), s.data() + s.size(), price);
    return price;
}

// The coin counter.
int Coins()
{
    const auto* storage = BrindleKit::StorageManager::Existing();
    // Without a storage manager the purse counts as empty, which keeps new visits from starting.
    return storage ? storage->CoinsAmount() : 0;
}
} // namespace

void AutoplayShop::Gather(Engine::Scene& i_Scene)
{
    const double now = i_Scene.Clock().Time();
    // Spots and player are refreshed at most once a game second; between refreshes the handles may
    // read null, so users check Get().
    if (now - m_GatheredAt < 1.0) return;
    m_GatheredAt = now;
    Track(m_Spots, i_Scene.FindObjectsOfType<Meta::GameDecor>());
    Track(m_Player, i_Scene.FindObjectOfType<Restaurant::Floor::PlayerReff>());
    // The wider searches run only while one of these three is missing.
    if (m_Shop.Get() && m_Trade.Get() && m_ShopButton.Get()) return;
    Track(m_Shop, i_Scene.FindObjectOfType<Meta::Shop>(true));
    Track(m_Trade, i_Scene.FindObjectOfType<Meta::TradePanel>(true));
    for (Engine::Button* button : i_Scene.FindObjectsOfType<Engine::Button>())
        if (button->GetGameObject().Name() == "ShopButton") Track(m_ShopButton, button);
}

// False means either too soon or not clickable. Callers that draw a conclusion from a failure must
// rule out the pace first.
bool AutoplayShop::Press(Engine::Scene& i_Scene, const Engine::Button* i_Button)
{
    const double now = i_Scene.Clock().Time();
    if (now - m_LastPress < kPressGap) return false;
    if (!Pressable(i_Button) || CoveredByAd(i_Scene, *i_Button) || !i_Scene.System<Engine::EventSystem>().Click(*i_Button))
        return false;
    m_LastPress = now;
    return true;
}

// Works as a small state machine with at most one press a look: open, rewind to the left, browse
// to the right, buy, close. True means the shop holds this look.
bool AutoplayShop::UseShop(Engine::Scene& i_Scene)
{
    const double now = i_Scene.Clock().Time();
    Meta::Shop* shop = m_Shop.Get();
    if (!shop) return false;
    if (!shop->IsShown()) {
        m_Browsing = false;
        // Opening needs 3000 coins, so at least 1500 can be spent above the reserve. The first
        // look waits until the clock reads 600.
        if (now - m_LastCharacterLook < CharacterInterval || Coins() < 2 * Reserve) return false;
        if (!Press(i_Scene, m_ShopButton.Get())) return false;
        m_LastCharacterLook = now;
        m_BrowseSince = now;
        m_Browsing = true;
        m_Bought = false;
        // Back to the first character, then along the list.
        m_Tab = 0;
        return true;
    }
    // With the pace ruled out here, a failed press below means the button cannot be pressed, which
    // is how the ends of the list are recognised.
    if (now - m_LastPress < kPressGap) return true;
    const bool done = m_Bought || now - m_BrowseSince > VisitTimeout;
    if (done) {
        Press(i_Scene, shop->closeButton);
        return true;
    }
    // 0 means still rewinding, 1 means browsing forward; the left button refusing a press marks
    // the first character.
    if (m_Tab == 0) {
        if (!Press(i_Scene, shop->character_Selection_btn_Left)) m_Tab = 1;
        return true;
    }
    // With 5000 coins a price of 3500 passes and 3501 does not. A failed buy press is tried again
    // next look until the visit times out.
    if (Pressable(shop->buyButton) && PriceShown(shop->potCost) <= Coins() - Reserve) {
        if (Press(i_Scene, shop->buyButton)) {
            m_Bought = true;
            ++m_Characters;
        }
        return true;
    }
    if (!Press(i_Scene, shop->character_Selection_btn_Right)) m_Bought = true; // nothing affordable: close
    return true;
}

// Acts only while the panel is shown; the walk that leads to it is in BeforeStep, which also
// resets the tab and price fields used here.
bool AutoplayShop::UseDecor(Engine::Scene& i_Scene)
{
    const double now = i_Scene.Clock().Time();
    Meta::TradePanel* panel = m_Trade.Get();
    if (!panel) return false;
    if (panel->IsShown()) {
        if (now - m_LastPress < kPressGap) return true;
        if (m_Bought || now - m_VisitSince > VisitTimeout) {
            // The visit is dropped only once the close press lands; otherwise closing is retried
            // next look.
            if (Press(i_Scene, panel->btnClose)) m_Visit = {};
            return true;
        }
        // Every tab is looked at once for the cheapest item it can pay for; then that
        // tab is opened again and the item bought, or, with nothing affordable, an item
        // for a video if one is loaded.
        const int coins = Coins();
        const Engine::Button* cheapest = nullptr;
        const Engine::Button* video = nullptr;
        int cheapestPrice = std::numeric_limits<int>::max();
        for (const Meta::ItemButton* row : panel->itemButton) {
            if (!row || !row->GetGameObject().ActiveInHierarchy()) continue;
            // The strict comparison keeps the first of equally priced rows, and the reserve is
            // left out of what can be spent.
            if (Pressable(row->btnCurrency))
                if (const int price = PriceShown(row->cost); price <= coins - Reserve && price < cheapestPrice) {
                    cheapestPrice = price;
                    cheapest = row->btnCurrency;
                }
            if (!video && Pressable(row->btnVideo)) video = row->btnVideo;
        }
        const int tabs = static_cast<int>(panel->iconBg.size());
        auto tabButton = [&](int i_Tab) -> const Engine::Button* {
            // A bad index or an empty entry gives null, which Press turns down.
            if (i_Tab < 0 || i_Tab >= tabs || !panel->iconBg[static_cast<std::size_t>(i_Tab)]) return nullptr;
            return panel->iconBg[static_cast<std::size_t>(i_Tab)]->GetGameObject().GetComponent<Engine::Button>();
        };
        // m_Tab counts the tabs looked at. With three tabs, the looks take it from 0 to 3,
        // pressing tabs 1 and 2 on the way. A tab that cannot be pressed ends the scan with what
        // was found so far.
        if (m_Tab < tabs) {
            if (cheapest && cheapestPrice < m_BestPrice) {
                m_BestPrice = cheapestPrice;
                m_BestTab = panel->currentPanel;
            }
            ++m_Tab;
            if (m_Tab < tabs && !Press(i_Scene, tabButton(m_Tab))) m_Tab = tabs;
            return true;
        }
        // Going back takes a look of its own, because the purchase below reads the rows of the tab
        // now open.
        if (m_BestTab >= 0 && panel->currentPanel != m_BestTab) {
            if (!Press(i_Scene, tabButton(m_BestTab))) m_Bought = true;
            return true;
        }
        const Engine::Button* pick = m_BestTab >= 0 ? cheapest : video;
        if (pick && Press(i_Scene, pick)) ++m_Decor;
        // Set whether or not the press landed: a visit makes one attempt, and the next look closes
        // the panel.
        m_Bought = true;
        return true;
    }
    return false;
}

// Order matters: open shops are served first, then a new character look, and only then the walk to
// a decor spot.
bool AutoplayShop::BeforeStep(Engine::Scene& i_Scene, Engine::Joystick* i_Joystick, bool& io_Pressed)
{
    Gather(i_Scene);
    const double now = i_Scene.Clock().Time();
    // A shop on screen takes the thumb off the joystick.
    const bool shopShown = m_Shop.Get() && m_Shop.Get()->IsShown();
    const bool decorShown = m_Trade.Get() && m_Trade.Get()->IsShown();
    if ((shopShown || decorShown) && io_Pressed && i_Joystick) {
        i_Joystick->PointerUp();
        io_Pressed = false;
    }
    // A shop it cannot press its way out of (something on top of it) is left to the rest
    // of the autoplay rather than held for ever.
    if ((shopShown || decorShown) && now - m_LastPress > 2.0 * VisitTimeout && now - m_ShownSince > 2.0 * VisitTimeout)
        return false;
    // Refreshed while no shop is up, so the difference above measures how long one has been
    // showing.
    if (!shopShown && !decorShown) m_ShownSince = now;
    // With the decor panel up, the character shop is skipped so that its HUD button is not
    // pressed.
    if (!decorShown && UseShop(i_Scene)) return true;
    if (UseDecor(i_Scene)) return true;

    Restaurant::Floor::PlayerReff* player = m_Player.Get();
    if (!player || !i_Joystick) return false;
    const glm::vec3 at = player->GetTransform().Position();
    if (!m_Visit.Get()) {
        if (now - m_LastDecorLook < DecorInterval || Coins() < DecorBudget) return false;
        // The spot of the open restaurant it stands in.
        for (const auto& handle : m_Spots)
            if (Meta::GameDecor* spot = handle.Get(); spot && spot->GetGameObject().ActiveInHierarchy()) {
                const glm::vec3 p = spot->GetTransform().Position();
                // A box around the player, not a distance: a spot 15 off in x and 60 in z passes,
                // one 21 off in x does not. The first match wins, not the nearest.
                if (std::abs(p.x - at.x) > 20.0f || std::abs(p.z - at.z) > 70.0f) continue;
                m_Visit = handle;
                break;
            }
        if (!m_Visit.Get()) return false;
        // The interval starts only when a spot was found. m_Tab and m_Bought are shared with the
        // character shop, so they must be reset for each visit.
        m_LastDecorLook = now;
        m_VisitSince = now;
        m_Tab = 0;
        m_BestTab = -1;
        m_BestPrice = std::numeric_limits<int>::max();
        m_Bought = false;
    }
    // The limit covers walk and stay together. Giving up keeps m_LastDecorLook, so the next
    // attempt waits out the interval.
    if (now - m_VisitSince > VisitTimeout) {
        m_Visit = {};
        return false;
    }
    // Arrival does not end the visit: the player stands there until the panel shows or the time
    // runs out.
    WalkTowards(i_Scene, *i_Joystick, io_Pressed, at, m_Visit.Get()->GetTransform().Position());
    return true;
}

} // namespace Restaurant::App
