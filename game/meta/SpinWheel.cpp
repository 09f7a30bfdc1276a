// The spin wheel: its slices from data, the zone, the spin paid by a video, the stop and
// the reward, and the wheel's object tree.
#include "game/meta/SpinWheel.h"

#include "game/data/TemplateLibrary.h"
#include "game/floor/CharacterInput.h"
#include "game/floor/GameSounds.h"
#include "game/floor/NavObstacle.h"
#include "game/floor/OrderStack.h"
#include "game/floor/PlayerManager.h"
#include "game/floor/PlayerReff.h"
#include "game/floor/Product.h"
#include "game/floor/TableStructure.h"
#include "game/progression/UnitManager.h"

#include "framework/ui/PopUpAnimation.h"

#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/WorldLabel.h"
#include "engine/input/CharacterController.h"
#include "engine/input/FollowCamera.h"
#include "engine/input/Joystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

namespace Restaurant::Meta {
using namespace Restaurant::Floor;
namespace {
using Engine::Color;
using Engine::MeshKind;

// Disc size and height of its centre, world units.
constexpr float s_DiscRadius = 1.2f;
// With the radius of 1.2 the disc reaches from 0.9 to 3.3 above the floor; the post, the pointer
// and the obstacle take their heights from this value too.
constexpr float s_DiscHeight = 2.1f;
// The disc stands this far in front of the post (+z), world units.
constexpr float s_DiscFront = 0.25f;
// Markers lie inside the rim, on one circle around the centre, so the distance to the pointer
// above the disc depends only on the turn and the nearest marker is the one at the top.
constexpr float s_MarkerRadius = 1.0f;
constexpr float s_LabelRadius = 0.78f;
constexpr float s_PegRadius = 1.12f;

// A slice's centre on the disc, degrees: slice 0 at the top, the rest clockwise as seen
// from the front.
float SliceAngle(std::size_t i_Slice, std::size_t i_Count)
{
    // Six slices sit at 90, 30, -30, -90, -150 and -210 degrees. The count must not be zero;
    // BuildWheel calls this only from inside its loop over the slices.
    return 90.0f - 360.0f * static_cast<float>(i_Slice) / static_cast<float>(i_Count);
}

// At 90 degrees the point is straight up, (0, radius). At 30 degrees x is about -0.87 times the
// radius, which is to the right for someone in front, so slice 1 follows slice 0 clockwise.
glm::vec3 OnDisc(float i_Degrees, float i_Radius, float i_Z = 0.0f)
{
    const float r = i_Degrees * std::numbers::pi_v<float> / 180.0f;
    // Seen from the front (+z) the world's +x is on the left: mirror, so clockwise reads clockwise.
    return glm::vec3(-std::cos(r) * i_Radius, std::sin(r) * i_Radius, i_Z);
}

Engine::GameObject& Child(Engine::GameObject& i_Parent, const std::string& i_Name, const glm::vec3& i_Local = glm::vec3(0.0f))
{
    Engine::GameObject& child = i_Parent.GetScene().CreateObject(i_Name, &i_Parent.GetTransform());
    child.GetTransform().SetLocalPosition(i_Local);
    return child;
}

// Scale and offset go on the mesh and not on the object's transform, so an object such as the disc
// can carry children at plain world-unit distances without stretching them.
Engine::MeshRenderer& Part(Engine::GameObject& i_Object, MeshKind i_Kind, std::uint32_t i_Rgb, const glm::vec3& i_Scale,
                           const glm::vec3& i_Offset = glm::vec3(0.0f), float i_Alpha = 1.0f)
{
    Engine::MeshRenderer& mesh = i_Object.AddComponent<Engine::MeshRenderer>(i_Kind, Color::Hex(i_Rgb, i_Alpha));
    mesh.SetLocalScale(i_Scale);
    mesh.SetLocalOffset(i_Offset);
    return mesh;
}

constexpr std::uint32_t s_SliceColours[] = {0xE53935, 0xFDD835, 0x43A047, 0x1E88E5, 0x8E24AA, 0xFB8C00};

// std::fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -30
// becomes 330 and 725 becomes 5.
float Wrap360(float i_Degrees)
{
    const float w = std::fmod(i_Degrees, 360.0f);
    return w < 0.0f ? w + 360.0f : w;
}
} // namespace

// ---- data ------------------------------------------------------------------------------

FortuneWheelData FortuneWheelData::BuiltIn()
{
    // Small against the income of a minute of serving: a spin is a treat, not a job.
    FortuneWheelData data;
    // The place in this list is the slice number. Slice 3 is the one without a prize, and
    // InitWheel leaves its number blank because its type is None.
    data.gameReward = {{"coin", RewardType::Cash, 50, ""},   {"cash", RewardType::Cash, 100, ""},
                       {"coin", RewardType::Cash, 25, ""},   {"gift", RewardType::None, 0, "Better luck next spin!"},
                       {"cash", RewardType::Cash, 150, ""},  {"coin", RewardType::Cash, 75, ""}};
    return data;
}

FortuneWheelData FortuneWheelData::Load(std::string_view i_Resource)
{
    const Engine::JsonDocument doc = Engine::JsonDocument::Load(i_Resource);
    if (!doc.IsLoaded()) {
        Engine::Log::Warning("wheel slices '{}' could not be read; the built-in slices are used", i_Resource);
        return BuiltIn();
    }
    constexpr std::string_view fallback = "the built-in slices are used";
    FortuneWheelData data;
    for (const Engine::JsonValue& s : doc.Root().Array("gameReward", MaxSlices)) {
        GameReward reward;
        // A missing value is reported here by hand, so that it does not pass silently as the
        // default of GameReward.
        if (!s.Has("rewardValue")) s.ReportField("rewardValue", "missing", fallback);
        s.Read("icon", reward.icon, 32);
        s.ReadEnum("rewardType", reward.rewardType, ParseRewardType, [](RewardType t) { return ToString(t); });
        s.Read("rewardValue", reward.rewardValue, {0, 1000000});
        s.Read("statement", reward.statement, 64);
        data.gameReward.push_back(std::move(reward));
    }
    // Problems are judged for the whole document after all slices have been read. One is enough to
    // drop everything, so a wheel is never a mix of slices from the data and built-in ones.
    if (doc.Problems() > 0) {
        Engine::Log::Error("wheel slices '{}' are malformed; the built-in slices are used", i_Resource);
        return BuiltIn();
    }
    if (data.gameReward.size() < 2) {
        Engine::Log::Error("wheel slices '{}' give {} slices, fewer than two; the built-in slices are used", i_Resource,
                           data.gameReward.size());
        return BuiltIn();
    }
    return data;
}

// ---- the scene's wheel screens ---------------------------------------------------------

IWheelPanel* WheelScreens::Panel() const { return dynamic_cast<IWheelPanel*>(panel.Get()); }
// dynamic_cast gives null both for an empty handle and for a component that does not implement the
// interface, so callers test the result before each use.
IRewardScreen* WheelScreens::Reward() const { return dynamic_cast<IRewardScreen*>(rewardScreen.Get()); }

bool WheelScreens::IsVideoLoaded() const
{
    // A set videoLoaded function replaces the UnitManager entirely, and ShowVideo treats showVideo
    // the same way. The two are tested separately, so setting one without the other mixes the
    // sources.
    if (videoLoaded) return videoLoaded();
    const Progression::UnitManager* units = Progression::UnitManager::Existing();
    return units && units->IsRewardedVideoLoaded();
}

void WheelScreens::ShowVideo(std::function<void()> i_Success, std::function<void()> i_Failure) const
{
    if (showVideo) {
        showVideo(std::move(i_Success), std::move(i_Failure));
        return;
    }
    Progression::UnitManager* units = Progression::UnitManager::Existing();
    if (!units) {
        // Without a UnitManager the failure callback runs inside this call. The caller must be
        // ready for that: SpinWheelScreen hides its panel before asking, so the callback can bring
        // it back.
        if (i_Failure) i_Failure();
        return;
    }
    units->ShowRewardVideo(std::move(i_Success), std::move(i_Failure), "SpinWheel");
}

void WheelScreens::Clear()
{
    panel = {};
    rewardScreen = {};
    videoLoaded = {};
    showVideo = {};
}

// ---- the disc --------------------------------------------------------------------------

void SpinWheel::OnEnable() { SetAngle(Engine::Random::Range(0.0f, 360.0f)); }

void SpinWheel::SetAngle(float i_Degrees)
{
    m_Angle = Wrap360(i_Degrees);
    GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, m_Angle));
}

