// The preference store: values in memory, a background writer that commits them to the save file.
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/SaveFile.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

// The writer commits a little before the promised delay so that the commit itself and a late
// wake-up still land inside it.
constexpr Clock::duration kFlushDelay = PreferenceStore::MaxUnsavedDelay - std::chrono::milliseconds(100);

// Hashes std::string and std::string_view alike, so lookups by string_view allocate nothing.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view i_Key) const noexcept { return std::hash<std::string_view>{}(i_Key); }
};

// Whether a set would change nothing; floats compare by bits so -0 and NaN are kept as given.
bool SameValue(const PrefValue& i_Stored, int i_Value)
{
    const int* stored = std::get_if<int>(&i_Stored);
    return stored && *stored == i_Value;
}
bool SameValue(const PrefValue& i_Stored, float i_Value)
{
    const float* stored = std::get_if<float>(&i_Stored);
    return stored && std::bit_cast<std::uint32_t>(*stored) == std::bit_cast<std::uint32_t>(i_Value);
}
bool SameValue(const PrefValue& i_Stored, std::string_view i_Value)
{
    const std::string* stored = std::get_if<std::string>(&i_Stored);
    return stored && *stored == i_Value;
}

void Assign(PrefValue& o_Slot, int i_Value) { o_Slot.emplace<int>(i_Value); }
void Assign(PrefValue& o_Slot, float i_Value) { o_Slot.emplace<float>(i_Value); }
void Assign(PrefValue& o_Slot, std::string_view i_Value)
{
    // Assigning into the held string keeps its buffer.
    if (std::string* held = std::get_if<std::string>(&o_Slot)) {
        held->assign(i_Value);
    } else {
        o_Slot.emplace<std::string>(i_Value);
    }
}

} // namespace

std::string_view PrefTypeName(PrefType i_Type)
{
    switch (i_Type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
    }
    return "unknown";
}

struct PreferenceStore::Impl {
    // A key in memory. A removed key stays as a tombstone (Present false) until the writer has
    // taken its removal, so that the removal reaches the file.
    struct Slot {
        PrefValue Value;
        bool Present = true;
        bool Dirty = false;
    };
    using Map = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;
    using Node = Map::value_type;

    // Lock order: m_FileMutex before m_Mutex. Sets and gets take only m_Mutex, and never while
    // the disk is written.
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    Map m_Values;
    // Keys changed since the last snapshot; map nodes never move, so pointers stay valid.
    std::vector<Node*> m_Dirty;
    bool m_DeleteAllPending = false;
    Clock::time_point m_FirstUnsaved{};
    bool m_Persistent = false; // a file is open and changes are tracked for it
    bool m_Closed = false;
    bool m_WarnedClosed = false;
    int m_GroupDepth = 0;
    bool m_StopWriter = false;
    PrefWriteStats m_Stats;
    std::string m_Path;

    std::mutex m_FileMutex;
    SaveFile m_File;
    std::vector<SaveChange> m_Batch; // reused between commits to keep its buffers
    std::thread m_Writer;

    bool HasPending() const { return m_DeleteAllPending || !m_Dirty.empty(); }

    // Called with m_Mutex held after a change that must reach the file.
    void NotePending()
    {
        if (!HasPending()) {
            m_FirstUnsaved = Clock::now();
            m_Wake.notify_one();
        }
    }
    void MarkDirty(Node& i_Node)
    {
        if (i_Node.second.Dirty) return;
        NotePending();
        i_Node.second.Dirty = true;
        m_Dirty.push_back(&i_Node);
    }
    void WarnIfClosed()
    {
        if (m_Closed && !m_WarnedClosed) {
            m_WarnedClosed = true;
            Log::Warning("Preferences: '{}' is closed; further changes stay in memory only", m_Path);
        }
    }

    template <class T> void Set(std::string_view i_Key, T i_Value)
    {
        std::lock_guard lock(m_Mutex);
        WarnIfClosed();
        auto it = m_Values.find(i_Key);
        if (it == m_Values.end()) {
            it = m_Values.try_emplace(std::string(i_Key)).first;
            Assign(it->second.Value, i_Value);
        } else {
            Slot& slot = it->second;
            if (slot.Present && SameValue(slot.Value, i_Value)) return;
            Assign(slot.Value, i_Value);
            slot.Present = true;
        }
        if (m_Persistent) MarkDirty(*it);
    }

    // The slot of a present key, or null. m_Mutex held.
    const Slot* Find(std::string_view i_Key) const
    {
        const auto it = m_Values.find(i_Key);
        return it != m_Values.end() && it->second.Present ? &it->second : nullptr;
    }

