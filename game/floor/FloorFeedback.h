// Where the floor's sound effects and haptics go until the sound and haptic managers
// exist: every call is recorded (the latest HistoryLimit of them) so tests can see it.
#pragma once

#include "engine/audio/Haptics.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace Restaurant {

// The vibration library's feedback kinds, as the engine's haptics facade numbers them.
using HapticKind = Engine::HapticType;

// One recorded call.
struct FeedbackRecord {
    enum class Kind : std::uint8_t { Sound, SoundAtPoint, Haptic };
    Kind What = Kind::Sound;
    // Clip name for sounds; empty for haptics.
    std::string Clip;
    // Volume scale of a sound [0, 1].
    float Volume = 1.0f;
    // World position of a sound played at a point.
    glm::vec3 Point{0.0f};
    HapticKind Haptic = HapticKind::Success;
};

class FloorFeedback {
public:
    // A one-shot effect on the game effects source (PlaySFX); a volume of 0 or less plays nothing.
    static void PlaySound(std::string_view i_Clip, float i_VolumeScale = 1.0f);
    // A one-shot effect at a world position (PlayClipAtPoint), e.g. at the main camera.
    static void PlaySoundAt(std::string_view i_Clip, const glm::vec3& i_Point);
    // A haptic of the given kind (the game uses MediumImpact).
    static void Haptic(HapticKind i_Kind);

    // The latest calls, oldest first.
    static const std::deque<FeedbackRecord>& Records();
    static constexpr std::size_t HistoryLimit = 256;
    // Sounds of that clip (either form) and haptics of that kind among the records.
    static int SoundCount(std::string_view i_Clip);
    static int HapticCount(HapticKind i_Kind);
    // Forgets the records; also run when a world is torn down.
    static void Reset();
};

} // namespace Restaurant
