// The tutorial's state as the floor reads and advances it, from the saved game.
#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <string_view>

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
    // is a fresh game: dragScreen. A value that names no state reads as finished
    // (UnlockPatch) with a log line, and is left as it is in the save.
    static FloorGuideState GuideState();
    // Stores a new tutorial state by name, then raises OnGuideStateStored.
    static void SetGuideState(FloorGuideState i_State);
    // The enumerator's name; empty for a value out of range.
    static std::string_view Name(FloorGuideState i_State);

    // Raised with every state stored: the tutorial hears the floor move it on.
    static inline Engine::Event<FloorGuideState> OnGuideStateStored;
};

} // namespace Restaurant::Floor
