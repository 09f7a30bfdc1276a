// The analytics facade: every event goes here and fans out to the analytics services
// registered with it. With no service an event is only a debug line.
#pragma once

#include "framework/core/ExecutionOrder.h"
#include "framework/core/Singleton.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BrindleKit {

// One event as the services receive it.
struct AnalyticsEvent {
    std::string Category;
    std::string Action;
    std::string Label;
    double Value = 0.0;
};

// A service the facade hands its events to (on the main thread, in registration order).
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void LogEvent(const AnalyticsEvent& i_Event) = 0;
};

class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    int ExecutionOrder() const override { return eExecutionOrder::AnalyticsManager; }

    // Sends the event to every registered service.
    void LogEvent(std::string_view i_Category, std::string_view i_Action, std::string_view i_Label, double i_Value = 0.0);
    // A game event, (category, action, label, 0), through the scene's manager; nothing
    // when the scene has none.
    static void LogGameEvent(std::string_view i_Category, std::string_view i_Action, std::string_view i_Label);

    // Registers a service for as long as this manager lives; the same one twice is kept once.
    void AddService(std::shared_ptr<IAnalyticsService> i_Service);
    void RemoveService(const IAnalyticsService* i_Service);
    std::size_t ServiceCount() const { return m_Services.size(); }

private:
    std::vector<std::shared_ptr<IAnalyticsService>> m_Services;
};

} // namespace BrindleKit
