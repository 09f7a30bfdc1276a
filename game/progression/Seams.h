// Where purchases reach services that are not wired in yet: the sound manager and the
// analytics manager. Each is one function here, to be pointed at the real service.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace Restaurant {

// One sound a purchase played.
struct SoundPlay {
    std::string Clip;
    // Pitch of the source when it played (1 is the clip's own pitch).
    float Pitch = 1.0f;
    // Played on the UI source (the spots' ticks) rather than as a free one-shot.
    bool OnUiSource = false;
};

// One game event sent to analytics: (category, action, label, 0).
struct GameEventRecord {
    std::string Category;
    std::string Action;
    std::string Label;
};

class Seams {
public:
    // The UI sound source the spots tick on.
    static float UiPitch();
    static void SetUiPitch(float i_Pitch);
    // Whether the last one-shot on the UI source still sounds (a tick lasts TickSeconds of
    // real time).
    static bool UiIsPlaying();
    static constexpr double TickSeconds = 0.1;
    // The player's switch that mutes sound effects.
    static bool SfxMuted();

    // Plays a clip once on the UI source at its current pitch.
    static void PlayUiOneShot(std::string_view i_Clip);
    // The UI click of buttons: recorded as the click clip on the UI source, and played by
    // the sound manager when the scene has one.
    static void PlayUIClickSound();
    static constexpr const char* UIClickClip = "UIClick";
    // Plays a clip once at full volume (restaurant, patch and slot purchases).
    static void PlaySfx(std::string_view i_Clip);
    // Sends a game event with value 0 and no extra parameters.
    static void LogGameEvent(std::string_view i_Category, std::string_view i_Action, std::string_view i_Label);

    // The most recent plays and events (at most HistoryLimit of each), oldest first.
    static const std::deque<SoundPlay>& Sounds();
    static const std::deque<GameEventRecord>& GameEvents();
    static constexpr std::size_t HistoryLimit = 256;
    // Forgets the history and resets the UI source; also run when a world is torn down.
    static void Reset();
};

} // namespace Restaurant
