// The authored pool list (kind, template names, objects made up front) and how it becomes
// the pool manager's definitions through the template library.
#pragma once

#include "framework/core/PoolManager.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Restaurant::Data {

struct PoolEntry {
    BrindleKit::ePoolType kind = BrindleKit::ePoolType::CoinUI;
    // One name: the kind's template; several: variants drawn at random.
    std::vector<std::string> templates;
    // Objects made per template when the pool is built [Limit: 0..200].
    int initialQuantity = 0;
};

struct PoolsContent {
    std::vector<PoolEntry> pools;

    // Parses {"pools": [{"kind": "Burger", "template": "Burger" | "templates": [...],
    // "initialQuantity": 10}]}, at most 16 templates a kind. Entries with an unknown kind,
    // a repeated kind or no template are skipped with a log line; a bad quantity keeps 0;
    // malformed JSON, or no "pools" list, gives nothing.
    static std::optional<PoolsContent> Parse(std::string_view i_Json, std::string_view i_Source);
    // Parses the resource (e.g. "data/Pools.json").
    static std::optional<PoolsContent> Load(std::string_view i_Resource);

    const PoolEntry* Find(BrindleKit::ePoolType i_Kind) const;
};

// Fills the pool's definitions from the entries, in entry order. A template name the
// library does not know (yet) gives an empty template, logged once here: that kind then
// hands out nothing until its builder is registered. Call before the pool's creation hook.
void ApplyPoolDefinitions(BrindleKit::PoolManager& io_Pool, const PoolsContent& i_Content);

} // namespace Restaurant::Data
