// The more-games screen and its items.
#include "crosspromo/MG_Manager.h"

#include "crosspromo/CreativeReport.h"
#include "crosspromo/GameId.h"
#include "crosspromo/SetNativeVideo.h"
#include "crosspromo/ZEP_Ads.h"

#include "framework/ads/AdsManager.h"
#include "framework/ui/PopUpAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/pictures/RuntimeSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/video/VideoPlayer.h"

#include <algorithm>

using ZEP::Ad_Details_Loaded;
using ZEP::CreativeType;

namespace {
// Runs a row of promoted games that share one video player. Each item polls the catalogue until it
// gets a creative; selecting it reports the showing and has the screen fetch and prepare its
// video. When that video ends, the screen moves on to the next item in the row that has a
// creative. Closing the screen sends the watched items to the end of the row and back to polling.
// Items reach the screen through a handle, and preIndex tells the screen which item to deselect on
// a switch.
ZEP::ZEP_Settings* Catalogue()
{
    ::ZEP_Ads* side = ::ZEP_Ads::Existing();
    return side ? side->ZEP_Settings_instance.Get() : nullptr;
}
} // namespace

// --- item ------------------------------------------------------------------------------

MG_Manager* MoreGame::Manager() const
{
    return m_Manager.Get();
}

void MoreGame::Start()
{
    if (button) button->OnClick.Subscribe(Life(), [this] { OnButtonPress(); });
}

// Runs when the item is built and again after it was watched. It leaves ad_data alone, so a caller
// that wants the item empty during the wait drops the creative first, as CloseAd does.
void MoreGame::Init()
{
    if (MG_Manager* manager = MG_Manager::Existing()) {
        m_Manager = manager->GetHandle<MG_Manager>();
        viewScreen = manager->rawImage;
        videoPlayer = manager->videoPlayer;
    }
    screenName = Engine::SceneManager::ActiveSceneName();
    if (productIcon) productIcon->GetGameObject().SetActive(false);
    // Waits whether or not the catalogue is there yet: it may come later in the start.
    m_Waiting = true;
    m_WaitClock = 0.0f;
}

void MoreGame::Update()
{
    if (!m_Waiting) return;
    // Unscaled time, so the wait does not depend on the game's time scale.
    m_WaitClock += GetScene().Clock().UnscaledDeltaTime();
    if (m_WaitClock < WaitInterval) return;
    m_WaitClock = 0.0f;
    ZEP::ZEP_Settings* catalogue = Catalogue();
    if (!catalogue) return;
    std::optional<Ad_Details_Loaded> ad = catalogue->GetAdDetailsMG(CreativeType::VideoMoreGames);
    if (!ad) return;
    ad_data = std::move(ad);
    m_Waiting = false;
    // One loaded creative is enough to let the screen open; Show_MoreGameAd refuses while this
    // flag is false.
    if (MG_Manager* manager = Manager()) manager->iscashed = true;
    if (ad_data->texture) {
        // The item owns the sprite under this key, and DropCreative removes it.
        m_IconKey = Engine::RuntimeSprites::NewKey("moregames-icon");
        Engine::RuntimeSprites::Set(m_IconKey, ad_data->texture);
    }
    if (productIcon) {
        productIcon->SetSprite(m_IconKey);
        productIcon->GetGameObject().SetActive(true);
    }
}

void MoreGame::OnDisable()
{
    // The wait ends with the item; Init starts it again.
    m_Waiting = false;
}

void MoreGame::OnDestroy()
{
    DropCreative();
}

void MoreGame::DropCreative()
{
    ad_data.reset();
    if (!m_IconKey.empty()) Engine::RuntimeSprites::Remove(m_IconKey);
    // An empty key marks that nothing is registered, so a second call removes nothing.
    m_IconKey.clear();
    if (productIcon) {
        productIcon->SetSprite("");
        productIcon->GetGameObject().SetActive(false);
    }
}

