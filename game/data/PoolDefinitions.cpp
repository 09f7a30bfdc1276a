// Pool list from JSON and into the pool manager.
#include "game/data/PoolDefinitions.h"

#include "game/data/TemplateLibrary.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <algorithm>

namespace Restaurant::Data {

std::optional<PoolsContent> PoolsContent::Parse(std::string_view i_Json, std::string_view i_Source)
{
    const nlohmann::json root = nlohmann::json::parse(i_Json, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("pools") || !root["pools"].is_array()) {
        Engine::Log::Error("pool list '{}' is not {{\"pools\": [...]}}; no pools", i_Source);
        return std::nullopt;
    }
    PoolsContent content;
    for (const nlohmann::json& e : root["pools"]) {
        if (!e.is_object()) {
            Engine::Log::Warning("pool list '{}': an entry is not an object; skipped", i_Source);
            continue;
        }
        const std::string name = e.value("kind", std::string());
        const auto kind = BrindleKit::ParsePoolType(name);
        if (!kind) {
            Engine::Log::Warning("pool list '{}': unknown pool kind '{}'; skipped", i_Source, name);
            continue;
        }
        if (content.Find(*kind)) {
            Engine::Log::Warning("pool list '{}': kind '{}' listed twice; the first entry is kept", i_Source, name);
            continue;
        }
        PoolEntry entry;
        entry.kind = *kind;
        if (e.contains("templates") && e["templates"].is_array()) {
            for (const nlohmann::json& t : e["templates"])
                if (t.is_string() && !t.get<std::string>().empty()) entry.templates.push_back(t.get<std::string>());
        } else if (e.contains("template") && e["template"].is_string()) {
            entry.templates.push_back(e["template"].get<std::string>());
        }
        if (entry.templates.empty()) {
            Engine::Log::Warning("pool list '{}': kind '{}' names no template; skipped", i_Source, name);
            continue;
        }
        const nlohmann::json quantity = e.value("initialQuantity", nlohmann::json(0));
        entry.initialQuantity = quantity.is_number_integer() ? std::max(0, quantity.get<int>()) : 0;
        content.pools.push_back(std::move(entry));
    }
    return content;
}

std::optional<PoolsContent> PoolsContent::Load(std::string_view i_Resource)
{
    const auto text = Engine::Resources::LoadText(i_Resource);
    if (!text) {
        Engine::Log::Error("pool list '{}' cannot be read; no pools", i_Resource);
        return std::nullopt;
    }
    return Parse(*text, i_Resource);
}

const PoolEntry* PoolsContent::Find(BrindleKit::ePoolType i_Kind) const
{
    const auto it = std::find_if(pools.begin(), pools.end(), [&](const PoolEntry& e) { return e.kind == i_Kind; });
    return it == pools.end() ? nullptr : &*it;
}

void ApplyPoolDefinitions(BrindleKit::PoolManager& io_Pool, const PoolsContent& i_Content)
{
    std::vector<std::string> missing;
    auto templateOf = [&](const std::string& i_Name) {
        if (auto t = TemplateLibrary::Get(i_Name)) return *t;
        missing.push_back(i_Name);
        return Engine::Template{i_Name, {}};
    };
    for (const PoolEntry& entry : i_Content.pools) {
        BrindleKit::PoolConfig config;
        config.InitialQuantity = entry.initialQuantity;
        if (entry.templates.size() == 1) {
            config.Template = templateOf(entry.templates.front());
        } else {
            config.UseList = true;
            for (const std::string& name : entry.templates) config.TemplateList.push_back(templateOf(name));
        }
        io_Pool.PoolItemsDefinition.Set(entry.kind, std::move(config));
    }
    if (!missing.empty()) {
        std::string list;
        for (const std::string& name : missing) list += (list.empty() ? "" : ", ") + name;
        Engine::Log::Info("pools: no builder registered yet for {}; those kinds hand out nothing", list);
    }
}

} // namespace Restaurant::Data
