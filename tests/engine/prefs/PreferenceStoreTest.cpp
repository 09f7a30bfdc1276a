// Values, types, deletion, reopening, closing and the static front of the preference store.
#include "engine/prefs/PreferenceStore.h"

#include "PrefsTestSupport.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using namespace Engine;
using PrefsTest::ScratchFolder;

namespace {

// One row of the value table. Name becomes the end of a generated test's name, so it has to be
// unique in the table and made of characters GoogleTest accepts there.
struct ValueCase {
    const char* Name;
    PrefValue Value;
};

// The whole floats would come back as ints if a type were ever judged by the number alone;
// 16777216 is 2^24, the end of the range in which a float holds every integer exactly. The
// embedded NUL needs its explicit length of 3: built from the literal alone, that string would end
// after "a".
const ValueCase kValueCases[] = {
    {"IntZero", 0},
    {"IntNegative", -17},
    {"IntMin", std::numeric_limits<int>::min()},
    {"IntMax", std::numeric_limits<int>::max()},
    {"FloatWholeZero", 0.0f},
    {"FloatWholeThree", 3.0f},
    {"FloatWholeLarge", 16777216.0f},
    {"FloatFraction", -2.5f},
    {"FloatTiny", 1.0e-30f},
    {"FloatNegativeZero", -0.0f},
    {"FloatInfinity", std::numeric_limits<float>::infinity()},
    {"FloatNaN", std::numeric_limits<float>::quiet_NaN()},
    {"StringEmpty", std::string()},
    {"StringQuotes", std::string(R"(say "hi" to 'them' \ and ;DROP TABLE prefs;--)")},
    {"StringUnicode", std::string("caf\u00e9 \u2603 \U0001F354 \u65e5\u672c")},
    {"StringControl", std::string("line\nbreak\ttab\r")},
    {"StringEmbeddedNul", std::string("a\0b", 3)},
    {"StringLong", std::string(20000, 'x')},
};

// Bitwise for floats, so NaN and -0 count as kept only when kept exactly.
bool SameValue(const PrefValue& i_A, const PrefValue& i_B)
{
    // The alternative counts as part of the value, so int 0 and float 0.0f differ. Past this line
    // both hold the same one, which is what lets std::get<float> below read i_B without throwing.
    if (i_A.index() != i_B.index()) return false;
    if (const float* a = std::get_if<float>(&i_A)) {
        const float b = std::get<float>(i_B);
        // Plain == would be wrong both ways: NaN is unequal to itself, so a kept one would look
        // lost, and -0 equals 0, so a lost sign would look kept. Two NaNs match whatever their
        // payload bits.
        return std::isnan(*a) ? std::isnan(b) : (*a == b && std::signbit(*a) == std::signbit(b));
    }
    return i_A == i_B;
}

// Goes through the public setter of the type the variant holds, so one test body exercises SetInt,
// SetFloat and SetString, depending on its parameter.
void SetValue(PreferenceStore& o_Store, std::string_view i_Key, const PrefValue& i_Value)
{
    switch (TypeOf(i_Value)) {
    case PrefType::Int: o_Store.SetInt(i_Key, std::get<int>(i_Value)); break;
    case PrefType::Float: o_Store.SetFloat(i_Key, std::get<float>(i_Value)); break;
    case PrefType::String: o_Store.SetString(i_Key, std::get<std::string>(i_Value)); break;
    }
}

// Reads the key through the getter of its own type; the others must give their defaults.
void ExpectStored(const PreferenceStore& i_Store, std::string_view i_Key, const PrefValue& i_Value)
{
    // A failed ASSERT returns from this helper only; the calling test runs on, with the failure
    // recorded.
    ASSERT_TRUE(i_Store.HasKey(i_Key));
    const PrefType type = TypeOf(i_Value);
    PrefValue read;
    switch (type) {
    // None of the three defaults occurs in kValueCases, so a getter that fell back to its default
    // cannot be mistaken for one that found the value.
    case PrefType::Int: read = i_Store.GetInt(i_Key, 4242); break;
    case PrefType::Float: read = i_Store.GetFloat(i_Key, 42.5f); break;
    case PrefType::String: read = i_Store.GetString(i_Key, "default"); break;
    }
    EXPECT_TRUE(SameValue(read, i_Value));
    if (type != PrefType::Int) {
        EXPECT_EQ(i_Store.GetInt(i_Key, 4242), 4242);
    }
    if (type != PrefType::Float) {
        EXPECT_EQ(i_Store.GetFloat(i_Key, 42.5f), 42.5f);
    }
    if (type != PrefType::String) {
        EXPECT_EQ(i_Store.GetString(i_Key, "default"), "default");
    }

    // The listing must agree with the getters. The size check holds only while i_Key is the
    // store's single key, so a caller must not set others first.
    const std::vector<PrefEntry> entries = i_Store.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Key, i_Key);
    EXPECT_EQ(TypeOf(entries[0].Value), type);
}

