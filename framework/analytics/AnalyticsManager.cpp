// The analytics facade: events fanned out to the registered services.
#include "framework/analytics/AnalyticsManager.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace BrindleKit {

void AnalyticsManager::LogEvent(std::string_view i_Category, std::string_view i_Action, std::string_view i_Label,
                                double i_Value)
{
    Engine::Log::Debug("analytics event {} / {} / {} / {}", i_Category, i_Action, i_Label, i_Value);
    const AnalyticsEvent event{std::string(i_Category), std::string(i_Action), std::string(i_Label), i_Value};
    // A service may register or leave while it is told; tell the ones registered now.
    const auto services = m_Services;
    for (const auto& service : services) service->LogEvent(event);
}

void AnalyticsManager::LogGameEvent(std::string_view i_Category, std::string_view i_Action, std::string_view i_Label)
{
    if (AnalyticsManager* analytics = Existing()) analytics->LogEvent(i_Category, i_Action, i_Label, 0.0);
}

void AnalyticsManager::AddService(std::shared_ptr<IAnalyticsService> i_Service)
{
    if (!i_Service) return;
    if (std::find(m_Services.begin(), m_Services.end(), i_Service) != m_Services.end()) return;
    m_Services.push_back(std::move(i_Service));
}

void AnalyticsManager::RemoveService(const IAnalyticsService* i_Service)
{
    std::erase_if(m_Services, [i_Service](const auto& i_Kept) { return i_Kept.get() == i_Service; });
}

} // namespace BrindleKit
