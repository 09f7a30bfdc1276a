// The catalogue's JSON: server files and the cache file share one set of readers.
#include "crosspromo/ZEP_Json.h"

#include "engine/core/JsonReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <tuple>

namespace ZEP {
namespace {
using Engine::JsonValue;

// Turns JSON text into the catalogue's records and back, and holds the character checks for names,
// ids and links. The Parse functions for server files go through ParseWith, which applies these
// limits, while ParseCatalogue runs the same readers over the four records of the cache file. The
// readers are strict about what the catalogue needs and lenient inside lists: a bad group name
// rejects the whole record, a bad list entry is only skipped. WriteCatalogue uses the same field
// table as the reader, so the two directions stay in step.
Engine::JsonLimits CatalogueLimits()
{
    Engine::JsonLimits limits;
    limits.MaxFileBytes = MaxCatalogueFileBytes;
    limits.MaxDepth = 6;
    limits.MaxStringLength = 512;
    limits.MaxArrayLength = MaxListLength;
    return limits;
}

// Plain ranges instead of std::isalnum, which depends on the locale and is undefined for negative
// char values. Bytes of a multi-byte UTF-8 character fall outside all three ranges.
bool IsAlnum(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsNameChar(char c)
{
    return IsAlnum(c) || c == '_' || c == '-';
}

// The string fields of the remote settings, by key.
struct StringField {
    const char* Key;
    std::string RemoteSettings_ZEP::*Member;
};
// Used for both reading and writing: a field added to RemoteSettings_ZEP but not here is neither
// parsed nor kept in the cache file.
constexpr StringField s_RemoteFields[] = {
    {"ironSourceAdsIOS", &RemoteSettings_ZEP::ironSourceAdsIOS},
    {"ironSourceAdsGP", &RemoteSettings_ZEP::ironSourceAdsGP},
    {"admobIOSAppID", &RemoteSettings_ZEP::admobIOSAppID},
    {"admobIOSInterstitial", &RemoteSettings_ZEP::admobIOSInterstitial},
    {"admobIOSInterstitialHigh", &RemoteSettings_ZEP::admobIOSInterstitialHigh},
    {"admobIOSRewarded", &RemoteSettings_ZEP::admobIOSRewarded},
    {"admobIOSRewardedHigh", &RemoteSettings_ZEP::admobIOSRewardedHigh},
    {"admobIOSBanner", &RemoteSettings_ZEP::admobIOSBanner},
    {"admobIOSBannerHigh", &RemoteSettings_ZEP::admobIOSBannerHigh},
    {"admobIOSNative", &RemoteSettings_ZEP::admobIOSNative},
    {"admobGPAppID", &RemoteSettings_ZEP::admobGPAppID},
    {"admobGPInterstitial", &RemoteSettings_ZEP::admobGPInterstitial},
    {"admobGPInterstitialHigh", &RemoteSettings_ZEP::admobGPInterstitialHigh},
    {"admobGPRewarded", &RemoteSettings_ZEP::admobGPRewarded},
    {"admobGPRewardedHigh", &RemoteSettings_ZEP::admobGPRewardedHigh},
    {"admobGPBanner", &RemoteSettings_ZEP::admobGPBanner},
    {"admobGPBannerHigh", &RemoteSettings_ZEP::admobGPBannerHigh},
    {"admobGPNative", &RemoteSettings_ZEP::admobGPNative},
    {"creativeGroup", &RemoteSettings_ZEP::creativeGroup},
    {"moreGamesGroup", &RemoteSettings_ZEP::moreGamesGroup},
};

bool ReadRemoteSettings(const JsonValue& i_Value, RemoteSettings_ZEP& o_Settings)
{
    if (!i_Value.IsObject()) {
        i_Value.Report("not an object", "the remote settings are not used");
        return false;
    }
    for (const StringField& field : s_RemoteFields) i_Value.Read(field.Key, o_Settings.*field.Member, 256);
    // The group names become file names: without two good ones there is no catalogue.
    for (const char* key : {"creativeGroup", "moreGamesGroup"}) {
        // The first letter is enough to tell the two keys apart: 'c' for creativeGroup, 'm' for
        // moreGamesGroup.
        const std::string& name = key[0] == 'c' ? o_Settings.creativeGroup : o_Settings.moreGamesGroup;
        if (!IsSafeName(name)) {
            i_Value.ReportField(key, name.empty() ? "missing or empty" : "not a plain name",
                                "the remote settings are not used");
            return false;
        }
    }
    return true;
}

// Keeps the order of the file, on which the rotation's stored indices rest. Duplicates stay in and
// take a turn each.
std::vector<std::string> ReadNames(const JsonValue& i_Value, std::string_view i_Key)
{
    std::vector<std::string> names;
    for (const JsonValue& element : i_Value.Array(i_Key, MaxListLength)) {
        std::string name;
        if (!element.Get(name, MaxNameLength)) continue;
        if (!IsSafeName(name)) {
            element.Report("not a plain app name", "the entry is skipped");
            continue;
        }
        names.push_back(std::move(name));
    }
    return names;
}

bool ReadCreativeGroup(const JsonValue& i_Value, CreativeGroup& o_Group)
{
    if (!i_Value.IsObject()) {
        i_Value.Report("not an object", "the group is not used");
        return false;
    }
    o_Group.appNames_GP = ReadNames(i_Value, "appNames_GP");
    o_Group.appNames_IOS = ReadNames(i_Value, "appNames_IOS");
    return true;
}

bool ReadAppsList(const JsonValue& i_Value, AppsList& o_List)
{
    if (!i_Value.IsObject()) {
        i_Value.Report("not an object", "the apps list is not used");
        return false;
    }
    // Only a gameList of another type is refused here; an absent one is not an error at this
    // point.
    if (i_Value.Has("gameList") && !i_Value.Field("gameList").IsArray()) {
        i_Value.ReportField("gameList", "not a list", "the apps list is not used");
        return false;
    }
    o_List.gameList.clear();
    for (const JsonValue& element : i_Value.Array("gameList", MaxListLength)) {
        if (!element.IsObject()) {
            element.Report("not an object", "the app is skipped");
            continue;
        }
        AppData_Struct app;
        // The name is the key FindApp searches by, so an app without a usable one is dropped,
        // while the other fields are optional.
        if (!element.Require("name", app.name, "the app is skipped")) continue;
        if (!IsSafeName(app.name)) {
            element.ReportField("name", "not a plain app name", "the app is skipped");
            continue;
        }
        element.Read("appTitle", app.appTitle, MaxTitleLength);
        element.Read("bundleID", app.bundleID, 128);
        element.Read("appStoreID", app.appStoreID, 128);
        // The lower bound lets zero and negative counts through: LoadCreativeAD treats both as an
        // app without creatives.
        element.Read("quantityVideo", app.quantityVideo, {-1000000, MaxCreatives});
        // An id goes into a store address: one that is not a plain id gives no link.
        for (auto [key, id, check] : {std::tuple{"bundleID", &app.bundleID, &IsBundleId}, std::tuple{"appStoreID", &app.appStoreID, &IsStoreId}}) {
            // The tuple holds pointers, so clear() empties the field of app itself. For example,
            // the bundle id "com.some-game" contains '-' and is cleared; the app stays in the
            // list, and GetGameURL returns no link for it on Android.
            if (!id->empty() && !check(*id)) {
                element.ReportField(key, "not a plain id", "the app gets no store link");
                id->clear();
            }
        }
        o_List.gameList.push_back(std::move(app));
    }
    return true;
}

// The record is local and returned only when the reader accepts it, so a half-filled one never
// reaches the caller.
template <class T, class R> std::optional<T> ParseWith(std::string_view i_Text, std::string_view i_Source, R i_Read)
{
    const Engine::JsonDocument doc = Engine::JsonDocument::Parse(i_Text, i_Source, CatalogueLimits());
    if (!doc.IsLoaded()) return std::nullopt;
    T record;
    if (!i_Read(doc.Root(), record)) return std::nullopt;
    return record;
}

nlohmann::json ToJson(const CreativeGroup& i_Group)
{
    return {{"appNames_GP", i_Group.appNames_GP}, {"appNames_IOS", i_Group.appNames_IOS}};
}
} // namespace

bool IsSafeName(std::string_view i_Name)
{
    // The test for empty is needed because all_of is true for an empty range.
    return !i_Name.empty() && i_Name.size() <= MaxNameLength && std::all_of(i_Name.begin(), i_Name.end(), IsNameChar);
}

bool IsBundleId(std::string_view i_Id)
{
    // The test for empty must come before front(), which is undefined on an empty view.
    return !i_Id.empty() && i_Id.size() <= 128 && i_Id.front() != '.' &&
           std::all_of(i_Id.begin(), i_Id.end(), [](char c) { return IsAlnum(c) || c == '.' || c == '_'; });
}

bool IsStoreId(std::string_view i_Id)
{
    // The id stays text and is never converted to a number, so 32 digits cannot overflow and
    // leading zeros survive.
    return !i_Id.empty() && i_Id.size() <= 32 && std::all_of(i_Id.begin(), i_Id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsWebLink(std::string_view i_Url)
{
    std::string_view rest;
    if (i_Url.starts_with("https://")) rest = i_Url.substr(8);
    else if (i_Url.starts_with("http://")) rest = i_Url.substr(7);
    else return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == ':' || rest.size() > 2048) return false;
    return std::none_of(rest.begin(), rest.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // fail the test for control characters; with it they pass.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == '`';
    });
}

std::optional<RemoteSettings_ZEP> ParseRemoteSettings(std::string_view i_Text, std::string_view i_Source)
{
    return ParseWith<RemoteSettings_ZEP>(i_Text, i_Source, ReadRemoteSettings);
}

std::optional<CreativeGroup> ParseCreativeGroup(std::string_view i_Text, std::string_view i_Source)
{
    return ParseWith<CreativeGroup>(i_Text, i_Source, ReadCreativeGroup);
}

std::optional<AppsList> ParseAppsList(std::string_view i_Text, std::string_view i_Source)
{
    return ParseWith<AppsList>(i_Text, i_Source, ReadAppsList);
}

std::string WriteCatalogue(const ZEP_Data& i_Data)
{
    nlohmann::json remote = nlohmann::json::object();
    for (const StringField& field : s_RemoteFields) remote[field.Key] = i_Data.remoteSettings_ZEP.*field.Member;
    // Made an array explicitly: a default json value is null, and an empty catalogue would then
    // write a gameList that is not a list.
    nlohmann::json apps = nlohmann::json::array();
    for (const AppData_Struct& app : i_Data.appsList.gameList)
        apps.push_back({{"appTitle", app.appTitle},
                        {"name", app.name},
                        {"bundleID", app.bundleID},
                        {"appStoreID", app.appStoreID},
                        {"quantityVideo", app.quantityVideo}});
    // The double braces around gameList make an object with one key; single braces would give a
    // two-element array, which ParseCatalogue refuses.
    const nlohmann::json root = {{"remoteSettings_ZEP", remote},
                                 {"appsList", {{"gameList", apps}}},
                                 {"creativeGroup", ToJson(i_Data.creativeGroup)},
                                 {"moreGamesGroup", ToJson(i_Data.moreGamesGroup)}};
    // Replacement characters instead of a throw: a name is checked, but a title is free text.
    return root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<ZEP_Data> ParseCatalogue(std::string_view i_Text, std::string_view i_Source)
{
    Engine::JsonLimits limits = CatalogueLimits();
    // The cache file holds the content of four server files, each up to MaxCatalogueFileBytes, so
    // it gets four times the limit. GetData applies the same cap before reading.
    limits.MaxFileBytes = 4 * MaxCatalogueFileBytes;
    const Engine::JsonDocument doc = Engine::JsonDocument::Parse(i_Text, i_Source, limits);
    if (!doc.IsLoaded()) return std::nullopt;
    const JsonValue root = doc.Root();
    // All four records must be present before any is read; one missing record discards the whole
    // file, so old and absent parts are never mixed.
    for (const char* key : {"remoteSettings_ZEP", "appsList", "creativeGroup", "moreGamesGroup"})
        if (!root.Field(key).IsObject()) {
            root.ReportField(key, "missing or not an object", "the cache file is not used");
            return std::nullopt;
        }
    ZEP_Data data;
    if (!ReadRemoteSettings(root.Field("remoteSettings_ZEP"), data.remoteSettings_ZEP) ||
        !ReadAppsList(root.Field("appsList"), data.appsList) ||
        !ReadCreativeGroup(root.Field("creativeGroup"), data.creativeGroup) ||
        !ReadCreativeGroup(root.Field("moreGamesGroup"), data.moreGamesGroup))
        return std::nullopt;
    return data;
}

} // namespace ZEP
