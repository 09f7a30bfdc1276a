// Store links to bundle ids, and which store links are opened.
#include "crosspromo/GameId.h"

#include "support/LogCapture.h"

#include "engine/core/Application.h"

#include <gtest/gtest.h>

using ZEP::GameId;

namespace {

// A store link and the id expected from it; the Android and the iOS tables share this row type.
struct IdCase {
    std::string Link;
    std::string Id;
};

TEST(GameId, AndroidIdTakesTheBundleIdAfterTheStorePrefix)
{
    const std::string prefix = ZEP::Constants::playstoreLink;
    const std::vector<IdCase> cases = {
        {prefix + "com.example.pancaketower", "com.example.pancaketower"},
        {prefix + "com.example.pancaketower&hl=en", "com.example.pancaketower"},
        {prefix + "com.studio_game.x2", "com.studio_game.x2"},
        // The template's next character after the prefix is "&": one there is dropped.
        {prefix + "com.a&b", "com.ab"},
        {prefix + "com.a&&b", "com.a&b"},
        {"", ""},
    };
    for (const IdCase& c : cases) {
        // The empty link is a row of its own and must give an empty id, not a failure.
        EXPECT_EQ(GameId::AndroidID(c.Link), c.Id) << c.Link;
        EXPECT_EQ(GameId::ID(c.Link), c.Id) << "ID is AndroidID everywhere: " << c.Link;
    }
    // The catalogue's own store prefix.
    EXPECT_EQ(GameId::ID("https://play.example.com/store/apps/details?id=com.example.sushi", "https://play.example.com/store/apps/details?id="),
              "com.example.sushi");
}

// The last row but one shows that "id" is taken out wherever it stands in the piece: "id12id34"
// gives "1234", not "12id34". A link that ends in a slash has an empty last piece, so its id is
// empty.
TEST(GameId, IosIdIsTheLastPieceWithoutId)
{
    const std::vector<IdCase> cases = {
        {"https://apps.apple.com/app/id1234567", "1234567"},
        {"https://apps.apple.com/us/app/pancake/id98765", "98765"},
        {"id12id34", "1234"},
        {"https://apps.apple.com/app/", ""},
    };
    for (const IdCase& c : cases) EXPECT_EQ(GameId::IOS_ID(c.Link), c.Id) << c.Link;
}

struct OpenLinkCase {
    std::string Link;
    bool Opened;
};

TEST(GameId, OnlyHttpsAndStoreLinksAreOpened)
{
    TestSupport::LogCapture log;
    const std::vector<OpenLinkCase> cases = {
        {"https://play.google.com/store/apps/details?id=com.example.a", true},
        {"HTTPS://apps.apple.com/app/id1", true},
        {"market://details?id=com.example.a", true},
        {"itms-apps://itunes.apple.com/app/id1", true},
        {"http://play.google.com/store/apps/details?id=com.example.a", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https:", false},
        {"https:/x", false},
        {"", false},
        {"mailto:a@example.com", false},
    };
    for (const OpenLinkCase& c : cases) {
        // The list of opened addresses keeps growing from row to row, so each row is judged by the
        // difference and not by the size.
        const std::size_t before = Engine::Application::OpenedUrls().size();
        // Without this the refusals of earlier rows would be counted in the check for exactly one
        // line below.
        log.Clear();
        EXPECT_EQ(ZEP::OpenStoreLink(c.Link), c.Opened) << c.Link;
        EXPECT_EQ(Engine::Application::OpenedUrls().size() - before, c.Opened ? 1u : 0u) << c.Link;
        if (!c.Opened) {
            EXPECT_EQ(log.Count({"not opened"}), 1u) << c.Link << "\n" << log.All();
        }
    }
}

} // namespace
