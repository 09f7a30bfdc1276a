// The preference store: values in memory, a background writer that commits them to the save file.
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/SaveFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <limits>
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
    // A key in memory. A removed key stays as a tombstone (Present false) until a commit has
    // taken its removal, so that the removal reaches the file.
    struct Slot {
        PrefValue Value;
        bool Present = true;
        bool Dirty = false;
    };
    using Map = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;
    using Node = Map::value_type;

    // Changes taken at a frame boundary, in order; a removal of everything comes first.
    struct Batch {
        std::vector<SaveChange> Changes; // reused between commits to keep their buffers
        std::size_t Count = 0;
        bool DeleteAll = false;
    };

    // Lock order: m_FileMutex before m_Mutex. Sets and gets take only m_Mutex, and never while
    // the disk is written. Batches are only taken with both held, so commits keep their order.
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    Map m_Values;
    // Keys changed since the last boundary that took changes; map nodes never move.
    std::vector<Node*> m_Dirty;
    bool m_DeleteAllPending = false;
    Clock::time_point m_FirstUnsaved{};
    // A save path is set and changes are tracked for it: the file is open, or will be tried
    // again at the next commit.
    bool m_Persistent = false;
    bool m_FileOpen = false;
    // The session started without a save's keys: a save found later must not be written over.
    bool m_StartedEmpty = true;
    // The save is left alone this session; set once a change is made that will never reach it.
    bool m_LeftAlone = false;
    bool m_Dropped = false;
    bool m_Closed = false;
    bool m_WarnedClosed = false;
    bool m_StopWriter = false;
    // The writer wants a commit; the next frame boundary hands one over.
    std::atomic<bool> m_CommitWaiting{false};
    Batch m_Handoff;
    bool m_HandoffReady = false;
    // Failed commits in a row; only the first is logged, then the recovery.
    int m_FailStreak = 0;
    PrefWriteStats m_Stats;
    std::string m_Path;

    std::mutex m_FileMutex;
    SaveFile m_File;
    Batch m_Writing;
    std::thread m_Writer;

    bool HasPending() const { return m_DeleteAllPending || !m_Dirty.empty(); }

    // The nodes last found, by the address of the key they were asked for with: the game
    // reads the same few keys, named by constants, many times a frame, and a hit skips
    // hashing the key and walking its bucket. The key is still compared, so a buffer that
    // holds another key now only misses. Forgotten whenever a node is erased. m_Mutex held.
    struct Recent {
        const char* Data = nullptr;
        Node* At = nullptr;
    };
    static constexpr std::size_t kRecentSlots = 16;
    mutable std::array<Recent, kRecentSlots> m_Recent{};

    void ForgetRecent() { m_Recent.fill(Recent{}); }
    // The node of a key, present or a tombstone, or null. m_Mutex held.
    Node* Lookup(std::string_view i_Key) const
    {
        const auto address = reinterpret_cast<std::uintptr_t>(i_Key.data());
        Recent& recent = m_Recent[static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> 60) % kRecentSlots];
        if (recent.At && recent.Data == i_Key.data() && recent.At->first == i_Key) return recent.At;
        const auto it = m_Values.find(i_Key);
        if (it == m_Values.end()) return nullptr;
        // The map is this object's own and never const: the node may be written through.
        Node* node = const_cast<Node*>(&*it);
        recent = Recent{i_Key.data(), node};
        return node;
    }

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
    // m_Mutex held, after a change of any kind.
    void Track(Node* i_Node)
    {
        if (m_Persistent) {
            if (i_Node) MarkDirty(*i_Node);
        } else if (m_LeftAlone && !m_Closed) {
            m_Dropped = true;
        }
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
        SetLocked(i_Key, i_Value);
    }
    template <class T> void SetLocked(std::string_view i_Key, T i_Value)
    {
        WarnIfClosed();
        Node* node = Lookup(i_Key);
        if (!node) {
            node = &*m_Values.try_emplace(std::string(i_Key)).first;
            Assign(node->second.Value, i_Value);
        } else {
            Slot& slot = node->second;
            if (slot.Present && SameValue(slot.Value, i_Value)) return;
            Assign(slot.Value, i_Value);
            slot.Present = true;
        }
        Track(node);
    }

    // The slot of a present key, or null. m_Mutex held.
    const Slot* Find(std::string_view i_Key) const
    {
        const Node* node = Lookup(i_Key);
        return node && node->second.Present ? &node->second : nullptr;
    }

    // Appends every pending change to io_Batch, after what it holds. m_Mutex held.
    void TakePending(Batch& io_Batch)
    {
        if (m_DeleteAllPending) {
            // A removal of everything makes whatever came before it moot.
            io_Batch.Count = 0;
            io_Batch.DeleteAll = true;
            m_DeleteAllPending = false;
        }
        const std::size_t count = io_Batch.Count + m_Dirty.size();
        if (io_Batch.Changes.size() < count) io_Batch.Changes.resize(count);
        for (Node* node : m_Dirty) {
            SaveChange& change = io_Batch.Changes[io_Batch.Count++];
            change.Key.assign(node->first);
            change.Deleted = !node->second.Present;
            if (node->second.Present) {
                change.Value = node->second.Value;
                node->second.Dirty = false;
            } else {
                ForgetRecent();
                m_Values.erase(change.Key);
            }
        }
        m_Dirty.clear();
    }

    // Takes the batch handed over at a boundary and, with i_WithPending, everything changed
    // since. Both mutexes held.
    void Take(Batch& o_Batch, bool i_WithPending)
    {
        o_Batch.Count = 0;
        o_Batch.DeleteAll = false;
        if (m_HandoffReady) {
            std::swap(o_Batch, m_Handoff);
            m_HandoffReady = false;
        }
        if (i_WithPending) {
            TakePending(o_Batch);
            m_CommitWaiting = false;
        }
    }

    // The file is not open: tries to open it again. m_FileMutex held.
    bool Reopen()
    {
        std::vector<PrefEntry> rows;
        if (m_File.Open(m_Path, rows, true) != SaveOpen::Ready) {
            m_File.Close();
            return false;
        }
        std::lock_guard lock(m_Mutex);
        if (m_StartedEmpty && !rows.empty()) {
            // Writing now would put this session, which never saw that save, over it.
            m_File.Close();
            Log::Error("Preferences: a save with {} keys is now readable at '{}', but this session started without "
                       "it; it is left as it is and this session's changes stay in memory",
                       rows.size(), m_Path);
            GiveUpLocked();
            return false;
        }
        m_FileOpen = true;
        return true;
    }

    // Stops tracking changes for a file that must not be written. m_Mutex held.
    void GiveUpLocked()
    {
        m_Persistent = false;
        m_LeftAlone = true;
        m_Dropped = true;
        m_FileOpen = false;
        m_DeleteAllPending = false;
        for (Node* node : m_Dirty) node->second.Dirty = false;
        m_Dirty.clear();
        ForgetRecent();
        std::erase_if(m_Values, [](const Node& i_Node) { return !i_Node.second.Present; });
    }

    // Commits the handed-over batch, and with i_WithPending everything pending (a frame
    // boundary). Returns whether every change of the session is in the file.
    bool Flush(bool i_WithPending)
    {
        std::lock_guard fileLock(m_FileMutex);
        {
            std::lock_guard lock(m_Mutex);
            if (!m_Persistent) return !m_Dropped;
            Take(m_Writing, i_WithPending);
            if (m_Writing.Count == 0 && !m_Writing.DeleteAll) return !m_Dropped && !(i_WithPending && HasPending());
        }
        std::string error = "the file cannot be opened";
        const bool written = (m_File.IsOpen() || Reopen()) &&
                             m_File.Write(m_Writing.DeleteAll, m_Writing.Changes, m_Writing.Count, error);

        std::lock_guard lock(m_Mutex);
        if (written) {
            ++m_Stats.Transactions;
            m_Stats.RowsWritten += m_Writing.Count + (m_Writing.DeleteAll ? 1 : 0);
            if (m_FailStreak > 0) Log::Info("Preferences: '{}' is written again", m_Path);
            m_FailStreak = 0;
            return !m_Dropped;
        }
        if (!m_Persistent) return false; // given up while reopening
        ++m_Stats.FailedTransactions;
        if (m_FailStreak++ == 0) {
            Log::Error("Preferences: writing '{}' failed ({}); the changes stay in memory and are tried again at "
                       "every commit",
                       m_Path, error);
        }
        // The file still holds its state before this batch, and later changes may have been
        // made on top of it in memory: the next commit rewrites the whole store.
        NotePending();
        m_DeleteAllPending = true;
        for (Node& node : m_Values) MarkDirty(node);
        return false;
    }

    void WriterLoop()
    {
        std::unique_lock lock(m_Mutex);
        while (!m_StopWriter) {
            if (m_HandoffReady) {
                lock.unlock();
                Flush(false);
                lock.lock();
                continue;
            }
            if (!HasPending()) {
                m_CommitWaiting = false;
                m_Wake.wait(lock);
                continue;
            }
            if (!m_CommitWaiting.load(std::memory_order_relaxed)) {
                const Clock::time_point due = m_FirstUnsaved + kFlushDelay;
                if (Clock::now() < due) {
                    m_Wake.wait_until(lock, due);
                    continue;
                }
                m_CommitWaiting.store(true, std::memory_order_relaxed);
            }
            // Due: the next frame boundary hands the changes over.
            m_Wake.wait(lock);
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
    const SaveOpen opened = impl.m_File.Open(i_Path, rows);
    {
        std::lock_guard lock(impl.m_Mutex);
        impl.ForgetRecent();
        impl.m_Values.clear();
        impl.m_Dirty.clear();
        impl.m_DeleteAllPending = false;
        impl.m_Values.reserve(rows.size());
        impl.m_StartedEmpty = rows.empty();
        for (PrefEntry& row : rows) impl.m_Values.try_emplace(std::move(row.Key), Impl::Slot{std::move(row.Value)});
        impl.m_Persistent = opened != SaveOpen::LeftAlone;
        impl.m_FileOpen = opened == SaveOpen::Ready;
        impl.m_LeftAlone = opened == SaveOpen::LeftAlone;
        impl.m_Dropped = false;
        impl.m_FailStreak = opened == SaveOpen::NotWritable ? 1 : 0;
        impl.m_Closed = false;
        impl.m_WarnedClosed = false;
        impl.m_StopWriter = false;
        impl.m_CommitWaiting = false;
        impl.m_HandoffReady = false;
        impl.m_Stats = {};
        impl.m_Path = i_Path;
    }
    if (opened != SaveOpen::LeftAlone) impl.m_Writer = std::thread([&impl] { impl.WriterLoop(); });
    if (opened == SaveOpen::Ready) Log::Info("Preferences: opened '{}' with {} keys", i_Path, rows.size());
    return opened == SaveOpen::Ready;
}

bool PreferenceStore::Close()
{
    Impl& impl = *m_Impl;
    impl.StopWriter();
    const bool saved = impl.Flush(true);
    std::lock_guard fileLock(impl.m_FileMutex);
    impl.m_File.Close();
    std::lock_guard lock(impl.m_Mutex);
    if (!impl.m_Path.empty()) impl.m_Closed = true;
    impl.m_Persistent = false;
    impl.m_FileOpen = false;
    impl.m_LeftAlone = false;
    impl.m_CommitWaiting = false;
    impl.m_HandoffReady = false;
    // Whatever was not written stays in memory as plain values.
    impl.ForgetRecent();
    for (auto it = impl.m_Values.begin(); it != impl.m_Values.end();) {
        it->second.Dirty = false;
        it = it->second.Present ? std::next(it) : impl.m_Values.erase(it);
    }
    impl.m_Dirty.clear();
    impl.m_DeleteAllPending = false;
    return saved;
}

bool PreferenceStore::IsOpen() const
{
    std::lock_guard lock(m_Impl->m_Mutex);
    return m_Impl->m_FileOpen;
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

int PreferenceStore::AddInt(std::string_view i_Key, int i_Delta)
{
    std::lock_guard lock(m_Impl->m_Mutex);
    const Impl::Slot* slot = m_Impl->Find(i_Key);
    const int* held = slot ? std::get_if<int>(&slot->Value) : nullptr;
    const long long sum = static_cast<long long>(held ? *held : 0) + i_Delta;
    const int value = static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    m_Impl->SetLocked(i_Key, value);
    return value;
}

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
        impl.ForgetRecent();
        impl.m_Values.erase(it);
        impl.Track(nullptr);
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
    impl.ForgetRecent();
    impl.m_Values.clear();
    impl.m_Dirty.clear();
    impl.m_DeleteAllPending = impl.m_Persistent;
    impl.Track(nullptr);
}

void PreferenceStore::EndFrame()
{
    Impl& impl = *m_Impl;
    if (!impl.m_CommitWaiting.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(impl.m_Mutex);
    if (!impl.m_CommitWaiting.load(std::memory_order_relaxed)) return;
    impl.m_CommitWaiting = false;
    impl.TakePending(impl.m_Handoff);
    impl.m_HandoffReady = true;
    impl.m_Wake.notify_one();
}

bool PreferenceStore::CommitWaiting() const { return m_Impl->m_CommitWaiting.load(std::memory_order_relaxed); }

bool PreferenceStore::Save() { return m_Impl->Flush(true); }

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
    const std::function<void(std::string_view i_Key, PrefType i_Type, const PrefValue& i_Value)>& i_Visit) const
{
    for (const PrefEntry& entry : Entries()) i_Visit(entry.Key, TypeOf(entry.Value), entry.Value);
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
