// The headless player: prepare answered on a later update, the clock by game time at the
// video's rate, the end noticed once, stop, loops, and bad files reported without a crash.
#include "engine/video/VideoPlayer.h"

#include "VideoFiles.h"
#include "support/LogCapture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {
// Runs a VideoPlayer that decodes no pictures, so its state depends only on the file's header and
// on scene steps. A test sets the url, calls Prepare or Play, and steps the scene; the answer
// arrives during a step, never inside the call. The subscribed handlers count prepared, started,
// end and error events, and the tests compare these counts with the player's own state. Since the
// first step after Play is spent on preparing, the clock starts from zero at the end of that step.
class HeadlessPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The setting is static and shared by all players, so it is set before the component is
        // created.
        VideoPlayer::SetDecodeFrames(false);
        m_Player = &m_Scene.CreateObject("Screen").AddComponent<VideoPlayer>();
        const auto life = m_Scene.Life();
        m_Player->prepareCompleted.Subscribe(life, [this](VideoPlayer&) { ++m_Prepared; });
        m_Player->started.Subscribe(life, [this](VideoPlayer&) { ++m_Started; });
        m_Player->loopPointReached.Subscribe(life, [this](VideoPlayer&) { ++m_Ends; });
        m_Player->errorReceived.Subscribe(life, [this](VideoPlayer&, const std::string& i_Why) {
            ++m_Errors;
            // Holds only the latest reason; m_Errors tells whether there was more than one.
            m_Why = i_Why;
        });
    }
    // Whole frames of 1/50 s.
    void Advance(double i_Seconds)
    {
        // Rounded, not cut off, because a product such as 0.48 * 50 may land just below 24 and
        // lose a step.
        const int frames = static_cast<int>(std::lround(i_Seconds * 50.0));
        for (int i = 0; i < frames; ++i)
            m_Scene.Step(0.02f);
    }

    Scene m_Scene;
    TestSupport::VideoFolder m_Folder;
    VideoPlayer* m_Player = nullptr;
    int m_Prepared = 0, m_Started = 0, m_Ends = 0, m_Errors = 0;
    std::string m_Why;
};
} // namespace

TEST_F(HeadlessPlayerTest, PrepareCompletesOnALaterUpdate)
{
    m_Player->url = m_Folder.Plates("clip.mp4", 30);
    m_Scene.Step(0.02f);
    // Only asks for the file: the state below stays unprepared until the next step.
    m_Player->Prepare();
    EXPECT_FALSE(m_Player->IsPrepared());
    EXPECT_EQ(m_Player->FrameCount(), 0u);
    EXPECT_EQ(m_Prepared, 0);

    m_Scene.Step(0.02f);
    EXPECT_EQ(m_Prepared, 1);
    EXPECT_TRUE(m_Player->IsPrepared());
    EXPECT_FALSE(m_Player->IsPlaying());
    EXPECT_EQ(m_Player->FrameCount(), 30u);
    EXPECT_DOUBLE_EQ(m_Player->Length(), 1.0);
    // -1 means no frame has been reached yet; frame 0 comes only once the player plays.
    EXPECT_EQ(m_Player->Frame(), -1);
    EXPECT_TRUE(m_Player->TextureKey().empty()) << "headless players make no pictures";

    m_Player->Prepare(); // already prepared: no second notice
    Advance(0.2);
    EXPECT_EQ(m_Prepared, 1);
    EXPECT_EQ(m_Player->Frame(), -1) << "prepared but not playing keeps still";
}

TEST_F(HeadlessPlayerTest, PlayAdvancesWithGameTimeAndNoticesTheEndOnce)
{
    m_Player->url = "file://" + m_Folder.Plates("clip.mp4", 30);
    m_Player->Play();
    // Prepares and starts in one step without moving the clock, so the times below count from
    // here.
    m_Scene.Step(0.02f);
    EXPECT_EQ(m_Prepared, 1);
    EXPECT_EQ(m_Started, 1);
    EXPECT_TRUE(m_Player->IsPlaying());
    EXPECT_EQ(m_Player->Frame(), 0);

    Advance(0.5);
    EXPECT_NEAR(m_Player->Time(), 0.5, 1e-4);
    // 0.5 s at 30 frames a second is frame 15.
    EXPECT_EQ(m_Player->Frame(), 15);
    EXPECT_EQ(m_Ends, 0);

    Advance(0.48);
    // The clock is at 0.98 s, and 0.98 * 30 = 29.4 gives frame 29, the last of the 30.
    EXPECT_EQ(m_Player->Frame(), 29);
    EXPECT_EQ(m_Ends, 0) << "the last frame is still showing";
    // Reaches 1.0 s, the clip's length, where the end is noticed and playing stops on the last
    // frame.
    Advance(0.02);
    EXPECT_EQ(m_Ends, 1);
    EXPECT_FALSE(m_Player->IsPlaying());
    EXPECT_TRUE(m_Player->IsPrepared());
    EXPECT_EQ(m_Player->Frame(), 29);
    Advance(1.0);
    EXPECT_EQ(m_Ends, 1);

    // Playing again after the end starts over.
    m_Player->Play();
    // The player is still prepared, so started comes from Play itself, with no step between.
    EXPECT_EQ(m_Started, 2);
    Advance(0.1);
    EXPECT_EQ(m_Player->Frame(), 3);
    EXPECT_EQ(m_Prepared, 1) << "still prepared: no second prepare";
}

