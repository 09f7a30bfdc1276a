// The plain words a purchase row shows besides its price: what the next level gives,
// and why a row offers nothing to press.
#pragma once

#include "game/data/Upgrades.h"

#include <string>
#include <string_view>

namespace Restaurant::Progression {
using namespace Data;

// What buying the next level changes: "<now> -> <next>", or "<now> (top level)" at the
// maximum. A level outside the table reads as the nearest end; no levels gives "".
std::string UpgradeValueText(const UpgradeDetail& i_Detail, int i_Level);

// What a hire row tells the player (empty when its button can simply be pressed):
// i_Index the row's waiter, i_Hired the waiters hired so far, i_Cost the waiter's price
// (0 or less: video only), i_Balance the coins on hand, i_VideoReady whether a rewarded
// video can be shown, i_Previous the label of the waiter before this one.
std::string HireRowReason(int i_Index, int i_Hired, int i_Cost, int i_Balance, bool i_VideoReady,
                          std::string_view i_Previous);

} // namespace Restaurant::Progression
