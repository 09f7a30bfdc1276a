// Fetching a creative's video into the data folder against hostile replies, the native
// box that plays one, and the more-games cache's cap on downloads in flight.
#include "crosspromo/CreativeViewsFixture.h"

#include "crosspromo/SetNativeAd.h"
#include "crosspromo/StreamedVideo.h"

#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace TestSupport;
using ZEP::CreativeType;

namespace {

// A server that takes connections into its backlog and never answers.
class SilentServer {
public:
    // The port stays zero in the address, so the system picks a free one, and getsockname then
    // reads back which it was. Tests running side by side therefore do not compete for a fixed
    // port.
    SilentServer()
    {
        m_Socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // The three calls are chained so that m_Port is set only when all of them succeed;
        // IsListening relies on that. No accept is needed: the system completes the connections in
        // the backlog itself, so a client connects, sends its request and then waits.
        if (::bind(m_Socket, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(m_Socket, 16) == 0 &&
            ::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_Port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(m_Socket); }
    // The object owns its socket, and a copy would close the same descriptor a second time.
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/"; }
    bool IsListening() const { return m_Port != 0; }

private:
    int m_Socket = -1;
    int m_Port = 0;
};

class StreamedVideoTest : public CreativeViewsTest {
protected:
    // PathOrWhy holds the path of the file when Ok is set and the reason of the failure otherwise.
    // Done tells a failed fetch from one that has not answered.
    struct Answer {
        bool Done = false;
        bool Ok = false;
        std::string PathOrWhy;
    };
    // Starts a fetch and steps the world until its answer comes. If none comes in the time
    // StepUntil allows, Done is still false, which is why tests of failures check Done as well as
    // Ok.
    Answer Fetch(ZEP::StreamedVideo& io_Fetch, const std::string& i_Url)
    {
        Answer answer;
        io_Fetch.Fetch(&m_Client, i_Url, m_Owner, [&](bool i_Ok, const std::string& i_PathOrWhy) {
            answer = {true, i_Ok, i_PathOrWhy};
        });
        // Callers may rely on the answer arriving in a later step, even for a fetch that fails
        // early.
        EXPECT_FALSE(answer.Done) << "never inside the call";
        StepUntil([&] { return answer.Done; });
        return answer;
    }
    // Every file the data folder holds, below it.
    std::vector<std::string> DataFiles() const
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(m_Dir / "data"))
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), m_Dir / "data").generic_string());
        // A directory is walked in no fixed order, so the list is sorted to make it comparable.
        std::sort(files.begin(), files.end());
        return files;
    }
    // Picks the fetched videos by "Stream" in their path, so saves and other files in the data
    // folder do not disturb the checks for an empty list.
    std::vector<std::string> VideoFiles() const
    {
        std::vector<std::string> videos;
        for (const std::string& file : DataFiles())
            if (file.find("Stream") != std::string::npos) videos.push_back(file);
        return videos;
    }
    // Held by the fixture, so the owner handed to a fetch is still there when the answer arrives.
    std::shared_ptr<Engine::LifeToken> m_Owner = std::make_shared<Engine::LifeToken>();
};

struct HostileCase {
    const char* What;
    int Status;
    std::string Body;
    std::size_t Missing;
};

TEST_F(StreamedVideoTest, AVideoIsFetchedWholeAndAHostileReplyKeepsNothing)
{
    ZEP::StreamedVideo fetch("VideoNative");
    // A small cap lets a body of 5000 bytes stand for a video that is too large. The 3000 bytes of
    // the 500 reply and the 1000 bytes of the broken one stay below 4096, so those rows cannot
    // fail because of the cap.
    fetch.maxBytes = 4096;
    const std::string video = ReadFile(m_Video);
    ASSERT_LE(video.size(), fetch.maxBytes);
    Serve("VideoNative/Good.mp4", video);
    const Answer good = Fetch(fetch, ServerBase() + "VideoNative/Good.mp4");
    ASSERT_TRUE(good.Ok) << good.PathOrWhy;
    EXPECT_EQ(ReadFile(good.PathOrWhy), video);
    EXPECT_EQ(fs::path(good.PathOrWhy).parent_path(), m_Dir / "data");
    // The rows below expect no video at all in the folder, so the good one has to go first.
    fs::remove(good.PathOrWhy);

    const std::vector<HostileCase> cases = {
        {"404 with a body", 404, "<html>no such video</html>", 0},
        {"500 with a body", 500, std::string(3000, 'e'), 0},
        {"larger than the cap", 200, std::string(5000, 'v'), 0},
        {"dropped mid-body", 200, std::string(1000, 'v'), 3000},
    };
    for (const HostileCase& c : cases) {
        Serve("VideoNative/Bad.mp4", c.Body, c.Status, c.Missing);
        const Answer bad = Fetch(fetch, ServerBase() + "VideoNative/Bad.mp4");
        EXPECT_TRUE(bad.Done) << c.What;
        EXPECT_FALSE(bad.Ok) << c.What;
        EXPECT_EQ(VideoFiles(), std::vector<std::string>{}) << c.What;
        // The same object fetches for every row, so a failure must leave it idle and ready for the
        // next.
        EXPECT_FALSE(fetch.IsFetching()) << c.What;
    }
}

TEST_F(StreamedVideoTest, AServerThatNeverAnswersEndsAtTheTimeOut)
{
    SilentServer silent;
    ASSERT_TRUE(silent.IsListening());
    ZEP::StreamedVideo fetch("VideoMoreGames");
    // Short enough for a quick test. The server sends nothing, so no reply can end this fetch
    // before the limit does.
    fetch.timeoutMs = 300;
    const Answer answer = Fetch(fetch, silent.Base() + "VideoMoreGames/Slow.mp4");
    EXPECT_TRUE(answer.Done);
    EXPECT_FALSE(answer.Ok);
    EXPECT_EQ(VideoFiles(), std::vector<std::string>{});
}

