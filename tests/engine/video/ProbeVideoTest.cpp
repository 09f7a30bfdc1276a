// Reading a video's header: frame count, rate and duration of real files, and every kind
// of file that is no usable video refused with its reason; loading the video libraries.
#include "engine/video/FFmpegLibrary.h"
#include "engine/video/VideoPlayer.h"

#include "VideoFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Engine;

// Exercises ProbeVideo and the FFmpeg loader on files written for the test into a folder that is
// removed afterwards. ProbeVideo returns the header's data, or an empty optional plus a reason
// through an optional string pointer. The tests write clips of known size and rate and compare
// what comes back, then pass broken files and look for part of the expected reason. One path is
// also rewritten several times to show that its current bytes decide the answer. The loader test
// checks the same pairing of result and reason for sets of library names.
TEST(ProbeVideo, ReadsFrameCountRateAndDurationFromTheHeader)
{
    struct Case {
        const char* Name;
        int Frames, Rate, Width, Height;
    };
    TestSupport::VideoFolder folder;
    // The expected durations are 30 / 30 = 1 s, 75 / 25 = 3 s and 12 / 24 = 0.5 s. The last name
    // has a colon because one can be mistaken for the end of a URL scheme.
    for (const Case c : {Case{"one-second.mp4", 30, 30, 64, 48}, Case{"promo.mp4", 75, 25, 320, 180},
                         Case{"a:colon in the name.mp4", 12, 24, 32, 16}}) {
        const std::string path = folder.Plates(c.Name, c.Frames, c.Rate, c.Width, c.Height);
        std::string why;
        const std::optional<VideoInfo> info = ProbeVideo(path, &why);
        // Stops the test here on failure, since the lines below dereference info.
        ASSERT_TRUE(info) << c.Name << ": " << why;
        EXPECT_EQ(info->FrameCount, c.Frames) << c.Name;
        EXPECT_DOUBLE_EQ(info->FrameRate, c.Rate) << c.Name;
        // The tolerance of 0.05 s is a little over one frame at 24 fps (0.042 s), so the duration
        // may be off by a frame while the frame count must be exact.
        EXPECT_NEAR(info->Duration, static_cast<double>(c.Frames) / c.Rate, 0.05) << c.Name;
        EXPECT_EQ(info->Width, c.Width) << c.Name;
        EXPECT_EQ(info->Height, c.Height) << c.Name;
    }
}

