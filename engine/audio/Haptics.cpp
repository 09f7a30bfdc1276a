// The vibration facade: recorded and logged, forwarded to a backend when one is installed.
#include "engine/audio/Haptics.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {
namespace {
// Turns each haptic or vibration request into a HapticRecord and passes it to Send, which logs it,
// appends it to a bounded history and hands it to the backend if one is set. Play and Vibrate
// differ just in the record they build. History and backend share one process-wide state, made on
// first use; a scene reset empties the history and leaves the backend in place.
struct HapticsState {
    std::unique_ptr<HapticsBackend> Backend;
    std::deque<HapticRecord> Played;
};

HapticsState& State()
{
    static HapticsState s_State = [] {
        // Runs once, with the state's first use, so the reset hook is registered a single time
        // however many requests follow.
        Scene::AddResetHook([] { Haptics::ClearRecord(); });
        return HapticsState{};
    }();
    return s_State;
}

void Send(const HapticRecord& i_Request)
{
    HapticsState& state = State();
    Log::Debug("haptic: {}{}", i_Request.PlainVibration ? "plain vibration" : ToString(i_Request.Type),
               i_Request.PlainVibration ? "" : (i_Request.DefaultToRegularVibrate ? " (or plain)" : ""));
    // Dropping the oldest first keeps the size within RecordLimit: with 256 held, one goes and the
    // new one makes 256 again.
    if (state.Played.size() >= Haptics::RecordLimit) state.Played.pop_front();
    state.Played.push_back(i_Request);
    if (state.Backend) state.Backend->Play(i_Request);
}
} // namespace

const char* ToString(HapticType i_Type)
{
    switch (i_Type) {
    case HapticType::Selection:
        return "Selection";
    case HapticType::Success:
        return "Success";
    case HapticType::Warning:
        return "Warning";
    case HapticType::Failure:
        return "Failure";
    case HapticType::LightImpact:
        return "LightImpact";
    case HapticType::MediumImpact:
        return "MediumImpact";
    case HapticType::HeavyImpact:
        return "HeavyImpact";
    case HapticType::RigidImpact:
        return "RigidImpact";
    case HapticType::SoftImpact:
        return "SoftImpact";
    case HapticType::None:
        return "None";
    }
    // Reached by a number cast to the enum that matches no case, such as 9.
    return "Unknown";
}

void Haptics::Play(HapticType i_Type, bool i_DefaultToRegularVibrate, bool i_AllowVibrationOnLegacyDevices)
{
    Send(HapticRecord{i_Type, i_DefaultToRegularVibrate, i_AllowVibrationOnLegacyDevices, false});
}

void Haptics::Vibrate()
{
    Send(HapticRecord{HapticType::None, false, false, true});
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> i_Backend)
{
    State().Backend = std::move(i_Backend);
}

const std::deque<HapticRecord>& Haptics::Played()
{
    return State().Played;
}

void Haptics::ClearRecord()
{
    State().Played.clear();
}

} // namespace Engine
