// Analytics and attribution of creative showings and clicks.
#include "crosspromo/CreativeReport.h"

#include "crosspromo/GameId.h"
#include "crosspromo/ZEP_Ads.h"

#include "framework/analytics/AnalyticsManager.h"

#include <algorithm>

namespace ZEP::CreativeReport {

// Turns a loaded creative into the strings its reports carry and hands them to the analytics
// manager. Impression and Click build the app id and the campaign with the same helpers, so a
// showing and a click of one creative carry the same pair, while LogEvent passes its texts on
// unchanged. The three reporting functions look the manager up at the moment of the call and do
// nothing when there is none.
std::string Campaign(const Ad_Details_Loaded& i_Ad)
{
    return ToString(i_Ad.creativeType) + std::to_string(i_Ad.creativeIndex);
}

std::string LabelName(const Ad_Details_Loaded& i_Ad)
{
    std::string label = i_Ad.label;
    std::replace(label.begin(), label.end(), ' ', '_');
    return label;
}

std::string AppId(const std::string& i_AppURL)
{
    // The prefix comes from the catalogue when it is there; without the side object or its
    // settings, GameId::ID uses its own default prefix.
    const ::ZEP_Ads* side = ::ZEP_Ads::Existing();
    const ZEP_Settings* catalogue = side ? side->ZEP_Settings_instance.Get() : nullptr;
    return catalogue ? GameId::ID(i_AppURL, catalogue->zEP_Settings.playstoreLink) : GameId::ID(i_AppURL);
}

void LogEvent(const std::string& i_Category, const std::string& i_Action, const std::string& i_Label)
{
    if (auto* analytics = BrindleKit::AnalyticsManager::Existing()) analytics->LogEvent(i_Category, i_Action, i_Label, 0);
}

void Impression(const Ad_Details_Loaded& i_Ad, const std::string& i_AppURL, const std::string& i_ScreenName,
                const std::string& i_CustomParam)
{
    if (auto* analytics = BrindleKit::AnalyticsManager::Existing())
        analytics->RecordCrossPromoteImpression(AppId(i_AppURL), Campaign(i_Ad),
                                                {{"af_sub1", i_ScreenName}, {"custom_param", i_CustomParam}});
}

void Click(const Ad_Details_Loaded& i_Ad, const std::string& i_AppURL, const std::string& i_ScreenName,
           std::shared_ptr<const Engine::LifeToken> i_Owner)
{
    // The link arrives later through the callback, so it still has to pass OpenStoreLink's scheme
    // check.
    if (auto* analytics = BrindleKit::AnalyticsManager::Existing())
        analytics->AttributeAndOpenStore(AppId(i_AppURL), Campaign(i_Ad),
                                         {{"af_sub1", i_ScreenName}, {"custom_para", ToString(i_Ad.creativeType)}},
                                         [](const std::string& i_Link) { OpenStoreLink(i_Link); }, std::move(i_Owner));
}

} // namespace ZEP::CreativeReport
