// The catalogue download chain, the creative cache and the store links.
#include "crosspromo/ZEP_Settings.h"

#include "crosspromo/ZEP_DataFile.h"
#include "crosspromo/ZEP_Json.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/http/HttpClient.h"
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ZEP {
namespace fs = std::filesystem;
namespace {
// Downloads the catalogue in four dependent steps, then serves creatives and store links from it.
// StartChain fetches the remote settings, two app groups and the apps list into zEP_Data;
// OnAppsList saves the result, copies it to file_Data_Loaded and sets isInitialized, which opens
// the creative requests. A creative request runs from CacheAd, which picks the next app of a
// group, through LoadCreativeAD to a callback or to the moreGames_Ads store. Answers arrive later
// through HTTP callbacks, so m_Chain, intAdStatus and m_MoreGamesInFlight track what is still
// under way.
Engine::HttpRequestOptions Options(std::uint64_t i_MaxBytes, int i_TimeoutMs,
                                   const std::shared_ptr<Engine::LifeToken>& i_Owner)
{
    Engine::HttpRequestOptions options;
    options.MaxBytes = i_MaxBytes;
    options.Timeout = std::chrono::milliseconds(i_TimeoutMs);
    options.Owner = i_Owner;
    return options;
}

// Prefers the message of the result and falls back to the name of the error code, so the log line
// has a reason even when the message is empty.
std::string ErrorText(const Engine::HttpResult& i_Result)
{
    return i_Result.Message.empty() ? Engine::HttpErrorName(i_Result.Error) : i_Result.Message;
}

bool IsIos()
{
    return Engine::Application::Platform() == Engine::RuntimePlatform::IPhonePlayer;
}
} // namespace

void ZEP_Settings::Awake()
{
    // The seed is derived from the scene's, so the same scene seed gives the same seed here, while
    // the XOR keeps the two values different.
    m_Random.Seed(GetScene().Rng().SeedValue() ^ 0x5a45505fu);
}

void ZEP_Settings::OnEnable()
{
    zEP_Settings = ZEP_Settings_Data::Load();
    // Each enable may switch to the fallback address once again.
    m_FellBack = false;
    StartChain();
}

// --- the chain ------------------------------------------------------------------------

void ZEP_Settings::StartChain()
{
    // Makes answers to an earlier chain stale: FetchStep captures the number when it sends a
    // request and drops the answer if m_Chain has changed since.
    ++m_Chain;
    // Closes the creative requests until OnAppsList has a complete catalogue again, so a restart
    // never serves a mix of two chains.
    isInitialized = false;
    isCacheSaved = false;
    // This check and the next return without StopChain, so neither tries the fallback address:
    // another server would not supply a game name or a client.
    if (zEP_Settings.gameName.empty()) {
        error_ = "Game Name Is missing";
        Engine::Log::Warning("ZEP: {}", error_);
        return;
    }
    if (!http) {
        error_ = "No HTTP client";
        Engine::Log::Warning("ZEP: no HTTP client; no catalogue this start");
        return;
    }
    std::string file = zEP_Settings.gameName;
    // Only the file name changes: "My Game" asks for "My_Game", while gameName keeps its space.
    std::replace(file.begin(), file.end(), ' ', '_');
    // Each step starts the next from within its own answer, because the settings name both group
    // files. A body that does not parse ends the chain through StopChain, and the later steps are
    // never requested.
    FetchStep("AppRemoteSettings", Constants::remoteSettings + file + Constants::dataFormat, [this](const std::string& i_Body) {
        std::optional<RemoteSettings_ZEP> settings = ParseRemoteSettings(i_Body, "AppRemoteSettings");
        if (!settings) return StopChain(std::string("AppRemoteSettings") + "Could not parse config file");
        // Results gather in zEP_Data; file_Data_Loaded, which the lookups read, stays unchanged
        // until the last step succeeds.
        zEP_Data.remoteSettings_ZEP = std::move(*settings);
        // ReadRemoteSettings has passed this name through IsSafeName, so it cannot add a path
        // separator to the address.
        FetchStep("CreativeGroup", Constants::creativeGroup + zEP_Data.remoteSettings_ZEP.creativeGroup + Constants::dataFormat,
                  [this](const std::string& i_Group) {
                      std::optional<CreativeGroup> group = ParseCreativeGroup(i_Group, "CreativeGroup");
                      if (!group) return StopChain(std::string("CreativeGroup") + "Could not parse config file");
                      zEP_Data.creativeGroup = std::move(*group);
                      targeted_Apps = RebuildApps(zEP_Data.creativeGroup);
                      // An empty group leaves newGame as it was; front() is undefined on an empty
                      // vector.
                      if (!targeted_Apps.empty()) newGame = targeted_Apps.front();
                      // error_ also marks progress: after a good step it holds a label, so a
                      // non-empty value alone does not mean failure.
                      error_ = "CreativeGroups";
                      FetchStep("CreativeMoreGames",
                                Constants::creativeGroup + zEP_Data.remoteSettings_ZEP.moreGamesGroup + Constants::dataFormat,
                                [this](const std::string& i_MoreGames) {
                                    std::optional<CreativeGroup> more = ParseCreativeGroup(i_MoreGames, "CreativeMoreGames");
                                    if (!more) return StopChain(std::string("CreativeMoreGames") + "Could not parse config file");
                                    zEP_Data.moreGamesGroup = std::move(*more);
                                    moreGames_Apps = RebuildApps(zEP_Data.moreGamesGroup);
                                    error_ = "CreativeMoreGames";
                                    FetchStep(Constants::AppsList,
                                              std::string(Constants::appsData) + Constants::AppsList + Constants::dataFormat,
                                              [this](const std::string& i_Apps) {
                                                  std::optional<AppsList> list = ParseAppsList(i_Apps, "AppsList");
                                                  if (!list) return StopChain(std::string("AppsList") + "Could not parse config file");
                                                  OnAppsList(std::move(*list));
                                              });
                                });
                  });
    });
}

// Requests one text file below domainURL and passes its body to i_Read. A failed download goes to
// StopChain instead, so i_Read only ever sees a body that arrived.
void ZEP_Settings::FetchStep(const char* i_Label, const std::string& i_Path, std::function<void(const std::string&)> i_Read)
{
    const std::uint64_t chain = m_Chain;
    const std::string label = i_Label;
    http->GetText(domainURL + i_Path, Options(MaxTextBytes, TextTimeoutMs, Life()),
                  [this, chain, label, read = std::move(i_Read)](Engine::HttpTextResult i_Result) {
                      if (chain != m_Chain) return;
                      if (!i_Result.Ok()) return StopChain("Could not download file: " + label + ErrorText(i_Result));
                      read(i_Result.Body);
                  });
}

void ZEP_Settings::StopChain(const std::string& i_Error)
{
    error_ = i_Error;
    isInitializing = "false";
    Engine::Log::Warning("ZEP: {}", error_);
    // The fallback is used once per enable, and only when the cache gives nothing. GetData comes
    // last because it reads the disk, and the earlier tests can spare that.
    if (m_FellBack || fallbackURL.empty() || fallbackURL == domainURL || ZEP_Ads::GetData()) return;
    // No catalogue at all otherwise: the bundled one stands in until the server answers.
    Engine::Log::Warning("ZEP: no catalogue from {} and none cached; reading {}", domainURL, fallbackURL);
    // Set before the restart: if the fallback fails as well, the test above ends the chain instead
    // of starting it again.
    m_FellBack = true;
    domainURL = fallbackURL;
    isInitializing = "none";
    StartChain();
}

void ZEP_Settings::OnAppsList(AppsList i_List)
{
    zEP_Data.appsList = std::move(i_List);
    error_ = "AppsList";
    // What was just assembled is the catalogue, whether or not the disk takes it: a
    // failed write or read-back must not leave this start with an older one.
    std::optional<ZEP_Data> saved;
    // Reading back through ParseCatalogue proves the write: isCacheSaved becomes true only for a
    // file that has just been loaded. The global ZEP_Ads relies on this before it marks the first
    // start done.
    if (ZEP_Ads::SaveZEP_DataFile(zEP_Data)) saved = ZEP_Ads::GetData();
    isCacheSaved = saved.has_value();
    file_Data_Loaded = saved ? std::move(*saved) : zEP_Data;
    // Set after file_Data_Loaded is filled, since GetRemoteSettings returns that record without a
    // further check once this is true.
    isInitialized = true;
    isInitializing = "true";
    Engine::Log::Info("ZEP: catalogue complete: {} apps, {} targeted, {} more games", file_Data_Loaded.appsList.gameList.size(),
                      targeted_Apps.size(), moreGames_Apps.size());
}

// Takes the list for the running platform and removes the first entry equal to gameName. The order
// of the rest is kept for the rotation.
std::vector<std::string> ZEP_Settings::RebuildApps(const CreativeGroup& i_Group)
{
    std::vector<std::string> apps = IsIos() ? i_Group.appNames_IOS : i_Group.appNames_GP;
    if (auto self = std::find(apps.begin(), apps.end(), zEP_Settings.gameName); self != apps.end()) apps.erase(self);
    return apps;
}

// --- rotation and creatives -------------------------------------------------------------

std::optional<std::size_t> ZEP_Settings::RotationIndex(const std::vector<std::string>& i_Apps, const char* i_Key) const
{
    if (i_Apps.empty()) {
        Engine::Log::Info("ZEP: ad is not valid");
        return std::nullopt;
    }
    // With three apps, a stored 5 or -1 both give index 0, and a stored 2 is used as it is.
    const int stored = Engine::Prefs::GetInt(i_Key, 0);
    // A list that shrank on the server, or a damaged save, starts over.
    if (stored < 0 || static_cast<std::size_t>(stored) >= i_Apps.size()) return 0;
    return static_cast<std::size_t>(stored);
}

// Takes the app whose turn it is, moves the stored index on and asks for its creative. io_Target
// is kept until the download answers, so it must outlive the request; moreGames_Ads is a member
// and does.
void ZEP_Settings::CacheAd(CreativeType i_Type, std::vector<Ad_Details_Loaded>* io_Target,
                           const std::vector<std::string>& i_Apps, const char* i_Key, OnAdCached i_Callback)
{
    const std::optional<std::size_t> index = RotationIndex(i_Apps, i_Key);
    if (!index) return;
    const std::string name = i_Apps[*index];
    const std::size_t next = *index + 1;
    // Saved before the outcome is known, so an app that fails does not hold up the rotation. With
    // three apps, index 1 stores 2, and index 2 stores 0.
    Engine::Prefs::SetInt(i_Key, next >= i_Apps.size() ? 0 : static_cast<int>(next));
    if (const AppData_Struct* app = FindApp(name)) {
        LoadCreativeAD(*app, i_Type, io_Target, std::move(i_Callback));
        return;
    }
    Engine::Log::Warning("ZEP: the app '{}' of a group is not in the apps list; no creative", name);
    // The caller still gets an answer, marked as failed, and can move on.
    if (i_Callback) {
        Ad_Details_Loaded failed;
        failed.name = name;
        failed.creativeType = i_Type;
        failed.adStatus = AdStatus::FailedToLoad;
        i_Callback(std::move(failed));
    }
}

// Fills the record from the app and sends it down the path for its type. Everything needed from
// i_App is copied before a download starts, so the reference need not stay valid until the answer
// comes.
void ZEP_Settings::LoadCreativeAD(const AppData_Struct& i_App, CreativeType i_Type, std::vector<Ad_Details_Loaded>* io_Target,
                                  OnAdCached i_Callback)
{
    Ad_Details_Loaded record;
    record.label = i_App.appTitle.empty() ? i_App.name : i_App.appTitle;
    record.name = i_App.name;
    record.creativeType = i_Type;
    if (i_App.quantityVideo <= 0) {
        // A caller waiting for an answer (the video interstitial) would otherwise wait
        // for the rest of the session; it hears of the failure and moves on.
        Engine::Log::Info("ZEP: the app '{}' has no creatives", i_App.name);
        record.adStatus = AdStatus::FailedToLoad;
        if (i_Callback) i_Callback(std::move(record));
        return;
    }
    // Picked once per record: picture and video addresses both use this index and so belong to the
    // same creative.
    record.creativeIndex = m_Random.Range(0, i_App.quantityVideo);
    record.appURL = GetGameURL(i_App.name, &i_App);
    record.adStatus = AdStatus::Loading;
    // Still without an extension. The native and more-games branches append it, and a successful
    // interstitial replaces the whole value with a local path.
    record.videoURL = CreativeAddress(i_Type, record);
    switch (i_Type) {
    case CreativeType::IconM:
        LoadPicture(CreativeType::IconM, std::move(record),
                    [io_Target, callback = std::move(i_Callback)](Ad_Details_Loaded i_Done) { Hand(std::move(i_Done), io_Target, callback); });
        break;
    case CreativeType::VideoNative:
        record.videoURL += Constants::VideoFormat;
        // Nothing is downloaded for this type: the record goes out with the remote address, and
        // the callback runs before this method returns.
        record.adStatus = AdStatus::Loaded;
        Hand(std::move(record), io_Target, i_Callback);
        break;
    case CreativeType::VideoMoreGames:
        record.videoURL += Constants::VideoFormat;
        // Counted before the call, because LoadPicture can answer before it returns and the
        // callback subtracts one.
        ++m_MoreGamesInFlight;
        LoadPicture(CreativeType::IconS, std::move(record),
                    [this, io_Target, callback = std::move(i_Callback)](Ad_Details_Loaded i_Done) {
                        --m_MoreGamesInFlight;
                        Hand(std::move(i_Done), io_Target, callback);
                    });
        break;
    case CreativeType::VideoInterstitial: DownloadImageAndVideo(std::move(record), std::move(i_Callback)); break;
    default: break;
    }
}

// A callback takes precedence and also receives failed records. The store takes only loaded ones,
// so its readers need not check the status.
void ZEP_Settings::Hand(Ad_Details_Loaded i_Record, std::vector<Ad_Details_Loaded>* io_Target, const OnAdCached& i_Callback)
{
    if (i_Callback) i_Callback(std::move(i_Record));
    else if (io_Target && i_Record.adStatus == AdStatus::Loaded) io_Target->push_back(std::move(i_Record));
}

// The index is added only above zero: for the name "Puzzle", index 0 ends in "/Puzzle" and index 2
// in "/Puzzle2". The caller appends the extension.
std::string ZEP_Settings::CreativeAddress(CreativeType i_Type, const Ad_Details_Loaded& i_Record) const
{
    std::string address = domainURL + ToString(i_Type) + Constants::slash + i_Record.name;
    if (i_Record.creativeIndex > 0) address += std::to_string(i_Record.creativeIndex);
    return address;
}

// Downloads and decodes the picture, then calls i_Then with the record marked Loaded or
// FailedToLoad. A record that does not arrive as Loading is passed on as failed without a request,
// which lets DownloadImageAndVideo send its own failures through here.
void ZEP_Settings::LoadPicture(CreativeType i_ImageType, Ad_Details_Loaded i_Record, Done i_Then)
{
    if (i_Record.adStatus != AdStatus::Loading || !http) {
        i_Record.adStatus = AdStatus::FailedToLoad;
        i_Then(std::move(i_Record));
        return;
    }
    // Built before the record is moved into the callback below.
    const std::string url = CreativeAddress(i_ImageType, i_Record) + zEP_Settings.iconFormat;
    http->GetBytes(url, Options(MaxPictureBytes, PictureTimeoutMs, Life()),
                   [this, url, record = std::move(i_Record), then = std::move(i_Then)](Engine::HttpBytesResult i_Result) mutable {
                       if (!i_Result.Ok()) {
                           error_ = "Could not download creative " + ErrorText(i_Result);
                           Engine::Log::Warning("ZEP: {} ({})", error_, url);
                           record.adStatus = AdStatus::FailedToLoad;
                           return then(std::move(record));
                       }
                       std::string why;
                       std::optional<Engine::Picture> picture = Engine::DecodePicture(i_Result.Body, {}, &why);
                       if (!picture) {
                           error_ = "Texture is null";
                           Engine::Log::Warning("ZEP: {}: {} ({})", error_, why, url);
                           record.adStatus = AdStatus::FailedToLoad;
                           return then(std::move(record));
                       }
                       // The record and texture_ share one picture, which lives until the last
                       // holder lets go. The next download gives texture_ a new one and leaves
                       // earlier records intact.
                       texture_ = std::make_shared<const Engine::Picture>(std::move(*picture));
                       record.texture = texture_;
                       record.adStatus = AdStatus::Loaded;
                       then(std::move(record));
                   });
}

// The suffix separates the files of one type: "Temp" for a running download, "0" and "1" for the
// finished videos.
std::string ZEP_Settings::LocalVideoPath(CreativeType i_Type, const std::string& i_Suffix)
{
    return (fs::path(Engine::Application::PersistentDataPath()) / (ToString(i_Type) + i_Suffix + Constants::VideoFormat))
        .string();
}

// Fetches the video to the temporary file, then the picture, and renames the video only when both
// have succeeded. The callback gets one record, with videoURL pointing to the local file on
// success.
void ZEP_Settings::DownloadImageAndVideo(Ad_Details_Loaded i_Record, OnAdCached i_Callback)
{
    // Makes GetAdDetails turn away further interstitial requests, which would write to the same
    // temporary file.
    intAdStatus = AdStatus::Loading;
    const CreativeType type = i_Record.creativeType;
    const std::string url = CreativeAddress(type, i_Record) + Constants::VideoFormat;
    http->GetFile(url, LocalVideoPath(type, "Temp"), Options(MaxVideoBytes, VideoTimeoutMs, Life()),
                  [this, type, url, record = std::move(i_Record), callback = std::move(i_Callback)](Engine::HttpFileResult i_Result) mutable {
                      std::error_code ec;
                      if (!i_Result.Ok()) {
                          Engine::Log::Warning("ZEP: Could not download creative {} ({})", ErrorText(i_Result), url);
                          record.adStatus = AdStatus::FailedToLoad;
                      } else {
                          fs::remove(LocalVideoPath(type, ""), ec); // the old single-file name
                      }
                      // Called after a failed video too: LoadPicture then answers at once without
                      // a request, and the clean-up below serves both cases.
                      LoadPicture(CreativeType::IconS, std::move(record),
                                  [this, type, callback = std::move(callback)](Ad_Details_Loaded i_Done) {
                                      std::error_code error;
                                      if (i_Done.adStatus != AdStatus::FailedToLoad) {
                                          // Two files in turn: the previous video may still be playing.
                                          IntVideo_AdsCount = IntVideo_AdsCount == 0 ? 1 : 0;
                                          // The count has just flipped between 0 and 1, so the new
                                          // video takes the name not used by the last one.
                                          const std::string target = LocalVideoPath(type, std::to_string(IntVideo_AdsCount));
                                          // The result of this removal does not matter, as a
                                          // missing target is normal; the rename overwrites the
                                          // error code and decides.
                                          fs::remove(target, error);
                                          fs::rename(LocalVideoPath(type, "Temp"), target, error);
                                          if (error) {
                                              Engine::Log::Warning("ZEP: cannot keep the video as '{}': {}", target, error.message());
                                              i_Done.adStatus = AdStatus::FailedToLoad;
                                          } else {
                                              i_Done.videoURL = target;
                                          }
                                      }
                                      // A video without its picture is no creative: nothing is left behind.
                                      if (i_Done.adStatus == AdStatus::FailedToLoad) fs::remove(LocalVideoPath(type, "Temp"), error);
                                      // Means that the request has ended, whether or not it
                                      // succeeded; otherwise one failure would block all later
                                      // interstitial requests. It is set before the callback, so
                                      // the callback may ask for the next one.
                                      intAdStatus = AdStatus::Loaded;
                                      if (callback) callback(std::move(i_Done));
                                  });
                  });
}

// Serves native and interstitial videos, each with its own stored index over the same targeted
// apps, so showing one does not advance the other. Other types are ignored.
void ZEP_Settings::GetAdDetails(CreativeType i_Type, OnAdCached i_Callback)
{
    if (!isInitialized) {
        Engine::Log::Info("ZEP: ZEP SDK Not Initialized");
        return;
    }
    if (i_Type == CreativeType::VideoNative) {
        CacheAd(CreativeType::VideoNative, nullptr, targeted_Apps, Constants::lastNativeVideoLoaded, std::move(i_Callback));
    } else if (i_Type == CreativeType::VideoInterstitial) {
        // One interstitial at a time. This returns before CacheAd, so a refused request does not
        // use up a turn.
        if (intAdStatus == AdStatus::Loading) return;
        CacheAd(CreativeType::VideoInterstitial, nullptr, targeted_Apps, Constants::lastTargetADLoaded, std::move(i_Callback));
    }
}

// Keeps the store of more-games creatives filled by scheduling itself again in both branches, so
// one call is enough to start it. Before the catalogue is complete it only keeps waiting.
void ZEP_Settings::CacheAllAds()
{
    // A negative limit counts as 0; without max, the cast would turn it into a huge number and the
    // refill would never pause.
    if (moreGames_Ads.size() <= static_cast<std::size_t>(std::max(0, maxLimit_IconCached_Ads))) {
        // Bounds the open requests, since the store grows only when an answer arrives and its size
        // does not count those under way.
        if (isInitialized && m_MoreGamesInFlight < MaxMoreGamesInFlight)
            CacheAd(CreativeType::VideoMoreGames, &moreGames_Ads, moreGames_Apps, Constants::lastMGLoaded, nullptr);
        Invoke("CacheAllAds", CacheRefillDelay, [this] { CacheAllAds(); });
    } else {
        Invoke("CacheAllAds", CacheFullDelay, [this] { CacheAllAds(); });
    }
}

// Hands out the oldest stored creative and removes it, so each is given once. It starts no
// download: an empty store gives nothing, and CacheAllAds does the refilling.
std::optional<Ad_Details_Loaded> ZEP_Settings::GetAdDetailsMG(CreativeType i_Type)
{
    if (!isInitialized) {
        Engine::Log::Info("ZEP: ZEP SDK Not Initialized");
        return std::nullopt;
    }
    if (moreGames_Ads.empty()) return std::nullopt;
    Ad_Details_Loaded record = std::move(moreGames_Ads.front());
    moreGames_Ads.erase(moreGames_Ads.begin());
    if (i_Type == CreativeType::VideoNative) {
        record.creativeType = CreativeType::VideoNative;
        // The record keeps its index and its picture; only the address changes, to the native
        // video with the same number.
        record.videoURL = CreativeAddress(CreativeType::VideoNative, record) + Constants::VideoFormat;
    }
    return record;
}

// Loads a creative for a named app, past the rotation: no stored index is read or changed.
void ZEP_Settings::GetCustomAdZEP(const std::string& i_GameName, CreativeType i_Type, OnAdCached i_Callback)
{
    if (!isInitialized) return;
    if (const AppData_Struct* app = FindApp(i_GameName)) LoadCreativeAD(*app, i_Type, nullptr, std::move(i_Callback));
    else Engine::Log::Info("ZEP: no app '{}' in the apps list", i_GameName);
}

// --- catalogue and links ----------------------------------------------------------------

std::optional<RemoteSettings_ZEP> ZEP_Settings::GetRemoteSettings()
{
    if (isInitialized) return file_Data_Loaded.remoteSettings_ZEP;
    // Before the chain completes, the cached catalogue also becomes file_Data_Loaded, so FindApp
    // works on it until OnAppsList replaces it.
    if (std::optional<ZEP_Data> cached = ZEP_Ads::GetData()) {
        file_Data_Loaded = std::move(*cached);
        return file_Data_Loaded.remoteSettings_ZEP;
    }
    Engine::Log::Info("ZEP: ZEP SDK not initialize");
    return std::nullopt;
}

std::optional<ZEP_Data> ZEP_Settings::GetData_ZEP() const
{
    return ZEP_Ads::GetData();
}

// The pointer refers into file_Data_Loaded and is valid only until that record is replaced, so use
// it at once and do not store it. Of two apps with the same name, the first is found.
const AppData_Struct* ZEP_Settings::FindApp(const std::string& i_Name) const
{
    const auto& apps = file_Data_Loaded.appsList.gameList;
    const auto it = std::find_if(apps.begin(), apps.end(), [&](const AppData_Struct& a) { return a.name == i_Name; });
    return it == apps.end() ? nullptr : &*it;
}

// Joins the platform's store prefix and the app's id. The result is empty for an unknown app or
// one without an id, so callers test for empty before opening it. i_App spares the search when the
// caller already has the record.
std::string ZEP_Settings::GetGameURL(const std::string& i_GameName, const AppData_Struct* i_App) const
{
    if (i_GameName.empty()) return {};
    const AppData_Struct* app = i_App ? i_App : FindApp(i_GameName);
    if (!app) return {};
    const std::string& id = IsIos() ? app->appStoreID : app->bundleID;
    if (id.empty()) return {};
    std::string link = (IsIos() ? zEP_Settings.appStoreLink : zEP_Settings.playstoreLink) + id;
    // The ids were checked when parsed, but the prefix comes from the settings data, so the whole
    // address is tested.
    if (!IsWebLink(link)) {
        Engine::Log::Warning("ZEP: the store link of '{}' is not an http(s) address; none is given", app->name);
        return {};
    }
    return link;
}

void ZEP_Settings::ShowNewGameAd()
{
    if (newGame.empty()) return;
    if (const std::string link = GetNewGameAdLink(); !link.empty()) Engine::Application::OpenURL(link);
}

std::string ZEP_Settings::GetRateGameLink() const
{
    // Needs the completed chain: a catalogue loaded from the cache alone gives an empty link.
    return isInitialized ? GetGameURL(zEP_Settings.gameName) : std::string();
}

} // namespace ZEP
