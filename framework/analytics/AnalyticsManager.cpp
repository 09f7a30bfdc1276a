// The analytics facade: start-up of the services, the routing of LogEvent, and the
// launch, level, ad and other events in the forms each service takes.
#include "framework/analytics/AnalyticsManager.h"

#include "framework/analytics/ServiceNames.h"
#include "framework/core/GameConfig.h"
#include "framework/core/GameManager.h"
#include "framework/core/StorageManager.h"
#include "framework/remoteconfig/RemoteConfigEvents.h"
#include "framework/ui/InteractionManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <fmt/format.h>

namespace BrindleKit {
namespace {
// Turns game moments into analytics events and passes them to the installed services. Awake copies
// the service set, listens to the level flow, starts GameAnalytics and begins the Firebase check;
// Start brings up AppsFlyer. LogEvent is the hub: it tells the registered listeners, then Firebase
// and GameAnalytics if they are ready, while AppsFlyer gets separate calls. The Firebase check
// reports through a flag that Update polls, and Update then raises the event that schedules the
// launch event. Nothing here queues an event for a service that is not ready yet.
constexpr std::string_view LaunchCategory = "LogAppLaunchEvent";
// Level events share this action and carry the level as their label, as in LevelStarted / LevelId
// / 03.
constexpr std::string_view LevelAction = "LevelId";
// The mediation network the ad events name.
constexpr const char* AdNetwork = "ironSource";

// Holds the one service set in a local static, built on first use. The reset hook is registered
// once, along with it, and empties the set when the scene is reset, so services do not carry over.
AnalyticsServiceSet& Installed()
{
    static AnalyticsServiceSet s_Services;
    static const bool s_Hooked = [] {
        Engine::Scene::AddResetHook([] { s_Services = {}; });
        return true;
    }();
    (void)s_Hooked;
    return s_Services;
}

// Buffered service output goes out once a frame, after everything in it has logged.
class AnalyticsFlushSystem final : public Engine::SceneSystem {
public:
    explicit AnalyticsFlushSystem(Engine::Scene&) {}
    void EndOfFrame() override
    {
        // Frames in which no output was marked pending skip the flush.
        if (AnalyticsOutput::TakePending()) AnalyticsManagerBase::FlushServices();
    }
};

const StorageManager* Storage() { return StorageManager::Existing(); }

// Reads one storage getter through a member pointer, so the event code needs no null check of its
// own: without a storage manager each counter reads 0.
std::int64_t Counter(int (StorageManagerBase::*i_Read)() const)
{
    const StorageManager* storage = Storage();
    return storage ? (storage->*i_Read)() : 0;
}

const char* TrueFalse(bool i_Value) { return i_Value ? "True" : "False"; }
} // namespace

// --- services ------------------------------------------------------------------------

void AnalyticsManagerBase::InstallServices(AnalyticsServiceSet i_Services) { Installed() = std::move(i_Services); }

const AnalyticsServiceSet& AnalyticsManagerBase::InstalledServices() { return Installed(); }

// Works on the installed set, not on a manager's copies, so the flush system can call it without a
// manager. A service that is absent is skipped.
void AnalyticsManagerBase::FlushServices()
{
    const AnalyticsServiceSet& services = Installed();
    if (services.Firebase) services.Firebase->Flush();
    if (services.GameAnalytics) services.GameAnalytics->Flush();
    if (services.Facebook) services.Facebook->Flush();
    if (services.AppsFlyer) services.AppsFlyer->Flush();
}

// Here and in the two checks below, a service counts as enabled when its id in the general
// settings is not empty.
bool AnalyticsManagerBase::IsAppsFlyerEnabled() const { return !GameSettings::Instance()->General.AppsFlyerId.empty(); }
bool AnalyticsManagerBase::IsAdjustEnabled() const { return !GameSettings::Instance()->General.AdjustId.empty(); }
bool AnalyticsManagerBase::IsAppMetricaEnabled() const { return !GameSettings::Instance()->General.AppMetricaId.empty(); }

// Gives the level number used in reports. With IsCurrentLevelZeroBased set, a stored 0 is reported
// as 1; otherwise the stored number is used as it is. Without storage the stored level counts as
// 0.
int AnalyticsManagerBase::CurrentLevel() const
{
    const StorageManager* storage = Storage();
    const int level = storage ? storage->CurrentLevel() : 0;
    return IsCurrentLevelZeroBased ? level + 1 : level;
}

// Shifted by the same rule as CurrentLevel, so the two numbers can be compared in one event.
int AnalyticsManagerBase::HighScoreLevel() const
{
    const StorageManager* storage = Storage();
    const int level = storage ? storage->HighScoreLevel() : 0;
    return IsCurrentLevelZeroBased ? level + 1 : level;
}

// Pads to at least two digits: 3 gives 03, 12 stays 12 and 120 stays 120. Names therefore sort in
// level order up to 99.
std::string AnalyticsManagerBase::LevelText(int i_Level) { return fmt::format("{:02d}", i_Level); }

// --- start-up ------------------------------------------------------------------------

void AnalyticsManagerBase::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    // This manager keeps the services it started with, whatever is installed later.
    const AnalyticsServiceSet& services = Installed();
    m_Firebase = services.Firebase;
    m_GameAnalytics = services.GameAnalytics;
    m_Facebook = services.Facebook;
    m_AppsFlyer = services.AppsFlyer;
    GetScene().System<AnalyticsFlushSystem>();
    // Registered before the ads manager (created later), so analytics hears the level first.
    GameManagerBase::AddLevelFlowListener(*this, Life());
    // Must follow the assignments above, since it reads the service members to decide what to
    // start.
    InitAnalyticServices();
}