// Asks all three getters, since a value left behind would show only in the getter of its own type.
// The defaults are not zero or empty, so a getter that answers with a blank value instead of its
// default is caught too.
void ExpectAbsent(const PreferenceStore& i_Store, std::string_view i_Key)
{
    EXPECT_FALSE(i_Store.HasKey(i_Key));
    EXPECT_EQ(i_Store.GetInt(i_Key, 7), 7);
    EXPECT_EQ(i_Store.GetFloat(i_Key, 7.5f), 7.5f);
    EXPECT_EQ(i_Store.GetString(i_Key, "seven"), "seven");
}

// ScratchFolder already brings the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring that base a second time.
class PreferenceValues : public ScratchFolder, public ::testing::WithParamInterface<ValueCase> {};

} // namespace

// Save is never called: leaving the inner block destroys the store, and the value has to be in the
// file by then. The same check runs twice, first on the live store and then on one that knows only
// what it loaded.
TEST_P(PreferenceValues, KeepsValueAndTypeInMemoryAndAcrossReopen)
{
    const PrefValue& value = GetParam().Value;
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        SetValue(store, "Key", value);
        ExpectStored(store, "Key", value);
    }
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(SavePath()));
    ExpectStored(reopened, "Key", value);
}

TEST_P(PreferenceValues, DeletedKeyReadsAsDefaultAndStaysDeletedAfterReopen)
{
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        SetValue(store, "Key", GetParam().Value);
        // Commits the value first, so the deletion has to remove a row that is already in the
        // file, not merely cancel a change that was still pending.
        store.Save();
        store.DeleteKey("Key");
        ExpectAbsent(store, "Key");
    }
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(SavePath()));
    ExpectAbsent(reopened, "Key");
    EXPECT_EQ(reopened.Count(), 0u);
}

TEST_P(PreferenceValues, WorksTheSameWithoutAFile)
{
    // Never opened, so there is no file behind it, and the same helpers have to pass on memory
    // alone.
    PreferenceStore store;
    SetValue(store, "Key", GetParam().Value);
    ExpectStored(store, "Key", GetParam().Value);
    store.DeleteKey("Key");
    ExpectAbsent(store, "Key");
}

// Runs each PreferenceValues test once per table row and names it after the row, as in
// Types/PreferenceValues.WorksTheSameWithoutAFile/IntZero.
INSTANTIATE_TEST_SUITE_P(Types, PreferenceValues, ::testing::ValuesIn(kValueCases),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

using PreferenceStoreFile = ScratchFolder;

TEST_F(PreferenceStoreFile, SettingAnotherTypeReplacesTheKey)
{
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        store.SetInt("Key", 5);
        // Saving between the changes puts each type into the file in turn: the float replaces a
        // saved int, the string a saved float. The string itself is left to the store's
        // destruction.
        store.Save();
        store.SetFloat("Key", 2.0f);
        EXPECT_EQ(store.GetInt("Key", -1), -1);
        EXPECT_EQ(store.GetFloat("Key"), 2.0f);
        store.Save();
        store.SetString("Key", "five");
    }
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(SavePath()));
    EXPECT_EQ(reopened.GetInt("Key", -1), -1);
    EXPECT_EQ(reopened.GetFloat("Key", -1.0f), -1.0f);
    EXPECT_EQ(reopened.GetString("Key"), "five");
}

