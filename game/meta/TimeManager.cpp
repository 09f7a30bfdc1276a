// Departure time in the 64-bit date-time form, read through the engine's date-and-time seam.
#include "game/meta/TimeManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <charconv>

namespace Restaurant::Meta {
namespace {
// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t TicksAtUnixEpoch = 621'355'968'000'000'000LL;
// The low 62 bits hold the ticks and the top two hold the marker, so masking with this value
// strips the marker from a code.
constexpr std::uint64_t TicksMask = (std::uint64_t{1} << 62) - 1;
constexpr std::uint64_t LocalMarker = std::uint64_t{2} << 62;

std::int64_t TicksOf(std::chrono::system_clock::time_point i_Time)
{
    return TicksAtUnixEpoch + std::chrono::duration_cast<TimeSpan>(i_Time.time_since_epoch()).count();
}
} // namespace

std::int64_t TimeManager::ToDateTimeCode(std::chrono::system_clock::time_point i_Time)
{
    const auto ticks = static_cast<std::uint64_t>(TicksOf(i_Time)) & TicksMask;
    // The marker sets bit 63, so the stored decimal text starts with a minus sign, which
    // ParseDateTimeCode has to accept.
    return static_cast<std::int64_t>(ticks | LocalMarker);
}

std::optional<std::int64_t> TimeManager::ParseDateTimeCode(const std::string& i_Text)
{
    std::int64_t code = 0;
    const char* end = i_Text.data() + i_Text.size();
    // from_chars takes a leading minus but no leading space or plus sign. Comparing its stop
    // position with the end rejects trailing characters, so "123x" gives nothing.
    const auto [at, error] = std::from_chars(i_Text.data(), end, code);
    if (i_Text.empty() || error != std::errc() || at != end) return std::nullopt;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(code) & TicksMask);
}

TimeSpan TimeManager::AwayTime() const
{
    if (!Engine::Prefs::HasKey(DepartureTimeKey)) return TimeSpan::zero();
    const std::string stored = Engine::Prefs::GetString(DepartureTimeKey, "");
    const auto departure = ParseDateTimeCode(stored);
    if (!departure) {
        Engine::Log::Warning("stored '{}' is not a date-time code ('{}'); no time away counted", DepartureTimeKey, stored);
        return TimeSpan::zero();
    }
    const std::int64_t now = TicksOf(Engine::DateTimeSource::Now());
    return now > *departure ? TimeSpan(now - *departure) : TimeSpan::zero();
}

void TimeManager::OnApplicationPause(bool i_Paused)
{
    // The departure is stored before the event is raised, so a subscriber that asks for AwayTime
    // during the pause reads the new value. A return writes nothing, which leaves the departure in
    // place for subscribers to measure against.
    if (i_Paused) Engine::Prefs::SetString(DepartureTimeKey, std::to_string(ToDateTimeCode(Engine::DateTimeSource::Now())));
    ApplicationPause.Raise(i_Paused);
}

} // namespace Restaurant::Meta
