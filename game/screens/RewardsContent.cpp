// Reading the reward screens' authored values.
#include "game/screens/RewardsContent.h"

#include "engine/core/JsonReader.h"

namespace Restaurant::Screens {
namespace {
// Whole slider values 0..5 each need a cell.
constexpr std::size_t s_Cells = 6;

// Builds the values from the defaults and overwrites them field by field with what the document
// holds, so a missing root, section or field leaves its default standing. Parse and Load differ
// only in where the document comes from.
RewardsContent Read(const Engine::JsonDocument& i_Doc)
{
    RewardsContent content;
    const Engine::JsonValue root = i_Doc.Root();
    if (!root) return content;
    if (const Engine::JsonValue welcome = root.Object("WelcomeBack")) {
        welcome.Read("totalRaward", content.totalRaward, {0, 100'000'000});
        welcome.Read("_XValue", content.xValue, {1, 100});
    }
    if (const Engine::JsonValue cells = root.Field("RewardMultiplier")) {
        std::vector<int> values;
        bool sound = cells.IsArray() && cells.Size() == s_Cells;
        if (sound)
            for (const Engine::JsonValue& cell : cells.Elements()) {
                int value = 0;
                // The cells are taken all or nothing: with 2, 3, 0, 5, 4, 3 the 0 is out of range
                // and the whole list is dropped, because a shorter or mixed list would shift
                // multipliers under the needle.
                if (!cell.Get(value, {1, 100})) sound = false;
                values.push_back(value);
            }
        if (sound) content.rewardMultiplier = values;
        else cells.Report("expected 6 whole multipliers from 1 to 100", "keeping the built-in cells");
    }
    return content;
}
} // namespace

RewardsContent RewardsContent::Parse(std::string_view i_Json, std::string_view i_Source)
{
    return Read(Engine::JsonDocument::Parse(i_Json, i_Source));
}

RewardsContent RewardsContent::Load(std::string_view i_Resource) { return Read(Engine::JsonDocument::Load(i_Resource)); }

} // namespace Restaurant::Screens
