// Child names of the customer table structure, which the seats look up by name.
#pragma once

namespace Restaurant::Floor::TableStructure {

// Child names of the customer table structure. The table has two seats, "Seat0" (left,
// -x) and "Seat1" (right, +x), each the object a seat component goes on, with children:
inline constexpr const char* SeatPrefix = "Seat";
inline constexpr int SeatsPerTable = 2;
inline constexpr const char* SeatPoint = "SeatPoint";     // the chair: pose of the seated customer
inline constexpr const char* TablePoint = "TablePoint";   // where a waiter stands
inline constexpr const char* ItemHolder = "ItemHolder";   // where served food is put
inline constexpr const char* TableTrigger = "TableTrigger"; // serving zone, tagged "Trigger"
inline constexpr const char* VipCard = "VipCard";         // shown while a VIP waits (inactive)
inline constexpr const char* OrderBubble = "OrderBubble"; // ItemUI with the order icon (inactive)

// The tag of every walk-in zone.
inline constexpr const char* TriggerTag = "Trigger";

} // namespace Restaurant::Floor::TableStructure
