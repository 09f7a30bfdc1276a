// The typed JSON reader: each bad field costs one line naming file and path and keeps its
// default while the rest loads; bad files keep the built-in content.
#include "engine/core/JsonReader.h"
#include "engine/core/Resources.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

using namespace Engine;

namespace {
enum class Colour { Red, Blue };

// An empty result tells ReadEnum that the name is unknown, and the field then keeps its value. The
// comparison is exact, so "red" would be unknown too.
std::optional<Colour> ParseColour(std::string_view i_Name)
{
    if (i_Name == "Red") return Colour::Red;
    if (i_Name == "Blue") return Colour::Blue;
    return std::nullopt;
}

// Turns the kept value back into text for the logged line, as in keeping "Red".
const char* ColourName(Colour i_C) { return i_C == Colour::Red ? "Red" : "Blue"; }

// The small schema the cases read: restaurants with tables, every field with a default.
struct Table {
    int Price = 100;
    float Speed = 1.5f;
    bool Open = true;
    std::string Label = "table";
    Colour Tint = Colour::Red;
    float Width = 2.0f;
    std::vector<int> Seats;
    // Not a field of the file: ReadInner counts here how many nested "inner" objects it could
    // enter.
    int Inner = 0;
};

struct Restaurant {
    std::string Name;
    std::vector<Table> Tables;
};

// Follows "inner" objects downwards and adds one for each it enters. It has no depth check of its
// own: the recursion stops when Object gives an empty value, either because the field is absent or
// because the reader's depth limit refuses it. With five nested objects below a table and a limit
// of 8, the count ends at 3.
void ReadInner(const JsonValue& i_Object, int& io_Levels)
{
    if (const JsonValue inner = i_Object.Object("inner")) {
        ++io_Levels;
        ReadInner(inner, io_Levels);
    }
}

// Starts from a Table full of defaults and lets each read overwrite its field only when the value
// is good. No result is checked here, because a failed read has already logged its line and left
// the default in place.
Table ReadTable(const JsonValue& i_T)
{
    Table t;
    i_T.Read("price", t.Price, {0, 1000});
    i_T.Read("speed", t.Speed, {0.0f, 10.0f});
    i_T.Read("open", t.Open);
    // The 8 is a limit in bytes. A longer string is refused whole rather than cut, so
    // "abcdefghijk" leaves "table".
    i_T.Read("label", t.Label, 8);
    i_T.ReadEnum("tint", t.Tint, ParseColour, ColourName);
    // If "size" is absent or is not an object, the value tests false and Width keeps 2.0.
    if (const JsonValue size = i_T.Object("size")) size.Read("width", t.Width);
    // This list has its own cap of 4. A longer one is cut to its first four elements, so the loop
    // never sees the rest.
    for (const JsonValue& s : i_T.Array("seats", 4)) {
        int seat = 0;
        // A bad element is left out instead of being stored as 0, so [1, "x", 3] gives {1, 3} and
        // later seats move up one place.
        if (s.Get(seat)) t.Seats.push_back(seat);
    }
    ReadInner(i_T, t.Inner);
    return t;
}

// Reads whatever the document holds and returns plain copies, so the result may outlive the
// document. An unloaded document has an empty root, so the loop does not run and the list is
// empty.
std::vector<Restaurant> ReadAll(const JsonDocument& i_Doc)
{
    std::vector<Restaurant> out;
    for (const JsonValue& r : i_Doc.Root().Array("restaurants")) {
        Restaurant restaurant;
        // The name is the record's identity, so a missing, mistyped or empty one drops the whole
        // restaurant. Require logs the line, ending it with the consequence given here. Skipping
        // before the tables are read keeps it to that one line.
        if (!r.Require("name", restaurant.Name, "the restaurant is skipped")) continue;
        for (const JsonValue& t : r.Array("tables")) restaurant.Tables.push_back(ReadTable(t));
        out.push_back(std::move(restaurant));
    }
    return out;
}

JsonLimits TestLimits()
{
    JsonLimits limits;
    // Counting the root object as 1, the restaurants array is 2, a restaurant 3, its tables array
    // 4 and a table 5. That leaves three levels for "inner" objects.
    limits.MaxDepth = 8;
    return limits;
}

// One case of the table below. Fields is pasted as raw JSON into the second table, and nearly
// every case puts a good field beside the bad one, to show that reading goes on after the failure.
struct BadField {
    const char* Name;
    // The second table's fields; the first table is always good.
    const char* Fields;
    // The bad field's path below the second table, and what the line says.
    const char* Path;
    // Looked up as a part of the logged line, so a case may leave out the tail, such as the kept
    // value.
    const char* Says;
    // Receives the second table as read, and checks both the default that was kept and the good
    // neighbour.
    std::function<void(const Table&)> Check;
};

const BadField k_BadFields[] = {
    {"integer given text", R"("price": "abc", "speed": 3)", "price", R"(expected an integer, got "abc"; keeping 100)",
     [](const Table& t) { EXPECT_EQ(t.Price, 100); EXPECT_EQ(t.Speed, 3.0f); }},
    {"integer given a fraction", R"("price": 2.5, "open": false)", "price", "expected an integer, got 2.5",
     [](const Table& t) { EXPECT_EQ(t.Price, 100); EXPECT_FALSE(t.Open); }},
    {"integer out of range", R"("price": 5000, "label": "ok")", "price", "5000 is outside [0, 1000]; keeping 100",
     [](const Table& t) { EXPECT_EQ(t.Price, 100); EXPECT_EQ(t.Label, "ok"); }},
    {"number given a boolean", R"("speed": true, "price": 7)", "speed", "expected a number, got true; keeping 1.5",
     [](const Table& t) { EXPECT_EQ(t.Speed, 1.5f); EXPECT_EQ(t.Price, 7); }},
    {"number out of range", R"("speed": -1, "price": 7)", "speed", "-1 is outside [0, 10]",
     [](const Table& t) { EXPECT_EQ(t.Speed, 1.5f); EXPECT_EQ(t.Price, 7); }},
    {"boolean given a number", R"("open": 1, "price": 7)", "open", "expected true or false, got 1; keeping true",
     [](const Table& t) { EXPECT_TRUE(t.Open); EXPECT_EQ(t.Price, 7); }},
    {"string given a number", R"("label": 7, "price": 7)", "label", R"(expected a string, got 7; keeping "table")",
     [](const Table& t) { EXPECT_EQ(t.Label, "table"); EXPECT_EQ(t.Price, 7); }},
    {"string too long", R"("label": "abcdefghijk", "price": 7)", "label", "a string of 11 bytes is over the limit of 8",
     [](const Table& t) { EXPECT_EQ(t.Label, "table"); EXPECT_EQ(t.Price, 7); }},
    {"unknown enumeration name", R"("tint": "Purple", "price": 7)", "tint", R"(unknown name "Purple"; keeping "Red")",
     [](const Table& t) { EXPECT_EQ(t.Tint, Colour::Red); EXPECT_EQ(t.Price, 7); }},
    {"number where a name is expected", R"("tint": 3, "price": 7)", "tint", "expected a string, got 3",
     [](const Table& t) { EXPECT_EQ(t.Tint, Colour::Red); EXPECT_EQ(t.Price, 7); }},
    {"object given an array", R"("size": [1, 2], "price": 7)", "size", "expected an object, got an array",
     [](const Table& t) { EXPECT_EQ(t.Width, 2.0f); EXPECT_EQ(t.Price, 7); }},
    {"array given a number", R"("seats": 4, "price": 7)", "seats", "expected an array, got 4",
     [](const Table& t) { EXPECT_TRUE(t.Seats.empty()); EXPECT_EQ(t.Price, 7); }},
    {"bad array element", R"("seats": [1, "x", 3])", "seats[1]", R"(expected an integer, got "x")",
     [](const Table& t) { EXPECT_EQ(t.Seats, (std::vector<int>{1, 3})); }},
    {"array over its cap", R"("seats": [1, 2, 3, 4, 5, 6], "price": 7)", "seats",
     "6 elements are over the limit of 4; keeping the first 4",
     [](const Table& t) { EXPECT_EQ(t.Seats, (std::vector<int>{1, 2, 3, 4})); EXPECT_EQ(t.Price, 7); }},
    // The table stands at depth 5; its inner objects at 6, 7, 8 are read, the 9th is not.
    {"nested too deep", R"("inner": {"inner": {"inner": {"inner": {"inner": {}}}}}, "price": 7)",
     "inner.inner.inner.inner", "nested deeper than 8 levels",
     [](const Table& t) { EXPECT_EQ(t.Inner, 3); EXPECT_EQ(t.Price, 7); }},
};
} // namespace

