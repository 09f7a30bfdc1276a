// The key/value preference store that holds the whole saved game: ints, floats and strings under string keys.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// The type a key is stored with.
enum class PrefType { Int, Float, String };

// "int", "float" or "string": the names the save dump prints.
std::string_view PrefTypeName(PrefType i_Type);

// A stored value; the alternative is the key's type (index matches PrefType).
using PrefValue = std::variant<int, float, std::string>;

// The type of a stored value.
inline PrefType TypeOf(const PrefValue& i_Value) { return static_cast<PrefType>(i_Value.index()); }

// One key of a snapshot of the store.
struct PrefEntry {
    std::string Key;
    PrefValue Value;
};

// Counters of what reached the file, for tests and benchmarks.
struct PrefWriteStats {
    std::uint64_t Transactions = 0; // committed write transactions
    std::uint64_t RowsWritten = 0;  // rows inserted, replaced or deleted (a delete-all counts one)
    std::uint64_t FailedTransactions = 0;
};

// Durable, crash-safe preference store on an SQLite file in WAL mode.
//
// Sets change memory at once and never wait for the disk. A background writer puts every
// pending change into the file in one transaction at most MaxUnsavedDelay of real time after
// the first unsaved change; Save(), Close() and the destructor write at once. A killed process
// therefore loses at most that last second and the file always holds either the old state or
// the new one. A file that cannot be read as a save is moved aside (kept), logged, and the
// store starts empty. Every member is safe to call from any thread; the game uses one.
class PreferenceStore {
public:
    // Longest time, real time, between the first unsaved change and its commit to the file.
    static constexpr std::chrono::milliseconds MaxUnsavedDelay{1000};

    // An unopened store works in memory only.
    PreferenceStore();
    // Writes everything pending and closes the file.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens the save at i_Path, creating it (and its folder) if absent, and loads every key.
    // An unreadable file is renamed to "<path>.unreadable-<n>" and a fresh save is made in its
    // place. Returns false only when no save file can be made; the store then works in memory.
    // A store already open is closed first.
    bool Open(const std::string& i_Path);
    // Writes everything pending, stops the writer and closes the file. Harmless when closed.
    // Afterwards values stay readable; later sets change memory only (logged once).
    void Close();
    // Whether a save file is open.
    bool IsOpen() const;
    // The save file's path ("" when never opened).
    const std::string& Path() const;

    // Stored value, or i_Default when the key is absent or stored with another type.
    int GetInt(std::string_view i_Key, int i_Default = 0) const;
    float GetFloat(std::string_view i_Key, float i_Default = 0.0f) const;
    std::string GetString(std::string_view i_Key, std::string_view i_Default = "") const;

    // Stores a value, replacing the key's value of any type.
    void SetInt(std::string_view i_Key, int i_Value);
    void SetFloat(std::string_view i_Key, float i_Value);
    void SetString(std::string_view i_Key, std::string_view i_Value);

    // Whether the key holds a value of any type.
    bool HasKey(std::string_view i_Key) const;
    // Removes one key; nothing happens when it is absent.
    void DeleteKey(std::string_view i_Key);
    // Removes every key.
    void DeleteAll();

    // Writes every pending change to the file now, in one transaction, and returns when it is
    // committed. Does nothing when nothing is pending or no file is open.
    void Save();

    // Every key with its value, sorted by key (byte order).
    std::vector<PrefEntry> Entries() const;
    // Calls i_Visit for every key in sorted order, on a snapshot (the callback may use the store).
    void ForEach(const std::function<void(std::string_view i_Key, const PrefValue& i_Value)>& i_Visit) const;
    // Number of keys.
    std::size_t Count() const;

    // What has been written to the file since Open.
    PrefWriteStats WriteStats() const;

    // Keeps the background writer from splitting a group of changes: while at least one
    // ChangeGroup is alive the writer waits, so the group reaches the file in one transaction.
    // Keep groups short (within a frame); Save() inside a group still writes at once.
    class ChangeGroup {
    public:
        explicit ChangeGroup(PreferenceStore& i_Store);
        ~ChangeGroup();
        ChangeGroup(const ChangeGroup&) = delete;
        ChangeGroup& operator=(const ChangeGroup&) = delete;

    private:
        PreferenceStore& m_Store;
    };

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

// Static front over the process-wide current store, for game code. With no store set it
// works on an in-memory store, so code above the engine can be tested without a file.
class Prefs {
public:
    // Makes i_Store the current store (not owned; it must outlive its use); null goes back
    // to the in-memory store.
    static void Use(PreferenceStore* i_Store);
    // The current store.
    static PreferenceStore& Current();

    static int GetInt(std::string_view i_Key, int i_Default = 0) { return Current().GetInt(i_Key, i_Default); }
    static float GetFloat(std::string_view i_Key, float i_Default = 0.0f)
    {
        return Current().GetFloat(i_Key, i_Default);
    }
    static std::string GetString(std::string_view i_Key, std::string_view i_Default = "")
    {
        return Current().GetString(i_Key, i_Default);
    }
    static void SetInt(std::string_view i_Key, int i_Value) { Current().SetInt(i_Key, i_Value); }
    static void SetFloat(std::string_view i_Key, float i_Value) { Current().SetFloat(i_Key, i_Value); }
    static void SetString(std::string_view i_Key, std::string_view i_Value) { Current().SetString(i_Key, i_Value); }
    static bool HasKey(std::string_view i_Key) { return Current().HasKey(i_Key); }
    static void DeleteKey(std::string_view i_Key) { Current().DeleteKey(i_Key); }
    static void DeleteAll() { Current().DeleteAll(); }
    // Writes the current store to its file now (the app calls it at pause and quit).
    static void Save() { Current().Save(); }
};

} // namespace Engine