// There is no guard here against a spin already under way; a second call would start another Spin
// on the same disc. SpinWheelScreen::SpinTheWheel does the check before it asks for the video.
void SpinWheel::SpinTheWheel()
{
    PlayUIClickSound();
    StartRoutine(Spin());
}

// Turns the disc a little each frame until rotationTime has passed, then reports the stop. It
// draws no random number: where the disc ends follows from the angle it had before, rotSpeed and
// the frame times.
Engine::Routine SpinWheel::Spin()
{
    if (spinWheelScreen) spinWheelScreen->isWheelRotation = true;
    float t = 0.0f;
    while (t < 1.0f) {
        co_await Engine::WaitForEndOfFrame();
        // The lower limit of 0.01 keeps a rotationTime of zero from dividing by zero; such a spin
        // is over almost at once.
        t += Engine::Time::DeltaTime() / std::max(rotationTime, 0.01f);
        // t usually overshoots 1 in the last round, and the clamp turns that into 0, so the disc
        // ends with a zero step instead of a growing one.
        const float f = std::clamp(1.0f - t, 0.0f, 1.0f);
        rotationValue = f;
        const float before = m_Angle;
        // rotSpeed is the turn in degrees per frame at full speed. Squaring f makes the disc ease
        // out: halfway through, f is 0.5 and the step is a quarter of rotSpeed.
        const float step = f * f * rotSpeed;
        SetAngle(m_Angle - step);
        // A peg ticks as it passes the pointer at the top of the disc.
        if (spinWheelScreen && step > 0.0f)
            for (WheelCollision* peg : spinWheelScreen->pegs) {
                if (!peg) continue;
                // The disc's turn carries a peg's angle the other way round (its x is mirrored).
                const float from = Wrap360(peg->angle - before - 90.0f);
                // The peg's angle past the pointer grows by step, so reaching 360 means it crossed
                // the top. Peg 0 of six slices has angle 120: with the disc at 35, from is 355,
                // and a step of 6 gives 361, a tick. A peg that lands exactly on the pointer ticks
                // then and starts the next frame from 0, so it is not heard twice.
                if (from + step >= 360.0f) peg->OnPointerPass();
            }
    }
    // isWheelRotation stays true through this extra frame, so Close and a new spin are still
    // refused until OnWheelStop has cleared it.
    co_await Engine::NextFrame();
    if (spinWheelScreen) spinWheelScreen->OnWheelStop();
}