TEST(JsonReader, EachBadFieldGivesOneLineWithFileAndPathAndKeepsItsDefault)
{
    for (const BadField& c : k_BadFields) {
        SCOPED_TRACE(c.Name);
        // The case's fields land in tables[1], between a good table and a second restaurant, so
        // damage in either direction would show.
        const std::string text = std::string(R"({"restaurants": [{"name": "Barn", "tables": [
            {"price": 5, "speed": 2, "open": false, "label": "first", "tint": "Blue", "size": {"width": 4}, "seats": [9]},
            {)") + c.Fields + R"(}]}, {"name": "Second", "tables": [{"price": 9}]}]})";
        // Created before the parse and anew for each case, so it holds the lines of this document
        // alone, from parsing as well as from reading.
        TestSupport::LogCapture log;
        const JsonDocument doc = JsonDocument::Parse(text, "assets/fixture.json", TestLimits());
        const std::vector<Restaurant> all = ReadAll(doc);

        // An assertion that stops the test, because the checks below index the first line.
        ASSERT_EQ(log.Lines().size(), 1u) << log.All();
        const std::string path = std::string("assets/fixture.json: restaurants[0].tables[1].") + c.Path + ": ";
        EXPECT_NE(log.Lines()[0].find(path), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(c.Says), std::string::npos) << log.Lines()[0];
        EXPECT_EQ(doc.Problems(), 1);

        ASSERT_EQ(all.size(), 2u) << "the rest of the document still loads";
        ASSERT_EQ(all[0].Tables.size(), 2u);
        // Every value in the first table differs from its default, so a field that was skipped
        // without a word would fail here.
        const Table& first = all[0].Tables[0];
        EXPECT_EQ(first.Price, 5);
        EXPECT_EQ(first.Speed, 2.0f);
        EXPECT_FALSE(first.Open);
        EXPECT_EQ(first.Label, "first");
        EXPECT_EQ(first.Tint, Colour::Blue);
        EXPECT_EQ(first.Width, 4.0f);
        EXPECT_EQ(first.Seats, (std::vector<int>{9}));
        c.Check(all[0].Tables[1]);
        ASSERT_EQ(all[1].Tables.size(), 1u);
        EXPECT_EQ(all[1].Tables[0].Price, 9);
    }
}

