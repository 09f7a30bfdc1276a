// The window's decoding path without a window: real frames decoded on the worker and
// published into the player's runtime sprite, late frames skipped or waited for, loops,
// a hanging open given up, broken files, and stopping or destroying mid-decode.
#include "engine/video/VideoPlayer.h"

#include "VideoFiles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/pictures/RuntimeSprites.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Engine;

namespace {
class DecodingPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VideoPlayer::SetDecodeFrames(true);
        m_Object = &m_Scene.CreateObject("Screen");
        m_Player = &m_Object->AddComponent<VideoPlayer>();
        const auto life = m_Scene.Life();
        m_Player->prepareCompleted.Subscribe(life, [this](VideoPlayer&) { ++m_Prepared; });
        m_Player->loopPointReached.Subscribe(life, [this](VideoPlayer&) { ++m_Ends; });
        m_Player->errorReceived.Subscribe(life, [this](VideoPlayer&, const std::string& i_Why) {
            ++m_Errors;
            m_Why = i_Why;
        });
    }
    void TearDown() override { VideoPlayer::SetDecodeFrames(false); }

    // Steps frames of i_Delta until the condition holds; the worker runs meanwhile.
    template <class F> bool StepUntil(F i_Done, float i_Delta = 0.0f)
    {
        for (int i = 0; i < 2'000'000; ++i) {
            if (i_Done()) return true;
            m_Scene.Step(i_Delta);
            std::this_thread::yield();
        }
        return i_Done();
    }
    bool WaitPrepared()
    {
        return StepUntil([&] { return m_Player->IsPrepared() || m_Errors > 0; }) && m_Player->IsPrepared();
    }
    // The centre pixel of the published picture against frame i's plate colour.
    ::testing::AssertionResult ShowsFrame(int i_Frame) const
    {
        const auto picture = RuntimeSprites::Get(m_Player->TextureKey());
        if (!picture) return ::testing::AssertionFailure() << "no picture under '" << m_Player->TextureKey() << "'";
        const std::size_t centre = (static_cast<std::size_t>(picture->Height / 2 * picture->Width + picture->Width / 2)) * 4;
        const auto expected = TestSupport::PlateColour(i_Frame);
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(picture->Pixels[centre + c] - expected[c]) > 10)
                return ::testing::AssertionFailure()
                       << "channel " << c << " is " << int(picture->Pixels[centre + c]) << ", frame " << i_Frame
                       << " has " << expected[c];
        return ::testing::AssertionSuccess();
    }

    Scene m_Scene;
    TestSupport::VideoFolder m_Folder;
    GameObject* m_Object = nullptr;
    VideoPlayer* m_Player = nullptr;
    int m_Prepared = 0, m_Ends = 0, m_Errors = 0;
    std::string m_Why;
};
} // namespace

TEST_F(DecodingPlayerTest, PublishesEachFrameAtTheVideosRate)
{
    m_Player->url = m_Folder.Plates("clip.mp4", 12, 30, 64, 48);
    m_Player->skipOnDrop = false;
    m_Player->Prepare();
    ASSERT_TRUE(WaitPrepared()) << m_Why;
    EXPECT_EQ(m_Player->FrameCount(), 12u);
    EXPECT_TRUE(m_Player->TextureKey().empty()) << "no picture before the first frame";

    m_Player->Play();
    std::uint64_t version = 0;
    for (int frame = 0; frame < 12; ++frame) {
        ASSERT_TRUE(StepUntil([&] { return m_Player->Frame() >= frame; }, 1.0f / 30.0f)) << frame;
        ASSERT_EQ(m_Player->Frame(), frame) << "waiting for the decoder, no frame is skipped";
        EXPECT_TRUE(ShowsFrame(frame));
        const auto picture = RuntimeSprites::Get(m_Player->TextureKey());
        EXPECT_EQ(picture->Width, 64);
        EXPECT_EQ(picture->Height, 48);
        EXPECT_GT(RuntimeSprites::Version(m_Player->TextureKey()), version) << "a new picture each frame";
        version = RuntimeSprites::Version(m_Player->TextureKey());
    }
    ASSERT_TRUE(StepUntil([&] { return m_Ends > 0; }, 1.0f / 30.0f));
    EXPECT_EQ(m_Ends, 1);
    EXPECT_FALSE(m_Player->IsPlaying());
    EXPECT_TRUE(ShowsFrame(11)) << "the last frame stays up";

    m_Player->ReleaseTexture();
    EXPECT_TRUE(m_Player->TextureKey().empty());
    EXPECT_EQ(RuntimeSprites::Version(m_Player->TextureKey()), 0u);
}

TEST_F(DecodingPlayerTest, LateFramesAreSkippedOrWaitedFor)
{
    struct Case {
        bool Skip;
        bool ClockHeld; // right after one step of half a second
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        m_Player->Stop();
        m_Player->url = m_Folder.Plates("clip.mp4", 30, 30);
        m_Player->skipOnDrop = c.Skip;
        m_Player->Play();
        ASSERT_TRUE(WaitPrepared()) << m_Why;
        // The texture of the case before stays up until the first new picture.
        ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(ShowsFrame(0)); }));

        m_Scene.Step(0.5f);
        EXPECT_EQ(m_Player->Frame() < 15, c.ClockHeld) << "skip " << c.Skip << ": frame " << m_Player->Frame();
        if (c.Skip) {
            ASSERT_TRUE(StepUntil([&] { return ShowsFrame(15); })) << "the due frame comes once decoded";
            EXPECT_EQ(m_Player->Frame(), 15);
        }
    }
}

