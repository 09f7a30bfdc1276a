// Reading the authored quest list.
#include "game/meta/QuestData.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <limits>

namespace Restaurant::Meta {
using namespace Data;

namespace {
// The resource's JSON, or nothing (with a log line) when it is missing or does not parse.
std::optional<nlohmann::json> LoadJsonResource(std::string_view i_Resource)
{
    const auto text = Engine::Resources::LoadText(i_Resource);
    if (!text) return std::nullopt;
    // The false argument turns exceptions off; a syntax error comes back as a discarded value,
    // which is tested next.
    auto root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded()) {
        Engine::Log::Error("resource '{}' is not valid JSON", i_Resource);
        return std::nullopt;
    }
    return root;
}

// Nothing for a missing field, for 2.5 or "3", and for whole numbers outside int. The value is
// read as long long first, so 3000000000 is turned down instead of being cut to a different
// number.
std::optional<int> IntField(const nlohmann::json& i_Entry, const char* i_Name)
{
    const auto it = i_Entry.find(i_Name);
    if (it == i_Entry.end() || !it->is_number_integer()) return std::nullopt;
    const auto v = it->get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

// A missing or non-text field gives an empty string without a log line. The caller therefore keeps
// a quest that lacks its icon or title, while a bad type, target or reward drops it.
std::string StringField(const nlohmann::json& i_Entry, const char* i_Name)
{
    const auto it = i_Entry.find(i_Name);
    return it != i_Entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<QuestData> FromJson(const nlohmann::json& i_Root, std::string_view i_Source)
{
    // Only a root that is no list gives nothing; an empty list gives a QuestData without quests.
    if (!i_Root.is_array()) {
        Engine::Log::Warning("'{}' is not a list of quests; no quest board", i_Source);
        return std::nullopt;
    }
    QuestData data;
    for (std::size_t i = 0; i < i_Root.size(); ++i) {
        const nlohmann::json& entry = i_Root[i];
        if (!entry.is_object()) {
            Engine::Log::Warning("'{}'[{}] is not a quest; skipped", i_Source, i);
            continue;
        }
        const std::string typeName = StringField(entry, "questType");
        const auto type = ParseQuestType(typeName);
        const auto value = IntField(entry, "value");
        const auto reward = IntField(entry, "reward");
        // Find looks through the entries accepted so far, so the first valid entry of a type wins.
        // One that was skipped for a bad target does not block a later entry of the same type.
        if (!type || data.Find(*type)) {
            Engine::Log::Warning("'{}'[{}]: quest type '{}' unknown or repeated; skipped", i_Source, i, typeName);
            continue;
        }
        // The presence tests come first, so the values are only dereferenced when they exist; the
        // push below relies on this check too.
        if (!value || *value < 1 || !reward || *reward < 0) {
            Engine::Log::Warning("'{}'[{}] ({}): needs a whole target of 1 or more and a reward of 0 or more; skipped",
                                 i_Source, i, typeName);
            continue;
        }
        data.quest.questDetails.push_back(QuestDetail{*type, StringField(entry, "icon"), StringField(entry, "title01"), *value, *reward});
    }
    // Each type occurs once by now, so the order is fully fixed, whatever the order in the text.
    // The board draw only removes entries and so keeps it.
    std::stable_sort(data.quest.questDetails.begin(), data.quest.questDetails.end(),
                     [](const QuestDetail& a, const QuestDetail& b) { return a.questType < b.questType; });
    return data;
}
} // namespace

// Works on text already in memory; i_Source is used only to name the origin in log lines.
std::optional<QuestData> QuestData::Parse(std::string_view i_Json, std::string_view i_Source)
{
    const auto root = nlohmann::json::parse(i_Json.begin(), i_Json.end(), nullptr, false);
    if (root.is_discarded()) {
        Engine::Log::Warning("'{}' is not valid JSON; no quest board", i_Source);
        return std::nullopt;
    }
    return FromJson(root, i_Source);
}

std::optional<QuestData> QuestData::Load(std::string_view i_Resource)
{
    const auto root = LoadJsonResource(i_Resource);
    if (!root) return std::nullopt;
    return FromJson(*root, i_Resource);
}

// The pointer leads into questDetails and holds only while that list is neither changed nor
// destroyed.
const QuestDetail* QuestData::Find(QuestType i_Type) const
{
    for (const QuestDetail& d : quest.questDetails)
        if (d.questType == i_Type) return &d;
    return nullptr;
}

} // namespace Restaurant::Meta
