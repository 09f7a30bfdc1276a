// The preference store's SQLite file: open or create, check it is our save, write change batches.
#include "engine/prefs/SaveFile.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

namespace Engine {
namespace {

// Marks the file as ours in the SQLite header ("PRFS"), so a database of another program is
// told apart before any of its tables are looked at.
constexpr std::int64_t kApplicationId = 0x50524653;
// Layout of the prefs table; a save of another layout is not read.
constexpr std::int64_t kFormatVersion = 1;

// STRICT keeps each value exactly as bound: a whole-number float stays REAL. The type column
// tells a NaN float (which SQLite stores as NULL) from a missing value, and keeps the stored
// type explicit for anyone reading the file by hand.
constexpr const char* kCreateTable = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                                     "value ANY) STRICT, WITHOUT ROWID";

constexpr const char* kUpsert = "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteOne = "DELETE FROM prefs WHERE key = ?1";

constexpr int kBusyTimeoutMs = 2000;

// Sidecar files SQLite keeps beside a database; they move with it.
constexpr const char* kSidecars[] = {"-wal", "-journal", "-shm"};

// Only SQLite's own verdict on the bytes of the file says it is damaged; a full disk, a
// read-only folder or an I/O error says nothing about the save, which may be perfectly good.
bool IsDamage(int i_Code)
{
    const int primary = i_Code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Whether a file at i_Path holds anything (an empty file is taken as a new save).
bool HoldsBytes(const std::string& i_Path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(i_Path, ec);
    return !ec && size > 0;
}

bool Exists(const std::string& i_Path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(i_Path, ec));
}

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* i_Db, const char* i_Sql) { m_Code = sqlite3_prepare_v2(i_Db, i_Sql, -1, &m_Stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_Stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return m_Code == SQLITE_OK && m_Stmt != nullptr; }
    int Code() const { return m_Code; }
    // SQLITE_ROW, SQLITE_DONE or an error code (kept in Code()).
    int Step()
    {
        const int rc = sqlite3_step(m_Stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) m_Code = rc;
        return rc;
    }
    sqlite3_stmt* Get() const { return m_Stmt; }

private:
    sqlite3_stmt* m_Stmt = nullptr;
    int m_Code = SQLITE_OK;
};

std::string Text(sqlite3_stmt* i_Stmt, int i_Column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(i_Stmt, i_Column));
    const int bytes = sqlite3_column_bytes(i_Stmt, i_Column);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// Runs a one-value query. False with the error code in o_Code when it fails.
bool QueryInt(sqlite3* i_Db, const char* i_Sql, std::int64_t& o_Value, int& o_Code)
{
    Statement stmt(i_Db, i_Sql);
    if (!stmt.Prepared() || stmt.Step() != SQLITE_ROW) {
        o_Code = stmt.Code() != SQLITE_OK ? stmt.Code() : SQLITE_ERROR;
        return false;
    }
    o_Value = sqlite3_column_int64(stmt.Get(), 0);
    return true;
}

bool QueryText(sqlite3* i_Db, const char* i_Sql, std::string& o_Value)
{
    Statement stmt(i_Db, i_Sql);
    if (!stmt.Prepared() || stmt.Step() != SQLITE_ROW) return false;
    o_Value = Text(stmt.Get(), 0);
    return true;
}

// Reads one row's value as the type its type column names; false when they disagree.
bool ReadValue(sqlite3_stmt* i_Stmt, std::int64_t i_Type, PrefValue& o_Value)
{
    const int storage = sqlite3_column_type(i_Stmt, 2);
    switch (i_Type) {
    case static_cast<std::int64_t>(PrefType::Int): {
        if (storage != SQLITE_INTEGER) return false;
        const std::int64_t value = sqlite3_column_int64(i_Stmt, 2);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
        o_Value.emplace<int>(static_cast<int>(value));
        return true;
    }
    case static_cast<std::int64_t>(PrefType::Float):
        if (storage == SQLITE_NULL) {
            o_Value.emplace<float>(std::numeric_limits<float>::quiet_NaN());
            return true;
        }
        if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return false;
        o_Value.emplace<float>(static_cast<float>(sqlite3_column_double(i_Stmt, 2)));
        return true;
    case static_cast<std::int64_t>(PrefType::String):
        if (storage != SQLITE_TEXT) return false;
        o_Value.emplace<std::string>(Text(i_Stmt, 2));
        return true;
    default: return false;
    }
}

// Renames the save and its sidecars to the first free aside name. Returns the new name of
// the save, or "" with o_Error set.
std::string MoveAside(const std::string& i_Path, std::string& o_Error)
{
    std::string aside = SaveFile::AsidePath(i_Path);
    std::error_code ec;
    std::filesystem::rename(i_Path, aside, ec);
    if (ec) {
        o_Error = ec.message();
        return {};
    }
    for (const char* sidecar : kSidecars) {
        const std::string from = i_Path + sidecar;
        if (!Exists(from)) continue;
        std::filesystem::rename(from, aside + sidecar, ec);
        // A shared-memory index holds no data and is rebuilt; a stale journal or WAL left
        // beside a fresh save could be replayed into it, so that must not stay behind.
        if (ec && std::string_view(sidecar) != "-shm") {
            o_Error = "cannot move " + from + ": " + ec.message();
            return {};
        }
    }
    return aside;
}

} // namespace

