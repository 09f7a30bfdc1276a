// The vibration facade: haptic feedback of a given kind, and a plain vibration.
//
// Phones route these to their vibration motor. Desktop and headless runs have none: the
// default backend writes a debug log line and records each request, so tests can check
// what the game asked for.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

namespace Engine {

// Feedback kinds, numbered as the vibration library numbers them.
enum class HapticType : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = -1,
};

const char* ToString(HapticType i_Type);

// One request the facade received.
struct HapticRecord {
    HapticType Type = HapticType::None;
    // Devices without haptics vibrate plainly instead.
    bool DefaultToRegularVibrate = false;
    // Old devices get a plain vibration rather than nothing.
    bool AllowVibrationOnLegacyDevices = false;
    // A plain vibration (Vibrate) rather than a haptic of a kind.
    bool PlainVibration = false;
};

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Play(const HapticRecord& i_Request) = 0;
};

class Haptics {
public:
    static constexpr std::size_t RecordLimit = 256;

    static void Play(HapticType i_Type, bool i_DefaultToRegularVibrate = false,
                     bool i_AllowVibrationOnLegacyDevices = true);
    static void Vibrate();

    // Replaces the device backend (null restores logging only). Every request is still recorded.
    static void SetBackend(std::unique_ptr<HapticsBackend> i_Backend);
    // The latest requests, oldest first; cleared on every scene teardown.
    static const std::deque<HapticRecord>& Played();
    static void ClearRecord();
};

} // namespace Engine