TEST_F(PreferenceStoreFile, ReopenReadsBackEveryKeySorted)
{
    std::vector<std::string> keys;
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        for (int i = 0; i < 300; ++i) {
            keys.push_back("Key" + std::to_string(i));
            // The remainder picks the type in the order of PrefType's values, which the cast in
            // the checking loop relies on: Key3 is an int, Key4 a float, Key5 a string.
            if (i % 3 == 0) store.SetInt(keys.back(), i);
            if (i % 3 == 1) store.SetFloat(keys.back(), static_cast<float>(i));
            if (i % 3 == 2) store.SetString(keys.back(), std::to_string(i));
        }
        store.Save();
    }
    // Entries come back in the string order of their keys, not by number or by insertion, so
    // "Key10" stands before "Key2".
    std::sort(keys.begin(), keys.end());
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(SavePath()));
    const std::vector<PrefEntry> entries = reopened.Entries();
    ASSERT_EQ(entries.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ASSERT_EQ(entries[i].Key, keys[i]);
        // Cuts off the three letters of "Key" to get the number back: "Key10" gives 10, and 10 % 3
        // = 1 means a float.
        const int n = std::stoi(keys[i].substr(3));
        EXPECT_EQ(TypeOf(entries[i].Value), static_cast<PrefType>(n % 3)) << keys[i];
    }
    EXPECT_EQ(reopened.GetInt("Key3"), 3);
    EXPECT_EQ(reopened.GetFloat("Key4"), 4.0f);
    EXPECT_EQ(reopened.GetString("Key5"), "5");
}

TEST_F(PreferenceStoreFile, SavedStateIsInTheFileWhileTheStoreIsStillOpen)
{
    PreferenceStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    store.SetInt("Coins", 120);
    store.SetString("PlayerName", "Ada");
    store.Save();

    // A second connection sees only what has been committed.
    PreferenceStore reader;
    ASSERT_TRUE(reader.Open(SavePath()));
    EXPECT_EQ(reader.GetInt("Coins"), 120);
    EXPECT_EQ(reader.GetString("PlayerName"), "Ada");
}

TEST_F(PreferenceStoreFile, DeleteAllIsDurableAndLaterSetsSurviveIt)
{
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        for (int i = 0; i < 20; ++i) store.SetInt("Key" + std::to_string(i), i);
        store.Save();
        // Still pending when DeleteAll comes, so the wipe has to drop waiting changes as well as
        // the twenty saved rows. "After" is set later and must be the one key left.
        store.SetInt("Pending", 1);
        store.DeleteAll();
        EXPECT_EQ(store.Count(), 0u);
        store.SetInt("After", 9);
    }
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(SavePath()));
    ASSERT_EQ(reopened.Count(), 1u);
    EXPECT_EQ(reopened.GetInt("After"), 9);
}

TEST_F(PreferenceStoreFile, DeleteThenSetAgainBeforeSavingKeepsTheNewValue)
{
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        store.SetInt("Key", 1);
        store.Save();
        store.DeleteKey("Key");
        // The deletion and this new value are both pending when the store is destroyed. The later
        // one has to win, although the saved row was an int and this is a string.
        store.SetString("Key", "back");
    }
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(SavePath()));
    EXPECT_EQ(reopened.GetString("Key"), "back");
}