SaveFile::~SaveFile() { Close(); }

std::string SaveFile::AsidePath(const std::string& i_Path)
{
    for (int n = 1;; ++n) {
        std::string candidate = i_Path + ".unreadable-" + std::to_string(n);
        bool free = !Exists(candidate);
        for (const char* sidecar : kSidecars) free = free && !Exists(candidate + sidecar);
        if (free) return candidate;
    }
}

SaveOpen SaveFile::Open(const std::string& i_Path, std::vector<PrefEntry>& o_Rows, bool i_Quiet)
{
    Close();
    o_Rows.clear();
    m_Path = i_Path;

    const std::filesystem::path folder = std::filesystem::path(i_Path).parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }

    std::string reason;
    Outcome outcome = OpenAndRead(i_Path, o_Rows, reason);
    if (outcome == Outcome::Unreadable) {
        o_Rows.clear();
        std::string moveError;
        const std::string aside = MoveAside(i_Path, moveError);
        if (aside.empty()) {
            if (!i_Quiet)
                Log::Error("Preferences: the save '{}' cannot be read ({}) and could not be moved aside ({}); it is "
                           "left untouched and this session's changes stay in memory",
                           i_Path, reason, moveError);
            return SaveOpen::LeftAlone;
        }
        Log::Warning("Preferences: the save '{}' cannot be read ({}); it was moved to '{}' and the game starts "
                     "from defaults",
                     i_Path, reason, aside);
        outcome = OpenAndRead(i_Path, o_Rows, reason);
    }
    switch (outcome) {
    case Outcome::Ready: return SaveOpen::Ready;
    case Outcome::NotWritable:
        if (!i_Quiet)
            Log::Error("Preferences: the save '{}' cannot be written now ({}); the game plays on in memory and "
                       "tries again at every save",
                       i_Path, reason);
        return SaveOpen::NotWritable;
    case Outcome::NotRead:
    case Outcome::Unreadable: break;
    }
    o_Rows.clear();
    if (!i_Quiet)
        Log::Error("Preferences: the save '{}' cannot be read now ({}); it is left as it is and this session's "
                   "changes stay in memory",
                   i_Path, reason);
    return SaveOpen::LeftAlone;
}

