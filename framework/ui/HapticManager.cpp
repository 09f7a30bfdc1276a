// Haptic gate over the vibration facade.
#include "framework/ui/HapticManager.h"

#include "framework/core/Managers.h"
#include "framework/core/StorageManager.h"

namespace BrindleKit {

// The registry is tested before the storage manager is asked, so with no registry the answer is
// false and StorageManager::Instance() is not called.
bool HapticManager::IsAllowed()
{
    const Managers* registry = Managers::Existing();
    return registry && registry->IsHapticEnabled && StorageManager::Instance()->IsVibrationOn();
}

void HapticManager::Haptic(Engine::HapticType i_Haptic, bool i_DefaultToRegularVibrate,
                           bool i_AllowVibrationOnLegacyDevices)
{
    if (!IsAllowed()) return;
    Engine::Haptics::Play(i_Haptic, i_DefaultToRegularVibrate, i_AllowVibrationOnLegacyDevices);
}

void HapticManager::Haptic(HapticTypes i_Type)
{
    // The enum can hold any 32-bit number, so the range is checked before the cast to the engine's
    // kind: 6 stays 6, while 7 or -1 turns into Success.
    const auto number = static_cast<std::int32_t>(i_Type);
    const Engine::HapticType kind =
        number >= 0 && number <= 6 ? static_cast<Engine::HapticType>(number) : Engine::HapticType::Success;
    Haptic(kind, false, true);
}

void HapticManager::DummyFunction()
{
    Engine::Haptics::Vibrate();
}

} // namespace BrindleKit
