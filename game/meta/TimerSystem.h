// A persistent countdown in whole seconds: ticks on a repeating call, stores what is left
// after every tick, and subtracts the time away when started from a stored value.
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace Restaurant::Meta {

class TimerSystem : public Engine::Component {
public:
    // Remaining seconds; may read negative after a long absence until the next tick.
    int timeInSec = 0;
    // Length of a full countdown in seconds (authored).
    int initialTime = 0;
    // Storage key of the remaining seconds (authored, unique per timer).
    std::string lable;
    // The remaining time split up at the last tick.
    int hour = 0;
    int mint = 0;
    int sec = 0;
    // Seconds of game time between ticks (authored; 1 for a real-time countdown). [Limit: > 0]
    float timeSpeed = 1.0f;
    // Run once when the countdown reaches 0.
    std::function<void()> OnTimeCompleted;
    // Run at every tick with hours, minutes and seconds left.
    std::function<void(int, int, int)> OnTimerUpdate;

    // Away time as a countdown counts it: whole seconds, 0 when the clock went back, at
    // most 86400 (a day).
    static int AwaySeconds();
    // "HH:MM:SS", each part at least two digits (hours above 99 in full).
    static std::string CountdownText(int i_Hours, int i_Minutes, int i_Seconds);
    static std::string CountdownText(int i_Seconds);

    // Keeps the callbacks, starts from initialTime, then subtracts the time away from a
    // stored value if there is one.
    void InitTimeSystem(std::function<void()> i_Complete, std::function<void(int, int, int)> i_Update);
    // On a return (false) with a value stored: timeInSec := stored - AwaySeconds().
    void AwayTime(bool i_Paused);
    // False with nothing stored; else whether the stored value (default initialTime)
    // outlasts the time away.
    bool IsTimeRemaining() const;
    // Ticks now, then every timeSpeed seconds.
    void ActivateTimer();
    // One tick: one second less (never below 0), the split, the update callback, the
    // store; at 0, OnCompleted.
    void StartTime();
    // Stops ticking and runs the completion callback.
    void OnCompleted();
    // Clears both callbacks, stops ticking and forgets the stored value.
    void ResetTimer();
    void SetTimeValus(int& o_Hours, int& o_Minutes, int& o_Seconds) const;
    bool IsTicking() const;

    static constexpr const char* TickInvoke = "StartTime";

protected:
    // Follows the app's background changes, unless FollowsApplicationPause says no.
    void Start() override;
    // The quest board's countdown follows them; the event buttons' do not.
    virtual bool FollowsApplicationPause() const { return true; }
};

} // namespace Restaurant::Meta