TEST(JsonReader, GoodValuesReadSilentlyAndUnknownFieldsAreIgnored)
{
    TestSupport::LogCapture log;
    // Values sit exactly on their limits: price 1000, speed 10, a label of 8 bytes and 4 seats.
    // "colour" and "wheels" are fields that ReadAll never asks for.
    const JsonDocument doc = JsonDocument::Parse(
        R"({"restaurants": [{"name": "Barn", "colour": "teal", "tables": [
            {"price": 1000, "speed": 10, "label": "12345678", "tint": "Blue", "seats": [1, 2, 3, 4], "wheels": 4,
             "inner": {"inner": {}}},
            {"price": 3.0}]}]})",
        "good.json", TestLimits());
    const std::vector<Restaurant> all = ReadAll(doc);
    EXPECT_TRUE(log.Lines().empty()) << log.All();
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(all[0].Tables.size(), 2u);
    const Table& t = all[0].Tables[0];
    EXPECT_EQ(t.Price, 1000) << "range ends are inside";
    EXPECT_EQ(t.Speed, 10.0f);
    EXPECT_EQ(t.Label, "12345678") << "a string at its cap is kept";
    EXPECT_EQ(t.Seats.size(), 4u) << "an array at its cap is not cut";
    // The two inner objects stand at depths 6 and 7, still within the limit of 8.
    EXPECT_EQ(t.Inner, 2);
    EXPECT_EQ(all[0].Tables[1].Price, 3) << "a whole number written with a fraction part is an integer";
    EXPECT_EQ(all[0].Tables[1].Speed, 1.5f) << "absent fields keep their default without a line";
}