SaveFile::Outcome SaveFile::OpenAndRead(const std::string& i_Path, std::vector<PrefEntry>& o_Rows,
                                        std::string& o_Reason)
{
    // Nothing there to keep: failing to make a save is then as good as a save not written yet.
    const bool holdsSave = HoldsBytes(i_Path) || HoldsBytes(i_Path + "-wal");
    const Outcome notRead = holdsSave ? Outcome::NotRead : Outcome::NotWritable;
    const int rc = sqlite3_open_v2(i_Path.c_str(), &m_Db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        o_Reason = m_Db ? sqlite3_errmsg(m_Db) : sqlite3_errstr(rc);
        Close();
        return holdsSave && IsDamage(rc) ? Outcome::Unreadable : notRead;
    }
    sqlite3_extended_result_codes(m_Db, 1);
    sqlite3_busy_timeout(m_Db, kBusyTimeoutMs);

    Outcome outcome = Inspect(o_Rows, o_Reason);
    if (outcome == Outcome::NotRead && !holdsSave) outcome = Outcome::NotWritable;
    if (outcome != Outcome::Ready) {
        if (outcome != Outcome::NotWritable) o_Rows.clear();
        Close();
        return outcome;
    }
    if (!PrepareWriting(o_Reason)) {
        Close();
        return Outcome::NotWritable;
    }
    return Outcome::Ready;
}

