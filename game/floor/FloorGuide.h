// The tutorial's state as the floor reads and advances it, from the saved game.
#pragma once

#include <cstdint>

namespace Restaurant::Floor {

// The tutorial's steps as the floor reads them, numbered as the tutorial numbers them.
enum class FloorGuideState : std::int32_t {
    none = 0,
    dragScreen = 1,
    DelayAfterDrag = 2,
    OrderGuideStart = 3,
    OrderGuideDelay = 4,
    OrderDeliverGuide = 5,
    OrderDeliverGuideDelay = 6,
    OrderDeliverGuideCompleted = 7,
    UnlockTables = 8,
    UnlockPatch = 9,
};

class FloorGuide {
public:
    // The stored "GuideState" (an enumerator name, or a number from older saves). Absent
    // reads as finished (UnlockPatch) until the tutorial is built; an unreadable value
    // reads as finished too, with a log line.
    static FloorGuideState GuideState();
    // Stores a new tutorial state by name.
    static void SetGuideState(FloorGuideState i_State);
};

} // namespace Restaurant::Floor