// Reads name their keys through the same few buffers again and again: whatever a change
// does to a key, the very next read through the same buffer sees it.
TEST_F(PreferenceStoreFile, AReadRightAfterAChangeSeesTheChange)
{
    // A change made between two reads through one buffer. It gets the store, that buffer and the
    // path of a second save, and starts from KeyA = 5 and KeyB = 8.
    struct Case {
        const char* What;
        std::function<void(PreferenceStore&, char*, const std::string&)> Change;
        int Expected; // read of the buffer's key afterwards, -1 standing for absent
        bool OtherType = false; // the key is there, as a value of another type
    };
    // Closing keeps the values in memory, so the read still gives 5; opening another save replaces
    // them, so it gives -1, also for a store that had no file before.
    const std::vector<Case> cases = {
        {"a new value", [](PreferenceStore& s, char*, const std::string&) { s.SetInt("KeyA", 6); }, 6},
        {"the key deleted", [](PreferenceStore& s, char*, const std::string&) { s.DeleteKey("KeyA"); }, -1},
        {"the key deleted, the deletion saved, the key set again",
         [](PreferenceStore& s, char*, const std::string&) {
             s.DeleteKey("KeyA");
             s.Save();
             s.SetInt("KeyA", 9);
         },
         9},
        {"every key deleted", [](PreferenceStore& s, char*, const std::string&) { s.DeleteAll(); }, -1},
        {"every key deleted, the key set again",
         [](PreferenceStore& s, char*, const std::string&) {
             s.DeleteAll();
             s.SetInt("KeyA", 3);
         },
         3},
        {"another type set", [](PreferenceStore& s, char*, const std::string&) { s.SetString("KeyA", "x"); }, -1, true},
        {"the buffer now names another key",
         [](PreferenceStore&, char* io_Key, const std::string&) { io_Key[3] = 'B'; }, 8},
        {"the store closed", [](PreferenceStore& s, char*, const std::string&) { s.Close(); }, 5},
        {"another, empty save opened",
         [](PreferenceStore& s, char*, const std::string& i_Other) { s.Open(i_Other); }, -1},
    };
    // Numbers the files so that no case opens a save an earlier one left behind. It moves on once
    // per case, after both names have been built.
    int run = 0;
    for (const bool onDisk : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.What) + (onDisk ? ", on disk" : ", in memory"));
            PreferenceStore store;
            if (onDisk) {
                ASSERT_TRUE(store.Open(PathOf("save" + std::to_string(run) + ".db")));
            }
            const std::string other = PathOf("other" + std::to_string(run++) + ".db");
            // A writable array rather than a literal, because one case changes its fourth letter
            // in place: the address stays the same while the key becomes KeyB.
            char key[] = "KeyA";
            store.SetInt("KeyA", 5);
            store.SetInt("KeyB", 8);
            // More than a check of the setup: a lookup remembered for this buffer can only go
            // stale if one was made before the change.
            ASSERT_EQ(store.GetInt(key, -1), 5);
            c.Change(store, key, other);
            EXPECT_EQ(store.GetInt(key, -1), c.Expected);
            // An expected -1 means the key is gone, except where OtherType says it exists with a
            // value GetInt does not return.
            EXPECT_EQ(store.HasKey(key), c.Expected != -1 || c.OtherType);
            // A write through the buffer lands on the key it names now.
            store.AddInt(key, 100);
            // AddInt counts from zero where GetInt found nothing, so a deleted key gives 100, an
            // unchanged one 105, and the renamed buffer 108 from KeyB's 8.
            EXPECT_EQ(store.GetInt(key, -1), (c.Expected == -1 ? 0 : c.Expected) + 100);
        }
    }
}

TEST_F(PreferenceStoreFile, PendingChangesOfOneKeyWriteOneRow)
{
    PreferenceStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    // All these sets, and the 7 after them, merge into one pending change, so the Save below makes
    // one transaction of one row.
    for (int i = 0; i < 100; ++i) store.SetInt("Coins", i);
    store.SetInt("Coins", 7);
    store.Save();
    EXPECT_EQ(store.WriteStats().Transactions, 1u);
    EXPECT_EQ(store.WriteStats().RowsWritten, 1u);

    // Setting what is already saved writes nothing; so does a Save with nothing pending.
    store.SetInt("Coins", 7);
    store.Save();
    store.Save();
    EXPECT_EQ(store.WriteStats().Transactions, 1u);

    // Going to 8 and back to 7 still counts as a change, although 7 is what the file holds. The
    // statistics are running totals, so this second write brings both to 2.
    store.SetInt("Coins", 8);
    store.SetInt("Coins", 7);
    store.Save();
    EXPECT_EQ(store.WriteStats().Transactions, 2u);
    EXPECT_EQ(store.WriteStats().RowsWritten, 2u);
}

TEST_F(PreferenceStoreFile, CloseTwiceIsHarmlessAndTheStoreStaysUsable)
{
    PreferenceStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    store.SetInt("Saved", 1);
    store.Close();
    store.Close();
    EXPECT_FALSE(store.IsOpen());

    // The closed store still answers from memory, and from here on changes stay there: neither the
    // deletion, the Save nor the DeleteAll may touch the file.
    EXPECT_EQ(store.GetInt("Saved"), 1);
    store.SetInt("AfterClose", 2);
    EXPECT_EQ(store.GetInt("AfterClose"), 2);
    store.DeleteKey("Saved");
    store.Save();
    store.DeleteAll();
    EXPECT_EQ(store.Count(), 0u);
    // Closing once more, now with an emptied store, must not carry that emptiness into the file,
    // where "Saved" is still expected.
    store.Close();

    // Nothing done after the close reached the file.
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(SavePath()));
    EXPECT_EQ(reopened.GetInt("Saved"), 1);
    EXPECT_FALSE(reopened.HasKey("AfterClose"));
}