TEST(JsonReader, RecordWithoutItsIdentityIsSkippedWithOneLine)
{
    // The three ways to have no identity: the name is absent, has the wrong type, or is empty.
    for (const char* bad : {R"({"tables": []})", R"({"name": 12})", R"({"name": ""})"}) {
        SCOPED_TRACE(bad);
        TestSupport::LogCapture log;
        const JsonDocument doc =
            JsonDocument::Parse(std::string(R"({"restaurants": [)") + bad + R"(, {"name": "Kept"}]})", "ids.json");
        const std::vector<Restaurant> all = ReadAll(doc);
        ASSERT_EQ(log.Lines().size(), 1u) << log.All();
        EXPECT_EQ(log.Count({"ids.json: restaurants[0].name: ", "the restaurant is skipped"}), 1u) << log.All();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].Name, "Kept");
    }
}

TEST(JsonReader, GlobalArrayLimitCutsALongListWithOneLine)
{
    std::string text = R"({"restaurants": [{"name": "Barn", "tables": [)";
    // Each empty object is a valid table made only of defaults, so the array limit is the one
    // thing left to complain about. The comma goes before every element except the first.
    for (int i = 0; i < 20000; ++i) text += i ? ",{}" : "{}";
    text += "]}]}";
    TestSupport::LogCapture log;
    // The temporary document lives until the end of this statement, which is long enough because
    // ReadAll returns copies.
    const std::vector<Restaurant> all = ReadAll(JsonDocument::Parse(text, "long.json", JsonLimits{10 * 1024 * 1024}));
    ASSERT_EQ(all.size(), 1u);
    // ReadAll passes no cap for "tables", unlike "seats", so the general limit of 1000 applies.
    EXPECT_EQ(all[0].Tables.size(), 1000u);
    ASSERT_EQ(log.Lines().size(), 1u) << log.All();
    EXPECT_EQ(log.Count({"long.json: restaurants[0].tables: 20000 elements are over the limit of 1000"}), 1u);
}

TEST(JsonReader, ABrokenFileStopsListingAfterAHundredLinesButCountsEveryProblem)
{
    std::string text = R"({"restaurants": [{"name": "Barn", "tables": [)";
    // Each of the 150 tables has exactly one bad field, so the number of problems equals the
    // number of tables.
    for (int i = 0; i < 150; ++i) text += std::string(i ? "," : "") + R"({"price": "x"})";
    text += "]}]}";
    TestSupport::LogCapture log;
    const JsonDocument doc = JsonDocument::Parse(text, "flood.json");
    const std::vector<Restaurant> all = ReadAll(doc);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].Tables.size(), 150u);
    // Table 149 lies beyond the last listed line and still falls back to its default: the cut
    // affects the log, not the reading.
    EXPECT_EQ(all[0].Tables[149].Price, 100);
    EXPECT_EQ(doc.Problems(), 150);
    // One hundred problem lines, for tables 0 to 99, and the closing line that says the rest are
    // not listed.
    ASSERT_EQ(log.Lines().size(), 101u);
    EXPECT_EQ(log.Count({"flood.json: restaurants[0].tables[99].price: "}), 1u);
    EXPECT_EQ(log.Count({"flood.json: restaurants[0].tables[100].price: "}), 0u);
    EXPECT_EQ(log.Lines().back(), "flood.json: later problems in it are not listed");
}

