// The decor list from JSON: the shipped file reads cleanly; a bad file keeps the built-in
// decor, with a log line.
#include "game/data/DecorData.h"

#include "game/floor/PlayerSelection.h"

#include "engine/core/Resources.h"

#include "support/LogCapture.h"
#include "support/ResourceFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using namespace Restaurant::Data;

// Loads decor lists through the resource root and checks both the resulting data and the log. The
// fixture's folder holds the JSON that a test writes, while the shipped-file test points the root
// at the real assets instead. A file is accepted or rejected as a whole: one bad entry brings back
// the complete built-in list.
class DecorDataTest : public ::testing::Test {
protected:
    void Write(const char* i_Name, const char* i_Text) { m_Folder.Write(i_Name, i_Text); }

    TestSupport::ResourceFolder m_Folder{"decor"};
};

TEST_F(DecorDataTest, TheShippedDecorAndCharactersReadWithoutAComplaint)
{
    Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    TestSupport::LogCapture log;
    const DecorData decor = DecorData::Load();
    const auto characters = Restaurant::Floor::PlayerSelectionData::Load("data/Characters.json");
    EXPECT_TRUE(log.Lines().empty()) << log.All();
    for (DecorType type : {DecorType::Floor, DecorType::Wall, DecorType::Table, DecorType::Pops}) {
        // Find returns null for a kind the list lacks, so the pointer is asserted before it is
        // used.
        const Decor* tab = decor.Find(type);
        ASSERT_NE(tab, nullptr) << ToString(type);
        EXPECT_GE(tab->decorDetail.size(), 2u) << ToString(type);
    }
    const auto& list = characters.playerSelection.details;
    // This has to be an assertion that stops the test, as the next line reads the first element.
    ASSERT_GE(list.size(), 4u);
    EXPECT_EQ(list[0].cost, 0) << "the first character is free";
}

TEST_F(DecorDataTest, ABadFileKeepsTheBuiltInDecorWithALogLine)
{
    struct Case {
        const char* Name;
        const char* Text;
        const char* Says;
    };
    // A null text means that no file is written. Missing files and broken JSON share one message,
    // while JSON that parses but fails the checks gets the other. From kind.json on, each row has
    // a single flaw: an unknown kind, a colour that is not hex, a negative cost, a missing label.
    const Case cases[] = {
        {"absent.json", nullptr, "could not be read"},
        {"broken.json", "{ \"decor\": [ ", "could not be read"},
        {"empty.json", "{ \"decor\": [] }", "malformed or empty"},
        {"kind.json", R"({ "decor": [ { "decorType": "Ceiling", "decorDetail": [ { "lable": "A", "cost": 1, "material": "#FFFFFF" } ] } ] })",
         "malformed or empty"},
        {"colour.json", R"({ "decor": [ { "decorType": "Floor", "decorDetail": [ { "lable": "A", "cost": 1, "material": "blue" } ] } ] })",
         "malformed or empty"},
        {"cost.json", R"({ "decor": [ { "decorType": "Floor", "decorDetail": [ { "lable": "A", "cost": -5, "material": "#FFFFFF" } ] } ] })",
         "malformed or empty"},
        {"nolabel.json", R"({ "decor": [ { "decorType": "Wall", "decorDetail": [ { "cost": 5, "material": "#FFFFFF" } ] } ] })",
         "malformed or empty"},
    };
    const DecorData builtIn = DecorData::BuiltIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Text) Write(c.Name, c.Text);
        // A new capture for each case keeps an earlier case's lines out of the count.
        TestSupport::LogCapture log;
        const DecorData data = DecorData::Load(c.Name);
        EXPECT_GE(log.Count({c.Name, c.Says}), 1u) << log.All();
        // Stops on a different length, so the loop below can index both lists.
        ASSERT_EQ(data.decor.size(), builtIn.decor.size());
        for (std::size_t i = 0; i < data.decor.size(); ++i) {
            EXPECT_EQ(data.decor[i].decorType, builtIn.decor[i].decorType);
            EXPECT_EQ(data.decor[i].decorDetail.size(), builtIn.decor[i].decorDetail.size());
        }
    }
}

TEST_F(DecorDataTest, AGoodFileIsReadAsWritten)
{
    // The key is spelled "lable" in the format itself; an entry without it is rejected, as
    // nolabel.json shows.
    Write("good.json", R"({ "decor": [ { "decorType": "Table", "decorDetail": [
        { "lable": "Teak", "icon": "table", "cost": 70, "material": "#102030" } ] } ] })");
    TestSupport::LogCapture log;
    const DecorData data = DecorData::Load("good.json");
    EXPECT_TRUE(log.Lines().empty()) << log.All();
    ASSERT_EQ(data.decor.size(), 1u);
    const DecorDetail& item = data.decor[0].decorDetail.at(0);
    EXPECT_EQ(data.decor[0].decorType, DecorType::Table);
    EXPECT_EQ(item.lable, "Teak");
    EXPECT_EQ(item.icon, "table");
    EXPECT_EQ(item.cost, 70);
    // Hex 10 is 16, so red is 16/255, about 0.063; blue is 48/255, about 0.188. Different channel
    // values would expose a swapped order.
    EXPECT_NEAR(item.decorMaterial.color.R, 0x10 / 255.0f, 1e-6f);
    EXPECT_NEAR(item.decorMaterial.color.B, 0x30 / 255.0f, 1e-6f);
    // A valid file is not topped up with built-in kinds it leaves out.
    EXPECT_EQ(data.Find(DecorType::Floor), nullptr);
}

} // namespace