// A repeated call does not start a service twice: GameAnalytics and the Firebase check each have a
// flag that is set before their work begins.
void AnalyticsManagerBase::InitAnalyticServices()
{
    if (IsGameAnalyticsEnabled() && !m_IsGameAnalyticsInitialized && m_GameAnalytics) {
        m_IsGameAnalyticsInitialized = true;
        const AnalyticsEditor& settings = GameSettings::Instance()->Analytics;
        // GameAnalytics takes its list of allowed dimension values before it is initialised, so
        // this call has to stay ahead of Initialize.
        m_GameAnalytics->ConfigureAvailableCustomDimensions(settings.GameAnalyticsCustomDimensions01,
                                                            settings.GameAnalyticsCustomDimensions02,
                                                            settings.GameAnalyticsCustomDimensions03);
        m_GameAnalytics->Initialize();
        // The starting allowance; LogGAException raises it with each report.
        m_GameAnalytics->SetErrorAllowance(100);
        OnGameAnalyticsInitialized();
    }
    if (IsFirebaseAnalyticsEnabled() && !IsFirebaseInitialized() && !m_FirebaseCheckStarted) {
        m_FirebaseCheckStarted = true;
        // The launch event waits for Firebase on this path: the flag is set by the check, Update
        // notices it and CompleteFirebaseInitialization raises this event.
        m_LaunchSubscription = OnFirebaseInitializedEvent.Subscribe(Life(), [this] { ScheduleAppLaunchEvent(); });
        m_RemoteConfigSubscription = RemoteConfigEvents::OnFirebaseRemotConfigUpdated.Subscribe(
            Life(), [this](bool i_IsUpdated) { OnFirebaseRemotConfigUpdated(i_IsUpdated); });
        if (m_Firebase) {
            // The check may end on another thread, even after this manager is gone: it holds
            // the flag and a weak reference to the service, never the manager.
            m_Firebase->CheckAndFixDependencies(
                [firebase = std::weak_ptr<IFirebaseAnalytics>(m_Firebase), flag = m_IsFirebaseInitialized](bool i_Available) {
                    // A failed check leaves the flag false, so Firebase events stay switched off.
                    if (!i_Available) return flag->store(false, std::memory_order_release);
                    // Collecting before the flag is seen, so no event sent after it is lost.
                    if (const auto service = firebase.lock()) service->SetAnalyticsCollectionEnabled(true);
                    // The release order lets a thread that reads the flag with acquire also see
                    // the work done before it.
                    flag->store(true, std::memory_order_release);
                });
        }
    }
}

void AnalyticsManagerBase::Start()
{
    Singleton::Start();
    // Comes before the launch event is scheduled, because that event may send app_launch and
    // LogAppsFlyerEvent drops whatever arrives before this has run.
    InitAppsFlyer();
    // With Firebase enabled its initialised event does the scheduling. With Firebase disabled no
    // check is started to lead there, so the launch event is scheduled here.
    if (!IsFirebaseAnalyticsEnabled()) ScheduleAppLaunchEvent();
}