TEST_F(DecodingPlayerTest, LoopsStartTheFileOverAndPlayAgainRewinds)
{
    m_Player->url = m_Folder.Plates("clip.mp4", 6, 30);
    m_Player->skipOnDrop = false;
    m_Player->isLooping = true;
    m_Player->Play();
    ASSERT_TRUE(WaitPrepared()) << m_Why;
    for (int pass = 1; pass <= 2; ++pass) {
        ASSERT_TRUE(StepUntil([&] { return m_Ends == pass; }, 1.0f / 30.0f));
        ASSERT_TRUE(StepUntil([&] { return m_Player->Frame() == 2; }, 1.0f / 30.0f)) << pass;
        EXPECT_TRUE(ShowsFrame(2)) << "pass " << pass;
    }

    m_Player->isLooping = false;
    ASSERT_TRUE(StepUntil([&] { return !m_Player->IsPlaying(); }, 1.0f / 30.0f));
    EXPECT_TRUE(ShowsFrame(5));
    m_Player->Play(); // from the end: starts over
    ASSERT_TRUE(StepUntil([&] { return m_Player->Frame() == 1; }, 1.0f / 30.0f));
    EXPECT_TRUE(ShowsFrame(1));
}

TEST_F(DecodingPlayerTest, BrokenFilesReportTheirReason)
{
    struct Case {
        std::string Url;
        std::string_view Reason;
    };
    const Case cases[] = {
        {m_Folder.File("missing.mp4"), "no such file"},
        {m_Folder.Bytes("random.mp4", std::string(5000, '\x33')), "not a video"},
        {m_Folder.Plates("too-wide.mp4", 2, 30, 2064, 16), "picture size"},
    };
    for (const Case& c : cases) {
        m_Errors = 0;
        m_Player->Stop();
        m_Player->url = c.Url;
        m_Player->Play();
        ASSERT_TRUE(StepUntil([&] { return m_Errors > 0; })) << c.Url;
        EXPECT_NE(m_Why.find(c.Reason), std::string::npos) << c.Url << ": " << m_Why;
        EXPECT_FALSE(m_Player->IsPrepared());
        EXPECT_TRUE(m_Player->TextureKey().empty());
    }
    EXPECT_EQ(m_Prepared, 0);
}

TEST_F(DecodingPlayerTest, AnOpenThatHangsIsGivenUpAfterTheTimeout)
{
    // A pipe nobody writes to: opening it blocks until a writer comes.
    const std::string pipe = m_Folder.File("hangs.mp4");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    m_Player->url = pipe;
    m_Player->prepareTimeoutSeconds = 0.5f;
    // A paused game on a player of scaled time: the wait is still real time.
    m_Player->useUnscaledTime = false;
    m_Scene.Clock().SetTimeScale(0.0f);
    m_Player->Prepare();
    for (int i = 0; i < 24; ++i)
        m_Scene.Step(0.02f);
    EXPECT_EQ(m_Errors, 0) << "not yet: " << m_Why;
    for (int i = 0; i < 2; ++i)
        m_Scene.Step(0.02f);
    EXPECT_EQ(m_Errors, 1);
    EXPECT_NE(m_Why.find("not prepared after 0.5 s"), std::string::npos) << m_Why;
    EXPECT_FALSE(m_Player->IsPrepared());
    EXPECT_EQ(m_Prepared, 0);

    // Let the abandoned worker's open return (end of file at once) so it ends by itself.
    int writer = -1;
    ASSERT_TRUE(StepUntil([&] {
        writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        return writer >= 0 || errno != ENXIO;
    }));
    ASSERT_GE(writer, 0);
    ::close(writer);
}

TEST_F(DecodingPlayerTest, StoppingOrDestroyingMidDecodeIsSafe)
{
    const std::string clip = m_Folder.Plates("clip.mp4", 60, 30, 160, 90);
    // Stopped at once, while the worker still opens the file.
    m_Player->url = clip;
    m_Player->skipOnDrop = false; // the clock waits for the first picture
    m_Player->Play();
    m_Player->Stop();
    // Stopped while frames wait decoded ahead; the texture stays.
    m_Player->Play();
    ASSERT_TRUE(WaitPrepared()) << m_Why;
    ASSERT_TRUE(StepUntil([&] { return !m_Player->TextureKey().empty(); }, 1.0f / 30.0f));
    m_Scene.Step(0.1f);
    const std::string key = m_Player->TextureKey();
    m_Player->Stop();
    EXPECT_NE(RuntimeSprites::Get(key), nullptr);
    EXPECT_EQ(m_Player->TextureKey(), key);

    // Destroyed while playing: the worker ends and the picture goes with the player.
    m_Player->Play();
    ASSERT_TRUE(WaitPrepared()) << m_Why;
    m_Scene.Step(0.1f);
    m_Scene.DestroyImmediate(*m_Object);
    EXPECT_EQ(RuntimeSprites::Get(key), nullptr);
    EXPECT_EQ(m_Errors, 0) << m_Why;

    // Another player destroyed while its worker is still opening.
    auto& other = m_Scene.CreateObject("Other").AddComponent<VideoPlayer>();
    other.url = clip;
    other.Play();
    m_Scene.DestroyImmediate(other.GetGameObject());
}