namespace {
// Gives each test an empty directory of its own as the resource root. The root is shared by the
// whole process, so the old one is saved first and put back afterwards; otherwise later tests
// would look in a deleted directory.
class JsonFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_OldRoot = Resources::Root();
        m_Dir = std::filesystem::temp_directory_path() /
                ("json_reader_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run may have left behind if it ended before TearDown. A leftover
        // file could otherwise turn up where a test expects none.
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        Resources::SetRoot(m_Dir.string());
    }
    void TearDown() override
    {
        // The root is put back before the directory goes, so it never names a deleted place.
        Resources::SetRoot(m_OldRoot);
        std::filesystem::remove_all(m_Dir);
    }
    void Write(const std::string& i_Name, const std::string& i_Text)
    {
        // Binary mode keeps the bytes as given, which matters when a size limit is tested. The
        // temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(m_Dir / i_Name, std::ios::binary) << i_Text;
    }

    std::string m_OldRoot;
    std::filesystem::path m_Dir;
};
} // namespace

TEST_F(JsonFiles, BadFilesKeepTheBuiltInContentWithOneLine)
{
    struct Case {
        const char* Name;
        const char* Text; // null: the file is not written
        // The kind of top level the load asks for; the last case wants an array and is given an
        // object.
        JsonTop Top;
        const char* Says;
    };
    const Case cases[] = {
        {"missing", nullptr, JsonTop::Object, "cannot be read"},
        {"not JSON", "restaurants: none", JsonTop::Object, "parse error"},
        {"truncated", R"({"restaurants": [{"name": "Barn", "tables": [{"price": 5)", JsonTop::Object, "parse error"},
        {"empty", "", JsonTop::Object, "parse error"},
        {"over the size cap", R"({"restaurants": [{"name": "Barn"}], "padding": "0123456789012345678901234567890123456789"})",
         JsonTop::Object, "bytes are over the limit of 64"},
        {"top level not an object", R"([{"name": "Barn"}])", JsonTop::Object, "the top level is an array, not an object"},
        {"top level not an array", R"({"name": "Barn"})", JsonTop::Array, "the top level is an object, not an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string name = std::string(c.Name) + ".json";
        if (c.Text) Write(name, c.Text);
        JsonLimits limits;
        // Small enough to refuse the padded text of 90 bytes, yet above the truncated one of 56,
        // which must get as far as the parser to give its parse error.
        limits.MaxFileBytes = 64;
        TestSupport::LogCapture log;
        const JsonDocument doc = JsonDocument::Load(name, limits, c.Top);
        EXPECT_FALSE(doc.IsLoaded());
        // The root of an unloaded document is an empty value that tests false, and reading through
        // it is allowed.
        EXPECT_FALSE(doc.Root());
        // The loader's built-ins: reading an unloaded document changes nothing.
        Table table;
        doc.Root().Read("price", table.Price);
        EXPECT_EQ(table.Price, 100);
        EXPECT_TRUE(ReadAll(doc).empty());
        // The capture also covers the reads above, so this shows that only the load logs and that
        // reading an empty root stays silent.
        ASSERT_EQ(log.Lines().size(), 1u) << log.All();
        EXPECT_EQ(log.Count({(m_Dir / name).string() + ": ", c.Says}), 1u) << log.All();
        EXPECT_EQ(log.Count({"keeping the built-in content"}), 1u) << log.All();
    }
}

TEST_F(JsonFiles, AFileUnderTheCapLoadsAndNamesItsPathInLines)
{
    Write("good.json", R"({"restaurants": [{"name": "Barn", "tables": [{"price": "x"}]}]})");
    TestSupport::LogCapture log;
    const JsonDocument doc = JsonDocument::Load("good.json");
    ASSERT_TRUE(doc.IsLoaded());
    const std::vector<Restaurant> all = ReadAll(doc);
    ASSERT_EQ(all.size(), 1u);
    // Load names the full path below the root in its lines, while Parse uses the name it was
    // handed as it stands.
    EXPECT_EQ(log.Count({(m_Dir / "good.json").string() + ": restaurants[0].tables[0].price: "}), 1u) << log.All();
}