    // Takes every pending change into m_Batch. Both mutexes held.
    std::size_t TakePending(bool& o_DeleteAll)
    {
        o_DeleteAll = m_DeleteAllPending;
        m_DeleteAllPending = false;
        const std::size_t count = m_Dirty.size();
        if (m_Batch.size() < count) m_Batch.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            Node& node = *m_Dirty[i];
            SaveChange& change = m_Batch[i];
            change.Key.assign(node.first);
            change.Deleted = !node.second.Present;
            if (node.second.Present) {
                change.Value = node.second.Value;
                node.second.Dirty = false;
            } else {
                m_Values.erase(change.Key);
            }
        }
        m_Dirty.clear();
        return count;
    }

    // Commits everything pending. With i_ForGroups the writer leaves an open change group
    // alone; Save() does not wait for one.
    void Flush(bool i_ForGroups)
    {
        std::lock_guard fileLock(m_FileMutex);
        bool deleteAll = false;
        std::size_t count = 0;
        {
            std::lock_guard lock(m_Mutex);
            if (!m_File.IsOpen() || !HasPending() || (i_ForGroups && m_GroupDepth > 0)) return;
            count = TakePending(deleteAll);
        }
        const bool written = m_File.Write(deleteAll, m_Batch, count);

        std::lock_guard lock(m_Mutex);
        if (written) {
            ++m_Stats.Transactions;
            m_Stats.RowsWritten += count + (deleteAll ? 1 : 0);
            return;
        }
        ++m_Stats.FailedTransactions;
        // The file still holds its state before this batch, and later changes may have been
        // made on top of it in memory: the next commit rewrites the whole store.
        NotePending();
        m_DeleteAllPending = true;
        for (Node& node : m_Values) MarkDirty(node);
    }

    void WriterLoop()
    {
        std::unique_lock lock(m_Mutex);
        while (!m_StopWriter) {
            if (!HasPending() || m_GroupDepth > 0) {
                m_Wake.wait(lock);
                continue;
            }
            const Clock::time_point due = m_FirstUnsaved + kFlushDelay;
            if (Clock::now() < due) {
                m_Wake.wait_until(lock, due);
                continue;
            }
            lock.unlock();
            Flush(true);
            lock.lock();
        }
    }

    void StopWriter()
    {
        {
            std::lock_guard lock(m_Mutex);
            m_StopWriter = true;
        }
        m_Wake.notify_all();
        if (m_Writer.joinable()) m_Writer.join();
    }
};

PreferenceStore::PreferenceStore() : m_Impl(std::make_unique<Impl>()) {}

PreferenceStore::~PreferenceStore() { Close(); }

bool PreferenceStore::Open(const std::string& i_Path)
{
    Close();
    Impl& impl = *m_Impl;
    std::lock_guard fileLock(impl.m_FileMutex);
    std::vector<PrefEntry> rows;
    const bool opened = impl.m_File.Open(i_Path, rows);
    {
        std::lock_guard lock(impl.m_Mutex);
        impl.m_Values.clear();
        impl.m_Dirty.clear();
        impl.m_DeleteAllPending = false;
        impl.m_Values.reserve(rows.size());
        for (PrefEntry& row : rows) impl.m_Values.try_emplace(std::move(row.Key), Impl::Slot{std::move(row.Value)});
        impl.m_Persistent = opened;
        impl.m_Closed = false;
        impl.m_WarnedClosed = false;
        impl.m_GroupDepth = 0;
        impl.m_StopWriter = false;
        impl.m_Stats = {};
        impl.m_Path = i_Path;
    }
    if (opened) {
        impl.m_Writer = std::thread([&impl] { impl.WriterLoop(); });
        Log::Info("Preferences: opened '{}' with {} keys", i_Path, rows.size());
    }
    return opened;
}

void PreferenceStore::Close()
{
    Impl& impl = *m_Impl;
    impl.StopWriter();
    impl.Flush(false);
    std::lock_guard fileLock(impl.m_FileMutex);
    const bool wasOpen = impl.m_File.IsOpen();
    impl.m_File.Close();
    std::lock_guard lock(impl.m_Mutex);
    if (wasOpen) impl.m_Closed = true;
    impl.m_Persistent = false;
    // Whatever was not written stays in memory as plain values.
    for (auto it = impl.m_Values.begin(); it != impl.m_Values.end();) {
        it->second.Dirty = false;
        it = it->second.Present ? std::next(it) : impl.m_Values.erase(it);
    }
    impl.m_Dirty.clear();
    impl.m_DeleteAllPending = false;
}

bool PreferenceStore::IsOpen() const
{
    std::lock_guard lock(m_Impl->m_Mutex);
    return m_Impl->m_Persistent;
}

const std::string& PreferenceStore::Path() const { return m_Impl->m_Path; }

int PreferenceStore::GetInt(std::string_view i_Key, int i_Default) const
{
    std::lock_guard lock(m_Impl->m_Mutex);
    const Impl::Slot* slot = m_Impl->Find(i_Key);
    const int* value = slot ? std::get_if<int>(&slot->Value) : nullptr;
    return value ? *value : i_Default;
}

