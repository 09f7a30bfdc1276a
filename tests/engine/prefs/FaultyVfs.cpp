// An SQLite file system that forwards to the default one and fails on demand.
#include "FaultyVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace PrefsTest {
namespace {

// Registers an SQLite file system as the default and forwards its calls to the one that was
// default before, except where the current DiskFault makes a call return an error code. Open()
// places a FaultyFile in the memory SQLite provides, and the file methods reach the real file
// through RealOf(). The fault is read at each call, so a change also reaches files that are
// already open. All state is shared by the whole process: keep one FaultyVfs at a time, and close
// its connections before it is destroyed.
std::atomic<DiskFault> s_Fault{DiskFault::None};
sqlite3_vfs* s_Real = nullptr;
sqlite3_vfs s_Vfs{};

// Our file object: the real one follows it in the same allocation.
struct FaultyFile {
    // Must stay the first member: SQLite passes a pointer to it, and RealOf() casts that back to
    // FaultyFile.
    sqlite3_file Base;
    sqlite3_file* Real;
};

sqlite3_file* RealOf(sqlite3_file* i_File) { return reinterpret_cast<FaultyFile*>(i_File)->Real; }
// Relaxed order is enough, as no other data is published through the flag.
DiskFault Fault() { return s_Fault.load(std::memory_order_relaxed); }

int Close(sqlite3_file* i_File)
{
    sqlite3_file* real = RealOf(i_File);
    // The real file has no methods when its open failed, and then there is nothing to close.
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* i_File, void* o_Buffer, int i_Amount, sqlite3_int64 i_Offset)
{
    if (Fault() == DiskFault::ReadError) return SQLITE_IOERR_READ;
    sqlite3_file* real = RealOf(i_File);
    return real->pMethods->xRead(real, o_Buffer, i_Amount, i_Offset);
}
int Write(sqlite3_file* i_File, const void* i_Buffer, int i_Amount, sqlite3_int64 i_Offset)
{
    // Only writes fail on a full disk; truncating, syncing and reading still reach the real file.
    if (Fault() == DiskFault::DiskFull) return SQLITE_FULL;
    sqlite3_file* real = RealOf(i_File);
    return real->pMethods->xWrite(real, i_Buffer, i_Amount, i_Offset);
}
int Truncate(sqlite3_file* i_File, sqlite3_int64 i_Size)
{
    sqlite3_file* real = RealOf(i_File);
    return real->pMethods->xTruncate(real, i_Size);
}
int Sync(sqlite3_file* i_File, int i_Flags)
{
    sqlite3_file* real = RealOf(i_File);
    return real->pMethods->xSync(real, i_Flags);
}
int FileSize(sqlite3_file* i_File, sqlite3_int64* o_Size)
{
    sqlite3_file* real = RealOf(i_File);
    return real->pMethods->xFileSize(real, o_Size);
}
int Lock(sqlite3_file* i_File, int i_Level)
{
    sqlite3_file* real = RealOf(i_File);
    return real->pMethods->xLock(real, i_Level);
}
int Unlock(sqlite3_file* i_File, int i_Level)
{
    sqlite3_file* real = RealOf(i_File);
    return real->pMethods->xUnlock(real, i_Level);
}
int CheckReservedLock(sqlite3_file* i_File, int* o_Reserved)
{
    sqlite3_file* real = RealOf(i_File);
    return real->pMethods->xCheckReservedLock(real, o_Reserved);
}
int FileControl(sqlite3_file* i_File, int i_Op, void* io_Arg)
{
    sqlite3_file* real = RealOf(i_File);
    return real->pMethods->xFileControl(real, i_Op, io_Arg);
}
int SectorSize(sqlite3_file* i_File)
{
    sqlite3_file* real = RealOf(i_File);
    return real->pMethods->xSectorSize(real);
}
int DeviceCharacteristics(sqlite3_file* i_File)
{
    sqlite3_file* real = RealOf(i_File);
    return real->pMethods->xDeviceCharacteristics(real);
}
int ShmMap(sqlite3_file* i_File, int i_Page, int i_PageSize, int i_Extend, void volatile** o_Page)
{
    // The index lives in a "-shm" file beside the save that is made at the first map.
    if (Fault() == DiskFault::ReadOnlyFolder) return SQLITE_CANTOPEN;
    // The shared-memory index does not grow through Write(), so a full disk has to be reported
    // here too, with the code for a failed resize.
    if (Fault() == DiskFault::DiskFull) return SQLITE_IOERR_SHMSIZE;
    sqlite3_file* real = RealOf(i_File);
    return real->pMethods->xShmMap(real, i_Page, i_PageSize, i_Extend, o_Page);
}
int ShmLock(sqlite3_file* i_File, int i_Offset, int i_Count, int i_Flags)
{
    sqlite3_file* real = RealOf(i_File);
    return real->pMethods->xShmLock(real, i_Offset, i_Count, i_Flags);
}
void ShmBarrier(sqlite3_file* i_File)
{
    sqlite3_file* real = RealOf(i_File);
    real->pMethods->xShmBarrier(real);
}
int ShmUnmap(sqlite3_file* i_File, int i_Delete)
{
    sqlite3_file* real = RealOf(i_File);
    return real->pMethods->xShmUnmap(real, i_Delete);
}
int Fetch(sqlite3_file* i_File, sqlite3_int64 i_Offset, int i_Amount, void** o_Page)
{
    sqlite3_file* real = RealOf(i_File);
    return real->pMethods->xFetch(real, i_Offset, i_Amount, o_Page);
}
int Unfetch(sqlite3_file* i_File, sqlite3_int64 i_Offset, void* i_Page)
{
    sqlite3_file* real = RealOf(i_File);
    return real->pMethods->xUnfetch(real, i_Offset, i_Page);
}

// The entries are matched by position, so their order must follow sqlite3_io_methods. Version 3
// tells SQLite that the list goes on to Fetch and Unfetch.
const sqlite3_io_methods kMethods = {3,        Close,      Read,       Write,      Truncate,          Sync,
                                     FileSize, Lock,       Unlock,     CheckReservedLock, FileControl, SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs*, const char* i_Name, sqlite3_file* o_File, int i_Flags, int* o_OutFlags)
{
    auto* file = reinterpret_cast<FaultyFile*>(o_File);
    // SQLite calls xClose after a failed open only if pMethods is set, so the early returns below
    // leave nothing to close.
    file->Base.pMethods = nullptr;
    // The real file object starts right behind ours, in the extra room that szOsFile asks for.
    file->Real = reinterpret_cast<sqlite3_file*>(file + 1);
    // Zeroed so that the real pMethods stays null unless xOpen sets it; the check after xOpen
    // relies on that.
    std::memset(file->Real, 0, static_cast<std::size_t>(s_Real->szOsFile));
    const DiskFault fault = Fault();
    if (fault == DiskFault::CannotOpen) return SQLITE_CANTOPEN;
    // A read-only folder still lets existing files be opened, so only an open that would create
    // one is refused. An existing save passes; a missing one, or a temporary file without a name,
    // does not.
    if (fault == DiskFault::ReadOnlyFolder && (i_Flags & SQLITE_OPEN_CREATE) != 0) {
        int exists = 0;
        if (!i_Name || s_Real->xAccess(s_Real, i_Name, SQLITE_ACCESS_EXISTS, &exists) != SQLITE_OK || !exists)
            return SQLITE_CANTOPEN;
    }
    const int rc = s_Real->xOpen(s_Real, i_Name, file->Real, i_Flags, o_OutFlags);
    // Set whenever the real file has methods, even if rc is an error, because SQLite must then
    // call Close() for the real file to be closed.
    if (file->Real->pMethods) file->Base.pMethods = &kMethods;
    return rc;
}
int Delete(sqlite3_vfs*, const char* i_Name, int i_SyncDir)
{
    // Deleting a file changes its folder, so a read-only folder refuses it.
    if (Fault() == DiskFault::ReadOnlyFolder) return SQLITE_IOERR_DELETE;
    return s_Real->xDelete(s_Real, i_Name, i_SyncDir);
}
int Access(sqlite3_vfs*, const char* i_Name, int i_Flags, int* o_Result)
{
    // Never faulted: under CannotOpen, SQLite can still see that a file exists.
    return s_Real->xAccess(s_Real, i_Name, i_Flags, o_Result);
}
int FullPathname(sqlite3_vfs*, const char* i_Name, int i_Size, char* o_Out)
{
    return s_Real->xFullPathname(s_Real, i_Name, i_Size, o_Out);
}
int Randomness(sqlite3_vfs*, int i_Size, char* o_Out) { return s_Real->xRandomness(s_Real, i_Size, o_Out); }
int Sleep(sqlite3_vfs*, int i_Micros) { return s_Real->xSleep(s_Real, i_Micros); }
int CurrentTime(sqlite3_vfs*, double* o_Time) { return s_Real->xCurrentTime(s_Real, o_Time); }
int GetLastError(sqlite3_vfs*, int i_Size, char* o_Out) { return s_Real->xGetLastError(s_Real, i_Size, o_Out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* o_Time) { return s_Real->xCurrentTimeInt64(s_Real, o_Time); }

} // namespace

FaultyVfs::FaultyVfs(DiskFault i_Fault)
{
    s_Fault = i_Fault;
    s_Real = sqlite3_vfs_find(nullptr);
    // Cleared on each construction, so no list link from an earlier registration remains.
    s_Vfs = sqlite3_vfs{};
    // Version 2 is the first with xCurrentTimeInt64; the system call hooks of version 3 are not
    // provided.
    s_Vfs.iVersion = 2;
    // SQLite allocates this many bytes per file: our wrapper plus the real file object behind it.
    s_Vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + s_Real->szOsFile;
    s_Vfs.mxPathname = s_Real->mxPathname;
    s_Vfs.zName = "faulty";
    s_Vfs.xOpen = Open;
    s_Vfs.xDelete = Delete;
    s_Vfs.xAccess = Access;
    s_Vfs.xFullPathname = FullPathname;
    s_Vfs.xRandomness = Randomness;
    s_Vfs.xSleep = Sleep;
    s_Vfs.xCurrentTime = CurrentTime;
    s_Vfs.xGetLastError = GetLastError;
    s_Vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes it the default, so a store that names no file system gets this one.
    sqlite3_vfs_register(&s_Vfs, 1);
}

FaultyVfs::~FaultyVfs()
{
    sqlite3_vfs_unregister(&s_Vfs);
    // Registering the real one again is allowed and makes it the default explicitly, whatever else
    // is registered.
    sqlite3_vfs_register(s_Real, 1);
    s_Fault = DiskFault::None;
}

void FaultyVfs::SetFault(DiskFault i_Fault) { s_Fault = i_Fault; }

// The tests use these strings as name suffixes, so they must be distinct and hold only characters
// that GoogleTest accepts.
const char* ToString(DiskFault i_Fault)
{
    switch (i_Fault) {
    case DiskFault::None: return "None";
    case DiskFault::CannotOpen: return "CannotOpen";
    case DiskFault::ReadOnlyFolder: return "ReadOnlyFolder";
    case DiskFault::DiskFull: return "DiskFull";
    case DiskFault::ReadError: return "ReadError";
    }
    return "Unknown";
}

} // namespace PrefsTest