TEST_F(StreamedVideoTest, ASecondFetchEndsTheFirstWithoutItsAnswer)
{
    ZEP::StreamedVideo fetch("VideoNative");
    Serve("VideoNative/A.mp4", ReadFile(m_Video));
    Serve("VideoNative/B.mp4", ReadFile(m_Video));
    int firstAnswers = 0;
    // The world is not stepped between the two calls, so this fetch is still under way when the
    // second one starts.
    fetch.Fetch(&m_Client, ServerBase() + "VideoNative/A.mp4", m_Owner, [&](bool, const std::string&) { ++firstAnswers; });
    const Answer second = Fetch(fetch, ServerBase() + "VideoNative/B.mp4");
    // Waits until the client has nothing left to do; an answer of the first fetch that came late
    // would otherwise be missed by the count below.
    StepUntil([&] { return m_Client.InFlight() == 0; });
    EXPECT_TRUE(second.Ok);
    EXPECT_EQ(firstAnswers, 0);
}

TEST_F(StreamedVideoTest, TheNativeBoxPlaysItsVideoAndInstallAsksForTheNext)
{
    fs::create_directories(m_Dir / "studio" / "VideoNative");
    fs::copy_file(m_Video, m_Dir / "studio" / "VideoNative" / "Pancake_Tower.mp4");
    fs::copy_file(m_Video, m_Dir / "studio" / "VideoNative" / "Sushi_Sprint.mp4");
    // The studio folder on disk takes the place of the server, with the videos under VideoNative
    // and named after their apps.
    m_Zep->domainURL = "file://" + (m_Dir / "studio").string() + "/";
    m_Zep->targeted_Apps = {"Pancake_Tower", "Sushi_Sprint"};
    // The second game has an empty title on purpose: its label must fall back to the name,
    // "Sushi_Sprint", while the first shows its title, "Pancake Tower".
    m_Zep->file_Data_Loaded.appsList.gameList = {{"Pancake Tower", "Pancake_Tower", "com.example.pancake_tower", "", 1},
                                                 {"", "Sushi_Sprint", "com.example.sushi_sprint", "", 1}};
    Engine::GameObject& panel = m_Scene->CreateObject("Panel");
    BrindleKit::SetNativeAd* box = BrindleKit::SetNativeAd::Build(panel.GetTransform());
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->adHolder->ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return box->adHolder->ActiveSelf(); }));
    EXPECT_TRUE(box->videoPlayer->IsPlaying());
    EXPECT_EQ(box->productLable->GetText(), "Pancake Tower");
    EXPECT_EQ(Events("VideoNative0", "Show", "Pancake_Tower"), 1);
    EXPECT_EQ(AppsFlyerCount("cross_promotion_impression"), 1);

    const std::size_t opened = Opened();
    box->OpenLink();
    // The click hides the box at once; it comes back when the next creative's video is ready.
    EXPECT_FALSE(box->adHolder->ActiveSelf());
    EXPECT_EQ(Events("VideoNative0", "Click", "Pancake_Tower"), 1);
    ASSERT_TRUE(StepUntil([&] { return box->adHolder->ActiveSelf(); }));
    EXPECT_EQ(Opened(), opened + 1);
    EXPECT_EQ(box->productLable->GetText(), "Sushi_Sprint");

    // Hidden with its panel: the video stops; shown again, a new creative is asked for.
    panel.SetActive(false);
    Frame();
    EXPECT_FALSE(box->videoPlayer->IsPlaying());
    panel.SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return box->adHolder->ActiveSelf(); }));
    // The two targeted apps take turns: after Pancake_Tower and Sushi_Sprint the third creative is
    // Pancake_Tower again.
    EXPECT_EQ(box->productLable->GetText(), "Pancake Tower");
}

TEST_F(StreamedVideoTest, TheMoreGamesCacheKeepsAtMostTwoDownloadsInFlight)
{
    SilentServer silent;
    ASSERT_TRUE(silent.IsListening());
    m_Zep->domainURL = silent.Base();
    // Three games against a cap of two, so one always has to wait. The silent server never
    // finishes a download, and no place becomes free during the test.
    m_Zep->moreGames_Apps = {"Pancake_Tower", "Sushi_Sprint", "Taco_Truck_Tycoon"};
    m_Zep->file_Data_Loaded.appsList.gameList = {{"", "Pancake_Tower", "com.example.a", "", 1},
                                                 {"", "Sushi_Sprint", "com.example.b", "", 1},
                                                 {"", "Taco_Truck_Tycoon", "com.example.c", "", 1}};
    m_Zep->CacheAllAds();
    // Thirty game seconds without waiting for the silent server: ten looks of the timer.
    for (int i = 0; i < 30 * 60; ++i) {
        m_Client.Poll();
        m_Queue.Drain();
        m_Scene->Step(1.0f / 60.0f);
        ASSERT_LE(m_Client.InFlight(), static_cast<std::size_t>(ZEP::ZEP_Settings::MaxMoreGamesInFlight));
    }
    // The bound in the loop would also hold if nothing were downloaded; this shows that the cap is
    // really reached.
    EXPECT_EQ(m_Zep->MoreGamesInFlight(), ZEP::ZEP_Settings::MaxMoreGamesInFlight);
}

} // namespace
