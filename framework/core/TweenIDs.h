// Tween identifiers; tweens carrying an excluded identifier survive a game reset.
#pragma once

#include <vector>

namespace BrindleKit {

struct TweenIDsBase {
    static constexpr int RateUsRays = -100;
    static constexpr int NoKillOnReset = -90;
    static constexpr int Default = -80;
};

struct TweenIDs : TweenIDsBase {
    static constexpr int Example = 1;

    // The framework's exclusions followed by the game's, built on first use.
    static const std::vector<int>& IdsToExcludeFromGameReset()
    {
        static const std::vector<int> s_Ids{RateUsRays, NoKillOnReset, Example};
        return s_Ids;
    }
};

} // namespace BrindleKit
