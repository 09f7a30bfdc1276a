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
    std::uint64_t FailedTransactions = 0; // commits that could not be written (tried again later)
};

// Durable, crash-safe preference store on an SQLite file in WAL mode.
//
// Sets change memory at once and never wait for the disk. Changes reach the file in one
// transaction per commit, and a commit only ever holds whole frames: the background writer
// asks for a commit at most MaxUnsavedDelay of real time after the first unsaved change and
// takes it at the next EndFrame(), the frame boundary the game loop marks after every step;
// Save(), Close() and the destructor are boundaries themselves and write at once. So one game
// action (coins taken and the spot's remainder, a statistic and its quest counter) is never
// split by a commit, a killed process loses at most that last second, and the file always
// holds either the old state or the new one.
//
// A file SQLite calls not a database or malformed, or that is not a save of ours or of a newer
// format, is moved aside (kept), logged, and the store starts empty. Any other failure (a full
// disk, a read-only folder, an I/O error) never costs the save: the store plays on in memory,
// logs it and tries again at every commit, and writes the file only if this session read it
// (or there was none). Every member is safe to call from any thread; the game uses one.
class PreferenceStore {
public:
    // Longest time, real time, between the first unsaved change and the frame boundary that
    // commits it.
    static constexpr std::chrono::milliseconds MaxUnsavedDelay{1000};

    // An unopened store works in memory only.
    PreferenceStore();
    // Writes everything pending and closes the file.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens the save at i_Path, creating it (and its folder) if absent, and loads every key.
    // An unreadable file is renamed to "<path>.unreadable-<n>" and a fresh save is made in its
    // place. Returns whether the file takes writes now; when not, the store works in memory and
    // keeps trying at every commit if the file may be written (see above). A store already
    // open is closed first.
    bool Open(const std::string& i_Path);
    // Writes everything pending, stops the writer and closes the file. Harmless when closed.
    // Afterwards values stay readable; later sets change memory only (logged once). Returns
    // false when changes of this session did not reach the file (see Save).
    bool Close();
    // Whether a save file is open and takes writes.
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
    // Adds i_Delta to an int key (absent or of another type counts as 0), saturating at the
    // int range, and returns the new value: counters stop at the largest int, never wrap.
    int AddInt(std::string_view i_Key, int i_Delta);

    // Whether the key holds a value of any type.
    bool HasKey(std::string_view i_Key) const;
    // Removes one key; nothing happens when it is absent.
    void DeleteKey(std::string_view i_Key);
    // Removes every key.
    void DeleteAll();

    // The end of a frame: the changes made so far form whole actions. When the writer has
    // asked for a commit, they are handed to it here (a copy in memory, no disk wait);
    // otherwise this costs one atomic load.
    void EndFrame();
    // Whether the writer has asked for a commit and waits for the next frame boundary.
    bool CommitWaiting() const;

    // Writes every pending change to the file now, in one transaction, and returns when it is
    // committed; a frame boundary. Returns false when changes of this session are not in the
    // file: the write failed (they stay pending and are tried again), or the save is left
    // alone this session (a save there could not be read).
    bool Save();

    // Every key with its value, sorted by key (byte order).
    std::vector<PrefEntry> Entries() const;
    // Calls i_Visit for every key in sorted order, on a snapshot (the callback may use the store).
    void ForEach(
        const std::function<void(std::string_view i_Key, PrefType i_Type, const PrefValue& i_Value)>& i_Visit) const;
    // Number of keys.
    std::size_t Count() const;

    // What has been written to the file since Open.
    PrefWriteStats WriteStats() const;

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
    static int AddInt(std::string_view i_Key, int i_Delta) { return Current().AddInt(i_Key, i_Delta); }
    static bool HasKey(std::string_view i_Key) { return Current().HasKey(i_Key); }
    static void DeleteKey(std::string_view i_Key) { Current().DeleteKey(i_Key); }
    static void DeleteAll() { Current().DeleteAll(); }
    // Writes the current store to its file now (the app calls it at pause and quit).
    static bool Save() { return Current().Save(); }
};

} // namespace Engine
