// An SQLite file system over the real one that fails the way a full disk, a read-only folder
// or a failing drive does, so the save's error paths run against real SQLite.
#pragma once

namespace PrefsTest {

// What the file system does wrong while a FaultyVfs is alive.
enum class DiskFault {
    None,
    // Every open fails as a file we may not open does (SQLITE_CANTOPEN).
    CannotOpen,
    // A folder we may not write: no new file can be made (no journal, no shared-memory
    // index), existing files open as before.
    ReadOnlyFolder,
    // Nothing can grow: writes fail with SQLITE_FULL, the shared-memory index cannot be made.
    DiskFull,
    // Reads fail with SQLITE_IOERR_READ.
    ReadError,
};

// Registered as SQLite's default file system for its lifetime; one at a time.
class FaultyVfs {
public:
    explicit FaultyVfs(DiskFault i_Fault = DiskFault::None);
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // Takes effect at the next file operation.
    void SetFault(DiskFault i_Fault);
};

const char* ToString(DiskFault i_Fault);

} // namespace PrefsTest
