// The authored records of a restaurant: its prices, its patches and what each slot holds.
#pragma once

#include "framework/core/PoolManager.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Restaurant::Data {

// A customer's kind: a VIP pays the restaurant's VIP price.
enum class CustomerType : std::int32_t { Normal = 0, Vip = 1 };

// What a slot shows or holds; mapped to the pool kind of the same name.
enum class UnlockType : std::int32_t { None = 0, CustomerTable = 1, UnitPatch = 2, UnlockSystem = 3, AirHockey = 4, Arcade = 5, SpinWheel = 6 };

const char* ToString(UnlockType i_Type);
std::optional<UnlockType> ParseUnlockType(std::string_view i_Name);
// The pool kind named like the unlock type; nothing for None.
std::optional<BrindleKit::ePoolType> PoolTypeOf(UnlockType i_Type);

struct PatchUnitDetail {
    // Price of the slot: 0 free and open, -1 a video spot; replaced at run time by the
    // stored remainder.
    int cost = 0;
    UnlockType defaultType = UnlockType::UnlockSystem;
    UnlockType unlockType = UnlockType::CustomerTable;
};

struct UnitPatchDetail {
    int patchUnlockCost = 0;
    // One per slot of the patch template, in slot order.
    std::vector<PatchUnitDetail> patchUnitDetail;
};

struct UnitDetail {
    // Coins a normal and a VIP customer pay per served order.
    int itemCost = 0;
    int vipItemCost = 0;
    // Price of the restaurant; -1 makes it a video spot.
    int unlockCost = 0;
    // Index of the newest patch; a run-time counter starting one below the first index.
    int totalExtension = -1;
    std::vector<UnitPatchDetail> unitPatchDetail;

    int GetItemCost(CustomerType i_Type) const;
};

// The food kinds of the pools: what a product may be.
bool IsFoodKind(BrindleKit::ePoolType i_Kind);

} // namespace Restaurant::Data
