// A save that cannot be read is moved aside unchanged, logged, and replaced by a fresh one.
#include "engine/prefs/PreferenceStore.h"

#include "PrefsTestSupport.h"

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

using namespace Engine;
using PrefsTest::ReadBytes;
using PrefsTest::WriteBytes;

namespace {

void RunSql(const std::string& i_Path, const char* i_Sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(i_Path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, i_Sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

void WriteGarbage(const std::string& i_Path)
{
    // The fixed seed gives the same 8192 bytes on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::string bytes(8192, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    WriteBytes(i_Path, bytes);
}

// A real save of a few hundred keys, cut in half as a failed copy would leave it.
void WriteTruncatedSave(const std::string& i_Path)
{
    {
        // The inner block destroys the store before its file is measured and cut. The values alone
        // come to 400 * 40 = 16000 bytes, well past the 8192 checked below.
        PreferenceStore store;
        ASSERT_TRUE(store.Open(i_Path));
        for (int i = 0; i < 400; ++i) store.SetString("Key" + std::to_string(i), std::string(40, 'v'));
    }
    const auto size = std::filesystem::file_size(i_Path);
    // Half of a file this large still holds the 100-byte SQLite header, so it starts like a good
    // database and breaks off later.
    ASSERT_GT(size, 8192u);
    std::filesystem::resize_file(i_Path, size / 2);
}

// Name becomes the suffix of the test's name, so it must be unique and made of letters and digits.
// Write has to leave a file at the path it is given.
struct UnreadableCase {
    const char* Name;
    std::function<void(const std::string&)> Write;
};

const UnreadableCase kUnreadableCases[] = {
    {"RandomBytes", WriteGarbage},
    {"TruncatedSave", WriteTruncatedSave},
    {"TextFile", [](const std::string& i_Path) { WriteBytes(i_Path, "CoinsAmount=120\nPlayerName=Ada\n"); }},
    {"OtherProgramsDatabase",
     [](const std::string& i_Path) {
         // This is a well-formed SQLite file, so its contents have to give it away, not a failed
         // read.
         RunSql(i_Path, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('Ada', 3);");
     }},
    {"PrefsTableOfAnotherProgram",
     [](const std::string& i_Path) {
         RunSql(i_Path, "CREATE TABLE prefs (key TEXT, value TEXT); INSERT INTO prefs VALUES ('CoinsAmount', '5');");
     }},
    {"OurIdButAnotherLayout",
     [](const std::string& i_Path) {
         // Has the same application id as the NewerFormat case and claims version 1, but its table
         // has no type column, so a check of the two numbers alone would accept it.
         RunSql(i_Path, "PRAGMA application_id = 1347569235; PRAGMA user_version = 1; "
                        "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT);");
     }},
    {"NewerFormat",
     [](const std::string& i_Path) {
         RunSql(i_Path, "PRAGMA application_id = 1347569235; PRAGMA user_version = 2; "
                        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value ANY) "
                        "STRICT, WITHOUT ROWID;");
     }},
};

class UnreadableSave : public PrefsTest::ScratchFolder, public ::testing::WithParamInterface<UnreadableCase> {};

} // namespace

TEST_P(UnreadableSave, IsMovedAsideUnchangedAndAFreshSaveWorks)
{
    GetParam().Write(SavePath());
    // A failed ASSERT inside a writer returns from that writer alone; this check stops the test as
    // well, before it judges a file that was not properly made.
    ASSERT_FALSE(HasFailure());
    // Must be read before Open, which moves the file away.
    const std::string original = ReadBytes(SavePath());
    const std::string aside = SavePath() + ".unreadable-1";

    ::testing::internal::CaptureStderr();
    PreferenceStore store;
    const bool opened = store.Open(SavePath());
    // The capture ends before the first assertion, so an early return cannot leave stderr
    // redirected.
    const std::string log = ::testing::internal::GetCapturedStderr();

    ASSERT_TRUE(opened);
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_NE(log.find(aside), std::string::npos) << log;
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(ReadBytes(aside), original);

    store.SetInt("CoinsAmount", 75);
    store.Save();
    store.Close();

    // A second store object has to find the value in the file, as it holds nothing from the first.
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(SavePath()));
    EXPECT_EQ(reopened.GetInt("CoinsAmount"), 75);
    EXPECT_EQ(ReadBytes(aside), original);
    // The count is still one after the second Open, so the fresh save was itself accepted as
    // readable.
    EXPECT_EQ(AsideCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableSave, ::testing::ValuesIn(kUnreadableCases),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

using UnreadableSaves = PrefsTest::ScratchFolder;

TEST_F(UnreadableSaves, ASecondOneNeverOverwritesTheFirst)
{
    WriteBytes(SavePath(), "first bad save");
    PreferenceStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    store.Close();
    // Overwrites the fresh save that the first Open left here. The next Open then meets a bad file
    // while -1 is already taken, and has to go on to -2.
    WriteBytes(SavePath(), "second bad save");
    ASSERT_TRUE(store.Open(SavePath()));

    EXPECT_EQ(ReadBytes(SavePath() + ".unreadable-1"), "first bad save");
    EXPECT_EQ(ReadBytes(SavePath() + ".unreadable-2"), "second bad save");
}

TEST_F(UnreadableSaves, AnEmptyFileIsTakenAsANewSave)
{
    // SQLite takes a zero-length file for an empty database, so there is nothing to move aside.
    WriteBytes(SavePath(), "");
    PreferenceStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    store.SetInt("Key", 1);
    // With no Save call before it, the value must be in the file by the time Close returns.
    store.Close();
    ASSERT_TRUE(store.Open(SavePath()));
    EXPECT_EQ(store.GetInt("Key"), 1);
    EXPECT_EQ(AsideCount(), 0);
}
