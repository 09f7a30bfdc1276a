// The ads' callback holders, the network error record and the callback lists they carry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace BrindleKit {

// "None": the placement name meaning no placement, throughout the advertising code.
inline constexpr const char* NoPlacement = "None";

// A network error: the code and, from the networks, the ad-unit identifier as description.
class IAdNetworkError {
public:
    std::string description;
    std::int32_t code = 0;

    IAdNetworkError() = default;
    IAdNetworkError(int i_ErrorCode, std::string i_ErrorDescription);
    // Parses the code as a decimal integer; 0 when it does not parse.
    IAdNetworkError(const std::string& i_ErrorCode, std::string i_ErrorDescription);

    int getErrorCode() const { return code; }
    int getCode() const { return code; }
    const std::string& getDescription() const { return description; }
    // "<code> : <description>"
    std::string ToString() const;
};

// A multicast list of functions: adding appends, removing takes out the entry of that id,
// raising calls a copy so a callback may change the list while it runs.
template <class... Args> class CallbackList {
public:
    using Fn = std::function<void(Args...)>;

    // Returns the entry's id (0 for an empty function, which adds nothing).
    std::uint64_t Add(Fn i_Fn)
    {
        if (!i_Fn) return 0;
        m_Entries.push_back({++s_NextId, std::move(i_Fn)});
        return m_Entries.back().Id;
    }
    void Remove(std::uint64_t i_Id)
    {
        for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it)
            if (it->Id == i_Id) {
                m_Entries.erase(it);
                return;
            }
    }
    void Append(const CallbackList& i_Other) { m_Entries.insert(m_Entries.end(), i_Other.m_Entries.begin(), i_Other.m_Entries.end()); }
    void Clear() { m_Entries.clear(); }
    bool Empty() const { return m_Entries.empty(); }
    std::size_t Size() const { return m_Entries.size(); }

    void Raise(Args... i_Args) const
    {
        const std::vector<Entry> snapshot = m_Entries;
        for (const Entry& entry : snapshot) entry.Call(i_Args...);
    }

private:
    struct Entry {
        std::uint64_t Id = 0;
        Fn Call;
    };
    std::vector<Entry> m_Entries;
    static inline std::uint64_t s_NextId = 0;
};

using BannerDestroyed = std::function<void(const std::string&)>;
using BannerShown = std::function<void(const std::string&)>;
using BannerHidden = std::function<void(const std::string&)>;
using BannerFailed = std::function<void(const std::string&, const IAdNetworkError&)>;

using InterstitialOpen = std::function<void(const std::string&)>;
using InterstitialClose = std::function<void(const std::string&)>;
using InterstitialShown = std::function<void(const std::string&)>;
using InterstitialShownFail = std::function<void(const std::string&, const IAdNetworkError&)>;

using RewardVideoSuccess = std::function<void(const std::string&)>;
using RewardVideoOpen = std::function<void(const std::string&)>;
using RewardVideoClose = std::function<void(const std::string&, bool)>;
using RewardVideoFail = std::function<void(const std::string&, const IAdNetworkError&)>;

class BannerEvents {
public:
    std::string PlacementId = NoPlacement;
    CallbackList<const std::string&> DestroyedEvent;
    CallbackList<const std::string&> ShownEvent;
    CallbackList<const std::string&> HiddenEvent;
    CallbackList<const std::string&, const IAdNetworkError&> FailedEvent;

    void OnDestroyed() const { DestroyedEvent.Raise(PlacementId); }
    void OnShown() const { ShownEvent.Raise(PlacementId); }
    void OnHidden() const { HiddenEvent.Raise(PlacementId); }
    void OnFailed(const IAdNetworkError& i_Error) const { FailedEvent.Raise(PlacementId, i_Error); }

    // The lists become copies of the global holder's, then the given callbacks are
    // appended; a placement of "None" keeps the holder's placement name.
    void ResetCallbacks(const BannerEvents& i_Global, BannerShown i_Shown, BannerHidden i_Hidden, BannerFailed i_Failed,
                        BannerDestroyed i_Destroyed, const std::string& i_Placement);
    // Appends (or with i_Append false, replaces with) the other holder's lists.
    void InjectCallBacks(const BannerEvents& i_Other, bool i_Append);
};

class InterstitialEvents {
public:
    std::string PlacementId = NoPlacement;
    CallbackList<const std::string&> OpenEvent;
    CallbackList<const std::string&> CloseEvent;
    CallbackList<const std::string&> ShownEvent;
    CallbackList<const std::string&, const IAdNetworkError&> ShownFailEvent;

    void OnOpened() const { OpenEvent.Raise(PlacementId); }
    void OnClosed() const { CloseEvent.Raise(PlacementId); }
    void OnShownSuccess() const { ShownEvent.Raise(PlacementId); }
    void OnShownFailed(const IAdNetworkError& i_Error) const { ShownFailEvent.Raise(PlacementId, i_Error); }

    void ResetCallbacks(const InterstitialEvents& i_Global, InterstitialShown i_Shown, InterstitialOpen i_Open,
                        InterstitialClose i_Close, InterstitialShownFail i_ShownFail, const std::string& i_Placement);
    void InjectCallBacks(const InterstitialEvents& i_Other, bool i_Append);
};

class RewardVideoEvents {
public:
    std::string PlacementId = NoPlacement;
    CallbackList<const std::string&> SuccessEvent;
    CallbackList<const std::string&> OpenEvent;
    CallbackList<const std::string&, bool> CloseEvent;
    CallbackList<const std::string&, const IAdNetworkError&> FailEvent;

    void OnSuccess() const { SuccessEvent.Raise(PlacementId); }
    void OnOpened() const { OpenEvent.Raise(PlacementId); }
    void OnFailed(const IAdNetworkError& i_Error) const { FailEvent.Raise(PlacementId, i_Error); }
    void OnClosed(bool i_Success) const { CloseEvent.Raise(PlacementId, i_Success); }

    void ResetCallbacks(const RewardVideoEvents& i_Global, RewardVideoSuccess i_Success, RewardVideoOpen i_Open,
                        RewardVideoClose i_Close, RewardVideoFail i_Fail, const std::string& i_Placement);
    void InjectCallBacks(const RewardVideoEvents& i_Other, bool i_Append);
};

} // namespace BrindleKit