void AnalyticsManagerBase::InitAppsFlyer()
{
    if (!m_AppsFlyer) return;
    const GeneralEditor& general = GameSettings::Instance()->General;
    // Only iOS uses the App Store id; other platforms, the editor included, get the Google Play
    // id.
    const bool ios = Engine::Application::Platform() == Engine::RuntimePlatform::IPhonePlayer;
    m_AppsFlyer->SetIsDebug(false);
    // The SDK has to be initialised before it is started. This manager is handed over as well, as
    // it has the attribution callbacks below.
    m_AppsFlyer->InitSDK(general.AppsFlyerId, ios ? general.AppStoreId : general.GooglePlayId, this);
    m_AppsFlyer->StartSDK();
    // Opens the way for the AppsFlyer calls further down, which test this flag.
    m_IsAppsFlyerInitialized = true;
}

void AnalyticsManagerBase::ScheduleAppLaunchEvent()
{
    // The counters and the config version are read when the event fires, so it reports their
    // values two seconds from now.
    Invoke("LogAppLaunchEvent", 2.0f, [this] { LogAppLaunchEvent(); });
}

// Runs from Update once the flag is seen. The crash reports get their user id first, so it is in
// place before the listeners of the event run.
void AnalyticsManagerBase::CompleteFirebaseInitialization()
{
    if (m_Firebase) m_Firebase->SetCrashlyticsUserId(Engine::Application::DeviceUniqueIdentifier());
    OnFirebaseInitializedEvent.Raise();
}

void AnalyticsManagerBase::OnFirebaseRemotConfigUpdated(bool /*i_IsUpdated*/)
{
    // The argument is ignored: the version is read and reported whether or not the fetch brought
    // new values.
    const std::string version = m_ConfigVersion.Value();
    SetProperty("ConfigVersion", version);
    if (m_IsGameAnalyticsInitialized && m_GameAnalytics) {
        // A version of 0.2 gives ConfigVersion_0.2 before it is made valid. GameAnalytics accepts
        // only values from the configured list, so a new version also needs an entry in the
        // settings.
        const std::string dimension = ServiceNames::MakeValidGameAnalyticsPart("ConfigVersion_" + version);
        m_GameAnalytics->SetCustomDimension01(dimension);
        m_GameAnalytics->NewDesignEvent(dimension);
    }
}

void AnalyticsManagerBase::OnDestroy()
{
    OnFirebaseInitializedEvent.Unsubscribe(m_LaunchSubscription);
    // This event does not belong to the manager and can outlive it, so the subscription has to end
    // here.
    RemoteConfigEvents::OnFirebaseRemotConfigUpdated.Unsubscribe(m_RemoteConfigSubscription);
    Singleton::OnDestroy();
}

void AnalyticsManagerBase::OnApplicationPause(bool i_Paused)
{
    // Pause and resume are both logged, as OnApplicationPause_True and OnApplicationPause_False.
    // Logging comes before the flush, so the pause itself is part of what is written.
    LogScreen(std::string("OnApplicationPause_") + TrueFalse(i_Paused));
    LogEvent("OnApplicationPause", TrueFalse(i_Paused), "None", 0);
    // The app may be killed in the background: what was logged is written now.
    if (i_Paused) FlushServices();
}

// No later end of frame can be counted on to write what is still buffered.
void AnalyticsManagerBase::OnApplicationQuit() { FlushServices(); }

void AnalyticsManager::Update()
{
    // Polls because the check may end on another thread; this way the rest of the start-up,
    // listeners included, runs in the frame loop. The first flag makes it happen once.
    if (isInitalized || !IsFirebaseInitialized()) return;
    isInitalized = true;
    CompleteFirebaseInitialization();
}

// --- attribution callbacks -----------------------------------------------------------

void AnalyticsManagerBase::onConversionDataSuccess(const std::string& i_ConversionData)
{
    // The four attribution callbacks pass their answer to the AppsFlyer log and keep nothing of it
    // in the manager.
    if (!m_AppsFlyer) return;
    m_AppsFlyer->AFLog("didReceiveConversionData", i_ConversionData);
    (void)m_AppsFlyer->CallbackStringToDictionary(i_ConversionData);
}

void AnalyticsManagerBase::onConversionDataFail(const std::string& i_Error)
{
    if (m_AppsFlyer) m_AppsFlyer->AFLog("didReceiveConversionDataWithError", i_Error);
}

void AnalyticsManagerBase::onAppOpenAttribution(const std::string& i_AttributionData)
{
    if (!m_AppsFlyer) return;
    m_AppsFlyer->AFLog("onAppOpenAttribution", i_AttributionData);
    (void)m_AppsFlyer->CallbackStringToDictionary(i_AttributionData);
}

