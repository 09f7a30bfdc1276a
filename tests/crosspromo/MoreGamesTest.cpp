// The more-games screen: when it opens, which item plays, what the row does at close, what
// a showing and a click report, and a video that cannot be fetched.
#include "crosspromo/CreativeViewsFixture.h"

#include "crosspromo/MG_Manager.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"

using namespace TestSupport;

namespace {

// Adds to the shared fixture a screen of a chosen size and short ways to fill the cache and to
// read the row.
class MoreGames : public CreativeViewsTest {
protected:
    // The two limits are set after Build but before the first frame, so whatever the screen sets
    // up in that frame already works with the test's numbers.
    MG_Manager& Screen(int i_Items, int i_MinimumLevel)
    {
        MG_Manager* screen = MG_Manager::Build(*m_Scene);
        // ASSERT_NE needs a function that returns void, and this one returns a reference, so a
        // failed build is reported with EXPECT_NE.
        EXPECT_NE(screen, nullptr);
        screen->adsLimit = i_Items;
        screen->moreGameMinimumLevel = i_MinimumLevel;
        Frame();
        return *screen;
    }
    // Records for the cache, one per name, each playing the test's video.
    void Cache(std::initializer_list<const char*> i_Names)
    {
        // This only fills the waiting list. The items take their creatives from it while the scene
        // is stepped, which is why the tests follow Cache with StepUntil.
        for (const char* name : i_Names) m_Zep->moreGames_Ads.push_back(Record(name, FileUrl(m_Video)));
    }
    // Gives the row as item indexes from first to last. An item keeps its index when it moves, so
    // {2, 3, 4, 0, 1} means that items 0 and 1 went to the end.
    static std::vector<int> Row(const MG_Manager& i_Screen)
    {
        std::vector<int> row;
        for (const MoreGame* item : i_Screen.RowOrder()) row.push_back(item->index);
        return row;
    }
    // An index without an item and an item without a creative both give an empty name, so a
    // comparison fails instead of reading an empty optional.
    static std::string NameAt(const MG_Manager& i_Screen, int i_Index)
    {
        const MoreGame* item = i_Screen.Item(i_Index);
        return item && item->ad_data ? item->ad_data->name : std::string();
    }
    bool AllHold(const MG_Manager& i_Screen)
    {
        // all_of is also true for an empty list, so the answer means something only once the
        // screen has made its items.
        return std::all_of(i_Screen.moreGames.begin(), i_Screen.moreGames.end(), [](const MoreGame* i_Item) { return i_Item->ad_data.has_value(); });
    }
};

// With a minimum level of 3, requests one and two are counted and the third opens the screen. A
// request made with nothing cached or while offline leaves the count where it was.
TEST_F(MoreGames, OpensOnEveryThirdRequestThatFindsACreativeOnline)
{
    MG_Manager& screen = Screen(3, 3);
    for (int i = 0; i < 4; ++i) screen.Show_MoreGameAd();
    EXPECT_EQ(screen.currentLevel, 0) << "nothing cached: the requests do not count";

    Cache({"Pancake_Tower", "Sushi_Sprint", "Taco_Truck_Tycoon"});
    ASSERT_TRUE(StepUntil([&] { return AllHold(screen); }));
    EXPECT_TRUE(screen.iscashed);
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    for (int i = 0; i < 4; ++i) screen.Show_MoreGameAd();
    EXPECT_EQ(screen.currentLevel, 0) << "offline: the requests do not count";
    // Back online before the counted requests start; the three below would otherwise be ignored
    // like the four above.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);

    screen.Show_MoreGameAd();
    screen.Show_MoreGameAd();
    EXPECT_FALSE(screen.IsVisible());
    screen.Show_MoreGameAd();
    EXPECT_TRUE(screen.IsVisible());
    EXPECT_TRUE(screen.canvasGroup->Interactable());
    EXPECT_TRUE(screen.canvasGroup->BlocksRaycasts());
    screen.CloseAd();
    EXPECT_FALSE(screen.IsVisible());
    EXPECT_FALSE(screen.canvasGroup->BlocksRaycasts());

    // Opening took the cached flag: the next requests wait for a new creative.
    for (int i = 0; i < 3; ++i) screen.Show_MoreGameAd();
    // Zero shows two things: the count started again after the first showing, and these three
    // requests added nothing to it.
    EXPECT_EQ(screen.currentLevel, 0);
    Cache({"Burger_Bay"});
    // Closing emptied the item that had played, so there is a place for this creative, and taking
    // it raises the flag again.
    ASSERT_TRUE(StepUntil([&] { return screen.iscashed; }));
    screen.Show_MoreGameAd();
    screen.Show_MoreGameAd();
    EXPECT_FALSE(screen.IsVisible());
    screen.Show_MoreGameAd();
    EXPECT_TRUE(screen.IsVisible()) << "the sixth counted request";
}

TEST_F(MoreGames, EachVideoEndPlaysTheNextItemAndAfterTheLastComesTheFirst)
{
    MG_Manager& screen = Screen(3, 1);
    Cache({"Pancake_Tower", "Sushi_Sprint", "Taco_Truck_Tycoon"});
    ASSERT_TRUE(StepUntil([&] { return AllHold(screen); }));
    screen.Show_MoreGameAd();
    ASSERT_TRUE(screen.IsVisible());
    EXPECT_EQ(screen.preIndex, 0);
    // The video has only just been asked for, so either sign of waiting will do: the loading state
    // or a player that is not running yet.
    EXPECT_TRUE(screen.anim->IsInState("Loading") || screen.videoPlayer->IsPlaying() == false);
    ASSERT_TRUE(StepUntil([&] { return screen.videoPlayer->IsPlaying(); }));
    EXPECT_TRUE(screen.anim->IsInState("Playing"));
    ASSERT_TRUE(StepUntil([&] { return screen.loadingBar->FillAmount() > 0.5f; })) << "the bar follows the video";
    // Nothing is selected by hand here: the end of each video moves on by itself, from 0 to 1, to
    // 2 and back to 0.
    for (const int next : {1, 2, 0}) {
        ASSERT_TRUE(StepUntil([&] { return screen.preIndex == next; })) << next;
        EXPECT_TRUE(screen.Item(next)->isSelected);
        // The item that was left has to lose its selection in the same step, or two items would
        // count as selected.
        EXPECT_EQ(std::count_if(screen.moreGames.begin(), screen.moreGames.end(), [](const MoreGame* i_Item) { return i_Item->isSelected; }), 1);
    }
    // The progress bar stops with the screen.
    screen.CloseAd();
    // A bar still following the video would be filled again during this second, so the zero below
    // also proves that the updating has ended.
    Run(1.0f);
    EXPECT_EQ(screen.loadingBar->FillAmount(), 0.0f);
    EXPECT_FALSE(screen.videoPlayer->IsPlaying());
}

TEST_F(MoreGames, ClosingAfterWatchingTwoOfFiveMovesThemToTheEndToWaitForNewCreatives)
{
    MG_Manager& screen = Screen(5, 1);
    Cache({"A1", "B2", "C3", "D4", "E5"});
    ASSERT_TRUE(StepUntil([&] { return AllHold(screen); }));
    // Which creative lands in which item is not taken for granted; the names are noted now to show
    // later that the unwatched items kept theirs.
    std::vector<std::string> before;
    for (int i = 0; i < 5; ++i) before.push_back(NameAt(screen, i));
    screen.Show_MoreGameAd();
    // Leaving item 0 before its video ends is enough to mark it watched, and item 1 is marked as
    // soon as it is selected.
    screen.SelectAd(1);
    EXPECT_TRUE(screen.Item(0)->isWatched);
    EXPECT_TRUE(screen.Item(1)->isWatched);
    EXPECT_FALSE(screen.Item(0)->isSelected);
    screen.CloseAd();

    // The unwatched items move up in their old order, and the watched ones follow in theirs.
    EXPECT_EQ(Row(screen), (std::vector<int>{2, 3, 4, 0, 1}));
    EXPECT_EQ(screen.preIndex, 0);
    for (const int watched : {0, 1}) {
        EXPECT_FALSE(screen.Item(watched)->ad_data) << watched;
        EXPECT_TRUE(screen.Item(watched)->IsWaiting()) << watched;
        EXPECT_FALSE(screen.Item(watched)->isWatched) << watched;
    }
    for (const int kept : {2, 3, 4}) EXPECT_EQ(NameAt(screen, kept), before[static_cast<std::size_t>(kept)]) << kept;

    Cache({"F6", "G7"});
    ASSERT_TRUE(StepUntil([&] { return AllHold(screen); }));
    std::vector<std::string> refilled = {NameAt(screen, 0), NameAt(screen, 1)};
    // Either waiting item may take either creative, so the names are compared in sorted order.
    std::sort(refilled.begin(), refilled.end());
    EXPECT_EQ(refilled, (std::vector<std::string>{"F6", "G7"}));
}

// Only items 1 and 3 hold something. Opening passes over 0 and plays 1, NextAD(1) passes over 2
// and plays 3, and NextAD(3) passes over 4 and 0 and comes round to 1.
TEST_F(MoreGames, TheFirstItemHoldingACreativePlaysAndEmptyItemsArePassedOver)
{
    MG_Manager& screen = Screen(5, 1);
    screen.Item(1)->ad_data = Record("Sushi_Sprint", FileUrl(m_Video));
    screen.Item(3)->ad_data = Record("Taco_Truck_Tycoon", FileUrl(m_Video));
    // Filling the items by hand goes past the caching that raises this flag, and without the flag
    // the request below would not be counted.
    screen.iscashed = true;
    screen.Show_MoreGameAd();
    EXPECT_EQ(screen.preIndex, 1);
    EXPECT_TRUE(screen.Item(1)->isSelected);

    screen.SelectAd(2); // nothing to play there
    EXPECT_EQ(screen.preIndex, 1);
    EXPECT_TRUE(screen.Item(1)->isSelected);

    screen.NextAD(1);
    EXPECT_EQ(screen.preIndex, 3);
    screen.NextAD(3);
    EXPECT_EQ(screen.preIndex, 1) << "past the empty last and first items";

    // Playing never stops at an empty item, so the index is set by hand to reach that case.
    screen.preIndex = 0;
    screen.OpenUrl(); // the empty item: no click
    Frame();
    EXPECT_EQ(AppsFlyerCount("cross_promotion_click"), 0);
}

TEST_F(MoreGames, AShowingIsReportedAndInstallOpensTheStoreLinkTheAttributionHandsBack)
{
    MG_Manager& screen = Screen(1, 1);
    Cache({"Pancake_Tower"});
    ASSERT_TRUE(StepUntil([&] { return screen.iscashed; }));
    screen.Show_MoreGameAd();
    EXPECT_EQ(Events("VideoMoreGames", "Pancake_Tower1", "Show"), 1);
    EXPECT_EQ(AppsFlyerCount("cross_promotion_impression"), 1);

    // Taken before the click, so that addresses opened earlier do not matter.
    const std::size_t opened = Opened();
    screen.OpenUrl();
    EXPECT_EQ(Events("VideoMoreGames", "Pancake_Tower1", "Click"), 1);
    EXPECT_EQ(Opened(), opened) << "the link comes back later";
    Frame();
    ASSERT_EQ(Opened(), opened + 1);
    // The referrer is left out of the comparison; the store page, the bundle id and the presence
    // of the parameter are what count.
    EXPECT_TRUE(Engine::Application::OpenedUrls().back().starts_with(
        "https://play.google.com/store/apps/details?id=com.example.pancake_tower&referrer="))
        << Engine::Application::OpenedUrls().back();
}

// One reply of the server for the video. Missing is above zero only for the reply that breaks off
// before its end.
struct FailedVideoCase {
    const char* What;
    int Status;
    std::string Body;
    std::size_t Missing;
};

TEST_F(MoreGames, AVideoThatCannotBeFetchedOrPlayedEndsTheLoadingAndKeepsNothing)
{
    const std::vector<FailedVideoCase> cases = {
        {"404 with a body", 404, "<html>not found</html>", 0},
        {"dropped mid-body", 200, std::string(1000, 'v'), 5000},
        {"no video", 200, "just some text", 0},
    };
    for (const FailedVideoCase& c : cases) {
        // The test framework has already run SetUp for the first row and will run TearDown after
        // the last, so only the rows between need the change of world. Comparing addresses works
        // because c refers to the element itself; a copy would never match.
        if (&c != &cases.front()) {
            // A fresh world, save and data folder for each case.
            TearDown();
            Restart();
            SetUp();
        }
        Serve("VideoMoreGames/Broken.mp4", c.Body, c.Status, c.Missing);
        MG_Manager& screen = Screen(1, 1);
        m_Zep->moreGames_Ads.push_back(Record("Broken", ServerBase() + "VideoMoreGames/Broken.mp4"));
        ASSERT_TRUE(StepUntil([&] { return screen.iscashed; })) << c.What;
        screen.Show_MoreGameAd();
        ASSERT_TRUE(screen.IsVisible()) << c.What;
        // The loading state has to be seen first. Waiting at once for its end could succeed before
        // the animator had even entered it.
        ASSERT_TRUE(StepUntil([&] { return screen.anim->IsInState("Loading"); })) << c.What;
        ASSERT_TRUE(StepUntil([&] { return !screen.anim->IsInState("Loading"); })) << c.What << " leaves the loading on screen";
        EXPECT_FALSE(screen.videoPlayer->IsPlaying()) << c.What;
        // The "no video" row is a complete reply with status 200, so as a download it succeeds and
        // only the playing fails. The check for left-over files is therefore kept to the two
        // replies that fail as downloads, and it looks at both file slots.
        if (c.Status != 200 || c.Missing != 0) {
            for (const int slot : {0, 1}) EXPECT_FALSE(fs::exists(screen.VideoFetch().FilePath(slot))) << c.What << " kept as a video";
        }
        EXPECT_GE(m_Log.Count({"ZEP"}), 1u) << c.What;
        screen.CloseAd();
    }
}

} // namespace
