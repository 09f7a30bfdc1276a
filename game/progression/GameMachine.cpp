// Game machines: the stock, its payout and the object trees of the two kinds.
#include "game/progression/GameMachine.h"

#include "game/data/TemplateLibrary.h"
#include "game/floor/GameSounds.h"
#include "game/floor/NavObstacle.h"
#include "game/floor/PopUpManager.h"
#include "game/floor/Product.h"
#include "game/progression/ProgressionTemplates.h"
#include "game/progression/Screen_MachineUpgrade.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/WorldLabel.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <string>

namespace Restaurant::Progression {
using namespace Data;
using namespace Floor;
namespace {
using Engine::Color;
using Engine::MeshKind;

// Builds the two kinds of game machine and runs their coin stock. BuildMachine assembles the
// object tree and fills the pointers the other methods work through. OnEnable schedules Init,
// which finds the restaurant, derives the storage key, reads the level and starts the repeating
// coin. isExit is the shared switch: while it is true IncreaceStocks lets coins pile up, and while
// it is false a new coin is paid at once. OnEnter and OnExit flip it, and methods that change the
// stock or its limit finish by redrawing the label.
constexpr const char* s_LevelKeyPrefix = "UpgradeMachine";

// The position is set after parenting, so i_Local is an offset from i_Parent and not a world
// position.
Engine::GameObject& Child(Engine::GameObject& i_Parent, const char* i_Name, const glm::vec3& i_Local = glm::vec3(0.0f))
{
    Engine::GameObject& child = i_Parent.GetScene().CreateObject(i_Name, &i_Parent.GetTransform());
    child.GetTransform().SetLocalPosition(i_Local);
    return child;
}

// Scale and offset go to the mesh and not to the object's transform. The model root can therefore
// carry a mesh of its own while its children keep plain, unscaled offsets.
void Part(Engine::GameObject& i_Object, MeshKind i_Kind, std::uint32_t i_Rgb, const glm::vec3& i_Scale,
          const glm::vec3& i_Offset, float i_Alpha = 1.0f)
{
    Engine::MeshRenderer& mesh = i_Object.AddComponent<Engine::MeshRenderer>(i_Kind, Color::Hex(i_Rgb, i_Alpha));
    mesh.SetLocalScale(i_Scale);
    mesh.SetLocalOffset(i_Offset);
    mesh.SetCastShadow(true);
}

// Body size of each kind, world units: the navigation obstacle.
constexpr glm::vec3 s_AirHockeySize{2.6f, 0.9f, 1.4f};
constexpr glm::vec3 s_ArcadeSize{1.2f, 2.0f, 1.0f};

void BuildAirHockeyModel(Engine::GameObject& i_Model)
{
    const glm::vec3 s = s_AirHockeySize;
    // The slab hangs down from the body height: 0.25 thick and centred 0.125 below 0.9, it spans
    // 0.65 to 0.9.
    Part(i_Model, MeshKind::Box, 0x1E88E5, glm::vec3(s.x, 0.25f, s.z), glm::vec3(0.0f, s.y - 0.125f, 0.0f));
    Part(Child(i_Model, "Surface"), MeshKind::Box, 0xE3F2FD, glm::vec3(s.x - 0.2f, 0.02f, s.z - 0.2f),
         glm::vec3(0.0f, s.y + 0.01f, 0.0f));
    // The line tops out at 0.9275, just above the playing surface at 0.92, so the two faces do not
    // coincide.
    Part(Child(i_Model, "Line"), MeshKind::Box, 0xE53935, glm::vec3(0.04f, 0.025f, s.z - 0.2f),
         glm::vec3(0.0f, s.y + 0.015f, 0.0f));
    Part(Child(i_Model, "Puck"), MeshKind::Cylinder, 0x212121, glm::vec3(0.18f, 0.04f, 0.18f),
         glm::vec3(0.3f, s.y + 0.04f, 0.1f));
    Part(Child(i_Model, "MalletA"), MeshKind::Cylinder, 0xFFB300, glm::vec3(0.22f, 0.1f, 0.22f),
         glm::vec3(-s.x * 0.38f, s.y + 0.06f, 0.0f));
    Part(Child(i_Model, "MalletB"), MeshKind::Cylinder, 0x43A047, glm::vec3(0.22f, 0.1f, 0.22f),
         glm::vec3(s.x * 0.38f, s.y + 0.06f, 0.0f));
    for (int i = 0; i < 4; ++i) {
        // Parity picks the x side and the half of the loop picks the z side, which gives four
        // distinct corners at x = ±1.15, z = ±0.55, inset 0.15 from the edges.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (s.x * 0.5f - 0.15f);
        const float z = (i < 2 ? -1.0f : 1.0f) * (s.z * 0.5f - 0.15f);
        // Legs are 0.65 tall, from the floor to the underside of the slab; a change of slab
        // thickness has to be repeated here.
        Part(Child(i_Model, "Leg"), MeshKind::Box, 0x263238, glm::vec3(0.12f, s.y - 0.25f, 0.12f),
             glm::vec3(x, (s.y - 0.25f) * 0.5f, z));
    }
}

void BuildArcadeModel(Engine::GameObject& i_Model)
{
    const glm::vec3 s = s_ArcadeSize;
    Part(i_Model, MeshKind::Box, 0x6A1B9A, s, glm::vec3(0.0f, s.y * 0.5f, 0.0f));
    // Half the screen's thickness is added to the front face at z = 0.5, so its back touches the
    // cabinet and its front stands 0.02 proud.
    Part(Child(i_Model, "Screen"), MeshKind::Box, 0x00E5FF, glm::vec3(s.x - 0.3f, 0.6f, 0.02f),
         glm::vec3(0.0f, s.y * 0.72f, s.z * 0.5f + 0.01f));
    // The panel reaches from z = 0.475 to 0.825, sinking 0.025 into the cabinet so no gap shows.
    // The stick and button repeat its height and depth terms and must move with it.
    Part(Child(i_Model, "Panel"), MeshKind::Box, 0x212121, glm::vec3(s.x - 0.1f, 0.08f, 0.35f),
         glm::vec3(0.0f, s.y * 0.48f, s.z * 0.5f + 0.15f));
    Part(Child(i_Model, "Stick"), MeshKind::Cylinder, 0xE53935, glm::vec3(0.08f, 0.2f, 0.08f),
         glm::vec3(-0.2f, s.y * 0.48f + 0.12f, s.z * 0.5f + 0.15f));
    Part(Child(i_Model, "Button"), MeshKind::Cylinder, 0xFFEB3B, glm::vec3(0.1f, 0.04f, 0.1f),
         glm::vec3(0.2f, s.y * 0.48f + 0.05f, s.z * 0.5f + 0.15f));
    Part(Child(i_Model, "Marquee"), MeshKind::Box, 0xFF4081, glm::vec3(s.x, 0.25f, 0.1f),
         glm::vec3(0.0f, s.y - 0.12f, s.z * 0.5f));
}
} // namespace

// The key depends on the restaurant alone, not on the machine or its kind, so machines under one
// Unit share a level. A label "A" gives "UpgradeMachineA".
std::string GameMachine::LevelKey(std::string_view i_UnitLabel) { return s_LevelKeyPrefix + std::string(i_UnitLabel); }

void GameMachine::OnEnable()
{
    // The pool activates the machine before its slot takes it in: set up once placed.
    Invoke("Init", 0.0f, [this] { Init(); });
}

void GameMachine::OnDisable()
{
    // Without a name this drops the pending calls together: Init, the coin timer and the delayed
    // pop-up.
    CancelInvoke();
    // A machine enabled again starts out unattended and saves its coins until the next OnEnter.
    isExit = true;
}

void GameMachine::Init()
{
    // The Unit is looked for on the topmost ancestor only, so the machine must already hang in its
    // restaurant when this runs.
    unit = GetTransform().Root().GetGameObject().GetComponent<Unit>();
    if (!unit) Engine::Log::Warning("machine '{}' stands in no restaurant; its level is not stored", GetGameObject().Name());
    // An empty key marks a machine without a restaurant; it still earns, at the base limit.
    lable = unit ? LevelKey(unit->label) : std::string();
    InitStocks();
    // Init may run again on the same machine; without this a second timer would add a second coin
    // each interval. currStock is left alone, so waiting coins survive.
    CancelInvoke("IncreaceStocks");
    InvokeRepeating("IncreaceStocks", StockInterval, StockInterval, [this] { IncreaceStocks(); });
}

void GameMachine::InitStocks()
{
    // A key that was never stored also reads as -1, the same as no level bought.
    upgradeLevel = lable.empty() ? -1 : Engine::Prefs::GetInt(lable, -1);
    stockLimit = BaseStockLimit;
    if (upgradeLevel >= 0) {
        const UnitManager* units = UnitManager::Existing();
        // The manager's table has priority; the built-in one serves when no manager exists.
        const auto& levels = units ? units->machineData.upgradeLevel : GameMachineData::BuiltIn().upgradeLevel;
        // The empty case must be split off, because size() - 1 on an unsigned zero would wrap to a
        // huge index.
        if (levels.empty()) {
            stockLimit = BaseStockLimit;
        } else {
            // A stored level beyond the table (a shorter table shipped later) reads as its top.
            const auto at = std::min(static_cast<std::size_t>(upgradeLevel), levels.size() - 1);
            // With five entries a stored level of 7 reads index 4. The cast cuts off any fraction.
            stockLimit = static_cast<int>(levels[at].value);
        }
    }
    UpdateStockUI();
}

void GameMachine::IncreaceStocks()
{
    // A full stock waits unchanged until it is collected. The comparison also holds when a reread
    // level leaves the limit below the current stock.
    if (currStock >= stockLimit) return;
    currStock += 1;
    // The player's arrival has already emptied the stock, so it is exactly the one new coin here,
    // which is why 1 is paid and 0 is left. The limit is thus not reached while the player stays.
    if (!isExit) {
        if (PopUpManager* popUps = PopUpManager::Existing()) popUps->CashCollectEffect(1);
        OnMachinePaid.Raise(1);
        currStock = 0;
    }
    UpdateStockUI();
}

void GameMachine::UpdateStockUI()
{
    if (itemUI && itemUI->detail) itemUI->detail->SetText(std::to_string(currStock) + "/" + std::to_string(stockLimit));
}

void GameMachine::CollectStock()
{
    // Arriving at an empty machine gives no effects and raises no event.
    if (currStock <= 0) return;
    if (model) Engine::Tween::PunchScale(*model, glm::vec3(0.1f), 0.5f, 10, 1.0f);
    PlayGameSound(collect);
    PlayGameHaptic(Engine::HapticType::MediumImpact);
    if (brustParticles) brustParticles->Play();
    // The amount is kept aside because the stock is cleared before the event is raised; a listener
    // that looks at the machine then finds it already empty.
    const int paid = currStock;
    if (PopUpManager* popUps = PopUpManager::Existing()) popUps->CollectCash(paid);
    currStock = 0;
    OnMachinePaid.Raise(paid);
    UpdateStockUI();
}

void GameMachine::EnablePopUp()
{
    // OnExit does not cancel the delayed call, so this check stops the pop-up from opening for a
    // player who has walked off.
    if (isExit) return;
    Screen_MachineUpgrade* popUp = Screen_MachineUpgrade::Current();
    if (!popUp) return;
    // The screen gets the kind, the machine and its key before Init, so that it can be filled for
    // this machine before Show.
    popUp->machineType = machineType;
    popUp->gameMachine = GetHandle<GameMachine>();
    popUp->lable = lable;
    popUp->Init();
    popUp->Show();
}

void GameMachine::OnEnter()
{
    // The saved stock is paid out first, while isExit is still true; from the next timer tick on,
    // coins are paid singly.
    CollectStock();
    Invoke("EnablePopUp", PopUpDelay, [this] { EnablePopUp(); });
    if (singleParticle) singleParticle->SetActive(false);
    isExit = false;
    if (UnitManager* units = UnitManager::Existing()) units->ShowInterstitialAd();
}

void GameMachine::OnExit()
{
    isExit = true;
    if (singleParticle) singleParticle->SetActive(true);
    // The screen is closed only if it is up; leaving before the delay has passed finds nothing to
    // close.
    if (Screen_MachineUpgrade* popUp = Screen_MachineUpgrade::Current(); popUp && popUp->IsShown()) popUp->Close();
}

// The pointers stored in the machine lead to objects and components of i_Root's own tree, so they
// need no separate release.
void GameMachine::BuildMachine(Engine::GameObject& i_Root, MachineType i_Type)
{
    GameMachine& machine = i_Root.AddComponent<GameMachine>();
    machine.machineType = i_Type;
    const glm::vec3 size = i_Type == MachineType::AirHockey ? s_AirHockeySize : s_ArcadeSize;

    Engine::GameObject& model = Child(i_Root, "Model");
    if (i_Type == MachineType::AirHockey)
        BuildAirHockeyModel(model);
    else
        BuildArcadeModel(model);
    machine.model = &model.GetTransform();

    // The height follows the body: 1.8 for the air-hockey table, 2.9 for the arcade cabinet.
    Engine::GameObject& label = Child(i_Root, "Stock", glm::vec3(0.0f, size.y + 0.9f, 0.0f));
    ItemUI& ui = label.AddComponent<ItemUI>();
    Engine::WorldLabel& text = label.AddComponent<Engine::WorldLabel>();
    text.SetIcon("coin");
    text.SetSize(0.5f);
    text.SetOutlineColor(Color::Black().WithAlpha(0.8f));
    ui.detail = &text;
    machine.itemUI = &ui;

    // A slowly glowing coin above the machine while the player is away.
    Engine::GameObject& sparkle = Child(i_Root, "Sparkle", glm::vec3(0.0f, size.y + 0.35f, 0.0f));
    Engine::MeshRenderer& glow = sparkle.AddComponent<Engine::MeshRenderer>(MeshKind::Cylinder, Color::Hex(0xFFD54F));
    glow.SetLocalScale(glm::vec3(0.35f, 0.05f, 0.35f));
    // The quarter turn about x stands the flat disc on its edge, so its round face looks along z
    // like a coin.
    glow.SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
    glow.SetUnlit(true);
    machine.singleParticle = &sparkle;

    Engine::GameObject& burst = Child(i_Root, "Burst", glm::vec3(0.0f, size.y, 0.0f));
    Engine::ParticleSystem& particles = burst.AddComponent<Engine::ParticleSystem>();
    Engine::ParticleMainSettings main;
    main.Duration = 0.6f;
    // The burst must wait for CollectStock to play it and not fire when the machine appears.
    main.PlayOnAwake = false;
    main.StartLifetime = {0.4f, 0.6f};
    main.StartSpeed = {2.0f, 4.0f};
    main.StartSize = {0.1f, 0.2f};
    main.GravityModifier = 1.0f;
    // Room for two bursts of 12, should a second start before the first has faded.
    main.MaxParticles = 24;
    particles.SetMain(main);
    particles.SetBursts({Engine::ParticleBurst{0.0f, 12}});
    machine.brustParticles = &particles;

    NavObstacle& obstacle = i_Root.AddComponent<NavObstacle>();
    obstacle.size = size;
    // The centre is raised by half the height so that the obstacle stands on the floor.
    obstacle.center = glm::vec3(0.0f, size.y * 0.5f, 0.0f);

    // The volume runs from z = 1.0 to 2.4, clear of both bodies, whose fronts lie at 0.7 and 0.5.
    Engine::GameObject& volume = Child(i_Root, "Trigger", VolumeCenter);
    volume.SetTag(ProgressionTemplates::TriggerTag);
    volume.AddComponent<Engine::BoxCollider>(VolumeSize).SetIsTrigger(true);
    // The visible pad marks the volume on the floor. Subtracting VolumeCenter.y cancels the
    // volume's own height, so the pad spans y = 0 to 0.03.
    Part(volume, MeshKind::Box, 0xFFB300, glm::vec3(VolumeSize.x, 0.03f, VolumeSize.z),
         glm::vec3(0.0f, 0.015f - VolumeCenter.y, 0.0f), 0.6f);
    Trigger& relay = volume.AddComponent<Trigger>();
    // The collider sits on the child while the machine sits on the root, so the relay needs the
    // root as its receiver.
    relay.receiver = &i_Root;
}

void GameMachine::Register()
{
    // A template builder receives just the root, so each lambda fixes the machine kind.
    TemplateLibrary::Register(AirHockeyTemplate, [](Engine::GameObject& i_Root) { BuildMachine(i_Root, MachineType::AirHockey); });
    TemplateLibrary::Register(ArcadeTemplate, [](Engine::GameObject& i_Root) { BuildMachine(i_Root, MachineType::Arcade); });
}

} // namespace Restaurant::Progression
