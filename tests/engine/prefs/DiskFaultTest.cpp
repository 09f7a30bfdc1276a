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

struct FaultCase {
    DiskFault Fault;
    // Whether the save can still be read under the fault (only writing fails).
    bool Readable;
};

const FaultCase kFaultCases[] = {
    {DiskFault::CannotOpen, false},
    {DiskFault::ReadOnlyFolder, false},
    {DiskFault::DiskFull, false},
    {DiskFault::ReadError, false},
};

class DiskFaultAtLaunch : public PrefsTest::ScratchFolder, public ::testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override
    {
        ScratchFolder::SetUp();
        PreferenceStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        store.SetInt("CoinsAmount", 1234);
        store.SetString("PlayerName", "Ada");
        store.Close();
        m_Original = ReadBytes(SavePath());
        ASSERT_FALSE(m_Original.empty());
    }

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
        FaultyVfs vfs(GetParam().Fault);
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
        FaultyVfs vfs(GetParam().Fault);
        PreferenceStore store;
        store.Open(SavePath());
        ASSERT_EQ(store.GetInt("CoinsAmount"), GetParam().Readable ? 1234 : 0);
        store.SetInt("CoinsAmount", store.GetInt("CoinsAmount") + 5);
        // The disk comes back: the next saves try again, but only a game that read the
        // save may replace it.
        vfs.SetFault(DiskFault::None);
        store.Save();
        store.SetInt("Later", 1);
        store.Close();
    }
    if (GetParam().Readable) {
        PreferenceStore reopened;
        ASSERT_TRUE(reopened.Open(SavePath()));
        EXPECT_EQ(reopened.GetInt("CoinsAmount"), 1239);
        EXPECT_EQ(reopened.GetInt("Later"), 1);
    } else {
        ExpectTheOldSave();
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, DiskFaultAtLaunch, ::testing::ValuesIn(kFaultCases),
                         [](const auto& i_Info) { return std::string(PrefsTest::ToString(i_Info.param.Fault)); });

class DiskFaultWithoutASave : public PrefsTest::ScratchFolder, public ::testing::WithParamInterface<DiskFault> {};

TEST_P(DiskFaultWithoutASave, KeepsTryingAndWritesOnceTheDiskIsBack)
{
    {
        FaultyVfs vfs(GetParam());
        PreferenceStore store;
        EXPECT_FALSE(store.Open(SavePath()));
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

INSTANTIATE_TEST_SUITE_P(Faults, DiskFaultWithoutASave,
                         ::testing::Values(DiskFault::CannotOpen, DiskFault::ReadOnlyFolder, DiskFault::DiskFull),
                         [](const auto& i_Info) { return std::string(PrefsTest::ToString(i_Info.param)); });
