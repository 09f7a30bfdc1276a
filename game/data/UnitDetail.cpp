// Restaurant records: unlock type names and the price a customer pays.
#include "game/data/UnitDetail.h"

#include <array>

namespace Restaurant::Data {
namespace {
// Names the unlock types, maps them to pool kinds and picks the price a customer pays. The array
// follows the values of UnlockType, 0 to 6. PoolTypeOf works through the text, from ToString into
// ParsePoolType, so a name changed here also changes which pool kind is found.
constexpr std::array<const char*, 7> kUnlockTypeNames{"None",         "CustomerTable", "UnitPatch", "UnlockSystem",
                                                      "AirHockey",    "Arcade",        "SpinWheel"};
} // namespace

const char* ToString(UnlockType i_Type)
{
    const auto i = static_cast<std::int32_t>(i_Type);
    // A value outside the array reads as "None", which ParseUnlockType accepts, so it comes back
    // as UnlockType::None.
    return i >= 0 && i < static_cast<std::int32_t>(kUnlockTypeNames.size()) ? kUnlockTypeNames[static_cast<std::size_t>(i)]
                                                                            : "None";
}

std::optional<UnlockType> ParseUnlockType(std::string_view i_Name)
{
    for (std::size_t i = 0; i < kUnlockTypeNames.size(); ++i)
        if (i_Name == kUnlockTypeNames[i]) return static_cast<UnlockType>(i);
    return std::nullopt;
}

std::optional<BrindleKit::ePoolType> PoolTypeOf(UnlockType i_Type)
{
    // None has a name as well, so it is stopped before the lookup by name.
    if (i_Type == UnlockType::None) return std::nullopt;
    return BrindleKit::ParsePoolType(ToString(i_Type));
}

int UnitDetail::GetItemCost(CustomerType i_Type) const
{
    return i_Type == CustomerType::Vip ? vipItemCost : itemCost;
}

bool IsFoodKind(BrindleKit::ePoolType i_Kind)
{
    // The kinds are listed one by one, so a new food does not count as food until it gets a case
    // here.
    switch (i_Kind) {
    case BrindleKit::ePoolType::Burger:
    case BrindleKit::ePoolType::Cake:
    case BrindleKit::ePoolType::Coffee:
    case BrindleKit::ePoolType::Donut:
    case BrindleKit::ePoolType::Fries:
    case BrindleKit::ePoolType::Soop:
    case BrindleKit::ePoolType::Sushi:
    case BrindleKit::ePoolType::Pizza:
    case BrindleKit::ePoolType::Juice:
    case BrindleKit::ePoolType::Glass: return true;
    default: return false;
    }
}

} // namespace Restaurant::Data