// Called on every item when the screen opens, but only the first one in row order with a creative
// selects itself. With the row 2, 0, 1 and no creative in 2, item 0 is selected and the others do
// nothing.
void MoreGame::ShowAd()
{
    MG_Manager* manager = Manager();
    if (!manager || !ad_data) return;
    for (MoreGame* first : manager->RowOrder())
        if (first->ad_data) {
            if (first == this) manager->SelectAd(index);
            return;
        }
}

void MoreGame::SelectAd()
{
    MG_Manager* manager = Manager();
    // An item that is already selected stops here, so pressing it again neither reports a second
    // showing nor restarts the video.
    if (isSelected || !ad_data || !manager) return;
    if (manager->imgLoading) manager->imgLoading->SetSprite(m_IconKey);
    if (manager->anim && !manager->anim->IsInState("Loading")) manager->SetTrigger("StartLoading");
    // isWatched outlasts the selection and tells CloseAd which items to recycle; isSelected is
    // cleared by DisableAd. The latter must be set before PlayVideoOf, whose fetch callback
    // ignores an item that is not selected.
    isWatched = true;
    isSelected = true;
    if (select) select->SetActive(true);
    const std::string type = ZEP::ToString(ad_data->creativeType);
    ZEP::CreativeReport::LogEvent(type, ZEP::CreativeReport::LabelName(*ad_data) + std::to_string(ad_data->creativeIndex), "Show");
    ZEP::CreativeReport::Impression(*ad_data, ad_data->appURL, screenName, "val2");
    manager->PlayVideoOf(*this);
}

void MoreGame::OnPrepared()
{
    MG_Manager* manager = Manager();
    // Each subscription serves one preparation; PlayVideoOf makes a new one for the next video.
    if (videoPlayer) videoPlayer->prepareCompleted.Unsubscribe(m_PreparedSubscription);
    m_PreparedSubscription = 0;
    // The item may have been deselected while the video was being prepared.
    if (!manager || !videoPlayer || !isSelected) return;
    manager->SetTrigger("EndLoading");
    // Dropping any earlier subscription keeps one end of the video from advancing the row twice.
    videoPlayer->loopPointReached.Unsubscribe(m_EndSubscription);
    m_EndSubscription = videoPlayer->loopPointReached.Subscribe(Life(), [this](Engine::VideoPlayer&) { NextAD(); });
    videoPlayer->Play();
}

void MoreGame::NextAD()
{
    if (videoPlayer) videoPlayer->loopPointReached.Unsubscribe(m_EndSubscription);
    m_EndSubscription = 0;
    if (MG_Manager* manager = Manager()) manager->NextAD(index);
}

void MoreGame::DisableAd()
{
    if (videoPlayer) {
        videoPlayer->loopPointReached.Unsubscribe(m_EndSubscription);
        videoPlayer->prepareCompleted.Unsubscribe(m_PreparedSubscription);
        // The player is shared, so only the selected item may stop it; otherwise disabling a
        // watched item could cut off another one's video. This test has to come before isSelected
        // is cleared below.
        if (isSelected) videoPlayer->Stop();
    }
    m_EndSubscription = 0;
    m_PreparedSubscription = 0;
    if (select) select->SetActive(false);
    isSelected = false;
}

void MoreGame::OnButtonPress()
{
    // Goes through the screen rather than the item's own SelectAd, so the current item is disabled
    // first.
    if (MG_Manager* manager = Manager()) manager->SelectAd(index);
}

void MoreGame::OpenLink()
{
    if (!ad_data) return;
    // Nothing is opened here: the store opens when the attribution service answers with a link.
    ZEP::CreativeReport::Click(*ad_data, ad_data->appURL, screenName, Life());
    const std::string type = ZEP::ToString(ad_data->creativeType);
    // The label joins title and index: "Some Game" with index 2 gives "Some_Game2".
    ZEP::CreativeReport::LogEvent(type, ZEP::CreativeReport::LabelName(*ad_data) + std::to_string(ad_data->creativeIndex), "Click");
}

void MoreGame::onOpenStoreLinkGenerated(const std::string& i_Link)
{
    ZEP::OpenStoreLink(i_Link);
}

