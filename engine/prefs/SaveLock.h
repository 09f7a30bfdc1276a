// One game per data folder: an advisory lock on a file beside the save, held for the whole run.
#pragma once

#include <string>

namespace Engine {

class SaveLock {
public:
    enum class Result {
        Held,        // this process holds the lock until it is released or exits
        Busy,        // another process holds it
        Unavailable, // the lock file cannot be made (a read-only or missing folder)
    };

    SaveLock() = default;
    // Releases the lock.
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Takes the lock on i_Path (created if absent; its folder too) without waiting. The
    // lock goes with the process: a killed game never leaves it behind.
    Result Acquire(const std::string& i_Path);
    void Release();
    bool IsHeld() const { return m_Fd >= 0; }

private:
    int m_Fd = -1;
};

} // namespace Engine
