// Pool list from JSON and into the pool manager.
#include "game/data/PoolDefinitions.h"

#include "game/data/TemplateLibrary.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <fmt/format.h>

#include <algorithm>

namespace Restaurant::Data {

namespace {
// A kind's variants and the objects made per variant up front: both multiply into the
// pool's start-up cost, so a runaway list is cut rather than built.
constexpr std::size_t s_MaxTemplates = 16;
// Applies to each template, so a kind with the full 16 variants can ask for at most 16 * 200 =
// 3200 objects up front.
constexpr Engine::JsonRange<int> s_QuantityRange{0, 200};

// Shared by Parse and Load, which differ only in where the document comes from. Nothing is
// returned when the document has no root or no "pools" array; an empty array, or one whose entries
// are all skipped, still gives a content, with no pools in it.
std::optional<PoolsContent> FromDocument(const Engine::JsonDocument& i_Doc)
{
    const Engine::JsonValue root = i_Doc.Root();
    if (!root) return std::nullopt;
    if (!root.Field("pools").IsArray()) {
        root.ReportField("pools", "expected an array of pools", "no pools");
        return std::nullopt;
    }
    PoolsContent content;
    for (const Engine::JsonValue& e : root.Array("pools")) {
        if (!e.IsObject()) {
            e.Report("expected an object", "the entry is skipped");
            continue;
        }
        PoolEntry entry;
        if (!e.RequireEnum("kind", entry.kind, BrindleKit::ParsePoolType, "the entry is skipped")) continue;
        // Looks only at entries already accepted. An earlier entry of the same kind that was
        // skipped for naming no template does not block this one.
        if (content.Find(entry.kind)) {
            e.ReportField("kind", fmt::format("'{}' is listed twice", BrindleKit::ToString(entry.kind)),
                          "the first entry is kept");
            continue;
        }
        // "templates" takes precedence: when both keys are present, "template" is not read, even
        // if the list turns out empty.
        if (e.Has("templates")) {
            for (const Engine::JsonValue& t : e.Array("templates", s_MaxTemplates)) {
                std::string name;
                if (t.Get(name) && !name.empty()) entry.templates.push_back(std::move(name));
                else if (name.empty() && t.IsString()) t.Report("empty", "skipped");
            }
        } else {
            std::string name;
            if (e.Read("template", name) && !name.empty()) entry.templates.push_back(std::move(name));
        }
        // Both forms end here, so a missing key, an empty name and a list without usable names are
        // handled alike. Accepted entries thus have at least one template, which
        // ApplyPoolDefinitions counts on when it tells one from several.
        if (entry.templates.empty()) {
            e.Report(fmt::format("kind '{}' names no template", BrindleKit::ToString(entry.kind)), "skipped");
            continue;
        }
        e.Read("initialQuantity", entry.initialQuantity, s_QuantityRange);
        content.pools.push_back(std::move(entry));
    }
    return content;
}
} // namespace

std::optional<PoolsContent> PoolsContent::Parse(std::string_view i_Json, std::string_view i_Source)
{
    return FromDocument(Engine::JsonDocument::Parse(i_Json, i_Source));
}

std::optional<PoolsContent> PoolsContent::Load(std::string_view i_Resource)
{
    return FromDocument(Engine::JsonDocument::Load(i_Resource));
}

const PoolEntry* PoolsContent::Find(BrindleKit::ePoolType i_Kind) const
{
    // The pointer returned refers into the vector, so adding a pool can invalidate it.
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
        // One name fills Template; more switch the configuration to TemplateList through UseList.
        // With three names the list gets three templates, in the order of the entry.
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
