// The game's review asker on the level-completed panel.
#include "game/screens/RateManager.h"

#include "crosspromo/ZEP_Ads.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/GameConfig.h"
#include "framework/prompts/RateUsEditor.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Restaurant::Screens {

BrindleKit::RateUsEditor& RateManager::Settings() const
{
    return settings ? *settings : BrindleKit::GameSettings::Instance()->RateUs;
}

void RateManager::OnEnable()
{
    // The panel opens after the level number moved on: the completed level is one less.
    const auto* analytics = BrindleKit::AnalyticsManager::Existing();
    m_Level = analytics ? analytics->CurrentLevel() - 1 : 0;
    m_ReviewFlow.CreateClient();
    Invoke(ReviewCall, std::max(0.0f, delay), [this] { ReviewSystem(); });
}

void RateManager::OnDisable() { CancelInvoke(ReviewCall); }

bool RateManager::ReviewSystem()
{
    BrindleKit::RateUsEditor& gate = Settings();
    if (!gate.MayAskAtLevel(m_Level)) return false;
    if (!m_ReviewFlow.Start()) return false;
    BrindleKit::RateUsEditor::AddToBlackList(m_Level);
    return true;
}

void RateManager::OpenGameLink()
{
    if (auto* zep = ::ZEP_Ads::Existing()) zep->OpenByFunction();
    else Engine::Log::Info("rate: no cross-promotion module in the scene; no store link to open");
}

} // namespace Restaurant::Screens
