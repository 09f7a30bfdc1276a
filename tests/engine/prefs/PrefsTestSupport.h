// Shared helpers of the preference store tests: a scratch folder per test and file bytes.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

namespace PrefsTest {

// A fresh, empty folder for one test, removed afterwards.
class ScratchFolder : public ::testing::Test {
protected:
    // The folder name joins the process id and a counter shared by the tests of that process, as
    // in prefs-test-4711-0 and prefs-test-4711-1, so tests running side by side do not share a
    // folder.
    void SetUp() override
    {
        static std::atomic<int> s_Next{0};
        m_Folder = std::filesystem::temp_directory_path() /
                   ("prefs-test-" + std::to_string(::getpid()) + "-" + std::to_string(s_Next++));
        // Process ids get reused, so a folder left behind by a killed run may have the same name
        // and must be cleared first.
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
    }
    void TearDown() override
    {
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(m_Folder, ec);
    }
    std::string PathOf(const std::string& i_Name) const { return (m_Folder / i_Name).string(); }
    std::string SavePath() const { return PathOf("save.db"); }

    // Files in the folder whose name holds ".unreadable-".
    int AsideCount() const
    {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder)) {
            if (entry.path().filename().string().find(".unreadable-") != std::string::npos) ++count;
        }
        return count;
    }

    std::filesystem::path m_Folder;
};

// Gives an empty string for a missing file as well as for an empty one, so a caller that must tell
// them apart checks for the file itself.
inline std::string ReadBytes(const std::string& i_Path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(i_Path, ec);
    if (ec) return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream in(i_Path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Replaces any old content. The stream closes on return, before the caller opens the path again.
inline void WriteBytes(const std::string& i_Path, const std::string& i_Bytes)
{
    std::ofstream out(i_Path, std::ios::binary | std::ios::trunc);
    out.write(i_Bytes.data(), static_cast<std::streamsize>(i_Bytes.size()));
}

} // namespace PrefsTest
