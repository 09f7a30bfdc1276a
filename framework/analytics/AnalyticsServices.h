// What the analytics facade needs of the outside services, one interface per service.
// The facade calls them on the main thread only; the one exception is the completion of
// the Firebase dependency check, which may arrive on any thread.
#pragma once

#include "engine/core/Handle.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace BrindleKit {

// The services a build uses (bit values are the settings' format).
enum class eAnalyticsServices : std::int32_t {
    None = 0,
    GoogleAnalytics = 4,
    Firebase = 8,
    GameAnalytics = 16,
    Facebook = 32,
    ALL = 60,
};

constexpr eAnalyticsServices operator|(eAnalyticsServices i_A, eAnalyticsServices i_B)
{
    return static_cast<eAnalyticsServices>(static_cast<std::int32_t>(i_A) | static_cast<std::int32_t>(i_B));
}
constexpr eAnalyticsServices operator&(eAnalyticsServices i_A, eAnalyticsServices i_B)
{
    return static_cast<eAnalyticsServices>(static_cast<std::int32_t>(i_A) & static_cast<std::int32_t>(i_B));
}
constexpr bool HasFlag(eAnalyticsServices i_Set, eAnalyticsServices i_Flag)
{
    return (i_Set & i_Flag) == i_Flag && i_Flag != eAnalyticsServices::None;
}

// Whether any service has buffered output since the last frame-end flush. A service that
// buffers marks it when it does; the frame-end flush asks the services only then (most
// frames log nothing), while a pause or quit flushes them all regardless.
struct AnalyticsOutput {
    static void MarkPending() { s_Pending.store(true, std::memory_order_relaxed); }
    // True, clearing the mark, when something was marked since the last take.
    static bool TakePending() { return s_Pending.exchange(false, std::memory_order_relaxed); }

private:
    static inline std::atomic<bool> s_Pending{false};
};

// One typed parameter of a Firebase event.
struct FirebaseParameter {
    enum class eKind { String, Long, Double };
    std::string Name;
    eKind Kind = eKind::String;
    std::string String;
    std::int64_t Long = 0;
    double Double = 0.0;
};

class IFirebaseAnalytics {
public:
    virtual ~IFirebaseAnalytics() = default;
    // Starts the dependency check; i_OnDone gets whether the service can be used. It may
    // run on another thread, after this call returns.
    virtual void CheckAndFixDependencies(std::function<void(bool i_Available)> i_OnDone) = 0;
    // Callable from any thread (the dependency check's completion turns collection on).
    virtual void SetAnalyticsCollectionEnabled(bool i_Enabled) = 0;
    virtual void LogEvent(std::string_view i_Name) = 0;
    virtual void LogEvent(std::string_view i_Name, std::string_view i_ParameterName, std::string_view i_ParameterValue) = 0;
    virtual void LogEvent(std::string_view i_Name, std::span<const FirebaseParameter> i_Parameters) = 0;
    virtual void SetUserProperty(std::string_view i_Name, std::string_view i_Value) = 0;
    // The crash reporter's user id.
    virtual void SetCrashlyticsUserId(std::string_view i_Id) = 0;
    // Writes out what is buffered (frame end, pause, quit).
    virtual void Flush() {}
};

enum class eGAProgressionStatus { Start, Complete, Fail };
enum class eGAErrorSeverity { Debug, Info, Warning, Error, Critical };

class IGameAnalytics {
public:
    virtual ~IGameAnalytics() = default;
    // The values custom dimensions 01 to 03 may take.
    virtual void ConfigureAvailableCustomDimensions(const std::vector<std::string>& i_Dimensions01,
                                                    const std::vector<std::string>& i_Dimensions02,
                                                    const std::vector<std::string>& i_Dimensions03) = 0;
    virtual void Initialize() = 0;
    virtual void NewDesignEvent(std::string_view i_EventId) = 0;
    virtual void NewDesignEvent(std::string_view i_EventId, float i_Value) = 0;
    virtual void NewProgressionEvent(eGAProgressionStatus i_Status, std::string_view i_Progression01) = 0;
    virtual void SetCustomDimension01(std::string_view i_Dimension) = 0;
    // An error log entry; entries past the allowance are dropped by the service.
    virtual void NewErrorEvent(eGAErrorSeverity i_Severity, std::string_view i_Message, std::string_view i_StackTrace) = 0;
    // How many error entries the service still takes [Limit: >= 0].
    virtual int ErrorAllowance() const = 0;
    virtual void SetErrorAllowance(int i_Allowance) = 0;
    virtual void Flush() {}
};

// The build may carry it; no event is routed to it (its flag selects nothing).
class IFacebookAnalytics {
public:
    virtual ~IFacebookAnalytics() = default;
    virtual void LogAppEvent(std::string_view i_Name, const std::map<std::string, std::string>& i_Parameters) = 0;
    virtual void Flush() {}
};

// Receives the attribution service's callbacks (on the main thread).
class IAppsFlyerConversionData {
public:
    virtual ~IAppsFlyerConversionData() = default;
    virtual void onConversionDataSuccess(const std::string& i_ConversionData) = 0;
    virtual void onConversionDataFail(const std::string& i_Error) = 0;
    virtual void onAppOpenAttribution(const std::string& i_AttributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& i_Error) = 0;
};

class IAppsFlyer {
public:
    virtual ~IAppsFlyer() = default;
    virtual void SetIsDebug(bool i_Debug) = 0;
    // i_Receiver may be null; it must outlive the service's use of it or be cleared with
    // a null InitSDK receiver.
    virtual void InitSDK(std::string_view i_DevKey, std::string_view i_AppId, IAppsFlyerConversionData* i_Receiver) = 0;
    virtual void StartSDK() = 0;
    virtual void SendEvent(std::string_view i_EventName, const std::map<std::string, std::string>& i_EventValues) = 0;
    virtual void AFLog(std::string_view i_Tag, std::string_view i_Text) = 0;
    // A callback's JSON text as a map of texts; anything unreadable gives an empty map.
    virtual std::map<std::string, std::string> CallbackStringToDictionary(std::string_view i_Text) const = 0;
    // A cross-promotion impression of the promoted app i_AppId (a bundle id).
    virtual void RecordCrossPromoteImpression(std::string_view i_AppId, std::string_view i_Campaign,
                                              const std::map<std::string, std::string>& i_Parameters) = 0;
    // Records the click and hands the store link it generated to i_OnLink later, on the
    // main thread, unless i_Owner is gone by then. A refused request never answers.
    virtual void AttributeAndOpenStore(std::string_view i_AppId, std::string_view i_Campaign,
                                       const std::map<std::string, std::string>& i_Parameters,
                                       std::function<void(const std::string&)> i_OnLink,
                                       std::shared_ptr<const Engine::LifeToken> i_Owner) = 0;
    virtual void Flush() {}
};

// The services the build carries; any may be missing.
struct AnalyticsServiceSet {
    std::shared_ptr<IFirebaseAnalytics> Firebase;
    std::shared_ptr<IGameAnalytics> GameAnalytics;
    std::shared_ptr<IFacebookAnalytics> Facebook;
    std::shared_ptr<IAppsFlyer> AppsFlyer;
};

} // namespace BrindleKit