SaveFile::Outcome SaveFile::Inspect(std::vector<PrefEntry>& o_Rows, std::string& o_Reason)
{
    // Only reads happen here: a file that turns out not to be ours is moved aside unchanged.
    auto failed = [&](int i_Code) {
        o_Reason = sqlite3_errmsg(m_Db);
        return IsDamage(i_Code) ? Outcome::Unreadable : Outcome::NotRead;
    };

    std::int64_t objects = 0;
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    int code = SQLITE_OK;
    if (!QueryInt(m_Db, "SELECT count(*) FROM sqlite_schema", objects, code)) return failed(code);
    if (!QueryInt(m_Db, "PRAGMA application_id", applicationId, code)) return failed(code);
    if (!QueryInt(m_Db, "PRAGMA user_version", version, code)) return failed(code);

    // A new file, or one whose first commit never happened: nothing in it to keep.
    if (objects == 0 && applicationId == 0 && version == 0)
        return CreateSchema(o_Reason) ? Outcome::Ready : Outcome::NotWritable;

    if (applicationId != kApplicationId) {
        o_Reason = fmt::format("not a save of this game: SQLite application id {:#x}", applicationId);
        return Outcome::Unreadable;
    }
    if (version != kFormatVersion) {
        o_Reason = fmt::format("save format {}, this build reads format {}", version, kFormatVersion);
        return Outcome::Unreadable;
    }

    {
        // Exactly the columns key (text, primary key), type (integer), value (any).
        Statement columns(m_Db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid");
        if (!columns.Prepared()) return failed(columns.Code());
        static constexpr const char* kExpected[3][3] = {
            {"key", "TEXT", "1"}, {"type", "INTEGER", "0"}, {"value", "ANY", "0"}};
        int count = 0;
        bool matches = true;
        int step = SQLITE_ROW;
        while ((step = columns.Step()) == SQLITE_ROW) {
            if (count < 3) {
                for (int c = 0; c < 3; ++c) matches = matches && Text(columns.Get(), c) == kExpected[count][c];
            }
            ++count;
        }
        if (step != SQLITE_DONE) return failed(columns.Code());
        if (!matches || count != 3) {
            o_Reason = "the prefs table is missing or has another layout";
            return Outcome::Unreadable;
        }
    }

    std::string check;
    if (!QueryText(m_Db, "PRAGMA quick_check", check)) return failed(sqlite3_extended_errcode(m_Db));
    if (check != "ok") {
        o_Reason = "damaged file: " + check;
        return Outcome::Unreadable;
    }

    Statement rows(m_Db, "SELECT key, type, value FROM prefs ORDER BY key");
    if (!rows.Prepared()) return failed(rows.Code());
    int step = SQLITE_ROW;
    std::size_t skipped = 0;
    std::string firstSkipped;
    while ((step = rows.Step()) == SQLITE_ROW) {
        PrefEntry entry;
        entry.Key = Text(rows.Get(), 0);
        if (!ReadValue(rows.Get(), sqlite3_column_int64(rows.Get(), 1), entry.Value)) {
            if (skipped++ == 0) firstSkipped = entry.Key;
            continue;
        }
        o_Rows.push_back(std::move(entry));
    }
    if (step != SQLITE_DONE) return failed(rows.Code());
    if (skipped > 0) {
        // One bad row is not worth losing the rest of the save over; it stays in the file.
        Log::Warning("Preferences: {} key(s) of '{}' hold a value that does not match their type and read as absent "
                     "(first: '{}')",
                     skipped, m_Path, firstSkipped);
    }
    return Outcome::Ready;
}

bool SaveFile::CreateSchema(std::string& o_Reason)
{
    std::string mode;
    if (!QueryText(m_Db, "PRAGMA journal_mode = WAL", mode) || mode != "wal") {
        o_Reason = "cannot switch to WAL: " + std::string(sqlite3_errmsg(m_Db));
        return false;
    }
    const std::string script = fmt::format("BEGIN IMMEDIATE; PRAGMA application_id = {}; PRAGMA user_version = {}; "
                                           "{}; COMMIT",
                                           kApplicationId, kFormatVersion, kCreateTable);
    char* error = nullptr;
    if (sqlite3_exec(m_Db, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        o_Reason = "cannot create the prefs table: " + std::string(error ? error : "unknown error");
        sqlite3_free(error);
        Exec("ROLLBACK");
        return false;
    }
    return true;
}

bool SaveFile::PrepareWriting(std::string& o_Reason)
{
    std::string mode;
    if (!QueryText(m_Db, "PRAGMA journal_mode = WAL", mode) || mode != "wal") {
        o_Reason = "cannot switch to WAL: " + std::string(sqlite3_errmsg(m_Db));
        return false;
    }
    // FULL syncs the WAL at every commit, so a committed save also survives a power cut; a
    // commit happens at most about once a second.
    if (!Exec("PRAGMA synchronous = FULL") ||
        sqlite3_prepare_v3(m_Db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &m_Upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(m_Db, kDeleteOne, -1, SQLITE_PREPARE_PERSISTENT, &m_Delete, nullptr) != SQLITE_OK) {
        o_Reason = sqlite3_errmsg(m_Db);
        return false;
    }
    return true;
}

bool SaveFile::Exec(const char* i_Sql) { return sqlite3_exec(m_Db, i_Sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void SaveFile::Close()
{
    sqlite3_finalize(m_Upsert);
    sqlite3_finalize(m_Delete);
    m_Upsert = nullptr;
    m_Delete = nullptr;
    if (m_Db) {
        // The last connection to close folds the WAL back into the save and removes it.
        sqlite3_close_v2(m_Db);
        m_Db = nullptr;
    }
}

bool SaveFile::Write(bool i_DeleteAll, const std::vector<SaveChange>& i_Changes, std::size_t i_Count,
                     std::string& o_Error)
{
    if (!m_Db) {
        o_Error = "the file is not open";
        return false;
    }
    auto fail = [&](const char* i_What) {
        o_Error = fmt::format("{}: {}", i_What, sqlite3_errmsg(m_Db));
        if (!sqlite3_get_autocommit(m_Db)) Exec("ROLLBACK");
        sqlite3_reset(m_Upsert);
        sqlite3_reset(m_Delete);
        return false;
    };

    if (!Exec("BEGIN IMMEDIATE")) return fail("starting the transaction");
    if (i_DeleteAll && !Exec("DELETE FROM prefs")) return fail("removing every key");
    for (std::size_t i = 0; i < i_Count; ++i) {
        const SaveChange& change = i_Changes[i];
        sqlite3_stmt* stmt = change.Deleted ? m_Delete : m_Upsert;
        sqlite3_bind_text(stmt, 1, change.Key.data(), static_cast<int>(change.Key.size()), SQLITE_STATIC);
        if (!change.Deleted) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(change.Value.index()));
            if (const int* asInt = std::get_if<int>(&change.Value)) {
                sqlite3_bind_int(stmt, 3, *asInt);
            } else if (const float* asFloat = std::get_if<float>(&change.Value)) {
                sqlite3_bind_double(stmt, 3, static_cast<double>(*asFloat));
            } else {
                const std::string& text = std::get<std::string>(change.Value);
                sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) return fail(change.Deleted ? "removing a key" : "storing a key");
        sqlite3_reset(stmt);
    }
    if (!Exec("COMMIT")) return fail("committing");
    return true;
}

} // namespace Engine