void WheelCollision::OnPointerPass()
{
    // A peg makes a sound only while its wheel is marked as turning, so setting the angle outside
    // a spin stays silent.
    if (!spinWheel || !spinWheel->isWheelRotation) return;
    const PlayerManager* players = GetGameObject().GetScene().FindObjectOfType<PlayerManager>(true);
    const Engine::FollowCamera* cam = players ? players->virtualCamera : nullptr;
    // Played at the follow camera when there is one, so the tick does not fade with the distance
    // to the wheel; otherwise at the peg itself.
    PlayGameSoundAt(collisioClip, cam ? cam->GetTransform().Position() : GetTransform().Position());
}

// ---- the wheel -------------------------------------------------------------------------

void SpinWheelScreen::Start()
{
    onRewardClaim = [this] { OnRewardClaim(); };
    // The slices read from the floor before anyone stands at the wheel.
    InitWheel();
}

void SpinWheelScreen::OnDisable()
{
    // The delayed calls capture this wheel directly, so they are dropped when it is disabled.
    // isExit is set as well, which makes EnableWheel return if it is reached before the next
    // OnEnter.
    CancelInvoke();
    isExit = true;
}

// Accepts any number, including the -1 that RewardNumber gives for no slice, and answers null
// outside the list.
const GameReward* SpinWheelScreen::Reward(int i_Slice) const
{
    if (i_Slice < 0 || static_cast<std::size_t>(i_Slice) >= fortuneWheelData.gameReward.size()) return nullptr;
    return &fortuneWheelData.gameReward[static_cast<std::size_t>(i_Slice)];
}