TEST_F(PreferenceStoreFile, OpeningAgainSwitchesToTheOtherSave)
{
    PreferenceStore store;
    ASSERT_TRUE(store.Open(PathOf("a.db")));
    store.SetInt("Only", 1);
    // Nothing was saved or closed before this switch, so Open itself has to write the pending
    // change to a.db before it loads b.db. Otherwise the third Open would not find "Only".
    ASSERT_TRUE(store.Open(PathOf("b.db")));
    EXPECT_FALSE(store.HasKey("Only"));
    ASSERT_TRUE(store.Open(PathOf("a.db")));
    EXPECT_EQ(store.GetInt("Only"), 1);
}

TEST_F(PreferenceStoreFile, OpenMakesMissingFolders)
{
    // Two levels of folders are missing, so making just the innermost one would not be enough.
    const std::string path = PathOf("deep/er/save.db");
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(path));
        store.SetInt("Key", 3);
    }
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.GetInt("Key"), 3);
}

TEST_F(PreferenceStoreFile, OpenFailsWhenNoFileCanBeMadeAndWorksInMemory)
{
    // A regular file where the save's folder should be.
    PrefsTest::WriteBytes(PathOf("blocker"), "not a folder");
    PreferenceStore store;
    // A path through a regular file cannot be created by any user, so this fails even when the
    // tests run as root, whom folder permissions would not stop.
    EXPECT_FALSE(store.Open(PathOf("blocker/save.db")));
    EXPECT_FALSE(store.IsOpen());
    store.SetInt("Key", 5);
    store.Save();
    EXPECT_EQ(store.GetInt("Key"), 5);
    EXPECT_EQ(PrefsTest::ReadBytes(PathOf("blocker")), "not a folder");
}

TEST_F(PreferenceStoreFile, RowWhoseValueDoesNotMatchItsTypeReadsAsAbsentAndTheRestLoads)
{
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        store.SetInt("Broken", 1);
        store.SetInt("Fine", 2);
    }
    // Edits the row through SQLite itself, as the typed setters offer no way to make value and
    // type disagree. The block above has ended, so the store has written its rows and let go of
    // the file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(SavePath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 'text' WHERE key = 'Broken'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(SavePath()));
    EXPECT_FALSE(reopened.HasKey("Broken"));
    EXPECT_EQ(reopened.GetInt("Fine"), 2);
    EXPECT_EQ(AsideCount(), 0);
}

namespace {
// Polls i_Done until it holds; the cap is far above the one-second promise, only there to end
// the test if it never does.
template <class Condition> bool WaitFor(Condition i_Done)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The condition is tested before the clock, so one that already holds returns at once. It runs
    // again on every round and must therefore bear being called many times.
    while (!i_Done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
} // namespace

TEST_F(PreferenceStoreFile, TheWriterCommitsOnlyWholeFramesAtTheirBoundary)
{
    PreferenceStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    store.SetInt("CoinsAmount", 95);
    // The writer's thread only asks for a commit here; it gets the changes when the frame ends.
    // Waiting for the request makes sure the next check is made while a commit is really due.
    ASSERT_TRUE(WaitFor([&] { return store.CommitWaiting(); }));
    // Due, but the frame is not over: nothing is written, however long it lasts.
    EXPECT_EQ(store.WriteStats().Transactions, 0u);
    // Set after the writer asked but before the frame ends, so it has to land in the same
    // transaction as CoinsAmount: one transaction, two rows.
    store.SetInt("TotalSpendedMoney", 5);
    store.EndFrame();
    // EndFrame hands the changes over and so settles the request at once. The commit itself
    // happens on the writer's thread, which is why the transaction count has to be waited for.
    EXPECT_FALSE(store.CommitWaiting());
    ASSERT_TRUE(WaitFor([&] { return store.WriteStats().Transactions == 1; }));
    EXPECT_EQ(store.WriteStats().RowsWritten, 2u);

    PreferenceStore reader;
    ASSERT_TRUE(reader.Open(SavePath()));
    EXPECT_EQ(reader.GetInt("CoinsAmount"), 95);
    EXPECT_EQ(reader.GetInt("TotalSpendedMoney"), 5);
}

TEST_F(PreferenceStoreFile, AFrameBoundaryWithNoCommitDueTakesNothing)
{
    PreferenceStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    store.SetInt("Key", 1);
    store.EndFrame();
    store.Close();
    // Only the close wrote: the boundary came before the writer asked.
    EXPECT_EQ(store.WriteStats().Transactions, 1u);
}

TEST_F(PreferenceStoreFile, SaveAfterAHandOverWritesBothInOrder)
{
    PreferenceStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    store.SetInt("Key", 1);
    store.SetInt("Gone", 1);
    // Without a waiting commit EndFrame would hand nothing over, and the Save below would have one
    // batch to write instead of two.
    ASSERT_TRUE(WaitFor([&] { return store.CommitWaiting(); }));
    store.EndFrame();
    // The next frame changes the same keys; a save may come before the writer's commit.
    store.SetInt("Key", 2);
    store.DeleteKey("Gone");
    // Whether or not the writer has got to the first batch by now, it must land before the second.
    // In the other order Key would read 1 and Gone would be back.
    EXPECT_TRUE(store.Save());
    store.Close();
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(SavePath()));
    EXPECT_EQ(reopened.GetInt("Key"), 2);
    EXPECT_FALSE(reopened.HasKey("Gone"));
}

