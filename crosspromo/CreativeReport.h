// What every creative view reports of a showing and a click: the analytics event, the
// attribution service's impression, and its attribute-and-open-store call whose answer
// opens the store link.
#pragma once

#include "crosspromo/ZEP_Types.h"

#include "engine/core/Handle.h"

#include <map>
#include <memory>
#include <string>

namespace ZEP::CreativeReport {

// Type name followed by the creative index ("VideoInterstitial2").
std::string Campaign(const Ad_Details_Loaded& i_Ad);
// The title with every " " as "_".
std::string LabelName(const Ad_Details_Loaded& i_Ad);
// The promoted app's bundle id, from its store link (the catalogue's store prefix).
std::string AppId(const std::string& i_AppURL);

// The generic analytics event (category, action, label, 0), when the scene has the manager.
void LogEvent(const std::string& i_Category, const std::string& i_Action, const std::string& i_Label);
// The attribution impression: "af_sub1" = i_ScreenName, "custom_param" = i_CustomParam.
void Impression(const Ad_Details_Loaded& i_Ad, const std::string& i_AppURL, const std::string& i_ScreenName,
                const std::string& i_CustomParam);
// The attribution click ("af_sub1" = i_ScreenName, "custom_para" = type name); the link the
// service hands back later is opened as a store link while i_Owner lives.
void Click(const Ad_Details_Loaded& i_Ad, const std::string& i_AppURL, const std::string& i_ScreenName,
           std::shared_ptr<const Engine::LifeToken> i_Owner);

} // namespace ZEP::CreativeReport
