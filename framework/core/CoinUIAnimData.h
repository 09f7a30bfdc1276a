// Authored values of the HUD coin flight: how many sprites, how far apart, and each phase.
#pragma once

#include "engine/tween/Ease.h"

#include <glm/vec3.hpp>

namespace BrindleKit {

// One tween's length and easing.
struct TweenData {
    // Seconds [Limit: >= 0].
    float Duration = 0.0f;
    Engine::Ease Ease = Engine::Ease::Linear;
    // Carried with the record; the coin flight plays once.
    int LoopCount = 0;
};

// The four phases of one sprite's flight.
struct CoinLerpAnimData {
    // Phase 1: grow or shrink to this side length (canvas units) over the duration.
    float InitialSizeDeltaAmount = 0.0f;
    float InitialSizeDeltaDuration = 0.0f;
    Engine::Ease InitialSizeDeltaEase = Engine::Ease::Linear;
    // Phase 2: move by this offset from the anchored position (x and y, canvas units).
    glm::vec3 MoveOffset{0.0f};
    float MoveDuration = 0.0f;
    Engine::Ease MoveEase = Engine::Ease::Linear;
    // Phase 3: to this side length.
    float FinalSizeDeltaAmount = 0.0f;
    float FinalSizeDeltaDuration = 0.0f;
    Engine::Ease FinalSizeDeltaEase = Engine::Ease::Linear;
    // Phase 4: the flight to the target.
    TweenData FinalAnimData;
};

struct CoinUIAnimData {
    // Most sprites one payment launches [Limit: >= 1; smaller values launch one].
    int AmountCoins = 0;
    // Seconds between the starts of consecutive sprites [Limit: >= 0].
    float DelayBetweenCoins = 0.0f;
    CoinLerpAnimData AnimData;
};

} // namespace BrindleKit
