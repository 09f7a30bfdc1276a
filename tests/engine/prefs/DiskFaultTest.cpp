// A disk that fails (full, read-only, unopenable, unreadable) never costs a good save: the game
// plays on in memory, the file stays as it was, and saving resumes once the disk is back.
#include "engine/prefs/PreferenceStore.h"

#include "FaultyVfs.h"
#include "PrefsTestSupport.h"

#include <string>

using namespace Engine;
using PrefsTest::DiskFault;
using PrefsTest::FaultyVfs;
using PrefsTest::ReadBytes;

namespace {

// Each of these keeps SQLite from reading a save written with a WAL: the shared-memory index
// beside it cannot be made, or the file cannot be opened or read.
const DiskFault kLaunchFaults[] = {DiskFault::CannotOpen, DiskFault::ReadOnlyFolder, DiskFault::DiskFull,
                                   DiskFault::ReadError};

// Starts each test from a good save with two known keys, written before any fault is set, and
// keeps the file's bytes for comparison.
class DiskFaultAtLaunch : public PrefsTest::ScratchFolder, public ::testing::WithParamInterface<DiskFault> {
protected:
    void SetUp() override
    {
        ScratchFolder::SetUp();
        PreferenceStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        store.SetInt("CoinsAmount", 1234);
        store.SetString("PlayerName", "Ada");
        store.Close();
        // Read after Close(), so the comparison is with the file as a closed store leaves it.
        m_Original = ReadBytes(SavePath());
        ASSERT_FALSE(m_Original.empty());
    }

    // Call this once the FaultyVfs is gone, as the reopening needs a working disk. The bytes are
    // compared first, before another store opens the file.
    void ExpectTheOldSave()
    {
        EXPECT_EQ(AsideCount(), 0);
        EXPECT_TRUE(ReadBytes(SavePath()) == m_Original) << "the save was changed";
        PreferenceStore reopened;
        ASSERT_TRUE(reopened.Open(SavePath()));
        EXPECT_EQ(reopened.GetInt("CoinsAmount"), 1234);
        EXPECT_EQ(reopened.GetString("PlayerName"), "Ada");
    }

    std::string m_Original;
};

} // namespace

TEST_P(DiskFaultAtLaunch, LeavesTheSaveUntouchedAndPlaysOnInMemory)
{
    {
        // Declared before the store so that it is destroyed after it: the store's connection must
        // not outlive the file system it uses. The inner block ends both before the save is
        // checked.
        FaultyVfs vfs(GetParam());
        ::testing::internal::CaptureStderr();
        PreferenceStore store;
        EXPECT_FALSE(store.Open(SavePath()));
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("in memory"), std::string::npos) << log;
        EXPECT_EQ(AsideCount(), 0);

        // A fresh game's first changes, saved while the disk still fails.
        store.SetInt("CoinsAmount", 1);
        store.SetInt("GameLaunchCount", 1);
        store.Save();
        store.Close();
        EXPECT_TRUE(ReadBytes(SavePath()) == m_Original) << "the save was changed";
    }
    ExpectTheOldSave();
}

TEST_P(DiskFaultAtLaunch, NeverWritesAGameThatStartedWithoutTheSaveOverIt)
{
    {
        FaultyVfs vfs(GetParam());
        PreferenceStore store;
        store.Open(SavePath());
        // 0 instead of 1234 shows that the game started without its save, which is the condition
        // this test is about.
        ASSERT_EQ(store.GetInt("CoinsAmount"), 0);
        store.SetInt("CoinsAmount", 5);
        // The disk comes back: the next saves try again, but only a game that read the
        // save may replace it.
        vfs.SetFault(DiskFault::None);
        store.Save();
        // Gives Close() a change of its own to write, so both ways of saving are tried on the
        // working disk.
        store.SetInt("Later", 1);
        store.Close();
    }
    ExpectTheOldSave();
}

INSTANTIATE_TEST_SUITE_P(Faults, DiskFaultAtLaunch, ::testing::ValuesIn(kLaunchFaults),
                         [](const auto& i_Info) { return std::string(PrefsTest::ToString(i_Info.param)); });

