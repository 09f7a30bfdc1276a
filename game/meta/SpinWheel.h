// The spin wheel in a patch slot: standing at it opens its panel with the camera on the
// disc; a spin, paid with a rewarded video, turns the disc for five seconds and the slice
// that stops nearest the pointer pays its coins through the reward pop-up.
#pragma once

#include "game/floor/Interaction.h"
#include "game/meta/EventButton.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class Transform;
} // namespace Engine

namespace Restaurant::Floor {
class ItemUI;
}

namespace Restaurant::Meta {

// One slice of the wheel.
struct GameReward {
    // Sprite name of the slice's picture.
    std::string icon = "coin";
    // None: the slice shows its icon alone, no number. Nothing else reads it.
    RewardType rewardType = RewardType::Cash;
    // Coins paid [Limit: >= 0].
    int rewardValue = 0;
    // Shown on the reward pop-up when rewardValue is 0.
    std::string statement;
};

// The slices in slice order, clockwise from the top.
struct FortuneWheelData {
    std::vector<GameReward> gameReward;

    static constexpr const char* Resource = "data/FortuneWheel.json";
    // Most slices a wheel carries; at least two.
    static constexpr std::size_t MaxSlices = 12;

    static FortuneWheelData BuiltIn();
    // The authored slices; a file that cannot be read, a bad field or fewer than two
    // slices keeps the built-in slices, with a log line.
    static FortuneWheelData Load(std::string_view i_Resource = Resource);
};

class SpinWheelScreen;

// The reward pop-up as the wheel uses it; the screens provide it.
class IRewardScreen {
public:
    virtual ~IRewardScreen() = default;
    // Remembers the reward and the callback run once it is paid; readies the claim.
    virtual void Init(const GameReward& i_Reward, std::function<void()> i_Callback) = 0;
    virtual void Show() = 0;
};

// The wheel's panel (spin and close buttons) as the wheel uses it; the screens provide it.
class IWheelPanel {
public:
    virtual ~IWheelPanel() = default;
    virtual Engine::GameObject& Canvas() = 0;
    virtual Engine::Button* SpinButton() = 0;
    // The panel's buttons act on this wheel from now on.
    virtual void SetWheel(Engine::Handle<SpinWheelScreen> i_Wheel) = 0;
};

// The scene's wheel screens and the rewarded videos the wheel asks for. The videos are
// the unit manager's unless replaced (tests stand in for the ad network here).
class WheelScreens : public Engine::SceneSystem {
public:
    explicit WheelScreens(Engine::Scene&) {}
    static WheelScreens& Of(Engine::Scene& i_Scene) { return i_Scene.System<WheelScreens>(); }

    Engine::Handle<Engine::Component> panel;
    Engine::Handle<Engine::Component> rewardScreen;
    std::function<bool()> videoLoaded;
    std::function<void(std::function<void()> i_Success, std::function<void()> i_Failure)> showVideo;

    IWheelPanel* Panel() const;
    IRewardScreen* Reward() const;
    bool IsVideoLoaded() const;
    void ShowVideo(std::function<void()> i_Success, std::function<void()> i_Failure) const;

    void Clear() override;
};

// The turning disc.
class SpinWheel : public Engine::Component {
public:
    // Peak turn per frame, degrees.
    float rotSpeed = 12.0f;
    // Seconds, game time, from full speed to rest.
    float rotationTime = 5.0f;
    SpinWheelScreen* spinWheelScreen = nullptr;
    // The speed factor of the last frame [0..1]; 360 before the first spin.
    float rotationValue = 360.0f;

    // The click, then the turning routine.
    void SpinTheWheel();
    // The disc's angle about its local z axis, degrees.
    float Angle() const { return m_Angle; }
    void SetAngle(float i_Degrees);

protected:
    // Every appearance starts at a random angle.
    void OnEnable() override;

private:
    Engine::Routine Spin();
    float m_Angle = 0.0f;
};

// On each peg of the disc: ticks as it passes the pointer while the disc turns.
class WheelCollision : public Engine::Component {
public:
    std::string collisioClip = "Deduct";
    SpinWheelScreen* spinWheel = nullptr;
    // The peg's angle on the disc, degrees.
    float angle = 0.0f;