void AnalyticsManagerBase::onAppOpenAttributionFailure(const std::string& i_Error)
{
    if (m_AppsFlyer) m_AppsFlyer->AFLog("onAppOpenAttributionFailure", i_Error);
}

// --- the central event and its routing -------------------------------------------------

void AnalyticsManagerBase::LogEvent(std::string_view i_EventCategory, std::string_view i_EventAction,
                                    std::string_view i_EventLabel, long i_Value, const std::vector<kv>& i_FirebaseEventTypes)
{
    // Written before any readiness test, so an event shows in the log even when no service takes
    // it.
    Engine::Log::Debug("analytics event {} / {} / {} / {}", i_EventCategory, i_EventAction, i_EventLabel, i_Value);
    if (!m_Services.empty()) {
        // Built only when someone listens. The texts are copied, so the event does not depend on
        // the caller's buffers.
        const AnalyticsEvent event{std::string(i_EventCategory), std::string(i_EventAction), std::string(i_EventLabel),
                                   i_Value, i_FirebaseEventTypes};
        // A listener may register or leave while it is told; tell the ones registered now.
        const auto services = m_Services;
        // The copied list shares ownership, so a listener removed during the loop stays alive and
        // still gets this event.
        for (const auto& service : services) service->LogEvent(event);
    }

    if (IsFirebaseAnalyticsEnabled() && IsFirebaseInitialized() && m_Firebase) {
        // With parameters, Firebase gets only the category and the parameters. For LevelStarted
        // the action and label are not sent, and the level arrives as the CurrentLevel parameter.
        // Without parameters, the action and label go instead.
        if (!i_FirebaseEventTypes.empty()) SendFirebaseEvent(i_EventCategory, i_FirebaseEventTypes);
        else m_Firebase->LogEvent(i_EventCategory, ServiceNames::MakeValidFirebaseName(i_EventAction), i_EventLabel);
    }
    if (IsGameAnalyticsEnabled() && m_IsGameAnalyticsInitialized) {
        // The launch action is a long text full of changing numbers, which would make a new event
        // id for nearly each launch. It is replaced by a fixed action, so launch 12 after 40
        // attempts becomes LogAppLaunchEvent, GameLaunchCount, 12 with the value 40.
        if (i_EventCategory == LaunchCategory)
            LogGameAnalyticsEvent(LaunchCategory, "GameLaunchCount", std::to_string(Counter(&StorageManagerBase::GameLaunchCount)),
                                  static_cast<float>(Counter(&StorageManagerBase::TotalAttempts)), {});
        else
            LogGameAnalyticsEvent(i_EventCategory, i_EventAction, i_EventLabel, static_cast<float>(i_Value), i_FirebaseEventTypes);
    }
}

// Converts the records into Firebase parameters and sends them under the given name. The caller
// must have checked m_Firebase, as LogEvent does, because it is used here without a test.
void AnalyticsManagerBase::SendFirebaseEvent(std::string_view i_Name, const std::vector<kv>& i_Parameters)
{
    // The list is a member reused between events, so the parameters of the last event must be
    // removed first.
    m_ParametersList.clear();
    for (const kv& record : i_Parameters) {
        // Records without a type are skipped before a parameter is added, so no empty one is sent.
        if (!record.IsString && !record.IsLong && !record.IsDouble) continue;
        FirebaseParameter& parameter = m_ParametersList.emplace_back();
        parameter.Name = ServiceNames::MakeValidFirebaseName(record.key);
        // If a record had several type flags set, text would win over long and long over double.
        if (record.IsString) {
            parameter.Kind = FirebaseParameter::eKind::String;
            parameter.String = record.valueString;
        } else if (record.IsLong) {
            parameter.Kind = FirebaseParameter::eKind::Long;
            parameter.Long = record.valueLong;
        } else {
            parameter.Kind = FirebaseParameter::eKind::Double;
            parameter.Double = record.valueDouble;
        }
    }
    m_Firebase->LogEvent(i_Name, m_ParametersList);
}

