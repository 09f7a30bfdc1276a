// A dictionary that remembers insertion order and stores itself as parallel key and
// value lists, the form authored data is written in.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace BrindleKit {

// Enumeration follows insertion order (the order definitions are built in). Lookups are
// linear: these dictionaries are keyed by small enumerations with a few dozen entries.
template <class K, class V> class SerializedDictionary {
public:
    using Entry = std::pair<K, V>;

    std::vector<K> keyData;
    std::vector<V> valueData;

    V& operator[](const K& i_Key)
    {
        if (V* v = Find(i_Key)) return *v;
        m_Entries.emplace_back(i_Key, V{});
        return m_Entries.back().second;
    }
    void Set(const K& i_Key, V i_Value) { (*this)[i_Key] = std::move(i_Value); }

    V* Find(const K& i_Key)
    {
        for (Entry& e : m_Entries)
            if (e.first == i_Key) return &e.second;
        return nullptr;
    }
    const V* Find(const K& i_Key) const
    {
        for (const Entry& e : m_Entries)
            if (e.first == i_Key) return &e.second;
        return nullptr;
    }
    bool ContainsKey(const K& i_Key) const { return Find(i_Key) != nullptr; }
    bool Remove(const K& i_Key)
    {
        auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.first == i_Key; });
        if (it == m_Entries.end()) return false;
        m_Entries.erase(it);
        return true;
    }
    void Clear() { m_Entries.clear(); }
    std::size_t Count() const { return m_Entries.size(); }

    auto begin() { return m_Entries.begin(); }
    auto end() { return m_Entries.end(); }
    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

    // Before writing: both lists refilled from the entries in enumeration order.
    void OnBeforeSerialize()
    {
        keyData.clear();
        valueData.clear();
        for (const Entry& e : m_Entries) {
            keyData.push_back(e.first);
            valueData.push_back(e.second);
        }
    }

    // After reading: the entries rebuilt from the lists; a repeated key keeps its last value.
    // Keys beyond the value list are skipped rather than read out of range.
    void OnAfterDeserialize()
    {
        m_Entries.clear();
        const std::size_t n = std::min(keyData.size(), valueData.size());
        for (std::size_t i = 0; i < n; ++i) Set(keyData[i], valueData[i]);
    }

private:
    std::vector<Entry> m_Entries;
};

} // namespace BrindleKit
