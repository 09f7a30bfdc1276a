// One game per data folder: flock on a lock file, released by the kernel when the process ends.
#include "engine/prefs/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace Engine {

// Acquire drops any lock this object holds, creates the folder, opens the file and tries flock
// without waiting. The open descriptor in m_Fd is the lock itself: closing it in Release gives the
// lock up.
SaveLock::~SaveLock() { Release(); }

SaveLock::Result SaveLock::Acquire(const std::string& i_Path)
{
    Release();
    const std::filesystem::path folder = std::filesystem::path(i_Path).parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    const int fd = ::open(i_Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Result::Unavailable;
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Read errno before close, which may overwrite it and turn a busy lock into an unavailable
        // one.
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Result::Busy : Result::Unavailable;
    }
    m_Fd = fd;
    return Result::Held;
}

void SaveLock::Release()
{
    if (m_Fd < 0) return;
    ::close(m_Fd);
    m_Fd = -1;
}

} // namespace Engine
