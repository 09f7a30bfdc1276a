// The autoplay's eyes (what the screen shows) and hand (the joystick).
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/AutoplayTrack.h"

#include "game/data/DataManager.h"
#include "game/floor/CashParticle.h"
#include "game/floor/CustomerSystem.h"
#include "game/floor/Product.h"
#include "game/floor/OrderStack.h"
#include "game/floor/PlayerReff.h"
#include "game/floor/Table.h"
#include "game/meta/GuideArrows.h"
#include "game/meta/GuideManager.h"
#include "game/meta/Achievement.h"
#include "game/progression/GameMachine.h"
#include "game/progression/Screen_MachineUpgrade.h"
#include "game/progression/GameUpgrades.h"
#include "game/progression/PanelUI.h"
#include "game/progression/ScreenWaiterUnlock.h"
#include "game/progression/Screen_GameUpgrade.h"
#include "game/progression/WaiterUnlockSystem.h"
#include "game/progression/UnlockManager.h"
#include "game/progression/UpgradesPanel.h"
#include "game/meta/DailyEvent.h"
#include "game/meta/EventButton.h"
#include "game/meta/QuestPanel.h"
#include "game/meta/Screen_Quest.h"

#include "services/ads/SimulatedAdService.h"

#include "framework/core/StorageManager.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/graphics/WorldLabel.h"
#include "engine/input/Joystick.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <cmath>
#include <limits>

