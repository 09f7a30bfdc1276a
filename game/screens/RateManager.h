// The game's own review asker: a fixed delay after it becomes active it starts the store's
// review flow, and it opens the game's store link through the cross-promotion module.
//
// It sits on the level-completed panel, so it can only ask while a player looks at a
// level they just finished, never a few seconds into a launch. It asks through the same
// gate as the framework's prompt (the remote switch, the player's No or Yes, the prompt's
// levels and their blacklist), so the two together ask at most once per prompt level.
#pragma once

#include "framework/prompts/StoreReview.h"

#include "engine/core/Component.h"

namespace BrindleKit {
class RateUsEditor;
}

namespace Restaurant::Screens {

class RateManager : public Engine::Component {
public:
    // Seconds of game time from becoming active to the review flow. [Limit: >= 0]
    float delay = 5.0f;
    // The settings section it asks through (the settings asset's when null).
    BrindleKit::RateUsEditor* settings = nullptr;

    // Opens this game's store page through the cross-promotion module (which reports
    // "RatePopup"/"OpenLink"); nothing when the module has no link for it.
    void OpenGameLink();
    // Starts the review flow when the gate lets it ask at the level just completed.
    // Returns whether it started.
    bool ReviewSystem();

    // The level it asks for: the one the panel shows as completed, as analytics reports it.
    int LevelToAsk() const { return m_Level; }
    const BrindleKit::ReviewFlow& Review() const { return m_ReviewFlow; }

    static constexpr const char* ReviewCall = "ReviewSystem";

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    BrindleKit::RateUsEditor& Settings() const;

    int m_Level = 0;
    BrindleKit::ReviewFlow m_ReviewFlow;
};

} // namespace Restaurant::Screens
