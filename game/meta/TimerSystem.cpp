// Persistent whole-second countdowns over the preference store.
#include "game/meta/TimerSystem.h"

#include "game/meta/TimeManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <cstdio>

namespace Restaurant::Meta {

int TimerSystem::AwaySeconds()
{
    constexpr std::int64_t Day = 86400;
    const std::int64_t away = std::chrono::duration_cast<std::chrono::seconds>(TimeManager::Instance()->AwayTime()).count();
    // Clamped while still 64-bit, so a very long absence cannot overflow the int. Three days away,
    // 259200 s, counts as 86400.
    return static_cast<int>(std::clamp<std::int64_t>(away, 0, Day));
}

std::string TimerSystem::CountdownText(int i_Hours, int i_Minutes, int i_Seconds)
{
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", i_Hours, i_Minutes, i_Seconds);
    return text;
}

std::string TimerSystem::CountdownText(int i_Seconds)
{
    const int t = std::max(0, i_Seconds);
    // For example, 3725 s splits into 1 h, 2 min and 5 s and reads "01:02:05".
    return CountdownText(t / 3600, (t % 3600) / 60, t % 60);
}

void TimerSystem::Start()
{
    if (!FollowsApplicationPause()) return;
    TimeManager::Instance()->ApplicationPause.Subscribe(Life(), [this](bool i_Paused) { AwayTime(i_Paused); });
}

void TimerSystem::InitTimeSystem(std::function<void()> i_Complete, std::function<void(int, int, int)> i_Update)
{
    OnTimeCompleted = std::move(i_Complete);
    OnTimerUpdate = std::move(i_Update);
    // The full length is set first because AwayTime leaves timeInSec alone when nothing is stored.
    timeInSec = initialTime;
    AwayTime(false);
    hour = mint = sec = 0;
}

void TimerSystem::AwayTime(bool i_Paused)
{
    if (i_Paused || !Engine::Prefs::HasKey(lable)) return;
    // Not clamped here: 30 s stored and 100 s away gives -70, which the next StartTime raises to 0
    // and completes.
    timeInSec = Engine::Prefs::GetInt(lable, initialTime) - AwaySeconds();
}

bool TimerSystem::IsTimeRemaining() const
{
    if (!Engine::Prefs::HasKey(lable)) return false;
    return Engine::Prefs::GetInt(lable, initialTime) - AwaySeconds() > 0;
}

void TimerSystem::ActivateTimer()
{
    CancelInvoke(TickInvoke);
    if (timeSpeed <= 0.0f) {
        Engine::Log::Warning("timer '{}' has a tick interval of {} s; ticking every second instead", lable, timeSpeed);
        timeSpeed = 1.0f;
    }
    // The first tick runs at once and takes a second, so a fresh 60 s countdown first reports 59.
    // If it leaves timeInSec at 0, no repeating call is scheduled.
    StartTime();
    if (timeInSec > 0) InvokeRepeating(TickInvoke, timeSpeed, timeSpeed, [this] { StartTime(); });
}

void TimerSystem::StartTime()
{
    timeInSec = std::max(0, timeInSec - 1);
    const int t = timeInSec;
    hour = t / 3600;
    mint = (t % 3600) / 60;
    sec = t % 60;
    if (OnTimerUpdate) OnTimerUpdate(hour, mint, sec);
    // Stored before OnCompleted runs. If the completion callback calls ResetTimer, the key it
    // deletes is not written back afterwards.
    Engine::Prefs::SetInt(lable, t);
    if (t == 0) OnCompleted();
}

void TimerSystem::OnCompleted()
{
    // Cancelled before the callback runs, so a callback that activates the timer again keeps its
    // new repeating call.
    CancelInvoke(TickInvoke);
    // Copied first: the callback may start the timer over with new callbacks.
    if (auto done = OnTimeCompleted) done();
}

void TimerSystem::ResetTimer()
{
    OnTimeCompleted = nullptr;
    OnTimerUpdate = nullptr;
    CancelInvoke(TickInvoke);
    // With the key gone, IsTimeRemaining answers false and the next InitTimeSystem starts from
    // initialTime.
    Engine::Prefs::DeleteKey(lable);
}

void TimerSystem::SetTimeValus(int& o_Hours, int& o_Minutes, int& o_Seconds) const
{
    o_Hours = hour;
    o_Minutes = mint;
    o_Seconds = sec;
}

bool TimerSystem::IsTicking() const { return IsInvoking(TickInvoke); }

} // namespace Restaurant::Meta
