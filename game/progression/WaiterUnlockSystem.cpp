// Reception desk: its purchase, its walk-in zone and the hireable waiters' list.
#include "game/progression/WaiterUnlockSystem.h"

#include "game/floor/GameSounds.h"
#include "game/floor/Interaction.h"
#include "game/floor/Product.h"
#include "game/progression/ProgressionTemplates.h"
#include "game/progression/RestaurantBuilder.h"
#include "game/progression/RestaurantContent.h"
#include "game/progression/ScreenWaiterUnlock.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitManager.h"
#include "game/progression/UnlockManager.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/StorageKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/WorldLabel.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PreferenceStore.h"

#include <map>

namespace Restaurant::Progression {
using namespace Floor;

namespace {
using Engine::Color;
using Engine::MeshKind;

// Where the desk's parts stand relative to the desk node.
const glm::vec3 s_SpotOffset{0.0f, 0.0f, 1.6f};
// The zone is 1.6 deep and centred 1.6 in front of the desk, so it spans z 0.8 to 2.4 and stays
// clear of the counter top, whose front edge is at 0.5.
const glm::vec3 s_ZoneSize{2.4f, 1.5f, 1.6f};
const glm::vec3 s_ZoneOffset{0.0f, 0.0f, 1.6f};

// Creates a child at a position local to its parent, so the desk's parts follow the desk wherever
// the layout places it.
Engine::GameObject& Node(Engine::GameObject& i_Parent, const std::string& i_Name, const glm::vec3& i_Local)
{
    Engine::GameObject& node = i_Parent.GetScene().CreateObject(i_Name, &i_Parent.GetTransform());
    node.GetTransform().SetLocalPosition(i_Local);
    return node;
}

void Box(Engine::GameObject& i_Parent, const char* i_Name, const glm::vec3& i_At, const glm::vec3& i_Size, std::uint32_t i_Rgb)
{
    Engine::GameObject& part = Node(i_Parent, i_Name, i_At);
    part.AddComponent<Engine::MeshRenderer>(MeshKind::Box, Color::Hex(i_Rgb)).SetLocalScale(i_Size);
}
} // namespace

namespace {
// Common path of Parse and Load. The desk price is set before the document is looked at, so an
// unreadable document or a missing waiter array still yields a desk at the right price, with an
// empty list of waiters.
WaiterUpgrades FromDocument(const Engine::JsonDocument& i_Doc, int i_DeskPrice)
{
    WaiterUpgrades out;
    out.unlockCost = i_DeskPrice;
    const Engine::JsonValue root = i_Doc.Root();
    if (!root) return out;
    if (!root.Field("waiters").IsArray()) {
        root.ReportField("waiters", "expected an array of waiters", "no waiters to hire");
        return out;
    }
    // A bad entry costs only itself: of three waiters where the second has no label, the first and
    // third remain, in that order.
    for (const Engine::JsonValue& entry : root.Array("waiters")) {
        WaiterUpgradeDetail detail;
        if (!entry.IsObject()) {
            entry.Report("expected an object", "the waiter is skipped");
            continue;
        }
        // The label names the waiter's row and its stored keys.
        if (!entry.Require("label", detail.label, "the waiter is skipped")) continue;
        entry.Read("unlockCost", detail.unlockCost);
        entry.Read("icon", detail.icon);
        out.waiterUpgradeDetail.push_back(std::move(detail));
    }
    return out;
}
} // namespace

WaiterUpgrades WaiterUpgrades::Parse(std::string_view i_Json, std::string_view i_Source, int i_DeskPrice)
{
    return FromDocument(Engine::JsonDocument::Parse(i_Json, i_Source), i_DeskPrice);
}

WaiterUpgrades WaiterUpgrades::Load(std::string_view i_Resource, int i_DeskPrice)
{
    return FromDocument(Engine::JsonDocument::Load(i_Resource), i_DeskPrice);
}

std::string WaiterUnlockSystem::StorageKey() const
{
    return BrindleKit::StorageKeys::WaiterUnlockCost(unit ? unit->label : std::string());
}

// Reads storage rather than remainingCost, which is not refreshed at the purchase, so the answer
// is right as soon as the spot has stored 0. With nothing stored the configured price decides, and
// a price of 0 or less counts as bought.
bool WaiterUnlockSystem::IsBought() const { return Engine::Prefs::GetInt(StorageKey(), waiterUpgrades.unlockCost) <= 0; }

// Puts the desk into one of two states from the stored price: bought, with sign and walk-in zone
// shown, or for sale, with the spot shown and both of those hidden. The restaurant must be found
// first, because its label is part of the storage key.
void WaiterUnlockSystem::Init()
{
    unit = FindUnit(GetGameObject());
    if (!unit) {
        Engine::Log::Warning("reception desk '{}' stands in no restaurant; it sells nothing", GetGameObject().Name());
        return;
    }
    const std::string key = StorageKey();
    remainingCost = Engine::Prefs::GetInt(key, waiterUpgrades.unlockCost);
    if (remainingCost <= 0) {
        UpdateSetting();
        return;
    }
    // Dropping the earlier subscription lets Init run again without handling one purchase twice.
    UnlockManager::OnUnlock.Unsubscribe(m_UnlockSubscription);
    m_UnlockSubscription =
        UnlockManager::OnUnlock.Subscribe(Life(), [this](Engine::GameObject* i_Receiver) { OnUnlock(i_Receiver); });
    if (!unlockManager) {
        Engine::Log::Error("reception desk of '{}' is for sale but has no unlock spot", unit->label);
        return;
    }
    unlockManager->GetGameObject().SetActive(true);
    // Receiver, key and price go in before the spot's Init, which reads the remainder under that
    // key and falls back to unlockCost. The receiver is what OnUnlock later compares to recognise
    // its own desk.
    unlockManager->receiver = &GetGameObject();
    unlockManager->playerPrefLabel = key;
    unlockManager->unlockCost = waiterUpgrades.unlockCost;
    unlockManager->Init();
    // The zone lies where the spot stands, so it stays off while the desk is for sale; otherwise
    // stepping up to pay would also open the waiter screen.
    if (trigger) trigger->GetGameObject().SetActive(false);
    if (sign) sign->SetActive(false);
}

void WaiterUnlockSystem::OnDisable()
{
    UnlockManager::OnUnlock.Unsubscribe(m_UnlockSubscription);
    m_UnlockSubscription = 0;
}

// Switches the desk to its bought state. Init uses it for a desk bought earlier and OnUnlock for
// one bought just now, so both end up the same.
void WaiterUnlockSystem::UpdateSetting()
{
    if (sign) sign->SetActive(true);
    if (trigger) {
        trigger->receiver = &GetGameObject();
        trigger->interactable = nullptr;
        trigger->GetGameObject().SetActive(true);
    }
    if (unlockManager) {
        if (unlockManager->itemUI && unlockManager->itemUI->txtCost)
            unlockManager->itemUI->txtCost->GetGameObject().SetActive(false);
        // Deactivating the spot also ends the visit: its OnDisable clears isEnter, and a later
        // OnExit returns before storing anything.
        unlockManager->GetGameObject().SetActive(false);
    }
}

void WaiterUnlockSystem::OnUnlock(Engine::GameObject* i_Receiver)
{
    // Spots of table slots and other desks raise the same event, so announcements for another
    // object are ignored here.
    if (i_Receiver != &GetGameObject() || !unit) return;
    UnitManager::Instance()->UpdateGameStats(GameStats::TotalUnlockedReceptions, 1);
    // A desk is bought once, so the handler is dropped as soon as its own purchase has arrived.
    UnlockManager::OnUnlock.Unsubscribe(m_UnlockSubscription);
    m_UnlockSubscription = 0;
    UpdateSetting();
    // The waiter list opens straight after the purchase, without the player having to leave and
    // enter the new zone.
    if (Screen_WaiterUnlock* screen = Screen_WaiterUnlock::Current()) {
        screen->Init(waiterUpgrades, unit->waiterUpgradesData, *unit);
        screen->Show();
    }
    BrindleKit::AnalyticsManager::LogGameEvent("Reception", "Unlock", unit->label);
}

void WaiterUnlockSystem::OnEnter()
{
    // Without a restaurant there is no upgrade table or label to pass on, so the visit is ignored.
    if (!unit) return;
    if (Screen_WaiterUnlock* screen = Screen_WaiterUnlock::Current()) {
        screen->Show();
        screen->Init(waiterUpgrades, unit->waiterUpgradesData, *unit);
    }
    BrindleKit::AnalyticsManager::LogGameEvent("Reception", "Open", unit->label);
    UnitManager::Instance()->ShowInterstitialAd();
}

void WaiterUnlockSystem::OnExit()
{
    if (Screen_WaiterUnlock* screen = Screen_WaiterUnlock::Current()) screen->Close();
}

// Assembles the desk and its two interaction areas without reading storage. The spot gets no key
// and the zone starts inactive, so the desk neither sells nor opens until WaiterUnlockSystem::Init
// has run.
WaiterUnlockSystem& BuildReceptionDesk(Unit& i_Unit, Engine::Transform& i_Desk, WaiterUpgrades i_WaiterUpgrades)
{
    Engine::GameObject& desk = i_Desk.GetGameObject();
    Engine::Scene::BuildScope scope(desk.GetScene());
    // The parts are stacked by their centres: the counter reaches from 0 to 1.0, its top from 1.0
    // to 1.06, and the bell stands on that from 1.06 to 1.18. Changing one height means moving the
    // parts above it.
    Box(desk, "Counter", {0.0f, 0.5f, 0.0f}, {2.2f, 1.0f, 0.8f}, 0x8E5B3A);
    Box(desk, "CounterTop", {0.0f, 1.03f, 0.0f}, {2.4f, 0.06f, 1.0f}, 0xF4EBD9);
    Box(desk, "Bell", {0.6f, 1.12f, 0.0f}, {0.2f, 0.12f, 0.2f}, 0xF1C40F);
    Engine::WorldLabel& sign = Node(desk, "Sign", {0.0f, 2.2f, 0.0f}).AddComponent<Engine::WorldLabel>();
    sign.SetText("Reception");
    sign.SetSize(0.5f);
    sign.SetOutlineColor(Color::Black().WithAlpha(0.8f));

    WaiterUnlockSystem& system = desk.AddComponent<WaiterUnlockSystem>();
    system.waiterUpgrades = std::move(i_WaiterUpgrades);
    system.unlockClip = "UnlockTable";
    system.sign = &sign.GetGameObject();
    // Taken from the system's own copy, because the parameter has been moved from by now.
    system.unlockCost = static_cast<float>(system.waiterUpgrades.unlockCost);

    Engine::GameObject& spot = Node(desk, "Spot", s_SpotOffset);
    ProgressionTemplates::BuildUnlockSpot(spot);
    system.unlockManager = spot.GetComponent<UnlockManager>();

    // The walk-in zone of the bought desk, in front of it where the spot was.
    Engine::GameObject& zone = Node(desk, "DeskTrigger", s_ZoneOffset);
    zone.SetTag(ProgressionTemplates::TriggerTag);
    // The collider is raised by half its height, 0.75, so its bottom is level with the desk's
    // origin instead of reaching below it.
    zone.AddComponent<Engine::BoxCollider>(s_ZoneSize, glm::vec3(0.0f, s_ZoneSize.y * 0.5f, 0.0f)).SetIsTrigger(true);
    system.trigger = &zone.AddComponent<Trigger>();
    zone.SetActive(false);

    i_Unit.waiterUnlockSystem = &system;
    return system;
}

void RegisterReceptionParts(const WorldContent& i_World)
{
    struct Desk {
        int price = 0;
        std::string resource;
    };
    std::map<std::string, Desk, std::less<>> desks;
    // Desks are keyed by restaurant label; if two restaurants share a label, the later one
    // replaces the earlier.
    for (const RestaurantContent& r : i_World.restaurants) desks[r.label] = Desk{r.receptionCost, r.waiterUpgrades};

    // The builder keeps this callback beyond the present call, so the desk table is captured by
    // value rather than by reference.
    RestaurantBuilder::RegisterPart("Reception", [desks](Unit& i_Unit, const UnitLayout& i_Layout) {
        // The screen is shared and built once, by the first restaurant to get here, even if that
        // one has no desk.
        if (!Screen_WaiterUnlock::Current()) Screen_WaiterUnlock::Build(i_Unit.GetScene());
        if (!i_Layout.receptionDesk) return;
        const auto it = desks.find(i_Unit.label);
        WaiterUpgrades waiters;
        // A restaurant without a waiter resource still gets its desk at the listed price, just
        // with nobody to hire. A label not found in the table leaves the default WaiterUpgrades.
        if (it != desks.end() && !it->second.resource.empty()) waiters = WaiterUpgrades::Load(it->second.resource, it->second.price);
        else if (it != desks.end()) waiters.unlockCost = it->second.price;
        BuildReceptionDesk(i_Unit, *i_Layout.receptionDesk, std::move(waiters));
    });
}

} // namespace Restaurant::Progression
