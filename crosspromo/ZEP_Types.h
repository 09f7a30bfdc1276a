// The cross-promotion catalogue's records, enumerations and constants.
#pragma once

#include "engine/pictures/Picture.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZEP {

// Creative formats; their names are folder and file names on the server.
enum class CreativeType : int { IconS = 1, IconM = 2, VideoNative = 8, VideoMoreGames = 16, VideoInterstitial = 32 };
enum class AdStatus : int { None = 1, FailedToLoad = 2, Loaded = 4, Loading = 8 };

const char* ToString(CreativeType i_Type);
const char* ToString(AdStatus i_Status);

namespace Constants {
inline constexpr const char* version_ = "2.0.4";
inline constexpr const char* appsData = "AppsData/";
inline constexpr const char* AppsList = "AppsList";
inline constexpr const char* remoteSettings = "RemoteSettings/";
inline constexpr const char* creativeGroup = "CreativeGroup/";
inline constexpr const char* Creatives = "Creatives/";
inline constexpr const char* VideoFormat = ".mp4";
inline constexpr const char* IconFormat = ".jpg";
inline constexpr const char* dataFormat = ".txt";
inline constexpr const char* slash = "/";
// Rotation keys of the preference store: next index into a list of app names.
inline constexpr const char* lastTargetADLoaded = "lastTargetADLoaded";
inline constexpr const char* lastNativeVideoLoaded = "lastNativeVideoLoaded";
inline constexpr const char* lastMGLoaded = "lastMGLoaded_Zep";
// Default store page prefixes; a bundle id or a store id is appended.
inline constexpr const char* playstoreLink = "https://play.google.com/store/apps/details?id=";
inline constexpr const char* appStoreLink = "https://apps.apple.com/app/id";
// The local cache of the last complete catalogue, in the persistent data folder.
inline constexpr const char* settingsFile = "ZEP_SettingsFile.zep";
} // namespace Constants

// One game's remote settings: its ad units, and the names of its two group files.
struct RemoteSettings_ZEP {
    std::string ironSourceAdsIOS, ironSourceAdsGP;
    std::string admobIOSAppID, admobIOSInterstitial, admobIOSInterstitialHigh, admobIOSRewarded, admobIOSRewardedHigh,
        admobIOSBanner, admobIOSBannerHigh, admobIOSNative;
    std::string admobGPAppID, admobGPInterstitial, admobGPInterstitialHigh, admobGPRewarded, admobGPRewardedHigh,
        admobGPBanner, admobGPBannerHigh, admobGPNative;
    std::string creativeGroup, moreGamesGroup;

    bool operator==(const RemoteSettings_ZEP&) const = default;
};

// Apps to promote, in order, per platform.
struct CreativeGroup {
    std::vector<std::string> appNames_GP;
    std::vector<std::string> appNames_IOS;

    bool operator==(const CreativeGroup&) const = default;
};

struct AppData_Struct {
    std::string appTitle;
    // Catalogue name: what groups refer to, and the folder name of its creatives.
    std::string name;
    std::string bundleID;
    std::string appStoreID;
    // Creatives the app has; 0 or less: none.
    int quantityVideo = 0;

    bool operator==(const AppData_Struct&) const = default;
};

struct AppsList {
    std::vector<AppData_Struct> gameList;

    bool operator==(const AppsList&) const = default;
};

struct ZEP_Data {
    RemoteSettings_ZEP remoteSettings_ZEP;
    AppsList appsList;
    CreativeGroup creativeGroup;
    CreativeGroup moreGamesGroup;

    bool operator==(const ZEP_Data&) const = default;
};

// One prepared creative of one promoted app.
struct Ad_Details_Loaded {
    std::string label;
    std::string name;
    std::string appURL;
    // The server address of the video; after caching, the local file path.
    std::string videoURL;
    std::shared_ptr<const Engine::Picture> texture;
    int creativeIndex = 0;
    CreativeType creativeType = CreativeType::IconS;
    AdStatus adStatus = AdStatus::None;
};

using OnAdCached = std::function<void(Ad_Details_Loaded)>;

// The settings asset "ZEP_Settings": this game's catalogue name, and the store page
// prefixes and picture extension its catalogue uses.
struct ZEP_Settings_Data {
    std::string gameName;
    std::string playstoreLink = Constants::playstoreLink;
    std::string appStoreLink = Constants::appStoreLink;
    // ".jpg" or ".png".
    std::string iconFormat = Constants::IconFormat;

    // Reads "config/ZEP_Settings.json"; what is missing or bad keeps its default.
    static ZEP_Settings_Data Load();
};

} // namespace ZEP