void SpinWheelScreen::OnEnter()
{
    isExit = false;
    // The panel opens only after PanelDelay, and EnableWheel looks at isExit again by then, so
    // someone who just walks through the zone does not get it.
    Invoke("EnableWheel", PanelDelay, [this] { EnableWheel(); });
}

void SpinWheelScreen::OnExit() { isExit = true; }

void SpinWheelScreen::EnableWheel()
{
    if (isExit) return;
    IWheelPanel* panel = WheelScreens::Of(GetGameObject().GetScene()).Panel();
    if (!panel) {
        Engine::Log::Warning("spin wheel '{}': no wheel panel in the scene; nothing opens", GetGameObject().Name());
        return;
    }
    // The panel is told which wheel it serves before it is shown. Canvas and button are fetched at
    // the same point, so InitWheel below can already set the button for this visit.
    panel->SetWheel(GetHandle<SpinWheelScreen>());
    canvas = &panel->Canvas();
    btnSpin = panel->SpinButton();
    InitWheel();
    // The shared show plays the pop-up-open sound.
    BrindleKit::ExtentionMethods::Activate(*canvas);
    SetPlayerCamera();
}

void SpinWheelScreen::InitWheel()
{
    // Labels are written once, but the button is set on every call, because a video may have
    // become available or been used up since. That is why the other methods call this again each
    // time the panel comes back.
    if (!isWheelInit) {
        for (std::size_t i = 0; i < Item.size(); ++i) {
            const GameReward* reward = Reward(static_cast<int>(i));
            ItemUI* label = Item[i];
            if (!reward || !label) continue;
            if (label->detail) label->detail->SetText(reward->rewardType != RewardType::None ? std::to_string(reward->rewardValue) : "");
            if (label->imgItemIcon) label->imgItemIcon->SetIcon(reward->icon);
        }
        isWheelInit = true;
    }
    if (btnSpin) btnSpin->SetInteractable(WheelScreens::Of(GetGameObject().GetScene()).IsVideoLoaded());
}

// Hides the carried stack, the player's mesh and the joystick, then aims the camera at holder.
// Each link is tested because a player may lack any of them. Close hands the camera back through
// ResetPlayerCamera.
void SpinWheelScreen::SetPlayerCamera()
{
    PlayerManager* players = GetGameObject().GetScene().FindObjectOfType<PlayerManager>(true);
    if (!players) return;
    if (PlayerReff* player = players->playerReff) {
        if (player->orderStack && player->orderStack->stackHolder) player->orderStack->stackHolder->GetGameObject().SetActive(false);
        if (player->meshRenderer) player->meshRenderer->SetVisible(false);
        if (player->input && player->input->controller)
            if (Engine::Joystick* joystick = player->input->controller->GetJoystick()) joystick->GetGameObject().SetActive(false);
    }
    if (Engine::FollowCamera* camera = players->virtualCamera; camera && holder) {
        camera->SetFollow(holder);
        camera->SetLookAt(holder);
        camera->FollowOffset = CameraOffset;
        camera->TrackedObjectOffset = CameraTrackedOffset;
    }
}

void SpinWheelScreen::SpinTheWheel()
{
    const WheelScreens& screens = WheelScreens::Of(GetGameObject().GetScene());
    if (isWheelRotation || !screens.IsVideoLoaded()) return;
    // The panel is hidden before the video is asked for and stays hidden through the spin. It
    // returns by RewardFailCallback when the video fails, or by Enablecanvas after the stop.
    if (canvas) BrindleKit::ExtentionMethods::Deactivate(*canvas);
    // The callbacks may run long after this call, when the wheel is already gone, so they hold a
    // handle and look the wheel up again instead of capturing this.
    auto self = GetHandle<SpinWheelScreen>();
    screens.ShowVideo(
        [self] {
            if (SpinWheelScreen* wheel = self.Get(); wheel && wheel->spinWheel) wheel->spinWheel->SpinTheWheel();
        },
        [self] {
            if (SpinWheelScreen* wheel = self.Get()) wheel->RewardFailCallback();
        });
}

