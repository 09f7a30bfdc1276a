// Names of the enumerations, and the settings asset.
#include "crosspromo/ZEP_Types.h"

#include "crosspromo/ZEP_Json.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace ZEP {

const char* ToString(CreativeType i_Type)
{
    switch (i_Type) {
    case CreativeType::IconS: return "IconS";
    case CreativeType::IconM: return "IconM";
    case CreativeType::VideoNative: return "VideoNative";
    case CreativeType::VideoMoreGames: return "VideoMoreGames";
    case CreativeType::VideoInterstitial: return "VideoInterstitial";
    }
    return "None";
}

const char* ToString(AdStatus i_Status)
{
    switch (i_Status) {
    case AdStatus::None: return "None";
    case AdStatus::FailedToLoad: return "FailedToLoad";
    case AdStatus::Loaded: return "Loaded";
    case AdStatus::Loading: return "Loading";
    }
    return "None";
}

ZEP_Settings_Data ZEP_Settings_Data::Load()
{
    ZEP_Settings_Data data;
    const Engine::JsonDocument doc = Engine::JsonDocument::Load("config/ZEP_Settings.json");
    if (!doc.IsLoaded()) return data;
    const Engine::JsonValue root = doc.Root();
    std::string name;
    if (root.Read("gameName", name, MaxNameLength)) {
        std::string fileName = name;
        std::replace(fileName.begin(), fileName.end(), ' ', '_');
        if (IsSafeName(fileName)) data.gameName = name;
        else root.ReportField("gameName", "not a plain name", "no catalogue is fetched");
    }
    for (auto [key, link] : {std::pair{"playstoreLink", &data.playstoreLink}, std::pair{"appStoreLink", &data.appStoreLink}}) {
        std::string value;
        if (!root.Read(key, value, 256)) continue;
        if (IsWebLink(value)) *link = value;
        else root.ReportField(key, "not an http(s) address", "keeping " + *link);
    }
    std::string format;
    if (root.Read("iconFormat", format, 8)) {
        if (format == ".jpg" || format == ".png") data.iconFormat = format;
        else root.ReportField("iconFormat", "neither \".jpg\" nor \".png\"", "keeping " + data.iconFormat);
    }
    return data;
}

} // namespace ZEP