// --- screen ----------------------------------------------------------------------------

bool MG_Manager::IsVisible() const
{
    // Visibility is read from the alpha itself, so a partly transparent screen counts as not
    // visible.
    return canvasGroup && canvasGroup->Alpha() == 1.0f;
}

MoreGame* MG_Manager::Item(int i_Index) const
{
    // Matches the index given when the item was built, which stays the same when CloseAd changes
    // the order of the row.
    const auto it = std::find_if(moreGames.begin(), moreGames.end(), [&](const MoreGame* i_Item) { return i_Item->index == i_Index; });
    return it == moreGames.end() ? nullptr : *it;
}

// Reads the order from the panel's children on each call, because CloseAd moves them; moreGames
// keeps the order of building.
std::vector<MoreGame*> MG_Manager::RowOrder() const
{
    std::vector<MoreGame*> row;
    if (!adsPanel) return row;
    for (Engine::Transform* child : adsPanel->GetTransform().Children())
        if (auto* item = child->GetGameObject().GetComponent<MoreGame>()) row.push_back(item);
    return row;
}

void MG_Manager::Start()
{
    if (btnMoreGames) {
        btnMoreGames->OnClick.Subscribe(Life(), [this] { Show_MoreGameAd(); });
        // Steps aside while a pop-up is up, as the other event buttons do.
        BrindleKit::ExtentionMethods::OnEnableEventButton.Subscribe(btnMoreGames->Life(), [button = btnMoreGames](bool i_Show) {
            button->GetGameObject().SetActive(i_Show);
        });
    }
    if (btnInstall) btnInstall->OnClick.Subscribe(Life(), [this] { OpenUrl(); });
    if (btnClose) btnClose->OnClick.Subscribe(Life(), [this] { CloseAd(); });
    if (videoPlayer)
        videoPlayer->errorReceived.Subscribe(Life(), [this](Engine::VideoPlayer&, const std::string& i_Why) {
            Engine::Log::Warning("ZEP: a more-games video failed: {}", i_Why);
            // A failed video may never reach OnPrepared, so the loading state is ended here.
            EndLoading();
        });
    InitMG_Ads();
}

void MG_Manager::OnDestroy()
{
    Singleton::OnDestroy();
    m_Stream.Forget();
}

void MG_Manager::InitMG_Ads()
{
    if (!isInitBefore) {
        // A negative limit counts as 0, and without a panel no item is built.
        for (int i = 0; i < std::max(0, adsLimit) && adsPanel; ++i) {
            Engine::GameObject* copy = Engine::UiLayout::Build(*adsPanel, moreGameReff);
            if (!copy) {
                Engine::Log::Warning("ZEP: the more-games item '{}' could not be built; the row has {} items", moreGameReff, i);
                break;
            }
            copy->SetActive(true);
            copy->SetName(std::to_string(i));
            MoreGame& item = copy->AddComponent<MoreGame>();
            item.index = i;
            item.productIcon = Engine::UiLayout::FindElement<Engine::Image>(*copy, "productIcon");
            item.select = Engine::UiLayout::FindObject(*copy, "select");
            item.iconHolder = Engine::UiLayout::FindObject(*copy, "iconHolder");
            item.button = copy->GetComponent<Engine::Button>();
            if (item.select) item.select->SetActive(false);
            moreGames.push_back(&item);
            // Init hides productIcon, so the fields have to be filled before this call.
            item.Init();
        }
    } else {
        for (MoreGame* item : moreGames)
            if (item->isWatched) {
                item->isWatched = false;
                item->Init();
            }
    }
    // Set even when the row came out short or empty, so a later call restarts watched items but
    // builds no more.
    isInitBefore = true;
}

void MG_Manager::Show_MoreGameAd()
{
    if (IsVisible()) return;
    if (Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable || !iscashed) return;
    // Only requests that could have opened the screen count. With a minimum of 3 and the counter
    // at 0, two requests return and the third opens the screen and resets the counter.
    ++currentLevel;
    if (currentLevel < moreGameMinimumLevel) return;
    currentLevel = 0;
    // The next opening has to wait until some item loads a creative again.
    iscashed = false;
    if (auto* ads = BrindleKit::AdsManager::Existing()) ads->DestroyBanner();
    SetVisible(true);
    for (MoreGame* item : moreGames) item->ShowAd();
}

