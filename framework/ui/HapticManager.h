// The haptic gate: vibration only when the registry allows it and the player has it on.
#pragma once

#include "engine/audio/Haptics.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace BrindleKit {

// The older numbering of feedback kinds; any other number plays Success.
enum class HapticTypes : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

class HapticManager : public Engine::Component {
public:
    // Plays the feedback when the managers registry exists, its IsHapticEnabled is set and
    // the stored IsVibrationOn is true; otherwise does nothing.
    void Haptic(Engine::HapticType i_Haptic, bool i_DefaultToRegularVibrate, bool i_AllowVibrationOnLegacyDevices);
    // The older form: the kind of the same number, with no plain fall-back and legacy devices allowed.
    void Haptic(HapticTypes i_Type);
    // One plain vibration, ungated; nothing calls it.
    void DummyFunction();

    // Whether a request now would reach the device.
    static bool IsAllowed();
};

} // namespace BrindleKit