// Start is stored, Delta is added, and Expected must be both what AddInt returns and what the key
// holds afterwards.
struct AddCase {
    const char* Name;
    int Start;
    int Delta;
    int Expected;
};

class AddInt : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddInt, SaturatesAtTheIntRange)
{
    PreferenceStore store;
    store.SetInt("Counter", GetParam().Start);
    EXPECT_EQ(store.AddInt("Counter", GetParam().Delta), GetParam().Expected);
    EXPECT_EQ(store.GetInt("Counter"), GetParam().Expected);
}

// 2147483640 + 100 would pass the largest int, 2147483647, so it stops there. The smallest int is
// written as a subtraction because 2147483648 itself does not fit an int, and its negation would
// have a wider type.
const AddCase kAddCases[] = {
    {"Plain", 41, 1, 42},
    {"AtMax", 2147483647, 1, 2147483647},
    {"NearMax", 2147483640, 100, 2147483647},
    {"AtMin", -2147483647 - 1, -1, -2147483647 - 1},
    {"Down", 5, -7, -2},
};

INSTANTIATE_TEST_SUITE_P(Cases, AddInt, ::testing::ValuesIn(kAddCases),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST(AddIntKinds, AnAbsentKeyOrOneOfAnotherTypeStartsFromZero)
{
    PreferenceStore store;
    EXPECT_EQ(store.AddInt("New", 3), 3);
    store.SetString("Text", "x");
    // The string does not block the addition: the key turns into the int 0 + 2.
    EXPECT_EQ(store.AddInt("Text", 2), 2);
    EXPECT_EQ(store.GetInt("Text"), 2);
}

TEST(PrefsFront, WorksInMemoryWithoutAStoreAndFollowsTheStoreInUse)
{
    // The front's current store is static and so shared by every test in the process. Choosing
    // none first makes the outcome independent of what ran before.
    Prefs::Use(nullptr);
    Prefs::SetInt("FrontKey", 4);
    EXPECT_EQ(Prefs::GetInt("FrontKey"), 4);

    PreferenceStore store;
    Prefs::Use(&store);
    // The values kept without a store are separate from the store's: switching does not carry
    // FrontKey over.
    EXPECT_FALSE(Prefs::HasKey("FrontKey"));
    Prefs::SetFloat("FrontFloat", 1.5f);
    Prefs::SetString("FrontString", "s");
    EXPECT_EQ(store.GetFloat("FrontFloat"), 1.5f);
    EXPECT_EQ(store.GetString("FrontString"), "s");
    Prefs::DeleteKey("FrontFloat");
    EXPECT_FALSE(store.HasKey("FrontFloat"));
    // Clears the store in use and nothing else; FrontKey is still 4 after the switch back.
    Prefs::DeleteAll();
    EXPECT_EQ(store.Count(), 0u);

    // Has to come before the store goes out of scope, or the front would go on referring to a
    // destroyed object.
    Prefs::Use(nullptr);
    EXPECT_EQ(Prefs::GetInt("FrontKey"), 4);
    // Empties the shared in-memory values, so FrontKey does not linger for later tests in the same
    // process.
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("FrontKey"));
}
