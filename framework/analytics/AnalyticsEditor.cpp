// The analytics settings section.
#include "framework/analytics/AnalyticsEditor.h"

#include "framework/core/Managers.h"

#include "engine/core/JsonReader.h"

namespace BrindleKit {
namespace {
// Dimension values are short names; a list is a handful of them.
constexpr std::size_t MaxDimensionLength = 64;
constexpr std::size_t MaxDimensions = 20;

// A missing field or one that is not an array leaves io_List as it was; an array replaces it as a
// whole.
void ReadList(const Engine::JsonValue& i_Block, std::string_view i_Name, std::vector<std::string>& io_List)
{
    const Engine::JsonValue field = i_Block.Field(i_Name);
    if (!field) return;
    if (!field.IsArray()) {
        field.Report("expected an array of texts", "keeping the default list");
        return;
    }
    // Collected apart and moved in at the end, so the defaults are not mixed with the values read.
    // An empty array therefore gives an empty list.
    std::vector<std::string> list;
    for (const Engine::JsonValue& item : field.Elements(MaxDimensions)) {
        std::string value;
        // An item that Get refuses is left out and the rest are still read.
        if (item.Get(value, MaxDimensionLength)) list.push_back(std::move(value));
    }
    io_List = std::move(list);
}
} // namespace

::BrindleKit::AnalyticsManager* AnalyticsEditor::AnalyticsManager() const
{
    const Managers* managers = Managers::Existing();
    return managers ? managers->Analytics : nullptr;
}

void AnalyticsEditor::SetAnalyticsManager(::BrindleKit::AnalyticsManager* i_Manager)
{
    // Without a registry the manager is not stored anywhere.
    if (Managers* managers = Managers::Existing()) managers->Analytics = i_Manager;
}

void AnalyticsEditor::Read(const Engine::JsonValue& i_Block)
{
    // A missing block keeps the defaults of all fields.
    if (!i_Block) return;
    i_Block.Read("SubmitFPS", SubmitFPS);
    ReadList(i_Block, "GameAnalyticsCustomDimensions01", GameAnalyticsCustomDimensions01);
    ReadList(i_Block, "GameAnalyticsCustomDimensions02", GameAnalyticsCustomDimensions02);
    ReadList(i_Block, "GameAnalyticsCustomDimensions03", GameAnalyticsCustomDimensions03);
}

} // namespace BrindleKit