TEST(ProbeVideo, RefusesWhatIsNoUsableVideoWithTheReason)
{
    TestSupport::VideoFolder folder;
    // Half of a real file: the header's index sits at the end, so nothing plays.
    const std::string whole = folder.Plates("whole.mp4", 30);
    std::string bytes;
    {
        std::ifstream in(whole, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string random(4096, '\0');
    // A fixed formula instead of a random generator, so each run tests the same bytes: byte 0 is 0
    // and byte 1 is the low byte of 324027, which is 187.
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 2654435761u) >> 13);
    // The folder must exist, or the case would be refused as a missing file instead of as no
    // regular file.
    std::filesystem::create_directories(folder.File("folder.mp4"));

    struct Case {
        std::string Path;
        // Matched as a substring, so the full message may say more, such as the path.
        std::string_view Reason;
    };
    // The files are written while this array is initialised, so they are all in place before the
    // first probe.
    const Case cases[] = {
        {folder.File("missing.mp4"), "no such file"},
        {"", "no such file"},
        {folder.Bytes("empty.mp4", ""), "empty file"},
        {folder.Bytes("random.mp4", random), "not a video"},
        {folder.Bytes("notes.mp4", "just some text, no video at all\n"), "not a video"},
        {folder.Bytes("half.mp4", bytes.substr(0, bytes.size() / 2)), ""},
        {folder.File("folder.mp4"), "not a regular file"},
        // A playlist naming another file: FFmpeg would follow it to anything it names.
        {folder.Bytes("playlist.mp4", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" + whole + "\n#EXT-X-ENDLIST\n"),
         "not a video"},
        // Declares a picture wider than the player takes.
        {folder.Plates("too-wide.mp4", 2, 30, 2064, 16), "picture size 2064x16"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left from the case before cannot satisfy the checks.
        std::string why;
        EXPECT_FALSE(ProbeVideo(c.Path, &why)) << c.Path;
        EXPECT_FALSE(why.empty()) << c.Path;
        EXPECT_NE(why.find(c.Reason), std::string::npos) << c.Path << ": " << why;
    }
    EXPECT_FALSE(ProbeVideo(folder.File("missing.mp4"))) << "no reason asked for";
}

// Headers of files already read are remembered by their bytes: what a path holds now
// decides, never what it held before.
TEST(ProbeVideo, AFileRewrittenInPlaceIsReadAfresh)
{
    TestSupport::VideoFolder folder;
    // The two clips differ in both frame count and rate, so an answer kept from the wrong one
    // shows up.
    const std::string first = folder.Plates("first.mp4", 30, 30);
    const std::string other = folder.Plates("other.mp4", 75, 25);
    auto bytesOf = [](const std::string& i_Path) {
        std::ifstream in(i_Path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string firstBytes = bytesOf(first);
    const std::string slot = folder.Bytes("slot.mp4", firstBytes);
    ASSERT_TRUE(ProbeVideo(slot));
    EXPECT_EQ(ProbeVideo(slot)->FrameCount, 30);

    // Bytes truncates and rewrites the same path, and its stream is closed before it returns, so
    // the probe sees the complete new content.
    folder.Bytes("slot.mp4", bytesOf(other));
    ASSERT_TRUE(ProbeVideo(slot));
    EXPECT_EQ(ProbeVideo(slot)->FrameCount, 75);
    EXPECT_DOUBLE_EQ(ProbeVideo(slot)->FrameRate, 25);

    std::string why;
    // The start of these bytes equals content that was accepted under this path, yet the shortened
    // file must still be refused.
    folder.Bytes("slot.mp4", firstBytes.substr(0, firstBytes.size() / 2));
    EXPECT_FALSE(ProbeVideo(slot, &why)) << "half of a file read before";
    EXPECT_FALSE(why.empty());

    // Going back to the first content must give 30 frames again, under this path and under the
    // clip's own.
    folder.Bytes("slot.mp4", firstBytes);
    ASSERT_TRUE(ProbeVideo(slot));
    EXPECT_EQ(ProbeVideo(slot)->FrameCount, 30);
    EXPECT_EQ(ProbeVideo(first)->FrameCount, 30);
}

TEST(VideoLibraries, LoadFromTheInstalledNamesOrSayWhatIsMissing)
{
    using Engine::Detail::FFmpegApi;
    using Engine::Detail::FFmpegLibraryNames;
    using Engine::Detail::LoadFFmpegFrom;
    struct Case {
        const char* Name;
        std::vector<std::string> Libraries;
        bool Loads;
        const char* Why;
    };
    const std::vector<std::string> installed = FFmpegLibraryNames();
    const Case cases[] = {
        {"installed", installed, true, ""},
        {"a library not there", {installed[0], "libavformat.so.9999"}, false, "cannot load libavformat.so.9999"},
        // The utility library alone lacks the container and codec functions.
        {"a function not there", {installed[0]}, false, "no function"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new table for each case, so functions found by the successful load cannot carry over
        // into a failing one.
        FFmpegApi api;
        std::string why;
        EXPECT_EQ(LoadFFmpegFrom(c.Libraries, api, &why), c.Loads);
        EXPECT_NE(why.find(c.Why), std::string::npos) << why;
        // One function from the container library and one from the scaling library stand for the
        // whole set: both are there after a load, and not both after a failure.
        EXPECT_EQ(api.avformat_open_input != nullptr && api.sws_scale != nullptr, c.Loads);
    }
}
