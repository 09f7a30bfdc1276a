// The persistent countdown: ticks, storage, away time with its cap and a clock set back,
// the departure code and the countdown text.
#include "MetaFixture.h"

#include <string>
#include <vector>

using namespace MetaTest;
using namespace std::chrono_literals;

namespace {

class TimerSystemTest : public ClockTest {
protected:
    // Creates a 600 s countdown that stores its value under the key TestTimer. The label is set
    // before the first frame runs, so the component starts with its key in place.
    TimerSystem& MakeTimer(bool i_Start = true)
    {
        TimerSystem& timer = m_Scene->CreateObject("Timer").AddComponent<TimerSystem>();
        timer.lable = "TestTimer";
        timer.initialTime = 600;
        if (i_Start) m_Scene->Step(kFrame);
        return timer;
    }
};

TEST_F(TimerSystemTest, TicksEverySecondStoresWhatIsLeftAndCompletesOnceAtZero)
{
    TimerSystem& timer = MakeTimer();
    // Replaces the 600 before InitTimeSystem, which takes the initial time because nothing is
    // stored yet.
    timer.initialTime = 3;
    std::vector<std::string> shown;
    int completed = 0;
    timer.InitTimeSystem([&] { ++completed; }, [&](int h, int m, int s) { shown.push_back(TimerSystem::CountdownText(h, m, s)); });
    timer.ActivateTimer();
    // Activation makes the first tick at once: 3 has become 2 before any time has run.
    EXPECT_EQ(timer.timeInSec, 2);
    EXPECT_EQ(Engine::Prefs::GetInt("TestTimer", -1), 2);
    Run(5.0f);
    // The 3 itself is never shown. The run lasts 5 s, longer than needed, so a tick after zero
    // would appear here as an extra entry.
    EXPECT_EQ(shown, (std::vector<std::string>{"00:00:02", "00:00:01", "00:00:00"}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(timer.IsTicking());
    // At zero the value stays stored as 0; the key is not removed.
    EXPECT_EQ(Engine::Prefs::GetInt("TestTimer", -1), 0);
}

TEST_F(TimerSystemTest, AwayTimeIsSubtractedFromTheStoredValueCappedAtADayAndNeverNegative)
{
    struct Case {
        const char* what;
        std::chrono::seconds away;
        int left;
    };
    // 30 hours are 108000 s but count as 86400, so 300 - 86400 = -86100, the same as after exactly
    // a day. The cap applies to the time away; what is left may go below zero until the next tick.
    // A clock moved back counts as 0 s.
    const Case cases[] = {{"100 s away", 100s, 200},
                          {"30 hours away", 30h, 300 - 86400},
                          {"exactly a day", 24h, 300 - 86400},
                          {"clock moved back an hour", -1h, 300},
                          {"no time at all", 0s, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Prefs::DeleteAll();
        TimerSystem& timer = MakeTimer();
        timer.InitTimeSystem({}, {});
        // Set after InitTimeSystem so that the return from Away finds 300 and not the initial 600.
        Engine::Prefs::SetInt("TestTimer", 300);
        Away(c.away);
        EXPECT_EQ(timer.timeInSec, c.left);
        // The next timer uses the same key, so this one is removed and a frame is run before the
        // next case.
        m_Scene->Destroy(timer.GetGameObject());
        m_Scene->Step(kFrame);
    }
}

TEST_F(TimerSystemTest, AfterThirtyHoursAwayTheFirstTickCompletes)
{
    TimerSystem& timer = MakeTimer();
    int completed = 0;
    timer.InitTimeSystem([&] { ++completed; }, {});
    timer.ActivateTimer();
    Away(30h);
    // Long enough for one tick. It finds a value far below zero, brings it to 0 and completes
    // once.
    Run(1.1f);
    EXPECT_EQ(timer.timeInSec, 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(TimerSystemTest, StartedFromAStoredValueItSubtractsTheTimeSinceDeparture)
{
    // The time manager must exist before the pause, because it is what stores the departure.
    TimeManager::Instance();
    Engine::Prefs::SetInt("TestTimer", 300);
    m_Scene->SendApplicationPause(true);
    m_Now += 100s;
    TimerSystem& timer = MakeTimer();
    EXPECT_TRUE(timer.IsTimeRemaining());
    timer.InitTimeSystem({}, {});
    EXPECT_EQ(timer.timeInSec, 200);

    // 400 s have now passed since the departure, more than the 300 that were stored.
    m_Now += 300s;
    EXPECT_FALSE(timer.IsTimeRemaining());
    Engine::Prefs::DeleteKey("TestTimer");
    EXPECT_FALSE(timer.IsTimeRemaining());
    // Without a stored value the countdown starts from the full 600, and the time away is not
    // subtracted.
    timer.InitTimeSystem({}, {});
    EXPECT_EQ(timer.timeInSec, 600);
}

TEST_F(TimerSystemTest, ResetStopsTheTicksAndForgetsTheStoredValue)
{
    TimerSystem& timer = MakeTimer();
    int updates = 0;
    timer.InitTimeSystem({}, [&](int, int, int) { ++updates; });
    timer.ActivateTimer();
    timer.ResetTimer();
    Run(3.0f);
    // The single update is the immediate tick of ActivateTimer; the 3 s after the reset add none.
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(Engine::Prefs::HasKey("TestTimer"));
    EXPECT_FALSE(timer.IsTicking());
}

TEST_F(TimerSystemTest, CountdownTextPadsEachPartToTwoDigits)
{
    struct Case {
        int seconds;
        const char* text;
    };
    // 3725 is 1 x 3600 + 2 x 60 + 5. Two digits are a minimum, so 100 hours keep all three, and a
    // negative value shows as zero.
    for (const Case c : {Case{3725, "01:02:05"}, Case{0, "00:00:00"}, Case{3599, "00:59:59"}, Case{360000, "100:00:00"},
                         Case{-5, "00:00:00"}}) {
        EXPECT_EQ(TimerSystem::CountdownText(c.seconds), c.text) << c.seconds;
    }
    EXPECT_EQ(TimerSystem::CountdownText(5, 7, 9), "05:07:09");
}

TEST_F(TimerSystemTest, DepartureIsStoredAsANegativeLocalTimeCodeOfTicksSinceYearOne)
{
    // 1970-01-01 is 621355968000000000 ticks after 0001-01-01; the marker 10 sets the top bits.
    m_Now = std::chrono::system_clock::time_point{};
    TimeManager::Instance();
    m_Scene->SendApplicationPause(true);
    const std::string stored = Engine::Prefs::GetString("DepartureTime", "");
    // The marker sets the top bit, so the signed value is -9223372036854775808 +
    // 621355968000000000.
    EXPECT_EQ(stored, "-8602016068854775808");
    // Parsing takes the marker off again and gives back the plain ticks.
    EXPECT_EQ(TimeManager::ParseDateTimeCode(stored), 621355968000000000LL);
}

TEST_F(TimerSystemTest, AGarbageDepartureCountsNoTimeAwayAndIsKept)
{
    // Empty text, no number, a number with letters after it, and one too large for 64 bits.
    for (const char* garbage : {"", "yesterday", "12abc", "99999999999999999999999"}) {
        SCOPED_TRACE(garbage);
        Engine::Prefs::SetString("DepartureTime", garbage);
        EXPECT_EQ(TimeManager::Instance()->AwayTime().count(), 0);
        EXPECT_EQ(TimerSystem::AwaySeconds(), 0);
        // The fallback "?" tells a key that was deleted from one that still holds the empty
        // string.
        EXPECT_EQ(Engine::Prefs::GetString("DepartureTime", "?"), garbage);
    }
}

} // namespace