void AnalyticsManagerBase::LogGameAnalyticsEvent(std::string_view i_EventCategory, std::string_view i_EventAction,
                                                 std::string_view i_EventLabel, float i_Value,
                                                 const std::vector<kv>& /*i_Parameters*/)
{
    // Checked again here because the ad events call this method directly, not only through
    // LogEvent.
    if (!m_IsGameAnalyticsInitialized || !m_GameAnalytics) return;
    // Parts come from store ids and server labels too: each is made one valid part.
    std::string id = ServiceNames::MakeValidGameAnalyticsPart(i_EventCategory);
    // The label is looked at only when there is an action, so it can't slip into the action's
    // place. For ad_show, interstitial and an empty label the id is ad_show:interstitial.
    if (!i_EventAction.empty()) {
        id.append(":").append(ServiceNames::MakeValidGameAnalyticsPart(i_EventAction));
        if (!i_EventLabel.empty()) id.append(":").append(ServiceNames::MakeValidGameAnalyticsPart(i_EventLabel));
    }
    m_GameAnalytics->NewDesignEvent(id, i_Value);
}

void AnalyticsManagerBase::LogGAException(std::string_view i_FuctionName, std::string_view i_ExMessage,
                                          std::string_view i_StackTrace)
{
    if (!IsGameAnalyticsEnabled() || !m_IsGameAnalyticsInitialized || !m_GameAnalytics) return;
    // Raised before the error is sent: from the starting 100, the first report makes it 105 and
    // the second 110.
    m_GameAnalytics->SetErrorAllowance(m_GameAnalytics->ErrorAllowance() + 5);
    m_GameAnalytics->NewErrorEvent(eGAErrorSeverity::Critical, fmt::format("{} Error: {}", i_FuctionName, i_ExMessage),
                                   i_StackTrace);
}

void AnalyticsManagerBase::LogGameEvent(std::string_view i_Category, std::string_view i_Action, std::string_view i_Label)
{
    // Without a manager the event is dropped. The value sent is 0.
    if (AnalyticsManager* analytics = Existing()) analytics->LogEvent(i_Category, i_Action, i_Label, 0);
}

void AnalyticsManagerBase::AddService(std::shared_ptr<IAnalyticsService> i_Service)
{
    if (!i_Service) return;
    // A listener registered twice would be told of each event twice, so a repeat is ignored.
    if (std::find(m_Services.begin(), m_Services.end(), i_Service) != m_Services.end()) return;
    m_Services.push_back(std::move(i_Service));
}

void AnalyticsManagerBase::RemoveService(const IAnalyticsService* i_Service)
{
    // Matches by address; an unknown or null pointer removes nothing, as null is never added.
    std::erase_if(m_Services, [i_Service](const auto& i_Kept) { return i_Kept.get() == i_Service; });
}

// --- launch and level events -----------------------------------------------------------

void AnalyticsManagerBase::LogAppLaunchEvent()
{
    // Only the launch events depend on this switch; the device property at the end is set either
    // way.
    if (SendGameLaunchEvent) {
        // Read once, so the text, the parameters and the AppsFlyer event carry the same numbers.
        const std::int64_t launches = Counter(&StorageManagerBase::GameLaunchCount);
        const std::int64_t attempts = Counter(&StorageManagerBase::TotalAttempts);
        const std::int64_t videos = Counter(&StorageManagerBase::TotalVideosWatched);
        const std::string details =
            fmt::format("GameLaunch: {} HighScoreLevel: {} TotalAttempts: {} TotalVideosWatched: {} Name: {} Config: {}",
                        launches, HighScoreLevel(), attempts, videos, Engine::Application::ProductName(), m_ConfigVersion.Value());
        // The listeners get both the text and the parameters. Firebase takes the parameters, and
        // GameAnalytics takes the short form that LogEvent builds.
        LogEvent(LaunchCategory, details, "None", 0,
                 {kv("GameLaunchCount", launches), kv("HighScoreLevel", Counter(&StorageManagerBase::HighScoreLevel)),
                  kv("TotalAttempts", attempts), kv("TotalVideosWatched", videos), kv("FacebookAppIds", "")});
        // Needs both switches, since it sits inside the test for the launch event.
        if (SendGameLaunchEventAppsFlyer) LogAppsFlyerEvent("app_launch", {{"GameLaunchCount", std::to_string(launches)}});
    }
    SetProperty("UDID", Engine::Application::DeviceUniqueIdentifier());
}

// The rate-us prompt asks at its levels; it is told the reported (plus one) level.
void AnalyticsManagerBase::LevelLoaded()
{
    if (auto* interaction = InteractionManager::Find())
        interaction->TryShowRateUsOnSpecificLevel(CurrentLevel(), ePopupMode::LevelLoad);
}

