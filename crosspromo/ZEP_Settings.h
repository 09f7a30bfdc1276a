// The cross-promotion catalogue component: downloads the catalogue at every start, keeps
// the last complete one in the cache file, and prepares creatives of the promoted games
// one at a time, rotating through them with counters in the preference store.
//
// Everything from the server is hostile: files are size-capped and read through the
// typed JSON reader, names are checked before they become file names or addresses,
// store links must be http(s). Downloads run on the engine's HTTP client and answer on
// the main thread; they end with the component.
#pragma once

#include "crosspromo/ZEP_Types.h"

#include "engine/core/Component.h"
#include "engine/core/Random.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class HttpClient;
}

namespace ZEP {

class ZEP_Settings : public Engine::Component {
public:
    // Caps of what one download may bring [bytes], and its time-out [ms, real time].
    static constexpr std::uint64_t MaxTextBytes = 256 * 1024;
    static constexpr std::uint64_t MaxPictureBytes = 2u << 20;
    static constexpr std::uint64_t MaxVideoBytes = 32u << 20;
    static constexpr int TextTimeoutMs = 10000;
    static constexpr int PictureTimeoutMs = 15000;
    static constexpr int VideoTimeoutMs = 60000;
    // Seconds between two looks of the more-games cache: after a request, and when full.
    static constexpr float CacheRefillDelay = 3.0f;
    static constexpr float CacheFullDelay = 10.0f;
    // More-games downloads at once: a slow server must not pile requests up.
    static constexpr int MaxMoreGamesInFlight = 2;

    // --- set before the component becomes active ---
    // The client every download goes through; none: no catalogue this start (logged).
    Engine::HttpClient* http = nullptr;
    // The catalogue's base address (http, https or file), ending in "/".
    std::string domainURL;
    // Where the catalogue comes from when domainURL's chain fails and no cache file holds
    // one (the bundled catalogue); empty: nowhere. Tried once per activation.
    std::string fallbackURL;

    // --- state ---
    // Progress or the last error.
    std::string error_;
    // "none" at creation, "true" once the catalogue is complete, "false" after an error.
    std::string isInitializing = "none";
    ZEP_Settings_Data zEP_Settings;
    // This start's catalogue is complete (served from memory even when the disk refused it).
    bool isInitialized = false;
    // This start's catalogue reached the cache file; without it a later start has nothing
    // on disk to hand over, so the first start is not counted as done.
    bool isCacheSaved = false;
    // The last picture downloaded.
    std::shared_ptr<const Engine::Picture> texture_;
    // The catalogue being assembled from the downloads.
    ZEP_Data zEP_Data;
    // Cached more-games creatives, oldest first.
    std::vector<Ad_Details_Loaded> moreGames_Ads;
    std::vector<Ad_Details_Loaded> targeted_Ads;
    int maxLimit_IconCached_Ads = 5;
    // Which of the two local video files the next video interstitial goes to.
    int IntVideo_AdsCount = 0;
    // Loading while a video-interstitial download runs.
    AdStatus intAdStatus = AdStatus::None;
    // The catalogue as read back from the cache file; what all later work uses.
    ZEP_Data file_Data_Loaded;
    // App names of the targeted and more-games groups for this platform, this game excluded.
    std::vector<std::string> targeted_Apps;
    std::vector<std::string> moreGames_Apps;
    // The game the new-game link promotes: the first targeted app.
    std::string newGame;

    // --- creatives ---
    // VideoNative and VideoInterstitial; the callback gets the record later (none when not
    // initialised, or for a video interstitial while one downloads).
    void GetAdDetails(CreativeType i_Type, OnAdCached i_Callback);
    // The oldest cached more-games record, taken out of the cache; none when empty.
    std::optional<Ad_Details_Loaded> GetAdDetailsMG(CreativeType i_Type);
    // A creative of one named app, outside the rotation.
    void GetCustomAdZEP(const std::string& i_GameName, CreativeType i_Type, OnAdCached i_Callback);
    // Keeps the more-games cache filled: one request every 3 s while it holds at most
    // maxLimit_IconCached_Ads records, else a look every 10 s, for as long as it lives.
    // Requests wait for the catalogue, and for a free place among MaxMoreGamesInFlight.
    void CacheAllAds();

    // --- catalogue ---
    bool CanAdsShow() const { return isInitialized; }
    // This start's remote settings, else the cache file's; none (logged) without either.
    std::optional<RemoteSettings_ZEP> GetRemoteSettings();
    std::optional<ZEP_Data> GetData_ZEP() const;
    // More-games picture downloads running.
    int MoreGamesInFlight() const { return m_MoreGamesInFlight; }

    // --- links ---
    // The store page of an app (looked up by name when i_App is null); empty when there is
    // none, or when it would not be an http(s) address.
    std::string GetGameURL(const std::string& i_GameName, const AppData_Struct* i_App = nullptr) const;
    std::string GetNewGameAdLink() const { return GetGameURL(newGame); }
    void ShowNewGameAd();
    // This game's own store page; empty until initialised.
    std::string GetRateGameLink() const;
    const std::string& GetGameName() const { return zEP_Settings.gameName; }
    static const char* GetVersion() { return Constants::version_; }

    // A local video file of the data folder: type name + i_Suffix + ".mp4".
    static std::string LocalVideoPath(CreativeType i_Type, const std::string& i_Suffix);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    using Done = std::function<void(Ad_Details_Loaded)>;

    void StartChain();
    // One step of the chain; i_Read gets the body, or the step ends the chain with the error.
    void FetchStep(const char* i_Label, const std::string& i_Path, std::function<void(const std::string&)> i_Read);
    void StopChain(const std::string& i_Error);
    void OnAppsList(AppsList i_List);
    std::vector<std::string> RebuildApps(const CreativeGroup& i_Group);

    // Index of the next app of the rotation under i_Key, or none ("ad is not valid").
    std::optional<std::size_t> RotationIndex(const std::vector<std::string>& i_Apps, const char* i_Key) const;
    void CacheAd(CreativeType i_Type, std::vector<Ad_Details_Loaded>* io_Target, const std::vector<std::string>& i_Apps,
                 const char* i_Key, OnAdCached i_Callback);
    void LoadCreativeAD(const AppData_Struct& i_App, CreativeType i_Type, std::vector<Ad_Details_Loaded>* io_Target,
                        OnAdCached i_Callback);
    // Fetches the picture of i_ImageType into the record; i_Then gets it Loaded or FailedToLoad.
    void LoadPicture(CreativeType i_ImageType, Ad_Details_Loaded i_Record, Done i_Then);
    void DownloadImageAndVideo(Ad_Details_Loaded i_Record, OnAdCached i_Callback);
    // A finished record to its callback, or (when Loaded and there is no callback) the list.
    static void Hand(Ad_Details_Loaded i_Record, std::vector<Ad_Details_Loaded>* io_Target, const OnAdCached& i_Callback);
    // The creative's address without extension: base + type + "/" + name (+ index above 0).
    std::string CreativeAddress(CreativeType i_Type, const Ad_Details_Loaded& i_Record) const;
    const AppData_Struct* FindApp(const std::string& i_Name) const;

    // Ends the callbacks of a chain that a later activation replaced.
    std::uint64_t m_Chain = 0;
    bool m_FellBack = false;
    int m_MoreGamesInFlight = 0;
    // Creative draws of their own, seeded from the scene's seed: promoting a game must
    // not shift the draws of the restaurant's seeded run.
    Engine::RandomSource m_Random;
};

} // namespace ZEP