void MG_Manager::SelectAd(int i_Index)
{
    MoreGame* next = Item(i_Index);
    // An item without a creative has nothing to play: the current one goes on.
    if (!next || !next->ad_data) return;
    // preIndex may name an item that was never selected, as 0 does after a reset; DisableAd then
    // leaves the player alone. Choosing the current item again does not interrupt it.
    if (MoreGame* current = Item(preIndex); current && current != next) current->DisableAd();
    next->SelectAd();
    preIndex = i_Index;
}

void MG_Manager::NextAD(int i_Index)
{
    MoreGame* ended = Item(i_Index);
    if (!ended) return;
    // Clears isSelected, without which SelectAd would refuse this same item if the search comes
    // back to it.
    ended->DisableAd();
    const std::vector<MoreGame*> row = RowOrder();
    const auto at = std::find(row.begin(), row.end(), ended);
    if (at == row.end()) return;
    // After the last comes the first; items without a creative are passed over.
    const std::size_t from = static_cast<std::size_t>(at - row.begin());
    // In a row of 4 with the ended item at 2, the steps visit 3, 0, 1 and then 2 itself, so a lone
    // creative plays again.
    for (std::size_t step = 1; step <= row.size(); ++step) {
        MoreGame* candidate = row[(from + step) % row.size()];
        if (!candidate->ad_data) continue;
        candidate->SelectAd();
        preIndex = candidate->index;
        return;
    }
}

void MG_Manager::OpenUrl()
{
    if (MoreGame* item = Item(preIndex); item && item->ad_data) item->OpenLink();
}

void MG_Manager::CloseAd()
{
    // Cancelled before the items are reset, as the fetch belongs to the selection that is ending.
    m_Stream.Cancel();
    for (MoreGame* item : moreGames) {
        if (!item->isWatched) continue;
        item->isWatched = false;
        item->DisableAd();
        // Moving watched items to the end lets the next opening start with games not yet seen:
        // from 0, 1, 2, 3 with 0 and 1 watched, the row becomes 2, 3, 0, 1.
        if (Engine::Transform* row = item->GetTransform().Parent()) item->GetTransform().SetSiblingIndex(row->ChildCount() - 1);
        // Without its creative the item is passed over by ShowAd and NextAD until polling brings a
        // new one.
        item->DropCreative();
        item->Init();
    }
    if (videoPlayer) videoPlayer->Stop();
    if (loadingBar) loadingBar->SetFillAmount(0.0f);
    preIndex = 0;
    SetVisible(false);
    // Brings the animator back to its loading state for the next opening.
    if (anim && !anim->IsInState("Loading")) SetTrigger("StartLoading");
    if (auto* ads = BrindleKit::AdsManager::Existing()) ads->ShowBanner(nullptr, "None");
}

void MG_Manager::PlayVideoOf(MoreGame& i_Item)
{
    if (!videoPlayer || !i_Item.ad_data) return;
    videoPlayer->Stop();
    videoPlayer->ReleaseTexture();
    if (loadingBar) loadingBar->SetFillAmount(0.0f);
    ::ZEP_Ads* side = ::ZEP_Ads::Existing();
    // The answer may come after the item is gone or another one is selected, so the callback holds
    // a handle and checks isSelected before touching the shared player.
    m_Stream.Fetch(side ? side->Http() : nullptr, i_Item.ad_data->videoURL, Life(),
                   [this, item = i_Item.GetHandle<MoreGame>()](bool i_Ok, const std::string& i_Path) {
                       MoreGame* selected = item.Get();
                       if (!selected || !selected->isSelected || !videoPlayer) return;
                       // A video that cannot be fetched ends the loading; the player may pick another game.
                       if (!i_Ok) return EndLoading();
                       videoPlayer->url = i_Path;
                       videoPlayer->prepareCompleted.Unsubscribe(selected->m_PreparedSubscription);
                       // Subscribed before Prepare is called, so the completion cannot be missed.
                       selected->m_PreparedSubscription =
                           videoPlayer->prepareCompleted.Subscribe(selected->Life(), [selected](Engine::VideoPlayer&) { selected->OnPrepared(); });
                       videoPlayer->Prepare();
                   });
}