void SpinWheelScreen::RewardFailCallback()
{
    if (canvas) BrindleKit::ExtentionMethods::Activate(*canvas);
    InitWheel();
}

void SpinWheelScreen::OnWheelStop()
{
    // Cleared before anything else, so that the early return for a missing slice also leaves a
    // wheel that can be closed or spun again.
    isWheelRotation = false;
    rewardNumber = RewardNumber();
    const GameReward* reward = Reward(rewardNumber);
    if (!reward) {
        // An authoring fault: no marker names a slice. The panel comes back unpaid.
        Engine::Log::Error("spin wheel '{}': the disc stopped at no slice ({}); no reward", GetGameObject().Name(), rewardNumber);
        Enablecanvas();
        return;
    }
    if (static_cast<std::size_t>(rewardNumber) < anim.size() && anim[static_cast<std::size_t>(rewardNumber)])
        anim[static_cast<std::size_t>(rewardNumber)]->SetActive(true);
    PlayGameSound(wheelStop);
    if (IRewardScreen* popUp = WheelScreens::Of(GetGameObject().GetScene()).Reward()) {
        auto self = GetHandle<SpinWheelScreen>();
        // The pop-up gets its reward and claim callback now but is shown by ActiveScreen only
        // after AnnounceTime, which leaves the highlighted slice in view for that long. Nothing is
        // paid at this point; that happens in OnRewardClaim.
        popUp->Init(*reward, [self] {
            if (SpinWheelScreen* wheel = self.Get(); wheel && wheel->onRewardClaim) wheel->onRewardClaim();
        });
    } else {
        Engine::Log::Warning("spin wheel '{}': no reward pop-up in the scene; slice {} is not paid", GetGameObject().Name(),
                             rewardNumber);
    }
    Invoke("ActiveScreen", AnnounceTime, [this] { ActiveScreen(); });
}

// Finds the marker nearest to the pointer in world space and reads the slice number from its name.
// The markers turn with the disc and the pointer does not, so the nearest one belongs to the slice
// at the top. At equal distance the earlier child wins.
int SpinWheelScreen::RewardNumber() const
{
    if (!coliderHolder || !pointer) return -1;
    const glm::vec3 at = pointer->Position();
    const Engine::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Engine::Transform* marker : coliderHolder->Children()) {
        const float d = glm::distance(marker->Position(), at);
        if (d < bestDistance) {
            bestDistance = d;
            best = marker;
        }
    }
    if (!best) return -1;
    const std::string& name = best->GetGameObject().Name();
    int slice = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), slice);
    // The whole name has to be a number: "3" gives slice 3, while "3a" or an empty name gives -1,
    // which Reward turns into null.
    if (error != std::errc() || end != name.data() + name.size()) return -1;
    return slice;
}

void SpinWheelScreen::ActiveScreen()
{
    // All highlights are switched off, not just the winning one, so this does not depend on
    // rewardNumber.
    for (Engine::GameObject* highlight : anim)
        if (highlight) highlight->SetActive(false);
    if (IRewardScreen* popUp = WheelScreens::Of(GetGameObject().GetScene()).Reward()) {
        popUp->Show();
        return;
    }
    Enablecanvas();
}

void SpinWheelScreen::OnRewardClaim()
{
    // rewardNumber still holds the last stop, so the slice paid is the one announced. The event is
    // raised for a slice of type None too, and listeners have to look at the type.
    if (const GameReward* reward = Reward(rewardNumber)) OnSpinRewarded.Raise(*reward);
    Invoke("Enablecanvas", PanelReturnDelay, [this] { Enablecanvas(); });
    InitWheel();
}

void SpinWheelScreen::Enablecanvas()
{
    // canvas is set by EnableWheel, so a wheel that has not been opened yet has nothing to bring
    // back.
    if (!canvas) return;
    BrindleKit::ExtentionMethods::Activate(*canvas);
    InitWheel();
}