void AnalyticsManagerBase::LevelStarted()
{
    // The label holds the padded text, such as 03, while the CurrentLevel parameter holds the
    // plain number 3.
    LogEvent("LevelStarted", LevelAction, LevelText(CurrentLevel()), 0,
             {kv("CurrentScore", Counter(&StorageManagerBase::CurrentScore)), kv("HighScore", Counter(&StorageManagerBase::HighScore)),
              kv("CurrentLevel", CurrentLevel()), kv("HighScoreLevel", HighScoreLevel()),
              kv("CurrentLevelAttempts", Counter(&StorageManagerBase::CurrentLevelAttempts))});
    // Sent besides the design event that LogEvent makes. GameAnalytics matches a start with its
    // end by the level text, so the three progression events must build it the same way.
    if (IsGameAnalyticsEnabled() && m_IsGameAnalyticsInitialized && m_GameAnalytics)
        m_GameAnalytics->NewProgressionEvent(eGAProgressionStatus::Start, LevelText(CurrentLevel()));
}

void AnalyticsManagerBase::LevelCompleted()
{
    // The level is read from storage at this moment; a store that had already moved on would name
    // the next level.
    LogEvent("LevelCompleted", LevelAction, LevelText(CurrentLevel()), 0,
             {kv("CurrentScore", Counter(&StorageManagerBase::CurrentScore)), kv("HighScore", Counter(&StorageManagerBase::HighScore)),
              kv("CurrentLevel", CurrentLevel()), kv("HighScoreLevel", HighScoreLevel()),
              kv("CurrentLevelAttempts", Counter(&StorageManagerBase::CurrentLevelAttempts))});
    if (IsGameAnalyticsEnabled() && m_IsGameAnalyticsInitialized && m_GameAnalytics)
        m_GameAnalytics->NewProgressionEvent(eGAProgressionStatus::Complete, LevelText(CurrentLevel()));
    // Comes after the events, so they are logged before a prompt can appear. Without an
    // interaction manager no prompt is tried.
    if (auto* interaction = InteractionManager::Find())
        interaction->TryShowRateUsOnSpecificLevel(CurrentLevel(), ePopupMode::LevelComplete);
}

void AnalyticsManagerBase::LevelFailed()
{
    // Carries two more counters than the start and complete events: the session's game-over
    // attempts and the total attempts.
    LogEvent("LevelFailed", LevelAction, LevelText(CurrentLevel()), 0,
             {kv("CurrentScore", Counter(&StorageManagerBase::CurrentScore)), kv("HighScore", Counter(&StorageManagerBase::HighScore)),
              kv("CurrentLevel", CurrentLevel()), kv("HighScoreLevel", HighScoreLevel()),
              kv("GameOverSessionAttempts", Counter(&StorageManagerBase::GameOverSessionAttempts)),
              kv("TotalAttempts", Counter(&StorageManagerBase::TotalAttempts)),
              kv("CurrentLevelAttempts", Counter(&StorageManagerBase::CurrentLevelAttempts))});
    if (IsGameAnalyticsEnabled() && m_IsGameAnalyticsInitialized && m_GameAnalytics)
        m_GameAnalytics->NewProgressionEvent(eGAProgressionStatus::Fail, LevelText(CurrentLevel()));
}

void AnalyticsManagerBase::LevelContinued()
{
    const GameManager* game = GameManager::Existing();
    // No progression event is sent, so for GameAnalytics the started attempt stays open until it
    // completes or fails. The limit is named by its remote value's own key, and the amount used
    // reads 0 without a game manager.
    LogEvent("LevelContinued", LevelAction, LevelText(CurrentLevel()), 0,
             {kv("CurrentScore", Counter(&StorageManagerBase::CurrentScore)), kv("HighScore", Counter(&StorageManagerBase::HighScore)),
              kv("CurrentLevel", CurrentLevel()), kv("HighScoreLevel", HighScoreLevel()),
              kv(m_MaxContinueAmount.Key, m_MaxContinueAmount.Value()), kv("CurrContinueAmount", game ? game->CurrContinueAmount : 0)});
}

// --- other events --------------------------------------------------------------------------

void AnalyticsManagerBase::LogRateUsEvent(std::string_view i_RateUsResult, int i_NumberOfStars)
{
    LogEvent("RateUs", i_RateUsResult, "None", 0);
    // This form reports the number of stars, so four stars arrive as the text 4; the form below
    // reports the result's own text under the same key.
    LogAppMetricaEvent("rate_us", {{"rate_result", std::to_string(i_NumberOfStars)}});
}

