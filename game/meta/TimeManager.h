// When the app went to the background, and how long the player has been away since.
#pragma once

#include "framework/core/Singleton.h"

#include "engine/core/Event.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Restaurant::Meta {

// The date-time code's unit: 100-nanosecond ticks.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

class TimeManager : public BrindleKit::Singleton<TimeManager> {
public:
    // Raised with true when the app goes to the background (after "DepartureTime" is
    // stored) and with false when it comes back.
    Engine::Event<bool> ApplicationPause;
    // Not used.
    float adOnAwayTime = 0.0f;

    static constexpr const char* DepartureTimeKey = "DepartureTime";

    // Now minus the stored departure; zero when the key is absent or unreadable, and zero
    // when the device clock reads earlier than the departure (a clock set back is no time away).
    TimeSpan AwayTime() const;

    // The 64-bit date-time code of an instant: UTC ticks since 0001-01-01 in the low 62
    // bits, the local-time marker 10 in the top two, so the code is negative as signed.
    static std::int64_t ToDateTimeCode(std::chrono::system_clock::time_point i_Time);
    // The ticks since 0001-01-01 of a stored code, whatever its marker bits; nothing for
    // text that is not a whole signed 64-bit decimal number.
    static std::optional<std::int64_t> ParseDateTimeCode(const std::string& i_Text);

protected:
    void OnApplicationPause(bool i_Paused) override;
};

} // namespace Restaurant::Meta
