// Rewarded videos for the screens: the unit manager's wrapper, with an answer the screen
// can count on. A request ends exactly once: with the reward, or without it (failed,
// closed early, or never answered).
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace Restaurant::Screens {

// Where videos come from: the unit manager in play; a test may put a stand-in here for
// the life of its world.
struct RewardVideoSource {
    std::function<bool()> IsLoaded;
    std::function<void(std::function<void()> i_Success, std::function<void()> i_Failure, const std::string& i_Placement)> Show;
};

namespace RewardVideo {
// Seconds of real time in the foreground a request waits for its answer before it counts
// as ended without a reward: a refused request is never answered.
inline constexpr float AnswerTimeout = 60.0f;

// Whether a video can be shown now.
bool IsLoaded();
// Asks for a video. Exactly one of the two runs, once, and only while i_Owner lives:
// i_Success when the reward was earned, i_Failure when the showing ended without it or
// no answer came within AnswerTimeout. A late answer after that is dropped.
void Show(Engine::Component& i_Owner, std::function<void()> i_Success, std::function<void()> i_Failure,
          const std::string& i_Placement);
// Replaces the source until the world is torn down; an empty source restores the unit manager.
void SetSource(RewardVideoSource i_Source);
} // namespace RewardVideo

} // namespace Restaurant::Screens
