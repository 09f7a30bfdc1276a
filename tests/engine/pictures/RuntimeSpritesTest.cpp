// Runtime sprites: fresh keys, versions that rise on every set and never repeat, removal,
// and refused input leaving the table as it was.
#include "engine/pictures/RuntimeSprites.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
// Drives the RuntimeSprites table through its static calls: NewKey hands out a key, Set stores a
// shared picture under it, Get and Version read it back and Remove drops it. Solid builds the
// small pictures the tests store. The table outlives a single test, so the tests that fill it take
// fresh keys and remove them at the end.
std::shared_ptr<const Picture> Solid(int i_Width, int i_Height)
{
    auto picture = std::make_shared<Picture>();
    picture->Width = i_Width;
    picture->Height = i_Height;
    picture->Pixels.assign(static_cast<std::size_t>(i_Width * i_Height * 4), 255);
    return picture;
}
} // namespace

TEST(RuntimeSprites, NewKeysAreFreshAndCleanOfOddCharacters)
{
    struct Case {
        std::string_view Stem;
        std::string_view Expected; // the key without its counter
    };
    // Letters, digits, '_' and '-' stay and other characters each become '_', so "../x y:z" gives
    // "___x_y_z". An empty stem falls back to "sprite".
    for (const Case c : {Case{"video", "runtime:video-"}, Case{"icon_A-1", "runtime:icon_A-1-"},
                         Case{"../x y:z", "runtime:___x_y_z-"}, Case{"", "runtime:sprite-"}}) {
        const std::string first = RuntimeSprites::NewKey(c.Stem);
        const std::string second = RuntimeSprites::NewKey(c.Stem);
        EXPECT_TRUE(first.starts_with(c.Expected)) << first;
        EXPECT_NE(first, second);
        EXPECT_GT(first.size(), c.Expected.size()) << "no counter in " << first;
        EXPECT_TRUE(RuntimeSprites::IsRuntimeKey(first));
        // Making a key stores nothing: Get gives null until the first Set.
        EXPECT_EQ(RuntimeSprites::Get(first), nullptr);
    }
}

TEST(RuntimeSprites, SetBumpsTheVersionAndRemoveForgetsTheKey)
{
    const std::string key = RuntimeSprites::NewKey("icon");
    // Version 0 stands for a key without a picture, so a stored one must be above it.
    EXPECT_EQ(RuntimeSprites::Version(key), 0u);

    const auto small = Solid(2, 2);
    RuntimeSprites::Set(key, small);
    const std::uint64_t first = RuntimeSprites::Version(key);
    EXPECT_GT(first, 0u);
    // Compares pointers: the table shares the very picture it was given, not a copy.
    EXPECT_EQ(RuntimeSprites::Get(key), small);

    const auto large = Solid(4, 3);
    RuntimeSprites::Set(key, large);
    const std::uint64_t second = RuntimeSprites::Version(key);
    EXPECT_GT(second, first);
    EXPECT_EQ(RuntimeSprites::Get(key)->Width, 4);

    RuntimeSprites::Remove(key);
    EXPECT_EQ(RuntimeSprites::Get(key), nullptr);
    EXPECT_EQ(RuntimeSprites::Version(key), 0u);
    RuntimeSprites::Remove(key); // twice is harmless

    // Set again after removal: a renderer holding the old version must see a change.
    RuntimeSprites::Set(key, small);
    // Compared with the last version before removal, not with 0. If counting restarted for the
    // key, the new picture could get a number the renderer had already seen and the old image
    // would stay.
    EXPECT_GT(RuntimeSprites::Version(key), second);
    RuntimeSprites::Remove(key);
}

TEST(RuntimeSprites, RefusedPicturesLeaveTheTableAsItWas)
{
    TestSupport::LogCapture log;
    const std::string key = RuntimeSprites::NewKey("icon");
    const auto picture = Solid(2, 2);
    RuntimeSprites::Set(key, picture);
    const std::uint64_t version = RuntimeSprites::Version(key);

    RuntimeSprites::Set(key, nullptr);
    EXPECT_EQ(RuntimeSprites::Get(key), picture);
    EXPECT_EQ(RuntimeSprites::Version(key), version);

    RuntimeSprites::Set("coin", picture);
    EXPECT_EQ(RuntimeSprites::Get("coin"), nullptr);
    // One line for the null picture and one for "coin", which lacks the "runtime:" prefix.
    EXPECT_EQ(log.Count({"Runtime sprites"}), 2u) << log.All();
    RuntimeSprites::Remove(key);
}