    void OnPointerPass();
};

// On the wheel's root; its "Trigger" volume in front (+z) relays to it.
class SpinWheelScreen : public Engine::Component, public Restaurant::Floor::IInteractable {
public:
    SpinWheel* spinWheel = nullptr;
    FortuneWheelData fortuneWheelData;
    // Slice labels: the icon and, unless the slice's type is None, its value.
    std::vector<Restaurant::Floor::ItemUI*> Item;
    // One highlight per slice, shown only while its slice is announced.
    std::vector<Engine::GameObject*> anim;
    Engine::Transform* pointer = nullptr;
    // What the camera follows and looks at while the panel is open.
    Engine::Transform* holder = nullptr;
    // One marker per slice, turning with the disc; each named by its slice index.
    Engine::Transform* coliderHolder = nullptr;
    Engine::Transform* wheelHolder = nullptr;
    std::vector<WheelCollision*> pegs;
    std::string wheelStop = "UnlockPatch";
    // The panel and its spin button, taken from the scene's wheel screens when shown.
    Engine::GameObject* canvas = nullptr;
    Engine::Button* btnSpin = nullptr;
    bool isWheelRotation = false;
    bool isExit = true;
    bool isWheelInit = false;
    int rewardNumber = 0;
    std::function<void()> onRewardClaim;

    // Raised with the slice's reward once its pop-up has paid it.
    static inline Engine::Event<const GameReward&> OnSpinRewarded;

    // Seconds, game time, standing at the wheel before its panel opens.
    static constexpr float PanelDelay = 1.0f;
    // Seconds the winning slice is announced before the reward pop-up shows.
    static constexpr float AnnounceTime = 1.2f;
    // Seconds after the payment before the panel returns.
    static constexpr float PanelReturnDelay = 0.5f;
    // The camera while the panel is open, relative to holder, world units.
    static constexpr glm::vec3 CameraOffset{0.0f, 2.0f, 5.0f};
    static constexpr glm::vec3 CameraTrackedOffset{0.0f, 1.5f, 0.0f};
    // The walk-in volume in front of the wheel (+z): local centre and full size.
    static constexpr glm::vec3 VolumeCenter{0.0f, 0.5f, 1.7f};
    static constexpr glm::vec3 VolumeSize{2.2f, 1.0f, 1.4f};
    static constexpr const char* Template = "SpinWheel";

    void OnEnter() override;
    void OnExit() override;

    // Unless the player left: the labels, the panel, the camera on the wheel.
    void EnableWheel();
    // Labels the slices the first time; every time, the spin button follows whether a
    // rewarded video is loaded.
    void InitWheel();
    // Hides the player's stack, body and joystick; the camera turns to holder.
    void SetPlayerCamera();
    // Bound to the spin button: with a video loaded, hides the panel and asks for it.
    void SpinTheWheel();
    // The video was closed or failed: the panel comes back, the disc stays.
    void RewardFailCallback();
    void OnWheelStop();
    // The slice whose marker is nearest the pointer (the earlier marker on a tie); -1
    // when no marker names a slice.
    int RewardNumber() const;
    void ActiveScreen();
    void OnRewardClaim();
    void Enablecanvas();
    // Bound to the close button: hides the panel and gives the camera back.
    void Close();

    // Builds a wheel of the slices on i_Root: stand, disc, labels, markers, pegs, pointer
    // and the walk-in volume.
    static void BuildWheel(Engine::GameObject& i_Root, const FortuneWheelData& i_Data);
    // Registers the "SpinWheel" template with the slices of the data file.
    static void Register();

protected:
    void Start() override;
    void OnDisable() override;

private:
    const GameReward* Reward(int i_Slice) const;
};

} // namespace Restaurant::Meta