// Frame 36 of 72 fills half the bar. A negative frame counts as 0, and a frame count of 0 skips
// the division.
void MG_Manager::Update()
{
    // The progress bar follows the playing video, and only while the screen is up.
    if (IsVisible() && videoPlayer && loadingBar && videoPlayer->IsPlaying() && videoPlayer->FrameCount() > 0)
        loadingBar->SetFillAmount(static_cast<float>(std::max<std::int64_t>(0, videoPlayer->Frame())) /
                                  static_cast<float>(videoPlayer->FrameCount()));
    // Without an animator the loading picture stays hidden.
    if (imgLoading) imgLoading->GetGameObject().SetActive(IsVisible() && anim && anim->IsInState("Loading"));
}

void MG_Manager::EndLoading()
{
    SetTrigger("EndLoading");
}

void MG_Manager::SetTrigger(const char* i_Trigger)
{
    if (anim) anim->SetTrigger(i_Trigger);
}

void MG_Manager::SetVisible(bool i_Visible)
{
    ZEP::ShowScreen(canvasGroup, i_Visible);
}

MG_Manager* MG_Manager::Build(Engine::Scene& i_Scene, std::string_view i_Resource, std::string_view i_ButtonResource)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, i_Resource);
    if (!root) {
        Engine::Log::Error("ZEP: the more-games screen '{}' could not be built", i_Resource);
        return nullptr;
    }
    Engine::GameObject* panel = Engine::UiLayout::FindObject(*root, "Screen_MoreGames");
    if (!panel) {
        Engine::Log::Error("ZEP: the more-games screen '{}' has no \"Screen_MoreGames\"", i_Resource);
        // Destroys the layout already built, so a failed Build leaves no half-made screen in the
        // scene.
        i_Scene.Destroy(*root);
        return nullptr;
    }
    // The screen component and the player sit on the root, while the canvas group and the animator
    // sit on the panel they act on.
    MG_Manager& screen = root->AddComponent<MG_Manager>();
    screen.panel = panel;
    screen.canvasGroup = &panel->AddComponent<Engine::CanvasGroup>();
    screen.anim = &panel->AddComponent<Engine::Animator>(Engine::AnimatorController::Load("animation/CreativeScreen.json"));
    screen.videoPlayer = &root->AddComponent<Engine::VideoPlayer>();
    screen.adsPanel = Engine::UiLayout::FindObject(*panel, "adsPanel");
    screen.rawImage = Engine::UiLayout::FindElement<Engine::Image>(*panel, "rawImage");
    screen.imgLoading = Engine::UiLayout::FindElement<Engine::Image>(*panel, "imgLoading");
    screen.loadingBar = Engine::UiLayout::FindElement<Engine::Image>(*panel, "loadingBar");
    screen.btnInstall = Engine::UiLayout::FindElement<Engine::Button>(*panel, "btnInstall");
    screen.btnClose = Engine::UiLayout::FindElement<Engine::Button>(*panel, "btnClose");
    if (Engine::GameObject* button = Engine::UiLayout::Build(i_Scene, i_ButtonResource))
        screen.btnMoreGames = Engine::UiLayout::FindElement<Engine::Button>(*button, "btnMoreGames");
    else
        Engine::Log::Warning("ZEP: the \"More Games\" button '{}' could not be built; the screen opens only when asked", i_ButtonResource);
    if (screen.rawImage) ZEP::SetNativeVideo::Attach(*screen.rawImage, *screen.videoPlayer);
    // The first Show_MoreGameAd returns at once if the screen already counts as visible, so it has
    // to start hidden.
    screen.SetVisible(false);
    return &screen;
}
