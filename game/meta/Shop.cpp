// The character shop: browsing, buying and selecting, the powers and the turntable.
#include "game/meta/Shop.h"

#include "game/floor/FloorHub.h"
#include "game/floor/GameSounds.h"
#include "game/floor/PlayerManager.h"
#include "game/floor/PopUpManager.h"
#include "game/progression/PanelUI.h"
#include "game/progression/UpgradesPanel.h"

#include "framework/core/GameConstants.h"
#include "framework/core/StorageKeys.h"
#include "framework/ui/PopUpAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <charconv>

namespace Restaurant::Meta {
using Progression::PanelUI;
namespace {
// Power cells looked for in the layout.
constexpr int s_MaxCells = 4;

// Uses the shortest text that reads back as the same float, whatever the locale: 2.0 gives "2" and
// 0.5 gives "0.5", with no trailing zeros. A failed conversion shows as "0".
std::string FloatText(float i_Value)
{
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), i_Value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

// Accepts null, since a layout may lack any of the buttons and Build stores whatever the search
// returned.
void Show(Engine::Button* i_Button, bool i_Shown)
{
    if (i_Button) i_Button->GetGameObject().SetActive(i_Shown);
}

// playerSelection returns a reference, so the empty list must outlive the call; a local or
// temporary one would leave the caller with a dangling reference.
const Restaurant::Floor::PlayerSelection& NoCharacters()
{
    static const Restaurant::Floor::PlayerSelection none;
    return none;
}
} // namespace

// The first entry of the wanted type wins: if a character lists the same type twice, with 0.2 and
// then 0.5, the result is 0.2 and not their sum.
float PowerOf(const Restaurant::Floor::PlayerSelection& i_List, int i_Number, UpgradesType i_Type)
{
    if (i_Number < 0 || i_Number >= static_cast<int>(i_List.details.size())) return 0.0f;
    for (const Restaurant::Floor::PlayerPower& power : i_List.details[static_cast<std::size_t>(i_Number)].playerPower)
        if (power.upgradesType == i_Type) return power.powerLevel;
    return 0.0f;
}

void ShopTurntable::LateUpdate()
{
    // At 40 degrees per second a full turn takes nine seconds. The wrap at 360 keeps the float
    // small, so the steps stay even however long the shop is open.
    angle = std::fmod(angle + TurnSpeed * Engine::Time::DeltaTime(), 360.0f);
    float facing = 0.0f;
    // Position and facing are worked out anew each frame, so the stage follows a moving camera or
    // a resized window. Without a camera the holder keeps its place and just turns.
    if (const Engine::Camera* camera = Engine::Camera::Main(GetScene())) {
        const glm::vec2 screen(static_cast<float>(Engine::Application::ScreenWidth()),
                               static_cast<float>(Engine::Application::ScreenHeight()));
        // The shares are scaled to pixels first: on a 1920 by 1080 screen the ray goes through
        // (960, 388.8).
        const Engine::Ray ray = camera->ScreenPointToRay(screen * glm::vec2(ScreenX, ScreenY), screen);
        // The model's middle (a metre up) on the ray, standing upright.
        GetTransform().SetPosition(ray.Origin + ray.Direction * Distance - glm::vec3(0.0f, 1.0f, 0.0f));
        // Measured after the move above, from the holder's new place. atan2 of x and z gives the
        // yaw that points the holder's +z at the camera: 0 for a camera straight along +z, 90 for
        // one along +x. The running angle is added to that.
        const glm::vec3 toCamera = camera->GetTransform().Position() - GetTransform().Position();
        facing = glm::degrees(std::atan2(toCamera.x, toCamera.z));
    }
    GetTransform().SetEulerAngles(glm::vec3(0.0f, facing + angle, 0.0f));
}

Restaurant::Floor::PlayerManager* Shop::Players() const { return GetScene().FindObjectOfType<Restaurant::Floor::PlayerManager>(true); }

const Restaurant::Floor::PlayerSelection& Shop::playerSelection() const
{
    const Restaurant::Floor::PlayerManager* players = Players();
    return players ? players->playerSelectionData.playerSelection : NoCharacters();
}

// A save without the key reads as character 0. The number says nothing about ownership and may lie
// outside the list, so readers check both themselves.
int Shop::SelectedPlayer() { return Engine::Prefs::GetInt(BrindleKit::StorageKeys::SelectedPlayer, 0); }

void Shop::SetSelectedPlayer(int i_Number) { Engine::Prefs::SetInt(BrindleKit::StorageKeys::SelectedPlayer, i_Number); }

// A character with cost 0 is owned without any stored mark; for the others only a stored 1 counts.
// The key ends in the character's place in the list, so reordering the list would hand a purchase
// to another character.
bool Shop::IsOwned(int i_Number) const
{
    const auto& details = playerSelection().details;
    if (i_Number < 0 || i_Number >= static_cast<int>(details.size())) return false;
    return details[static_cast<std::size_t>(i_Number)].cost == 0 ||
           Engine::Prefs::GetInt(BrindleKit::GameConstants::IsPlayerUnlocked + std::to_string(i_Number), 0) == 1;
}

float Shop::PlayerPower(UpgradesType i_Type) const { return PowerOf(playerSelection(), SelectedPlayer(), i_Type); }

void Shop::ChangePot(int i_Step)
{
    // The old model goes first, and both references to it are dropped with it. shopItem is a raw
    // pointer to a component on that model and would dangle if ShowCasePlayer then found nothing
    // to put in its place.
    if (Engine::GameObject* model = player.Get()) GetScene().Destroy(*model);
    player = {};
    shopItem = nullptr;
    const auto& details = playerSelection().details;
    // An empty list gives 0 instead of -1, because std::clamp needs an upper bound that is not
    // below the lower one. With five characters, a step of 1 from character 4 stays at 4.
    const int last = std::max(0, static_cast<int>(details.size()) - 1);
    currentPot = std::clamp(currentPot + i_Step, 0, last);
    pot = previousPot = currentPot;
    const Restaurant::Floor::PlayerSelectionDetail* detail =
        details.empty() ? nullptr : &details[static_cast<std::size_t>(currentPot)];
    if (potCost) potCost->SetText(detail ? std::to_string(detail->cost) : std::string());
    if (potName) potName->SetText(detail ? detail->name : std::string());
    ShowButtons();
    for (std::size_t i = 0; i < itemUI.size(); ++i) {
        PowerCell& cell = itemUI[i];
        // A character with two powers fills cells 0 and 1 and hides the rest. Powers beyond the
        // number of cells are not shown here, though PowerOf still finds them.
        const bool has = detail && i < detail->playerPower.size();
        if (cell.root) cell.root->SetActive(has);
        if (!has) continue;
        const Restaurant::Floor::PlayerPower& power = detail->playerPower[i];
        if (cell.icon) cell.icon->SetSprite(power.icon);
        if (cell.text) cell.text->SetText(power.opration + " " + FloatText(power.powerLevel));
    }
    Restaurant::Floor::PlayUIClickSound();
    ShowCasePlayer();
}

// At most one of the three buttons shows: buy when not owned, select when owned, selected when
// owned and stored as the choice. With an empty list none does, since IsOwned is false and the buy
// button asks for a character.
void Shop::ShowButtons()
{
    const bool owned = IsOwned(currentPot);
    const bool selected = currentPot == SelectedPlayer();
    Show(selectButton, owned && !selected);
    Show(buyButton, !owned && !playerSelection().details.empty());
    Show(selectedButton, owned && selected);
}

void Shop::ShowCasePlayer()
{
    // Both arrows are off while the model is replaced and come back at the end according to the
    // list's limits. With an empty or one-character list both stay off.
    if (character_Selection_btn_Left) character_Selection_btn_Left->SetInteractable(false);
    if (character_Selection_btn_Right) character_Selection_btn_Right->SetInteractable(false);
    const auto& details = playerSelection().details;
    if (!details.empty() && playerHolder) {
        Engine::GameObject* model = GetScene().Instantiate(details[static_cast<std::size_t>(currentPot)].showCasePlayer, playerHolder);
        if (model) {
            Engine::Transform& t = model->GetTransform();
            // The local pose is reset so that the model stands at the holder's origin and turns
            // with it, whatever pose it came with. The quaternion takes w first, so this one is no
            // rotation.
            t.SetLocalPosition(glm::vec3(0.0f));
            t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            t.SetLocalScale(glm::vec3(1.0f));
            shopItem = &model->AddComponent<ShopItem>();
            shopItem->anim = model->GetComponent<Engine::Animator>();
            player = model->GetHandle();
        } else {
            Engine::Log::Warning("character {} has no showcase model", currentPot);
        }
    }
    if (character_Selection_btn_Left) character_Selection_btn_Left->SetInteractable(currentPot != 0);
    if (character_Selection_btn_Right)
        character_Selection_btn_Right->SetInteractable(currentPot < static_cast<int>(details.size()) - 1);
}

// Shared ending of Select and Buy. The new number must already be stored when this runs, because
// the listeners raised here may ask for SelectedPlayer or PlayerPower and would otherwise get the
// previous character.
void Shop::Reselect()
{
    if (Restaurant::Floor::PlayerManager* players = Players()) players->CreatePlayer();
    OnCharacterSelected.Raise(currentPot);
    Progression::UpgradesPanel::OnUpgrade.Raise(-1);
    if (shopItem && shopItem->anim) shopItem->anim->SetTrigger("Select");
}

void Shop::Select()
{
    if (!IsOwned(currentPot)) return;
    Restaurant::Floor::PlayGameSound(buyClip);
    Show(selectButton, false);
    Show(selectedButton, true);
    SetSelectedPlayer(currentPot);
    Reselect();
}

void Shop::Buy()
{
    const auto& details = playerSelection().details;
    if (details.empty() || IsOwned(currentPot)) return;
    const int cost = details[static_cast<std::size_t>(currentPot)].cost;
    Restaurant::Floor::PopUpManager* popUps = Restaurant::Floor::PopUpManager::Existing();
    // The payment comes before any change, so a refusal leaves the save, the buttons and the
    // selection as they were. Past this line nothing returns early, and coins taken are always
    // followed by the unlock.
    if (!popUps || !popUps->DeductCash(cost)) return;
    Engine::Prefs::SetInt(BrindleKit::GameConstants::IsPlayerUnlocked + std::to_string(currentPot), 1);
    SetSelectedPlayer(currentPot);
    Show(selectButton, false);
    Show(buyButton, false);
    Show(selectedButton, true);
    Restaurant::Floor::PlayGameSound(buyClip);
    OnCharacterBought.Raise(currentPot, cost);
    Reselect();
}

void Shop::OpenShop() { BrindleKit::ExtentionMethods::Activate(GetGameObject()); }

void Shop::CloseShop() { BrindleKit::ExtentionMethods::Deactivate(GetGameObject()); }

bool Shop::IsShown() const { return BrindleKit::ExtentionMethods::IsShown(GetGameObject()); }

void Shop::OnEnable()
{
    // The first showing browses to the selected character; the build wires the shop first.
    if (!m_Built) return;
    if (!m_Started) {
        m_Started = true;
        // Passes the stored number as a step, which lands on that character because currentPot
        // starts at 0. A number past the end of the list is clamped to the last character.
        ChangePot(SelectedPlayer());
    } else {
        // The selection may have changed elsewhere (a reset save): the buttons follow it.
        ShowButtons();
    }
    // The holder is an object of its own in the scene, not a child of the pop-up, so it has to be
    // shown and hidden by hand along with it.
    if (playerHolder) playerHolder->GetGameObject().SetActive(true);
}

void Shop::OnDisable()
{
    if (playerHolder) playerHolder->GetGameObject().SetActive(false);
}

void Shop::InstallPowers(Engine::Scene& i_Scene)
{
    Engine::Scene* scene = &i_Scene;
    // The function captures the scene and not a shop, and looks up the manager and the stored
    // selection at each call. A new selection therefore counts at once, without installing the
    // source again.
    Restaurant::Floor::FloorHub::Of(i_Scene).SetCharacterPowerSource([scene](UpgradesType i_Type) {
        const auto* players = scene->FindObjectOfType<Restaurant::Floor::PlayerManager>(true);
        return players ? PowerOf(players->playerSelectionData.playerSelection, SelectedPlayer(), i_Type) : 0.0f;
    });
}

Shop* Shop::Build(Engine::Scene& i_Scene, std::string_view i_Resource, std::string_view i_ButtonResource)
{
    // Comes before the layout is tried, so the early return below does not cost the player the
    // powers.
    InstallPowers(i_Scene);
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, i_Resource);
    if (!root) {
        Engine::Log::Error("character shop '{}' could not be built; characters cannot be bought", i_Resource);
        return nullptr;
    }
    // The turntable: a low disc the model stands on, shown with the shop.
    Engine::GameObject& holder = i_Scene.CreateObject("ShopShowcase");
    holder.AddComponent<ShopTurntable>();
    Engine::GameObject& disc = i_Scene.CreateObject("Turntable", &holder.GetTransform());
    disc.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Cylinder, Engine::Color::Hex(0xFFCA28))
        .SetLocalScale(glm::vec3(1.6f, 0.12f, 1.6f));
    // Lowered by half its 0.12 height, to bring the top of the disc to the holder's origin, where
    // ShowCasePlayer puts the model.
    disc.GetTransform().SetLocalPosition(glm::vec3(0.0f, -0.06f, 0.0f));
    holder.SetActive(false);

    Shop& shop = root->AddComponent<Shop>();
    shop.playerHolder = &holder.GetTransform();
    auto button = [root](const char* i_Name) { return Engine::UiLayout::FindElement<Engine::Button>(*root, i_Name); };
    auto text = [root](const char* i_Name) { return Engine::UiLayout::FindElement<Engine::Text>(*root, i_Name); };
    shop.potCost = text("potCost");
    shop.potName = text("potName");
    shop.buyButton = button("buyButton");
    shop.selectButton = button("selectButton");
    shop.selectedButton = button("selectedButton");
    shop.closeButton = button("btnClose");
    shop.character_Selection_btn_Left = button("btnLeft");
    shop.character_Selection_btn_Right = button("btnRight");
    for (int i = 0; i < s_MaxCells; ++i) {
        Engine::GameObject* cell = PanelUI::FindBelow(*root, "Power" + std::to_string(i));
        // Stops at the first gap, so a cell's index in itemUI matches its number: with Power0,
        // Power1 and Power3 in the layout, two cells are bound.
        if (!cell) break;
        PowerCell c{cell, nullptr, nullptr};
        if (Engine::GameObject* icon = PanelUI::FindBelow(*cell, "icon")) c.icon = icon->GetComponent<Engine::Image>();
        if (Engine::GameObject* t = PanelUI::FindBelow(*cell, "text")) c.text = t->GetComponent<Engine::Text>();
        shop.itemUI.push_back(c);
    }
    auto bind = [&shop](Engine::Button* i_Button, auto i_Action) {
        if (i_Button) i_Button->OnClick.Subscribe(shop.Life(), [&shop, i_Action] { i_Action(shop); });
    };
    bind(shop.buyButton, [](Shop& s) { s.Buy(); });
    bind(shop.selectButton, [](Shop& s) { s.Select(); });
    bind(shop.closeButton, [](Shop& s) { s.CloseShop(); });
    bind(shop.character_Selection_btn_Left, [](Shop& s) { s.ChangePot(-1); });
    bind(shop.character_Selection_btn_Right, [](Shop& s) { s.ChangePot(1); });
    // This button only marks the current choice; no action is bound to it above.
    if (shop.selectedButton) shop.selectedButton->SetInteractable(false);
    BrindleKit::PopupAnimation::AttachTo(*root);
    root->SetActive(false);
    // Set last, after the root has been hidden, so an OnEnable during the build returns early
    // instead of browsing with half-bound fields.
    shop.m_Built = true;
    if (auto* popUps = i_Scene.FindObjectOfType<Restaurant::Floor::PopUpManager>(true)) popUps->shopScreen = shop.GetHandle<Engine::Component>();

    // The bar button comes from a layout of its own. If that fails the shop is still returned and
    // can be opened through OpenShop.
    if (Engine::GameObject* bar = Engine::UiLayout::Build(i_Scene, i_ButtonResource)) {
        if (auto* open = Engine::UiLayout::FindElement<Engine::Button>(*bar, "ShopButton")) {
            const auto handle = shop.GetHandle<Shop>();
            open->OnClick.Subscribe(shop.Life(), [handle] {
                if (Shop* s = handle.Get()) s->OpenShop();
            });
        }
    } else {
        Engine::Log::Error("shop button '{}' could not be built; the character shop is out of reach", i_ButtonResource);
    }
    return &shop;
}

} // namespace Restaurant::Meta