TEST_F(HeadlessPlayerTest, PauseHoldsAndStopRewindsToUnprepared)
{
    m_Player->url = m_Folder.Plates("clip.mp4", 30);
    m_Player->Play();
    // Of these 21 steps the first prepares, leaving 0.4 s of play, around frame 12. The frame is
    // read below instead of fixed, as only the difference matters.
    Advance(0.42);
    m_Player->Pause();
    const std::int64_t paused = m_Player->Frame();
    Advance(0.5);
    EXPECT_EQ(m_Player->Frame(), paused);
    EXPECT_FALSE(m_Player->IsPlaying());

    m_Player->Play();
    // Resuming after a pause counts as a start too.
    EXPECT_EQ(m_Started, 2);
    Advance(0.1);
    EXPECT_EQ(m_Player->Frame(), paused + 3) << "play goes on from the current frame";

    // Takes effect at once: unlike Pause, it drops the position and the header data, so the next
    // Play has to prepare again.
    m_Player->Stop();
    EXPECT_FALSE(m_Player->IsPlaying());
    EXPECT_FALSE(m_Player->IsPrepared());
    EXPECT_EQ(m_Player->Frame(), -1);
    EXPECT_EQ(m_Player->Time(), 0.0);
    EXPECT_EQ(m_Player->FrameCount(), 0u);
    Advance(0.5);
    EXPECT_EQ(m_Ends, 0);

    m_Player->Play();
    m_Scene.Step(0.02f);
    EXPECT_EQ(m_Prepared, 2) << "a stopped player prepares again";
    EXPECT_EQ(m_Player->Frame(), 0);
}

TEST_F(HeadlessPlayerTest, LoopingNoticesEveryEndAndGoesOn)
{
    m_Player->url = m_Folder.Plates("clip.mp4", 15, 30); // half a second
    m_Player->isLooping = true;
    m_Player->Play();
    m_Scene.Step(0.02f);
    // 1.3 s over a clip of 0.5 s passes the end at 0.5 and 1.0 s. The remaining 0.3 s carries into
    // the third pass, which gives frame 9.
    Advance(1.3);
    EXPECT_EQ(m_Ends, 2);
    EXPECT_TRUE(m_Player->IsPlaying());
    EXPECT_NEAR(m_Player->Time(), 0.3, 1e-3);
    EXPECT_EQ(m_Player->Frame(), 9);

    // Turned off mid-way: this pass is the last.
    m_Player->isLooping = false;
    // Only 0.2 s of the pass is left, so the end falls inside this span and the player stops
    // there.
    Advance(0.5);
    EXPECT_EQ(m_Ends, 3);
    EXPECT_FALSE(m_Player->IsPlaying());
}

TEST_F(HeadlessPlayerTest, FollowsScaledOrUnscaledTimeAsAsked)
{
    struct Case {
        bool Unscaled;
        float Scale;
        std::int64_t Frame; // after 0.5 s of real time
    };
    // With unscaled time the scale has no effect: 0.5 s gives frame 15. With scaled time, scale 0
    // holds frame 0, and scale 2 makes 1.0 s of game time, the whole clip, so the last frame 29
    // stays.
    for (const Case c : {Case{true, 0.0f, 15}, Case{true, 2.0f, 15}, Case{false, 0.0f, 0}, Case{false, 2.0f, 29}}) {
        // Returns the player to unprepared, so each case starts its clock from zero.
        m_Player->Stop();
        m_Player->url = m_Folder.Plates("clip.mp4", 30);
        m_Player->useUnscaledTime = c.Unscaled;
        // Preparing runs at normal speed in each case; the scale under test is set only after that
        // step, so it affects the playing clock alone.
        m_Scene.Clock().SetTimeScale(1.0f);
        m_Player->Play();
        m_Scene.Step(0.02f);
        m_Scene.Clock().SetTimeScale(c.Scale);
        Advance(0.5);
        EXPECT_EQ(m_Player->Frame(), c.Frame) << "unscaled " << c.Unscaled << ", scale " << c.Scale;
    }
}

TEST_F(HeadlessPlayerTest, BadFilesReportAnErrorAndLeaveThePlayerIdle)
{
    // Set up before the first failure so that the count at the end covers every case.
    TestSupport::LogCapture log;
    struct Case {
        std::string Url;
        std::string_view Reason;
    };
    const Case cases[] = {
        {m_Folder.File("missing.mp4"), "no such file"},
        {m_Folder.Bytes("empty.mp4", ""), "empty file"},
        {m_Folder.Bytes("random.mp4", std::string(3000, '\x5a')), "not a video"},
        {"https://example.com/promo.mp4", "only local files"},
        {"", "no such file"},
    };
    for (const Case& c : cases) {
        m_Errors = 0;
        m_Player->Stop();
        m_Player->url = c.Url;
        m_Player->Play();
        EXPECT_EQ(m_Errors, 0) << "answered on a later update: " << c.Url;
        // Five steps instead of one, to show that a failed file is reported once and not again on
        // each update.
        Advance(0.1);
        EXPECT_EQ(m_Errors, 1) << c.Url;
        EXPECT_NE(m_Why.find(c.Reason), std::string::npos) << c.Url << ": " << m_Why;
        EXPECT_FALSE(m_Player->IsPrepared());
        EXPECT_FALSE(m_Player->IsPlaying());
        EXPECT_EQ(m_Player->Frame(), -1);
    }
    EXPECT_EQ(m_Prepared, 0);
    EXPECT_EQ(m_Started, 0);
    // One log entry for each bad file, matching the single error event.
    EXPECT_EQ(log.Count({"Video"}), std::size(cases)) << log.All();

    // The player still works afterwards.
    m_Player->url = m_Folder.Plates("clip.mp4", 30);
    // Play follows the last error with no Stop between, so a failure alone must leave the player
    // ready for a new url.
    m_Player->Play();
    Advance(0.1);
    EXPECT_EQ(m_Prepared, 1);
}