void AnalyticsManagerBase::LogRateUsEvent(std::string_view i_RateUsResult)
{
    LogEvent("RateUs", i_RateUsResult, "None", 0);
    LogAppMetricaEvent("rate_us", {{"rate_result", std::string(i_RateUsResult)}});
}

void AnalyticsManagerBase::LogOpenUrlEvent() { LogEvent("OpenUrlAppPage", "None", "None", 0); }

void AnalyticsManagerBase::SetProperty(std::string_view i_Key, std::string_view i_Value)
{
    // A property set before Firebase is ready is dropped and not kept for later, so a caller has
    // to set it after the start-up.
    if (IsFirebaseAnalyticsEnabled() && IsFirebaseInitialized() && m_Firebase) m_Firebase->SetUserProperty(i_Key, i_Value);
}

void AnalyticsManagerBase::LogAppsFlyerEvent(std::string_view i_EventName, const std::map<std::string, std::string>& i_EventValue)
{
    // Events sent before InitAppsFlyer has run, or without the service, are dropped.
    if (m_IsAppsFlyerInitialized && m_AppsFlyer) m_AppsFlyer->SendEvent(i_EventName, i_EventValue);
}

void AnalyticsManagerBase::RecordCrossPromoteImpression(std::string_view i_AppId, std::string_view i_Campaign,
                                                        const std::map<std::string, std::string>& i_Parameters)
{
    if (m_IsAppsFlyerInitialized && m_AppsFlyer) m_AppsFlyer->RecordCrossPromoteImpression(i_AppId, i_Campaign, i_Parameters);
}

void AnalyticsManagerBase::AttributeAndOpenStore(std::string_view i_AppId, std::string_view i_Campaign,
                                                 const std::map<std::string, std::string>& i_Parameters,
                                                 std::function<void(const std::string&)> i_OnLink,
                                                 std::shared_ptr<const Engine::LifeToken> i_Owner)
{
    // Without AppsFlyer nothing happens at all: i_OnLink is not called from here, so a caller
    // can't rely on it to go on.
    if (m_IsAppsFlyerInitialized && m_AppsFlyer)
        m_AppsFlyer->AttributeAndOpenStore(i_AppId, i_Campaign, i_Parameters, std::move(i_OnLink), std::move(i_Owner));
}

void AnalyticsManagerBase::LogScreen(std::string_view i_ScreenName)
{
    // Goes to Firebase alone and bypasses LogEvent, so neither the listeners nor GameAnalytics
    // hear of screens.
    if (IsFirebaseAnalyticsEnabled() && IsFirebaseInitialized() && m_Firebase)
        m_Firebase->LogEvent("screen_view", ServiceNames::MakeValidFirebaseName(i_ScreenName), "Custom");
}

void AnalyticsManagerBase::LogLevelProgress(const std::vector<kv>& i_Params)
{
    // With an empty i_Params, Firebase gets the action and the level text instead of parameters.
    LogEvent("LogLevelProgress", LevelAction, LevelText(CurrentLevel()), 0, i_Params);
}

void AnalyticsManagerBase::LogOpenFromNotification(std::string_view i_Name)
{
    LogEvent("LogOpenFromNotification", i_Name, "None", 0);
}

void AnalyticsManagerBase::LogEventCritical(std::string_view i_Action, std::string_view i_Label, long /*i_Value*/)
{
    // Sent straight to Firebase, past the listeners and GameAnalytics. The value is not passed on.
    if (IsFirebaseInitialized() && m_Firebase)
        m_Firebase->LogEvent("Critical", ServiceNames::MakeValidFirebaseName(i_Action), i_Label);
}

// --- ad outcomes -----------------------------------------------------------------------------

void AnalyticsManagerBase::LogAdAppsFlyer(std::string_view i_Event, std::map<std::string, std::string> i_Values)
{
    if (!SendAdsEventsAppsFlyer) return;
    // The map is this method's own copy, so the caller's is not changed. A Network entry already
    // in it would be kept, as emplace does not overwrite.
    i_Values.emplace("Network", AdNetwork);
    LogAppsFlyerEvent(i_Event, i_Values);
}

