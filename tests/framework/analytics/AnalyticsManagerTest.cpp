// The analytics facade tells each event to every registered listener once, in order, and
// a game event without a manager in the scene goes nowhere.
#include "framework/analytics/AnalyticsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace BrindleKit;

namespace {

// Checks what listeners hear from the analytics manager, and in which order. The fixture puts one
// manager into a scene, and each Service appends the events it is told as text to a log shared
// with the fixture, so one comparison covers content, count and order. The onEvent hook runs after
// the log entry is written, which lets a test change the registrations in the middle of a
// delivery. The static LogGameEvent is tried both with a manager in the scene and without one.
class Service : public IAnalyticsService {
public:
    Service(std::string i_Name, std::vector<std::string>& io_Log) : m_Name(std::move(i_Name)), m_Log(io_Log) {}
    void LogEvent(const AnalyticsEvent& i_Event) override
    {
        m_Log.push_back(m_Name + ":" + i_Event.Category + "/" + i_Event.Action + "/" + i_Event.Label + "/" +
                        std::to_string(i_Event.Value));
        if (onEvent) onEvent();
    }
    std::function<void()> onEvent;

private:
    std::string m_Name;
    std::vector<std::string>& m_Log;
};

class AnalyticsManagerTest : public ::testing::Test {
protected:
    Engine::Scene m_Scene{1};
    // Members are initialised in declaration order, so m_Scene has to stay above this reference.
    AnalyticsManager& m_Analytics = m_Scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    std::vector<std::string> m_Log;
};

TEST_F(AnalyticsManagerTest, EveryServiceHearsEachEventOnceInRegistrationOrder)
{
    auto a = std::make_shared<Service>("a", m_Log);
    auto b = std::make_shared<Service>("b", m_Log);
    m_Analytics.AddService(a);
    m_Analytics.AddService(b);
    m_Analytics.AddService(a);
    m_Analytics.AddService(nullptr);
    // Four calls leave two entries, because the repeated a and the null pointer are not added.
    EXPECT_EQ(m_Analytics.ServiceCount(), 2u);
    m_Analytics.LogEvent("Level", "Start", "1", 3);
    AnalyticsManager::LogGameEvent("Restaurent", "Unlock", "B");
    EXPECT_EQ(m_Log, (std::vector<std::string>{"a:Level/Start/1/3", "b:Level/Start/1/3", "a:Restaurent/Unlock/B/0",
                                               "b:Restaurent/Unlock/B/0"}));

    m_Analytics.RemoveService(a.get());
    m_Log.clear();
    m_Analytics.LogEvent("Level", "End", "1");
    EXPECT_EQ(m_Log, (std::vector<std::string>{"b:Level/End/1/0"}));
}

TEST_F(AnalyticsManagerTest, AServiceMayLeaveWhileItIsTold)
{
    auto a = std::make_shared<Service>("a", m_Log);
    auto b = std::make_shared<Service>("b", m_Log);
    // The hook removes a after it has logged z, so b must still hear z, and w reaches b alone.
    a->onEvent = [this, &a] { m_Analytics.RemoveService(a.get()); };
    m_Analytics.AddService(a);
    m_Analytics.AddService(b);
    m_Analytics.LogEvent("x", "y", "z");
    m_Analytics.LogEvent("x", "y", "w");
    EXPECT_EQ(m_Log, (std::vector<std::string>{"a:x/y/z/0", "b:x/y/z/0", "b:x/y/w/0"}));
}

TEST(AnalyticsManagerWithoutOne, AGameEventWithNoManagerGoesNowhere)
{
    Engine::Scene scene(1);
    AnalyticsManager::LogGameEvent("Restaurent", "Unlock", "B");
    EXPECT_EQ(AnalyticsManager::Existing(), nullptr) << "logging does not make a manager";
}

} // namespace