float PreferenceStore::GetFloat(std::string_view i_Key, float i_Default) const
{
    std::lock_guard lock(m_Impl->m_Mutex);
    const Impl::Slot* slot = m_Impl->Find(i_Key);
    const float* value = slot ? std::get_if<float>(&slot->Value) : nullptr;
    return value ? *value : i_Default;
}

std::string PreferenceStore::GetString(std::string_view i_Key, std::string_view i_Default) const
{
    std::lock_guard lock(m_Impl->m_Mutex);
    const Impl::Slot* slot = m_Impl->Find(i_Key);
    const std::string* value = slot ? std::get_if<std::string>(&slot->Value) : nullptr;
    return value ? *value : std::string(i_Default);
}

void PreferenceStore::SetInt(std::string_view i_Key, int i_Value) { m_Impl->Set(i_Key, i_Value); }
void PreferenceStore::SetFloat(std::string_view i_Key, float i_Value) { m_Impl->Set(i_Key, i_Value); }
void PreferenceStore::SetString(std::string_view i_Key, std::string_view i_Value) { m_Impl->Set(i_Key, i_Value); }

bool PreferenceStore::HasKey(std::string_view i_Key) const
{
    std::lock_guard lock(m_Impl->m_Mutex);
    return m_Impl->Find(i_Key) != nullptr;
}

void PreferenceStore::DeleteKey(std::string_view i_Key)
{
    Impl& impl = *m_Impl;
    std::lock_guard lock(impl.m_Mutex);
    impl.WarnIfClosed();
    const auto it = impl.m_Values.find(i_Key);
    if (it == impl.m_Values.end() || !it->second.Present) return;
    if (!impl.m_Persistent) {
        impl.m_Values.erase(it);
        return;
    }
    it->second.Present = false;
    it->second.Value.emplace<int>(0);
    impl.MarkDirty(*it);
}

void PreferenceStore::DeleteAll()
{
    Impl& impl = *m_Impl;
    std::lock_guard lock(impl.m_Mutex);
    impl.WarnIfClosed();
    // Noted before the pending keys are dropped, so the one-second promise keeps counting
    // from the first change still unsaved.
    if (impl.m_Persistent) impl.NotePending();
    impl.m_Values.clear();
    impl.m_Dirty.clear();
    impl.m_DeleteAllPending = impl.m_Persistent;
}

void PreferenceStore::Save() { m_Impl->Flush(false); }

std::vector<PrefEntry> PreferenceStore::Entries() const
{
    std::vector<PrefEntry> entries;
    {
        std::lock_guard lock(m_Impl->m_Mutex);
        entries.reserve(m_Impl->m_Values.size());
        for (const auto& [key, slot] : m_Impl->m_Values) {
            if (slot.Present) entries.push_back({key, slot.Value});
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const PrefEntry& i_A, const PrefEntry& i_B) { return i_A.Key < i_B.Key; });
    return entries;
}

void PreferenceStore::ForEach(
    const std::function<void(std::string_view i_Key, const PrefValue& i_Value)>& i_Visit) const
{
    for (const PrefEntry& entry : Entries()) i_Visit(entry.Key, entry.Value);
}

std::size_t PreferenceStore::Count() const
{
    std::lock_guard lock(m_Impl->m_Mutex);
    return static_cast<std::size_t>(std::count_if(m_Impl->m_Values.begin(), m_Impl->m_Values.end(),
                                                  [](const auto& i_Node) { return i_Node.second.Present; }));
}

PrefWriteStats PreferenceStore::WriteStats() const
{
    std::lock_guard lock(m_Impl->m_Mutex);
    return m_Impl->m_Stats;
}

PreferenceStore::ChangeGroup::ChangeGroup(PreferenceStore& i_Store) : m_Store(i_Store)
{
    std::lock_guard lock(m_Store.m_Impl->m_Mutex);
    ++m_Store.m_Impl->m_GroupDepth;
}

PreferenceStore::ChangeGroup::~ChangeGroup()
{
    Impl& impl = *m_Store.m_Impl;
    std::lock_guard lock(impl.m_Mutex);
    if (--impl.m_GroupDepth == 0 && impl.HasPending()) impl.m_Wake.notify_one();
}

namespace {
std::atomic<PreferenceStore*> s_Current{nullptr};
}

void Prefs::Use(PreferenceStore* i_Store) { s_Current.store(i_Store, std::memory_order_release); }

PreferenceStore& Prefs::Current()
{
    if (PreferenceStore* store = s_Current.load(std::memory_order_acquire)) return *store;
    static PreferenceStore s_Memory;
    return s_Memory;
}

} // namespace Engine