// Has no SetUp that writes a save, so the folder starts without one. Nothing can be overwritten
// here, and the store is expected to create the file as soon as it can.
class DiskFaultWithoutASave : public PrefsTest::ScratchFolder, public ::testing::WithParamInterface<DiskFault> {};

TEST_P(DiskFaultWithoutASave, KeepsTryingAndWritesOnceTheDiskIsBack)
{
    {
        FaultyVfs vfs(GetParam());
        PreferenceStore store;
        EXPECT_FALSE(store.Open(SavePath()));
        // Set while the disk fails, and the next key after it is back; the reopened store must
        // hold both, so the failed Save() may not drop the pending change.
        store.SetInt("CoinsAmount", 40);
        store.Save();
        vfs.SetFault(DiskFault::None);
        store.SetInt("GameLaunchCount", 1);
        store.Save();
        store.Close();
    }
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(SavePath()));
    EXPECT_EQ(reopened.GetInt("CoinsAmount"), 40);
    EXPECT_EQ(reopened.GetInt("GameLaunchCount"), 1);
    EXPECT_EQ(AsideCount(), 0);
}

// These three faults stop a new file from being created or written: the first two refuse the open,
// DiskFull refuses the write.
INSTANTIATE_TEST_SUITE_P(Faults, DiskFaultWithoutASave,
                         ::testing::Values(DiskFault::CannotOpen, DiskFault::ReadOnlyFolder, DiskFault::DiskFull),
                         [](const auto& i_Info) { return std::string(PrefsTest::ToString(i_Info.param)); });

using DiskFaultDuringPlay = PrefsTest::ScratchFolder;

TEST_F(DiskFaultDuringPlay, AFullDiskKeepsTheChangesAndTheNextSaveWritesThem)
{
    // Must exist before Open(), because SQLite binds a connection to its file system when it is
    // opened. The fault itself can be switched later on the open connection.
    FaultyVfs vfs;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    store.SetInt("CoinsAmount", 10);
    ASSERT_TRUE(store.Save());

    vfs.SetFault(DiskFault::DiskFull);
    store.SetInt("CoinsAmount", 20);
    store.DeleteKey("Missing");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Save());
    // A new change between two failed saves: it has to join the ones still waiting, and the first
    // Save() that works writes them together.
    store.SetInt("TotalEarnedMoney", 20);
    EXPECT_FALSE(store.Save());
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Both attempts count as failures although only the first is logged.
    EXPECT_EQ(store.WriteStats().FailedTransactions, 2u);
    EXPECT_NE(log.find("tried again"), std::string::npos) << log;
    // The first and the last match are at the same position only when the text occurs once.
    EXPECT_EQ(log.find("tried again"), log.rfind("tried again")) << "one line per failing streak\n" << log;
    // The failed saves did not roll the value in memory back to the 10 that is on disk.
    EXPECT_EQ(store.GetInt("CoinsAmount"), 20);

    vfs.SetFault(DiskFault::None);
    EXPECT_TRUE(store.Save());
    store.Close();
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(SavePath()));
    EXPECT_EQ(reopened.GetInt("CoinsAmount"), 20);
    EXPECT_EQ(reopened.GetInt("TotalEarnedMoney"), 20);
}

TEST_F(DiskFaultDuringPlay, SaveAndCloseSayWhenTheSaveIsLeftAlone)
{
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        store.SetInt("CoinsAmount", 1234);
    }
    // The file is there but cannot be read, so the store runs in memory and must not replace it.
    FaultyVfs vfs(DiskFault::ReadError);
    PreferenceStore store;
    EXPECT_FALSE(store.Open(SavePath()));
    // Save() reports whether changes are lost, not whether the disk works, so it succeeds here
    // even though Open() failed.
    EXPECT_TRUE(store.Save()) << "nothing changed yet, nothing lost";
    store.SetInt("CoinsAmount", 1);
    EXPECT_FALSE(store.Save());
    // The change is still unwritten, so Close() must report the loss as well.
    EXPECT_FALSE(store.Close());
}
