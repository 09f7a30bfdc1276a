// Reading the authored quest list.
#include "game/meta/QuestData.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <limits>

namespace Restaurant::Meta {
using namespace Data;

namespace {
std::optional<QuestData> FromDocument(const Engine::JsonDocument& i_Doc)
{
    if (!i_Doc.IsLoaded()) return std::nullopt; // the reader said why
    QuestData data;
    for (const Engine::JsonValue& entry : i_Doc.Root().Elements()) {
        if (!entry.IsObject()) {
            entry.Report("not a quest", "skipped");
            continue;
        }
        QuestType type = QuestType::TableUnlock;
        if (!entry.RequireEnum("questType", type, [](std::string_view i_Name) { return ParseQuestType(std::string(i_Name)); },
                               "the quest is skipped"))
            continue;
        if (data.Find(type)) {
            entry.ReportField("questType", "repeated", "the quest is skipped");
            continue;
        }
        QuestDetail detail{type, {}, {}, 0, -1};
        entry.Read("icon", detail.icon, 64);
        entry.Read("title01", detail.title01, 200);
        if (!entry.Read("value", detail.value, {1, std::numeric_limits<int>::max()}) ||
            !entry.Read("reward", detail.reward, {0, std::numeric_limits<int>::max()})) {
            entry.Report("needs a whole target of 1 or more and a reward of 0 or more", "the quest is skipped");
            continue;
        }
        data.quest.questDetails.push_back(std::move(detail));
    }
    std::stable_sort(data.quest.questDetails.begin(), data.quest.questDetails.end(),
                     [](const QuestDetail& a, const QuestDetail& b) { return a.questType < b.questType; });
    return data;
}
} // namespace

std::optional<QuestData> QuestData::Parse(std::string_view i_Json, std::string_view i_Source)
{
    return FromDocument(Engine::JsonDocument::Parse(i_Json, i_Source, {}, Engine::JsonTop::Array));
}

std::optional<QuestData> QuestData::Load(std::string_view i_Resource)
{
    return FromDocument(Engine::JsonDocument::Load(i_Resource, {}, Engine::JsonTop::Array));
}

const QuestDetail* QuestData::Find(QuestType i_Type) const
{
    for (const QuestDetail& d : quest.questDetails)
        if (d.questType == i_Type) return &d;
    return nullptr;
}

} // namespace Restaurant::Meta