namespace Restaurant::App {
using namespace Data;
using namespace Floor;
using namespace Progression;
namespace {
using BrindleKit::ePoolType;

bool Shown(const Engine::Component* i_Component)
{
    return i_Component && i_Component->GetGameObject().ActiveInHierarchy();
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// How close the character must come to a target to be inside its zone, world units.
constexpr float kArrive = 0.45f;
// Where the finger goes down: the lower middle of a 1080 x 1920 portrait screen.
constexpr glm::vec2 kThumb{540.0f, 1500.0f};
// Food fetched for one trip at most.
constexpr int kMaxCarry = 5;
// While customers wait for food, cash is swept only within this distance (world units)
// or once this many piles lie about.
constexpr float kSweepNear = 4.0f;
constexpr int kSweepPiles = 6;
// A sweep is done this close to its bill (world units): the bills inside the pick-up
// range fly in on their own.
constexpr float kSweepReach = 1.0f;
// Farther than this along x (world units) from the newest restaurant it bought into, the
// autoplay is in another restaurant.
constexpr float kHomeReach = 20.0f;
// A goal not reached in this long is dropped (something moved or blocks the way).
constexpr float kGoalTimeout = 12.0f;
// What the autoplay pays attention to: the restaurant it stands in, as the screen shows it
// while the camera follows up and down its length (restaurants stand 40 units apart side
// by side). Spots for sale are known wherever they are, as a player knows the map.
bool InSight(const glm::vec3& i_At, const glm::vec3& i_Player)
{
    return std::abs(i_At.x - i_Player.x) <= 20.0f && std::abs(i_At.z - i_Player.z) <= 70.0f;
}
// Along x, how far from the player a gathering looks: the sight's 20 units and what the
// player can walk in the second until the next gathering, with room to spare.
constexpr float kGatherReach = 32.0f;
// Coins kept before a visit to the upgrade desk, and game seconds between two visits.
constexpr int kUpgradeBudget = 150;
constexpr double kUpgradeInterval = 90.0;
// Game seconds between two chances at a video, and the share of chances taken.
constexpr double kVideoPause = 300.0;
constexpr float kVideoChance = 0.5f;
// Coins worth a walk to a spot the tutorial points at, paid on account.
constexpr int kGuidePayment = 10;
// A machine is worth the walk once its label shows it full: a passing player collects
// the rest on the way.
constexpr float kMachineWorthFraction = 1.0f;
// Game seconds between two walks to a machine: machines are a side errand, not a post.
constexpr double kMachineInterval = 60.0;
// Seconds to wait on the achievement screen for a flight to land and the next claim to light.
constexpr double kClaimWait = 3.0;

// A label of digits only as its number, read as atoi reads it (a long, then an int);
// false for an empty label or any other character. Labels are read every look, so
// without copies or locale-aware parsing.
bool ReadCount(std::string_view i_Text, int& o_Value)
{
    if (i_Text.empty()) return false;
    for (const char c : i_Text)
        if (c < '0' || c > '9') return false;
    long value = 0;
    if (std::from_chars(i_Text.data(), i_Text.data() + i_Text.size(), value).ec == std::errc::result_out_of_range)
        value = std::numeric_limits<long>::max();
    o_Value = static_cast<int>(value);
    return true;
}

// "7/20" as seven of twenty; false for any other text.
bool ReadStock(std::string_view i_Text, int& o_Stock, int& o_Limit)
{
    const auto slash = i_Text.find('/');
    if (slash == std::string_view::npos) return false;
    int stock = 0, limit = 0;
    if (!ReadCount(i_Text.substr(0, slash), stock) || !ReadCount(i_Text.substr(slash + 1), limit)) return false;
    o_Stock = stock;
    o_Limit = limit;
    return true;
}

// The arrow under the player, as a search of its children would find it. The scene keeps
// its arrows in an index (there is one at most, most of the time): reading that beats
// reading every component of everything the player carries.
const Meta::PlayerArrow* ArrowOf(const PlayerReff& i_Player)
{
    const Engine::GameObject& self = i_Player.GetGameObject();
    const Meta::PlayerArrow* found = nullptr;
    for (const Meta::PlayerArrow* arrow : self.GetScene().FindObjectsOfType<Meta::PlayerArrow>()) {
        if (!arrow->GetTransform().IsChildOf(self.GetTransform())) continue;
        // Two under the player: which comes first is the search's to say.
        if (found) return self.GetComponentInChildren<Meta::PlayerArrow>();
        found = arrow;
    }
    return found;
}

// Saving for the next spot comes first: an upgrade may take at most a quarter of what the
// cheapest spot on show costs (or a few hundred coins when nothing is left to buy).
int UpgradeBudget(const Observation& i_Look)
{
    int nextSpot = 0;
    for (const auto& spot : i_Look.Spots) nextSpot = nextSpot == 0 ? spot.Price : std::min(nextSpot, spot.Price);
    return std::max(kUpgradeBudget * 2, nextSpot / 4);
}
} // namespace

void Observation::Clear()
{
    HasPlayer = false;
    Player = glm::vec3(0.0f);
    Plate.clear();
    Counters.clear();
    Orders.clear();
    Cash.clear();
    CashPiles = 0;
    Spots.clear();
    UpgradeDesks.clear();
    UpgradeButtons.clear();
    UpgradeVideoButtons.clear();
    UpgradeScreenShown = false;
    ReceptionDesks.clear();
    HireButtons.clear();
    HireVideoButtons.clear();
    AdShown = false;
    AdClose = nullptr;
    ReceptionScreenShown = false;
    DragOverlayShown = false;
    HasGuide = false;
    GuideTarget = glm::vec3(0.0f);
    Machines.clear();
    MachineScreenShown = false;
    MachineUpgradePrice = 0;
    MachineUpgradeButton = nullptr;
    AchievementButton = nullptr;
    AchievementBadge = 0;
    AchievementScreenShown = false;
    AchievementClose = nullptr;
    ClaimButtons.clear();
    FreeEvents.clear();
    QuestButton = nullptr;
    QuestBadge = false;
    QuestBoardShown = false;
    QuestClaims.clear();
    QuestClose = nullptr;
    Coins = 0;
    SeatedCustomers = 0;
    WaitingCustomers = 0;
}

void Screen::Refresh(Engine::Scene& i_Scene, bool i_Force)
{
    // A gathering every second sees a new table or a new pile of cash about as soon as a
    // person would. Only what shows is kept, so a look does not walk every table still
    // for sale and every pile waiting in its pool.
    const double now = i_Scene.Clock().Time();
    if (!i_Force && now - m_GatheredAt < 1.0) return;
    m_GatheredAt = now;
    // What a look only reads within sight is gathered only around the player: the other
    // restaurants' tables stay out of every look until it walks over.
    PlayerReff* player = i_Scene.FindObjectOfType<PlayerReff>();
    const float playerX = player ? player->GetTransform().Position().x : 0.0f;
    auto near = [&](const auto& i_Component) {
        return !player || std::abs(i_Component.GetTransform().Position().x - playerX) <= kGatherReach;
    };
    Track(m_Counters, i_Scene.FindObjectsOfType<Table>(), near);
    Track(m_Seats, i_Scene.FindObjectsOfType<CustomerSystem>(), near);
    Track(m_Piles, i_Scene.FindObjectsOfType<CashParticle>(), near);
    Track(m_Spots, i_Scene.FindObjectsOfType<UnlockManager>());
    Track(m_Desks, i_Scene.FindObjectsOfType<GameUpgrades>());
    Track(m_UpgradeScreen, i_Scene.FindObjectOfType<Screen_GameUpgrade>(true));
    Track(m_Receptions, i_Scene.FindObjectsOfType<WaiterUnlockSystem>(true));
    Track(m_ReceptionScreen, i_Scene.FindObjectOfType<Screen_WaiterUnlock>(true));
    Track(m_DragScreen, i_Scene.FindObjectOfType<Meta::Screen_Drag>(true));
    Track(m_Machines, i_Scene.FindObjectsOfType<GameMachine>(), near);
    Track(m_AchievementScreen, i_Scene.FindObjectOfType<Meta::Screen_Achievement>(true));
    Track(m_EventBar, i_Scene.FindObjectOfType<Meta::DailyEvent>(true));
    Track(m_QuestBoard, i_Scene.FindObjectOfType<Meta::Screen_Quest>(true));
    Track(m_Player, player);
    Track(m_Joystick, i_Scene.FindObjectOfType<Engine::Joystick>());
}

Engine::Joystick* Screen::Joystick() const { return m_Joystick.Get(); }

Observation Screen::Look() const
{
    Observation o;
    Look(o);
    return o;
}

void Screen::Look(Observation& o_Seen) const
{
    // A look every few frames: the lists keep their storage from one look to the next.
    Observation& o = o_Seen;
    o.Clear();
    if (PlayerReff* player = m_Player.Get(); player && Shown(player)) {
        o.HasPlayer = true;
        o.Player = player->GetTransform().Position();
        if (player->orderStack)
            for (const Item* item : player->orderStack->itemList)
                if (item) o.Plate.push_back(item->poolType);
        // The arrow at the feet turns to what the tutorial wants next.
        if (const auto* arrow = ArrowOf(*player))
            if (const Engine::Transform* target = arrow->target.Get()) {
                o.HasGuide = true;
                o.GuideTarget = target->Position();
            }
    }
    if (const Meta::Screen_Drag* drag = m_DragScreen.Get()) o.DragOverlayShown = drag->IsShown();
    for (const auto& handle : m_Counters) {
        const Table* table = handle.Get();
        // A counter shows its food once it cooks.
        if (!table || !Shown(table) || !table->showCaseItem) continue;
        const glm::vec3 at = table->triggerPoint ? table->triggerPoint->GetTransform().Position() : table->GetTransform().Position();
        if (o.HasPlayer && !InSight(at, o.Player)) continue;
        o.Counters.push_back({table->product.poolType, at});
    }
    for (const auto& handle : m_Seats) {
        const CustomerSystem* seat = handle.Get();
        if (!seat || !Shown(seat)) continue;
        if (o.HasPlayer && !InSight(seat->GetTransform().Position(), o.Player)) continue;
        const bool bubble = seat->itemUI && Shown(seat->itemUI);
        const bool eating = seat->currItem != nullptr && Shown(seat->currItem);
        if (bubble || eating) ++o.SeatedCustomers;
        if (!bubble) continue;
        ++o.WaitingCustomers;
        const bool zone = seat->tableTrigger && seat->tableTrigger->ActiveInHierarchy();
        const glm::vec3 at = seat->tableTrigger ? seat->tableTrigger->GetTransform().Position() : seat->GetTransform().Position();
        o.Orders.push_back({seat->product.poolType, at, zone});
    }
    for (const auto& handle : m_Piles) {
        const CashParticle* pile = handle.Get();
        if (!pile || !Shown(pile)) continue;
        if (o.HasPlayer && !InSight(pile->GetTransform().Position(), o.Player)) continue;
        if (Engine::ParticleSystem* system = pile->System()) {
            const std::size_t before = o.Cash.size();
            for (const Engine::Particle& bill : system->Particles())
                if (bill.Alive) o.Cash.push_back(bill.Position);
            if (o.Cash.size() > before) ++o.CashPiles;
        }
    }
    for (const auto& handle : m_Spots) {
        const UnlockManager* spot = handle.Get();
        if (!spot || !Shown(spot) || spot->rewardType != UnlockManager::RewardType::Cash) continue;
        // The label: a plain number is a price; anything else ("Soon") is not for sale.
        const std::string& text = spot->CostText();
        int price = 0;
        if (!ReadCount(text, price)) continue;
        o.Spots.push_back({price, spot->GetTransform().Position()});
    }
    for (const auto& handle : m_Desks)
        if (const GameUpgrades* desk = handle.Get(); desk && Shown(desk))
            o.UpgradeDesks.push_back(desk->GetTransform().TransformPoint(GameUpgrades::VolumeCenter));
    if (const Screen_GameUpgrade* screen = m_UpgradeScreen.Get(); screen && screen->IsShown()) {
        o.UpgradeScreenShown = true;
        for (const UpgradesPanel* row : screen->upgradesPanel) {
            const Engine::Button* button = row ? row->panelUI.btnUnlock : nullptr;
            const Engine::Text* price = row ? row->panelUI.txtUnlock : nullptr;
            if (!button || !Shown(button) || !button->Interactable() || !price) continue;
            const std::string& text = price->GetText();
            int shown = 0;
            if (!ReadCount(text, shown)) continue;
            o.UpgradeButtons.push_back({shown, button});
        }
        for (const UpgradesPanel* row : screen->upgradesPanel) {
            const Engine::Button* video = row ? row->panelUI.btnVideoUnlock : nullptr;
            if (video && Shown(video) && video->Interactable()) o.UpgradeVideoButtons.push_back(video);
        }
    }
    for (const auto& handle : m_Receptions) {
        const WaiterUnlockSystem* desk = handle.Get();
        // A bought desk shows its walk-in zone; one for sale shows its spot instead.
        if (desk && Shown(desk) && desk->trigger && Shown(desk->trigger) && desk->trigger->receiver == &desk->GetGameObject())
            o.ReceptionDesks.push_back(desk->trigger->GetTransform().Position());
    }
    if (const Screen_WaiterUnlock* screen = m_ReceptionScreen.Get(); screen && screen->panel && screen->panel->ActiveInHierarchy()) {
        o.ReceptionScreenShown = true;
        for (const Waiter_Panel* row : screen->waiterPanel) {
            const Engine::Button* button = row ? row->panelUI.btnUnlock : nullptr;
            const Engine::Text* price = row ? row->panelUI.txtUnlock : nullptr;
            if (!button || !Shown(button) || !button->Interactable() || !price) continue;
            const std::string& text = price->GetText();
            int shown = 0;
            if (!ReadCount(text, shown)) continue;
            o.HireButtons.push_back({shown, button});
        }
        for (const Waiter_Panel* row : screen->waiterPanel) {
            const Engine::Button* video = row ? row->panelUI.btnVideoUnlock : nullptr;
            if (video && Shown(video) && video->Interactable()) o.HireVideoButtons.push_back(video);
        }
    }
    for (const auto& handle : m_Machines) {
        const GameMachine* machine = handle.Get();
        if (!machine || !Shown(machine) || !machine->itemUI || !machine->itemUI->detail) continue;
        const glm::vec3 at = machine->GetTransform().TransformPoint(GameMachine::VolumeCenter);
        if (o.HasPlayer && !InSight(at, o.Player)) continue;
        Observation::Machine seen{0, 0, at};
        if (ReadStock(machine->itemUI->detail->Text(), seen.Stock, seen.Limit)) o.Machines.push_back(seen);
    }
    if (const Screen_MachineUpgrade* screen = Screen_MachineUpgrade::Current(); screen && screen->IsShown()) {
        o.MachineScreenShown = true;
        const Engine::Button* button = screen->panelUI.btnUnlock;
        const Engine::Text* price = screen->panelUI.txtUnlock;
        if (button && Shown(button) && button->Interactable() && price) {
            const std::string& text = price->GetText();
            if (int shown = 0; ReadCount(text, shown)) {
                o.MachineUpgradePrice = shown;
                o.MachineUpgradeButton = button;
            }
        }
    }
    if (const Meta::Screen_Achievement* screen = m_AchievementScreen.Get(); screen && screen->IsShown()) {
        o.AchievementScreenShown = true;
        o.AchievementClose = screen->btnClose;
        for (const Meta::AchievementPanel* row : screen->achievementPanel) {
            const Engine::Button* button = row ? row->panelUI.btnUnlock : nullptr;
            if (button && Shown(button) && button->Interactable()) o.ClaimButtons.push_back(button);
        }
    }
    if (const Meta::DailyEvent* bar = m_EventBar.Get(); bar && Shown(bar)) {
        for (const Meta::EventButton* e : bar->gameEvent) {
            const Engine::Button* button = e ? e->eventButton : nullptr;
            if (button && Shown(button) && button->Interactable() && !(e->videoIcon && e->videoIcon->ActiveInHierarchy())) o.FreeEvents.push_back(button);
        }
        if (const Meta::EventButton* q = bar->dailyQuest; q && q->eventButton && Shown(q->eventButton)) {
            o.QuestButton = q->eventButton;
            o.QuestBadge = q->videoIcon && q->videoIcon->ActiveInHierarchy();
        }
        if (const Meta::EventButton* a = bar->achievement; a && a->eventButton && Shown(a->eventButton)) {
            o.AchievementButton = a->eventButton;
            if (a->videoIcon && a->videoIcon->ActiveInHierarchy()) {
                // The count on the badge, when it shows one.
                const Engine::Text* count = a->videoIcon->GetComponentInChildren<Engine::Text>();
                o.AchievementBadge = count ? std::max(1, std::atoi(count->GetText().c_str())) : 1;
            }
        }
    }
    if (const Meta::Screen_Quest* board = m_QuestBoard.Get(); board && board->IsShown()) {
        o.QuestBoardShown = true;
        o.QuestClose = board->btnClose;
        for (const Meta::QuestPanel* row : board->questPanel) {
            const Engine::Button* button = row ? row->panelUI.btnUnlock : nullptr;
            if (button && Shown(button) && button->Interactable()) o.QuestClaims.push_back(button);
        }
    }
    if (auto* storage = BrindleKit::StorageManager::Existing()) o.Coins = storage->CoinsAmount();
}

Observation Look(Engine::Scene& i_Scene)
{
    Screen screen;
    screen.Refresh(i_Scene, true);
    return screen.Look();
}

Autoplay::Autoplay(std::uint64_t i_Seed) : m_Random(i_Seed) {}

bool Autoplay::WantsVideo(double i_Now)
{
    // About one video in ten minutes of play: rewards the income curve can carry.
    if (i_Now - m_LastVideo < kVideoPause) return false;
    m_LastVideo = i_Now;
    return m_Random.Value() < kVideoChance;
}

void Autoplay::Release(Engine::Joystick& i_Joystick)
{
    if (m_Pressed) i_Joystick.PointerUp();
    m_Pressed = false;
}

bool Autoplay::FollowGuide(const Observation& i_Look)
{
    if (!i_Look.HasGuide) return false;
    const glm::vec3 at = i_Look.GuideTarget;
    // A spot it points at: go and pay into it once there is something to pay with.
    for (const auto& spot : i_Look.Spots)
        if (FlatDistance(spot.Position, at) < 1.0f && i_Look.Coins >= std::min(spot.Price, kGuidePayment)) {
            m_Goal = Goal::Buy;
            m_Target = spot.Position;
            return true;
        }
    // A counter it points at: fetch its food, one more than the plate holds.
    for (const auto& counter : i_Look.Counters)
        if (FlatDistance(counter.Position, at) < 1.0f &&
            std::find(i_Look.Plate.begin(), i_Look.Plate.end(), counter.Food) == i_Look.Plate.end()) {
            m_Goal = Goal::Fetch;
            m_FetchFood = counter.Food;
            m_FetchCount = 1;
            m_Target = counter.Position;
            return true;
        }
    return false;
}

void Autoplay::Steer(Engine::Scene& i_Scene, Engine::Joystick& i_Joystick, const glm::vec3& i_From, const glm::vec3& i_To)
{
    // The floor's layout is on screen: plan around counters and tables, then aim the
    // thumb at the next corner of the way.
    if (FlatDistance(i_To, m_PathTarget) > 0.05f || m_NextCorner >= m_Corners.size()) {
        const Engine::NavPath path = i_Scene.System<Engine::NavMeshWorld>().FindPath(i_From, i_To);
        m_Corners = path.Corners;
        if (m_Corners.empty()) m_Corners.push_back(i_To);
        m_NextCorner = 0;
        m_PathTarget = i_To;
    }
    while (m_NextCorner + 1 < m_Corners.size() && FlatDistance(i_From, m_Corners[m_NextCorner]) < 0.25f) ++m_NextCorner;
    const glm::vec3 corner = m_Corners[m_NextCorner];
    glm::vec2 direction(corner.x - i_From.x, corner.z - i_From.z);
    const float length = glm::length(direction);
    if (length < 1e-4f) return;
    direction /= length;
    if (!m_Pressed) {
        m_Base = kThumb;
        i_Joystick.PointerDown(m_Base);
        m_Pressed = true;
    }
    // Screen y grows downwards; the camera looks along +Z, so up the screen is +Z.
    const float reach = i_Joystick.Radius() * i_Joystick.PixelsPerReferencePixel();
    i_Joystick.PointerDrag(m_Base + glm::vec2(direction.x, -direction.y) * reach);
}

bool Autoplay::UseBar(Engine::Scene& i_Scene, const Observation& i_Look)
{
    // A thumb is not that quick: a second between two presses, and never while another
    // screen is open.
    const double now = i_Scene.Clock().Time();
    if (now - m_LastBarPress < 1.0 || i_Look.UpgradeScreenShown || i_Look.ReceptionScreenShown ||
        i_Look.AchievementScreenShown)
        return false;
    Engine::EventSystem& ui = i_Scene.System<Engine::EventSystem>();
    auto press = [&](const Engine::Button* i_Button) {
        if (!i_Button || !ui.Click(*i_Button)) return false;
        m_LastBarPress = now;
        return true;
    };
    if (i_Look.QuestBoardShown) {
        if (!i_Look.QuestClaims.empty()) {
            if (press(i_Look.QuestClaims.front())) ++m_QuestsClaimed;
            return true;
        }
        // Nothing left to claim: a moment for the last coins to land, then close.
        if (now - m_LastBarPress > 2.5) return press(i_Look.QuestClose);
        return false;
    }
    if (!i_Look.FreeEvents.empty() && press(i_Look.FreeEvents.front())) {
        ++m_EventsStarted;
        return true;
    }
    if (i_Look.QuestBadge) return press(i_Look.QuestButton);
    return false;
}

void Autoplay::BeforeStep(Engine::Scene& i_Scene)
{
    // The boot comes first: the consent pop-up waits for its press.
    if (m_Boot.BeforeStep(i_Scene)) return;
    m_Screen.Refresh(i_Scene);
    // A full-screen ad whose close button is up is closed whichever errand asked for it
    // (the wheel's spin holds the thumb while its video plays). Headless ads close by
    // themselves the moment they could be closed, so this is for the window.
    if (const Services::TestAdScreen* ad = i_Scene.FindObjectOfType<Services::TestAdScreen>())
        if (Engine::Button* close = ad->CloseButton; close && close->Interactable()) {
            if (Engine::Joystick* joystick = m_Screen.Joystick()) Release(*joystick);
            i_Scene.System<Engine::EventSystem>().Click(*close);
            return;
        }
    if (m_MoreGames.BeforeStep(i_Scene, m_Screen.Joystick(), m_Pressed)) return;
    if (m_Wheel.BeforeStep(i_Scene, m_Screen.Joystick(), m_Pressed)) return;
    if (m_Shop.BeforeStep(i_Scene, m_Screen.Joystick(), m_Pressed)) return;
    Engine::Joystick* joystick = m_Screen.Joystick();
    if (!joystick) return;
    // A person reacts in about a twentieth of a second: look every third frame and keep
    // the thumb where it is in between.
    if (m_Frame++ % 3 != 0) return;
    m_Screen.Look(m_Seen);
    const Observation& o = m_Seen;
    if (!o.HasPlayer) return;
    // The tutorial's first screen asks for a touch and drag: the thumb obliges.
    if (o.DragOverlayShown) {
        Release(*joystick);
        const glm::vec2 middle(static_cast<float>(Engine::Application::ScreenWidth()) * 0.5f,
                               static_cast<float>(Engine::Application::ScreenHeight()) * 0.5f);
        i_Scene.System<Engine::EventSystem>().Drag(middle, middle + glm::vec2(0.0f, 150.0f));
        return;
    }
    if (m_Rewards.BeforeStep(i_Scene).Busy) {
        Release(*joystick);
        return;
    }
    m_GoalTime += 3.0f * i_Scene.Clock().DeltaTime();
    UseBar(i_Scene, o);

    auto count = [](const std::vector<ePoolType>& i_Plate, ePoolType i_Food) {
        return static_cast<int>(std::count(i_Plate.begin(), i_Plate.end(), i_Food));
    };
    auto nearest = [&](const std::vector<glm::vec3>& i_Points) {
        std::size_t best = 0;
        float bestDistance = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < i_Points.size(); ++i)
            if (const float d = FlatDistance(o.Player, i_Points[i]); d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        return best;
    };

    if (o.Plate.size() < m_LastPlateSize && m_Goal == Goal::Serve) ++m_OrdersServed;

    // A full-screen ad covers everything: the thumb lets go and waits for its close button
    // (a headless run's ads close by themselves).
    if (const Services::TestAdScreen* ad = i_Scene.FindObjectOfType<Services::TestAdScreen>()) {
        Release(*joystick);
        if (Engine::Button* close = ad->CloseButton; close && close->Interactable())
            i_Scene.System<Engine::EventSystem>().Click(*close);
        m_LastPlateSize = o.Plate.size();
        return;
    }

    // On the achievement screen: claim what lights up, one at a time, then close it.
    const double now = i_Scene.Clock().Time();
    if (o.AchievementScreenShown) {
        Release(*joystick);
        auto& events = i_Scene.System<Engine::EventSystem>();
        // A claim that cannot be pressed (out of view, covered) counts as nothing to do.
        if (!o.ClaimButtons.empty() && events.Click(*o.ClaimButtons.front())) {
            m_AchievementsSince = now;
        } else if (now - m_AchievementsSince > kClaimWait && o.AchievementClose && events.Click(*o.AchievementClose)) {
            m_AchievementsClosedAt = now;
        }
        m_LastPlateSize = o.Plate.size();
        return;
    }
    // A badge on the achievement button: open the screen between errands.
    if (o.AchievementBadge > 0 && o.AchievementButton && !o.QuestBoardShown && (m_Goal == Goal::None || m_Goal == Goal::Sweep) &&
        now - m_AchievementsClosedAt > kClaimWait * 10.0 &&
        i_Scene.System<Engine::EventSystem>().Click(*o.AchievementButton)) {
        Release(*joystick);
        m_AchievementsSince = now;
        m_LastPlateSize = o.Plate.size();
        return;
    }

    // At the reception: hire the next waiter when the coins pay for it; waiters serve on
    // their own, which is worth more than most upgrades.
    if (o.ReceptionScreenShown && m_Goal == Goal::Hire && !o.HireVideoButtons.empty() && WantsVideo(now) &&
        i_Scene.System<Engine::EventSystem>().Click(*o.HireVideoButtons.front())) {
        ++m_VideosRequested;
        m_Goal = Goal::None;
    }
    if (o.ReceptionScreenShown && m_Goal == Goal::Hire) {
        const auto cheapest = std::min_element(o.HireButtons.begin(), o.HireButtons.end(),
                                               [](const auto& a, const auto& b) { return a.first < b.first; });
        if (cheapest != o.HireButtons.end() && cheapest->first <= o.Coins &&
            i_Scene.System<Engine::EventSystem>().Click(*cheapest->second)) {
            ++m_WaitersHired;
        }
        m_Goal = Goal::None;
    }

    // At the upgrade desk: press the cheapest coin button the screen offers, as a finger would.
    if (o.UpgradeScreenShown && m_Goal == Goal::Upgrade && !o.UpgradeVideoButtons.empty() && WantsVideo(now) &&
        i_Scene.System<Engine::EventSystem>().Click(
            *o.UpgradeVideoButtons[static_cast<std::size_t>(m_Random.Range(0, static_cast<int>(o.UpgradeVideoButtons.size())))])) {
        ++m_VideosRequested;
        m_Goal = Goal::None;
    }
    if (o.UpgradeScreenShown && m_Goal == Goal::Upgrade) {
        const auto cheapest = std::min_element(o.UpgradeButtons.begin(), o.UpgradeButtons.end(),
                                               [](const auto& a, const auto& b) { return a.first < b.first; });
        const int upgradeBudget = UpgradeBudget(o);
        if (cheapest != o.UpgradeButtons.end() && cheapest->first <= o.Coins && cheapest->first <= upgradeBudget &&
            i_Scene.System<Engine::EventSystem>().Click(*cheapest->second)) {
            ++m_UpgradesBought;
        } else {
            m_Goal = Goal::None; // nothing more to buy here: walk off, which closes the screen
        }
    }
    // At a machine it came to collect from: its pop-up opens a moment after the stock is
    // paid; a level is bought when it fits the same budget as the desk's upgrades.
    if (m_Goal == Goal::Collect && FlatDistance(o.Player, m_Target) < kArrive) {
        if (m_AtMachineSince < 0) m_AtMachineSince = now;
        const int budget = UpgradeBudget(o);
        if (o.MachineScreenShown && o.MachineUpgradeButton && o.MachineUpgradePrice <= o.Coins &&
            o.MachineUpgradePrice <= budget && i_Scene.System<Engine::EventSystem>().Click(*o.MachineUpgradeButton)) {
            ++m_MachineUpgrades;
            m_Goal = Goal::None;
        } else if (o.MachineScreenShown || now - m_AtMachineSince > GameMachine::PopUpDelay + 1.0) {
            m_Goal = Goal::None; // nothing to buy: walk off, which closes the pop-up
        }
    }
    if (m_Goal != Goal::Collect) m_AtMachineSince = -1;
    m_LastPlateSize = o.Plate.size();

    // Choose what to do, as a player would: serve what is carried, fetch what is
    // ordered, sweep up cash when nothing waits.
    const bool standingAtCounter = m_Goal == Goal::Fetch && FlatDistance(o.Player, m_Target) < kArrive;
    // A purchase is done once its spot has gone from where it stood, or the coins ran out.
    bool spotStillThere = false;
    for (const auto& spot : o.Spots)
        if (FlatDistance(spot.Position, m_Target) < 0.3f) spotStillThere = true;
    const bool buying = m_Goal == Goal::Buy && spotStillThere && o.Coins > 0 && m_GoalTime < kGoalTimeout * 2.0f;
    if (m_Goal == Goal::Buy && !spotStillThere) {
        ++m_Purchases;
        if (!m_Home || m_Target.x > m_Home->x + 1.0f) m_Home = m_Target;
    }
    // A spot that could not be reached in time is left alone for a minute, as a person
    // would give up on it and come back later.
    if (m_Goal == Goal::Buy && spotStillThere && m_GoalTime >= kGoalTimeout * 2.0f)
        m_GivenUp.push_back({m_Target, i_Scene.Clock().Time() + 60.0});
    std::erase_if(m_GivenUp, [&](const auto& g) { return g.second < i_Scene.Clock().Time(); });
    auto givenUp = [&](const glm::vec3& i_At) {
        return std::any_of(m_GivenUp.begin(), m_GivenUp.end(), [&](const auto& g) { return FlatDistance(g.first, i_At) < 0.3f; });
    };
    const bool fetchDone = m_Goal == Goal::Fetch && count(o.Plate, m_FetchFood) >= m_FetchCount;
    // Bills come to the player from a little way off, so a sweep ends near its bill: one
    // that fell under a table is reached from the table's edge.
    const float reach = m_Goal == Goal::Sweep ? kSweepReach : kArrive;
    const bool reachedOther = m_Goal != Goal::Fetch && m_Goal != Goal::Buy && m_Goal != Goal::Upgrade &&
                              m_Goal != Goal::Hire && m_Goal != Goal::Collect &&
                              m_Goal != Goal::None &&
                              FlatDistance(o.Player, m_Target) < reach;
    // Coins enough for a spot: stop waiting at a counter or sweeping and go and buy it.
    const bool canBuy = m_Goal != Goal::Buy && m_Goal != Goal::Serve &&
                        std::any_of(o.Spots.begin(), o.Spots.end(), [&](const auto& i_Spot) {
                            return i_Spot.Price <= o.Coins && !givenUp(i_Spot.Position);
                        });
    if (!buying && (m_Goal == Goal::None || m_Goal == Goal::Buy || fetchDone || reachedOther || canBuy ||
                    m_GoalTime > kGoalTimeout || (m_Goal == Goal::Serve && o.Plate.empty()))) {
        m_Goal = Goal::None;
        m_GoalTime = 0;
        std::vector<glm::vec3> serveable;
        for (const auto& order : o.Orders)
            if (order.Serveable && count(o.Plate, order.Food) > 0) serveable.push_back(order.Position);
        if (serveable.empty() && FollowGuide(o)) {
            // The arrow knows what comes next.
        } else if (!serveable.empty()) {
            m_Goal = Goal::Serve;
            m_Target = serveable[nearest(serveable)];
        } else if (const auto spot = std::min_element(o.Spots.begin(), o.Spots.end(),
                                                      [&](const auto& a, const auto& b) {
                                                          if (givenUp(a.Position) != givenUp(b.Position)) return !givenUp(a.Position);
                                                          return a.Price < b.Price;
                                                      });
                   spot != o.Spots.end() && spot->Price <= o.Coins && !givenUp(spot->Position)) {
            // Spend as a player does: on the cheapest thing the coins pay for.
            m_Goal = Goal::Buy;
            m_Target = spot->Position;
        } else if (!o.ReceptionDesks.empty() && o.Coins >= kUpgradeBudget &&
                   i_Scene.Clock().Time() - m_LastHireVisit > kUpgradeInterval) {
            m_Goal = Goal::Hire;
            m_Target = o.ReceptionDesks[nearest(o.ReceptionDesks)];
            m_LastHireVisit = i_Scene.Clock().Time();
        } else if (!o.UpgradeDesks.empty() && o.Coins >= kUpgradeBudget &&
                   i_Scene.Clock().Time() - m_LastUpgradeVisit > kUpgradeInterval) {
            // Now and then, with coins to spare, see what the upgrade desk offers.
            m_Goal = Goal::Upgrade;
            m_Target = o.UpgradeDesks[nearest(o.UpgradeDesks)];
            m_LastUpgradeVisit = i_Scene.Clock().Time();
        } else if (m_Home && std::abs(o.Player.x - m_Home->x) > kHomeReach) {
            // Away in an older restaurant once its errand is done: back to where orders pay most.
            m_Goal = Goal::Home;
            m_Target = *m_Home;
        } else if (const auto machine = std::max_element(o.Machines.begin(), o.Machines.end(),
                                                         [](const auto& a, const auto& b) { return a.Stock < b.Stock; });
                   machine != o.Machines.end() && machine->Limit > 0 &&
                   static_cast<float>(machine->Stock) >= kMachineWorthFraction * static_cast<float>(machine->Limit) &&
                   i_Scene.Clock().Time() - m_LastMachineVisit > kMachineInterval) {
            // A machine whose stock is full: walk over and collect it.
            m_Goal = Goal::Collect;
            m_Target = machine->Position;
            m_LastMachineVisit = i_Scene.Clock().Time();
        } else if (!o.Cash.empty() &&
                   (o.Orders.empty() || FlatDistance(o.Player, o.Cash[nearest(o.Cash)]) < kSweepNear ||
                    o.CashPiles >= kSweepPiles)) {
            // Cash on the floor is money already earned: sweep it up between deliveries,
            // but while customers wait, only what lies close or once it has piled up.
            m_Goal = Goal::Sweep;
            m_Target = o.Cash[nearest(o.Cash)];
        } else if (!o.Orders.empty()) {
            // The food most asked for that the plate lacks.
            std::vector<std::pair<int, ePoolType>> wanted;
            for (const auto& order : o.Orders) {
                auto it = std::find_if(wanted.begin(), wanted.end(), [&](const auto& w) { return w.second == order.Food; });
                if (it == wanted.end()) wanted.push_back({1, order.Food});
                else ++it->first;
            }
            for (auto& w : wanted) w.first -= count(o.Plate, w.second);
            std::stable_sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            for (const auto& [missing, food] : wanted) {
                if (missing <= 0) continue;
                std::vector<glm::vec3> counters;
                for (const auto& c : o.Counters)
                    if (c.Food == food) counters.push_back(c.Position);
                if (counters.empty()) continue;
                m_Goal = Goal::Fetch;
                m_FetchFood = food;
                m_FetchCount = count(o.Plate, food) + std::min(missing, kMaxCarry);
                m_Target = counters[nearest(counters)];
                break;
            }
            // Everything ordered is on the plate but the zones are not open yet: wait.
        }
        if (m_Goal == Goal::None && !o.Cash.empty()) {
            m_Goal = Goal::Sweep;
            m_Target = o.Cash[nearest(o.Cash)];
        }
    }

    const bool onSpot = (m_Goal == Goal::Buy || m_Goal == Goal::Upgrade || m_Goal == Goal::Hire || m_Goal == Goal::Collect) &&
                        FlatDistance(o.Player, m_Target) < kArrive;
    if (m_Goal == Goal::None || standingAtCounter || onSpot || FlatDistance(o.Player, m_Target) < kArrive * 0.6f) {
        Release(*joystick);
        return;
    }
    Steer(i_Scene, *joystick, o.Player, m_Target);
}

std::string Autoplay::ProgressLine(Engine::Scene& i_Scene) const
{
    const Observation o = Look(i_Scene);
    int served = 0;
    if (auto* data = DataManager::Instance()) {
        const auto it = data->gameData.gameStats.find("TotalServedFood");
        if (it != data->gameData.gameStats.end()) served = it->second;
    }
    const double t = i_Scene.Clock().Time();
    return fmt::format("[{:02}:{:02}] coins {}, orders served {}, customers seated {}, waiting {}",
                       static_cast<int>(t) / 60, static_cast<int>(t) % 60, o.Coins, served, o.SeatedCustomers,
                       o.WaitingCustomers);
}

} // namespace Restaurant::App
