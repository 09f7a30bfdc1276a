// The more-games screen: a full-screen panel with a row of the studio's other games and
// one shared video player that plays the selected game's video, moving on to the next
// game when a video ends. Each item waits for a more-games creative of the catalogue's
// cache; the screen opens on every moreGameMinimumLevel-th request that finds one while
// the device is online.
#pragma once

#include "crosspromo/StreamedVideo.h"
#include "crosspromo/ZEP_Types.h"

#include "framework/core/Singleton.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Scene;
class VideoPlayer;
} // namespace Engine

class MG_Manager;

// One promoted game of the row.
class MoreGame : public Engine::Component {
public:
    // Seconds (real time) between two looks at the more-games cache while waiting.
    static constexpr float WaitInterval = 0.05f;

    // Position in the manager's list.
    int index = 0;
    bool isSelected = false;
    // Selected since the screen was last closed.
    bool isWatched = false;
    Engine::Image* productIcon = nullptr;
    // The highlight of the selected item.
    Engine::GameObject* select = nullptr;
    Engine::GameObject* iconHolder = nullptr;
    // The manager's shared image and player.
    Engine::Image* viewScreen = nullptr;
    Engine::VideoPlayer* videoPlayer = nullptr;
    std::optional<ZEP::Ad_Details_Loaded> ad_data;
    std::string screenName;
    Engine::Button* button = nullptr;

    // Takes the manager's shared parts, hides the icon and starts waiting for a creative.
    void Init();
    // Selects itself when it is the first item of the row holding a creative.
    void ShowAd();
    // Shows its icon as the loading picture, fetches and prepares its video, reports the showing.
    void SelectAd();
    // Leaves the shared player: unsubscribed, stopped, highlight off.
    void DisableAd();
    // The item's button: the manager selects it.
    void OnButtonPress();
    // Attribution click for its game; the answer opens the store.
    void OpenLink();
    void onOpenStoreLinkGenerated(const std::string& i_Link);
    // Forgets its creative and its icon.
    void DropCreative();
    bool IsWaiting() const { return m_Waiting; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class MG_Manager;
    MG_Manager* Manager() const;
    void OnPrepared();
    void NextAD();

    Engine::Handle<MG_Manager> m_Manager;
    bool m_Waiting = false;
    float m_WaitClock = 0.0f;
    std::string m_IconKey;
    Engine::SubscriptionId m_PreparedSubscription = 0;
    Engine::SubscriptionId m_EndSubscription = 0;
};

class MG_Manager : public BrindleKit::Singleton<MG_Manager> {
public:
    static constexpr const char* LayoutResource = "ui/moregames.json";
    static constexpr const char* ItemResource = "ui/moregames_item.json";
    // The "More Games" button, on a canvas of its own under the other screens.
    static constexpr const char* ButtonResource = "ui/moregames_button.json";

    Engine::Image* rawImage = nullptr;
    Engine::VideoPlayer* videoPlayer = nullptr;
    // States "Loading", "Playing"; triggers "StartLoading", "EndLoading".
    Engine::Animator* anim = nullptr;
    Engine::Image* imgLoading = nullptr;
    // Filled image, 0..1.
    Engine::Image* loadingBar = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
    // Items in the row [Limit: >= 0].
    int adsLimit = 5;
    Engine::GameObject* panel = nullptr;
    Engine::GameObject* adsPanel = nullptr;
    // The item's layout resource, built once per item into adsPanel.
    std::string moreGameReff = ItemResource;
    std::vector<MoreGame*> moreGames;
    // The screen opens on every this-many-th request [Limit: >= 1].
    int moreGameMinimumLevel = 3;
    // At least one item holds a creative.
    bool iscashed = false;
    // Requests since the screen was last shown.
    int currentLevel = 0;
    // The selected item.
    int preIndex = 0;
    bool isInitBefore = false;
    Engine::Button* btnMoreGames = nullptr;
    Engine::Button* btnInstall = nullptr;
    Engine::Button* btnClose = nullptr;

    // Creates the items the first time; later re-arms the watched ones.
    void InitMG_Ads();
    // A request to show the screen (the "More Games" button).
    void Show_MoreGameAd();
    // The item at index is selected in place of the selected one (an item without a
    // creative is not selectable).
    void SelectAd(int i_Index);
    // The item at index ended its video: the next item of the row holding a creative plays.
    void NextAD(int i_Index);
    // Install button.
    void OpenUrl();
    // Close button: watched items go to the end of the row and wait for new creatives.
    void CloseAd();

    bool IsVisible() const;
    // Where the selected game's video is fetched to.
    ZEP::StreamedVideo& VideoFetch() { return m_Stream; }
    // The item with that index, or null.
    MoreGame* Item(int i_Index) const;
    // Items in the order the row shows them.
    std::vector<MoreGame*> RowOrder() const;

    // The screen and its "More Games" button from the layout, hidden; null with a log
    // line when the layout is refused.
    static MG_Manager* Build(Engine::Scene& i_Scene, std::string_view i_Resource = LayoutResource,
                             std::string_view i_ButtonResource = ButtonResource);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class MoreGame;
    // Fetches the item's video and prepares it in the shared player.
    void PlayVideoOf(MoreGame& i_Item);
    void EndLoading();
    void SetTrigger(const char* i_Trigger);
    void SetVisible(bool i_Visible);

    ZEP::StreamedVideo m_Stream{"VideoMoreGames"};
};