void AnalyticsManagerBase::LogBannerShownSuccess(std::string_view i_PlacementName)
{
    const std::string placement(i_PlacementName);
    LogEvent("ad_show", "banner", "true", 0, {kv("Type", "banner"), kv("Placement", placement), kv("Success", "true")});
    // AppsFlyer gets a success twice: under a name for this kind of ad, and as the ad_show event
    // shared by the kinds.
    LogAdAppsFlyer("ad_banner", {{"Placement", placement}});
    LogAdAppsFlyer("ad_show", {{"Type", "banner"}, {"Placement", placement}, {"Success", "true"}});
}

void AnalyticsManagerBase::LogBannerShownFailed(std::string_view i_PlacementName, int i_ErrorCode,
                                                std::string_view i_ErrorDescription)
{
    const std::string placement(i_PlacementName), description(i_ErrorDescription);
    // A failure is reported as ad_show alone, with no ad_banner event, so ad_banner counts only
    // banners that were shown.
    LogEvent("ad_show", "banner", "false", 0,
             {kv("Type", "banner"), kv("Placement", placement), kv("Success", "false"),
              kv("ErrCode", static_cast<std::int64_t>(i_ErrorCode)), kv("ErrDesc", description)});
    LogAdAppsFlyer("ad_show", {{"Type", "banner"}, {"Placement", placement}, {"Success", "false"},
                               {"ErrCode", std::to_string(i_ErrorCode)}, {"ErrDesc", description}});
}

void AnalyticsManagerBase::LogInterstitialShownSuccess(std::string_view i_PlacementName)
{
    const std::string placement(i_PlacementName);
    LogEvent("ad_show", "interstitial", "true", 0,
             {kv("Type", "interstitial"), kv("Placement", placement), kv("Success", "true")});
    // LogEvent has already sent the id ending in true; this second design event ends in the
    // placement. With an empty placement the id is just ad_show:interstitial.
    if (IsGameAnalyticsEnabled()) LogGameAnalyticsEvent("ad_show", "interstitial", placement, 0.0f, {});
    LogAdAppsFlyer("ad_intersititial", {{"Placement", placement}});
    LogAdAppsFlyer("ad_show", {{"Placement", placement}, {"Success", "true"}});
}

void AnalyticsManagerBase::LogInterstitialShownFailed(std::string_view i_PlacementName, int i_ErrorCode,
                                                      std::string_view i_ErrorDescription)
{
    const std::string placement(i_PlacementName);
    LogEvent("ad_show", "interstitial", "false", 0,
             {kv("Type", "interstitial"), kv("Placement", placement), kv("Success", "false")});
    // As with banners, the event for this kind of ad is left out on a failure.
    LogAdAppsFlyer("ad_show", {{"Placement", placement}, {"Success", "false"}, {"ErrCode", std::to_string(i_ErrorCode)},
                               {"ErrDesc", std::string(i_ErrorDescription)}});
}

void AnalyticsManagerBase::LogRewardVideoShownSuccess(std::string_view i_PlacementName)
{
    const std::string placement(i_PlacementName);
    // The result is spelled True here, while the AppsFlyer entry below uses true; a query across
    // both must allow for that.
    LogEvent("ad_show", "rewardVideo", "True", 0, {kv("Type", "reward"), kv("Placement", placement), kv("Success", "True")});
    // Adds the placement as a design event of its own, as for interstitials, with the value 0.
    if (IsGameAnalyticsEnabled()) LogGameAnalyticsEvent("ad_show", "rewardVideo", placement, 0.0f, {});
    LogAdAppsFlyer("ad_reward", {{"Placement", placement}});
    LogAdAppsFlyer("ad_show", {{"Type", "reward"}, {"Placement", placement}, {"Success", "true"}});
}

void AnalyticsManagerBase::LogRewardVideoShownFailed(std::string_view i_PlacementName, int i_ErrorCode,
                                                     std::string_view i_ErrorDescription)
{
    const std::string placement(i_PlacementName), description(i_ErrorDescription);
    // The error code and text go to the listeners and Firebase as parameters; the GameAnalytics id
    // holds only ad_show, rewardVideo and False.
    LogEvent("ad_show", "rewardVideo", "False", 0,
             {kv("Type", "reward"), kv("Placement", placement), kv("Success", "False"),
              kv("ErrCode", static_cast<std::int64_t>(i_ErrorCode)), kv("ErrDesc", description)});
    LogAdAppsFlyer("ad_show", {{"Type", "reward"}, {"Placement", placement}, {"Success", "false"},
                               {"ErrCode", std::to_string(i_ErrorCode)}, {"ErrDesc", description}});
}

} // namespace BrindleKit
