// The preference store's SQLite file: open or create, check it is our save, write change batches.
#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// One pending change of a key: its new value, or its removal.
struct SaveChange {
    std::string Key;
    bool Deleted = false;
    PrefValue Value;
};

// What Open could do with the save.
enum class SaveOpen {
    // The save was read (or there was none and a new one was made); it takes writes.
    Ready,
    // What the file holds, if anything, was read (o_Rows), but it cannot be written now (a
    // full disk, a read-only folder): writing it later is safe.
    NotWritable,
    // A save is there that could not be read now, or an unreadable one that could not be
    // moved aside: it is left as it is and must not be written over.
    LeftAlone,
};

// Not thread-safe: the store serialises every call.
class SaveFile {
public:
    SaveFile() = default;
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Opens the save at i_Path (creating it and its folder when absent) and reads every row
    // into o_Rows. Only a file SQLite finds is not a database or is malformed, or one that is
    // not a save of ours or of a newer format, is moved aside and replaced by a fresh one;
    // any other failure (full disk, read-only folder, I/O error) leaves the file as it is.
    // Failures are logged unless i_Quiet (a retry of a failure already logged).
    SaveOpen Open(const std::string& i_Path, std::vector<PrefEntry>& o_Rows, bool i_Quiet = false);
    void Close();
    bool IsOpen() const { return m_Db != nullptr; }

    // Applies the changes in one transaction: first a removal of every row when
    // i_DeleteAll, then the first i_Count entries of i_Changes in order. False (rolled back)
    // on failure with the reason in o_Error, leaving the file as it was.
    bool Write(bool i_DeleteAll, const std::vector<SaveChange>& i_Changes, std::size_t i_Count,
               std::string& o_Error);

    // Where an unreadable save at i_Path would be moved: "<path>.unreadable-<n>", the first n
    // from 1 whose name (and sidecar files) is free.
    static std::string AsidePath(const std::string& i_Path);

private:
    // Unreadable: damaged, not ours or newer; NotRead: could not be read now; NotWritable:
    // read but cannot be written now.
    enum class Outcome { Ready, Unreadable, NotRead, NotWritable };

    Outcome OpenAndRead(const std::string& i_Path, std::vector<PrefEntry>& o_Rows, std::string& o_Reason);
    Outcome Inspect(std::vector<PrefEntry>& o_Rows, std::string& o_Reason);
    bool CreateSchema(std::string& o_Reason);
    bool PrepareWriting(std::string& o_Reason);
    bool Exec(const char* i_Sql);

    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Upsert = nullptr;
    sqlite3_stmt* m_Delete = nullptr;
    std::string m_Path;
};

} // namespace Engine
