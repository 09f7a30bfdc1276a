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

// Not thread-safe: the store serialises every call.
class SaveFile {
public:
    SaveFile() = default;
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Opens the save at i_Path (creating it and its folder when absent) and reads every row
    // into o_Rows. A file that is not a readable save of ours is moved aside and replaced by
    // a fresh one. False when no usable file could be had; everything is logged.
    bool Open(const std::string& i_Path, std::vector<PrefEntry>& o_Rows);
    void Close();
    bool IsOpen() const { return m_Db != nullptr; }

    // Applies the changes in one transaction: first a removal of every row when
    // i_DeleteAll, then the first i_Count entries of i_Changes in order. False (rolled back,
    // logged) on failure, leaving the file as it was.
    bool Write(bool i_DeleteAll, const std::vector<SaveChange>& i_Changes, std::size_t i_Count);

    // Where an unreadable save at i_Path would be moved: "<path>.unreadable-<n>", the first n
    // from 1 whose name (and sidecar files) is free.
    static std::string AsidePath(const std::string& i_Path);

private:
    enum class Outcome { Ready, Unreadable, Failed };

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