void SpinWheelScreen::Close()
{
    // Refused during a spin, so the camera stays on the wheel until the result is in.
    if (isWheelRotation) return;
    if (canvas) BrindleKit::ExtentionMethods::Deactivate(*canvas);
    if (PlayerManager* players = GetGameObject().GetScene().FindObjectOfType<PlayerManager>(true)) players->ResetPlayerCamera();
}

// ---- the object tree -------------------------------------------------------------------

void SpinWheelScreen::BuildWheel(Engine::GameObject& i_Root, const FortuneWheelData& i_Data)
{
    // The component is added first because the disc and every peg below keep a pointer to it. All
    // of them live under the same root.
    SpinWheelScreen& screen = i_Root.AddComponent<SpinWheelScreen>();
    screen.fortuneWheelData = i_Data;
    const std::size_t count = i_Data.gameReward.size();

    Engine::GameObject& holder = Child(i_Root, "wheelHolder");
    screen.wheelHolder = &holder.GetTransform();
    Part(Child(holder, "Base"), MeshKind::Box, 0x5D4037, glm::vec3(1.4f, 0.2f, 0.8f), glm::vec3(0.0f, 0.1f, 0.0f));
    Part(Child(holder, "Post"), MeshKind::Box, 0x6D4C41, glm::vec3(0.25f, s_DiscHeight, 0.25f),
         glm::vec3(0.0f, s_DiscHeight * 0.5f, 0.0f));

    Engine::GameObject& disc = Child(i_Root, "Disc", glm::vec3(0.0f, s_DiscHeight, s_DiscFront));
    SpinWheel& wheel = disc.AddComponent<SpinWheel>();
    wheel.spinWheelScreen = &screen;
    screen.spinWheel = &wheel;
    // The cylinder is tilted by 90 degrees so that its flat side faces front. The tilt is on the
    // mesh alone, so the disc's own rotation stays free for SetAngle, which turns it around z.
    Part(disc, MeshKind::Cylinder, 0x8D6E63, glm::vec3(s_DiscRadius * 2.0f, 0.08f, s_DiscRadius * 2.0f))
        .SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
    Part(Child(disc, "Hub", glm::vec3(0.0f, 0.0f, 0.06f)), MeshKind::Cylinder, 0xFFD54F, glm::vec3(0.35f, 0.1f, 0.35f))
        .SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));

    // Parented to the disc so the markers turn with it. Only slice markers may be children here,
    // since RewardNumber takes every child as a candidate and reads its name.
    Engine::GameObject& markers = Child(disc, "coliderHolder");
    screen.coliderHolder = &markers.GetTransform();
    // The limit of one avoids a division by zero for empty data; the loop then runs no rounds and
    // the wheel has no slices.
    const float step = 360.0f / static_cast<float>(std::max<std::size_t>(count, 1));
    for (std::size_t i = 0; i < count; ++i) {
        const float a = SliceAngle(i, count);
        Engine::GameObject& slice = Child(disc, "Slice" + std::to_string(i), OnDisc(a, s_LabelRadius * 0.92f, 0.05f));
        // Through the disc, so the slices show from behind too (the floor's camera sees the back).
        Engine::MeshRenderer& face = Part(slice, MeshKind::Box, s_SliceColours[i % std::size(s_SliceColours)],
                                          glm::vec3(0.62f, 0.62f, 0.12f), glm::vec3(0.0f, 0.0f, -0.05f));
        face.SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, a - 90.0f));
        Engine::GameObject& glow = Child(slice, "Highlight", glm::vec3(0.0f, 0.0f, 0.03f));
        Part(glow, MeshKind::Box, 0xFFFFFF, glm::vec3(0.7f, 0.7f, 0.02f), glm::vec3(0.0f), 0.6f)
            .SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, a - 90.0f));
        glow.SetActive(false);
        // Each round adds exactly one entry to anim, Item and pegs, so their indexes equal the
        // slice number. OnWheelStop and InitWheel rely on that.
        screen.anim.push_back(&glow);

        // Height decides what covers what, measured from the disc's centre: the slice's face ends
        // at 0.06, the highlight fills 0.07 to 0.09 and the label lies at 0.1, so the number stays
        // readable on a lit slice.
        Engine::GameObject& label = Child(disc, "Label" + std::to_string(i), OnDisc(a, s_LabelRadius, 0.1f));
        ItemUI& ui = label.AddComponent<ItemUI>();
        Engine::WorldLabel& text = label.AddComponent<Engine::WorldLabel>();
        text.SetSize(0.3f);
        text.SetOutlineColor(Color::Black().WithAlpha(0.8f));
        ui.detail = &text;
        // One world label serves as both number and icon, so InitWheel's SetText and SetIcon go to
        // the same object.
        ui.imgItemIcon = &text;
        screen.Item.push_back(&ui);

        Child(markers, std::to_string(i), OnDisc(a, s_MarkerRadius));

        Engine::GameObject& pegObject = Child(disc, "Peg" + std::to_string(i), OnDisc(a + step * 0.5f, s_PegRadius, 0.08f));
        Part(pegObject, MeshKind::Cylinder, 0x424242, glm::vec3(0.07f, 0.12f, 0.07f)).SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
        WheelCollision& peg = pegObject.AddComponent<WheelCollision>();
        peg.spinWheel = &screen;
        // The peg stands half a slice before its slice, on the border with the one before: for six
        // slices peg 1 is at 60, between 90 and 30. The angle is stored in the disc's own measure,
        // without its turn, as Spin expects.
        peg.angle = a + step * 0.5f;
        screen.pegs.push_back(&peg);
    }

    // The fixed pointer just above the top of the disc, pointing down at it.
    Engine::GameObject& pointer = Child(i_Root, "pointer", glm::vec3(0.0f, s_DiscHeight + s_DiscRadius + 0.05f, s_DiscFront + 0.12f));
    Part(pointer, MeshKind::Cone, 0xD32F2F, glm::vec3(0.25f, 0.3f, 0.25f)).SetLocalEulerAngles(glm::vec3(180.0f, 0.0f, 0.0f));
    // Pointer and camera holder hang on the root and not on the disc, so they stay still while it
    // turns. The pointer's fixed place is what RewardNumber measures from.
    screen.pointer = &pointer.GetTransform();
    screen.holder = &Child(i_Root, "holder", glm::vec3(0.0f, s_DiscHeight - 1.5f, s_DiscFront)).GetTransform();

    NavObstacle& obstacle = i_Root.AddComponent<NavObstacle>();
    obstacle.size = glm::vec3(1.4f, s_DiscHeight, 0.8f);
    // Raised by half its height, so the obstacle stands on the floor and reaches the disc's
    // centre; its footprint is that of the base.
    obstacle.center = glm::vec3(0.0f, s_DiscHeight * 0.5f, 0.0f);

    Engine::GameObject& volume = Child(i_Root, "Trigger", VolumeCenter);
    volume.SetTag(TableStructure::TriggerTag);
    volume.AddComponent<Engine::BoxCollider>(VolumeSize).SetIsTrigger(true);
    // The offset cancels the volume's own height, so the visible pad lies on the floor from 0 to
    // 0.03 wherever the centre of the trigger is.
    Part(volume, MeshKind::Box, 0xAB47BC, glm::vec3(VolumeSize.x, 0.03f, VolumeSize.z), glm::vec3(0.0f, 0.015f - VolumeCenter.y, 0.0f), 0.6f);
    Trigger& relay = volume.AddComponent<Trigger>();
    // The collider sits on a child, while OnEnter and OnExit belong to the component on the root,
    // so the relay has to point there.
    relay.receiver = &i_Root;
}

void SpinWheelScreen::Register()
{
    // The slices are read once, here, and a copy travels inside the build function. Every wheel
    // built from the template gets the same slices, and changed data takes effect only after
    // another Register.
    const FortuneWheelData data = FortuneWheelData::Load();
    Data::TemplateLibrary::Register(Template, [data](Engine::GameObject& i_Root) { BuildWheel(i_Root, data); });
}

} // namespace Restaurant::Meta
