// The callback holders and the network error record.
#include "framework/ads/AdEvents.h"

#include <charconv>

namespace BrindleKit {

// Builds network error records and fills the callback holders that ad requests carry.
// ResetCallbacks starts a holder from the global one and adds the request's own callbacks, so on
// each event the global listeners run first and the request's after them. InjectCallBacks merges
// another holder's lists instead and leaves the placement name alone. The banner, interstitial and
// rewarded holders follow the same pattern with their own events.
IAdNetworkError::IAdNetworkError(int i_ErrorCode, std::string i_ErrorDescription)
    : description(std::move(i_ErrorDescription)), code(i_ErrorCode)
{
}

IAdNetworkError::IAdNetworkError(const std::string& i_ErrorCode, std::string i_ErrorDescription)
    : description(std::move(i_ErrorDescription))
{
    int parsed = 0;
    const char* end = i_ErrorCode.data() + i_ErrorCode.size();
    const auto result = std::from_chars(i_ErrorCode.data(), end, parsed);
    // The whole text must be a number: "12" gives 12, while "12x" stops at the x before end and an
    // out-of-range value sets ec, so both leave code at its default of 0.
    if (result.ec == std::errc() && result.ptr == end && !i_ErrorCode.empty()) code = parsed;
}

std::string IAdNetworkError::ToString() const { return std::to_string(code) + " : " + description; }

namespace {
// Tests the function before it is moved from, so a callback the caller left out adds no entry.
template <class L, class F> void AddIf(L& io_List, F&& i_Fn)
{
    if (i_Fn) io_List.Add(std::forward<F>(i_Fn));
}
void SetPlacement(std::string& io_Placement, const std::string& i_Placement)
{
    // Only the exact text "None" keeps the old name; an empty string differs from it and is
    // stored.
    if (i_Placement != NoPlacement) io_Placement = i_Placement;
}
} // namespace

void BannerEvents::ResetCallbacks(const BannerEvents& i_Global, BannerShown i_Shown, BannerHidden i_Hidden,
                                  BannerFailed i_Failed, BannerDestroyed i_Destroyed, const std::string& i_Placement)
{
    // Copies: what is appended below must never reach the global lists.
    DestroyedEvent = i_Global.DestroyedEvent;
    // Copied entries keep their ids from the global list; those added below get new ones.
    ShownEvent = i_Global.ShownEvent;
    HiddenEvent = i_Global.HiddenEvent;
    FailedEvent = i_Global.FailedEvent;
    AddIf(ShownEvent, std::move(i_Shown));
    AddIf(HiddenEvent, std::move(i_Hidden));
    AddIf(FailedEvent, std::move(i_Failed));
    AddIf(DestroyedEvent, std::move(i_Destroyed));
    SetPlacement(PlacementId, i_Placement);
}

void BannerEvents::InjectCallBacks(const BannerEvents& i_Other, bool i_Append)
{
    if (!i_Append) {
        DestroyedEvent.Clear();
        ShownEvent.Clear();
        HiddenEvent.Clear();
        FailedEvent.Clear();
    }
    // Append does not look for duplicates: injecting the same holder twice makes each of its
    // callbacks run twice per event.
    DestroyedEvent.Append(i_Other.DestroyedEvent);
    ShownEvent.Append(i_Other.ShownEvent);
    HiddenEvent.Append(i_Other.HiddenEvent);
    FailedEvent.Append(i_Other.FailedEvent);
}

// Assigning the global lists drops whatever the holder had before, so a reused holder does not
// call the previous request's callbacks.
void InterstitialEvents::ResetCallbacks(const InterstitialEvents& i_Global, InterstitialShown i_Shown,
                                        InterstitialOpen i_Open, InterstitialClose i_Close,
                                        InterstitialShownFail i_ShownFail, const std::string& i_Placement)
{
    OpenEvent = i_Global.OpenEvent;
    CloseEvent = i_Global.CloseEvent;
    ShownEvent = i_Global.ShownEvent;
    ShownFailEvent = i_Global.ShownFailEvent;
    AddIf(ShownEvent, std::move(i_Shown));
    AddIf(OpenEvent, std::move(i_Open));
    AddIf(CloseEvent, std::move(i_Close));
    AddIf(ShownFailEvent, std::move(i_ShownFail));
    SetPlacement(PlacementId, i_Placement);
}

void InterstitialEvents::InjectCallBacks(const InterstitialEvents& i_Other, bool i_Append)
{
    if (!i_Append) {
        OpenEvent.Clear();
        CloseEvent.Clear();
        ShownEvent.Clear();
        ShownFailEvent.Clear();
    }
    OpenEvent.Append(i_Other.OpenEvent);
    CloseEvent.Append(i_Other.CloseEvent);
    ShownEvent.Append(i_Other.ShownEvent);
    ShownFailEvent.Append(i_Other.ShownFailEvent);
}

void RewardVideoEvents::ResetCallbacks(const RewardVideoEvents& i_Global, RewardVideoSuccess i_Success,
                                       RewardVideoOpen i_Open, RewardVideoClose i_Close, RewardVideoFail i_Fail,
                                       const std::string& i_Placement)
{
    SuccessEvent = i_Global.SuccessEvent;
    OpenEvent = i_Global.OpenEvent;
    CloseEvent = i_Global.CloseEvent;
    FailEvent = i_Global.FailEvent;
    AddIf(SuccessEvent, std::move(i_Success));
    AddIf(OpenEvent, std::move(i_Open));
    AddIf(CloseEvent, std::move(i_Close));
    AddIf(FailEvent, std::move(i_Fail));
    SetPlacement(PlacementId, i_Placement);
}

void RewardVideoEvents::InjectCallBacks(const RewardVideoEvents& i_Other, bool i_Append)
{
    // Only the callbacks are replaced; PlacementId stays, so they are raised with this holder's
    // placement.
    if (!i_Append) {
        SuccessEvent.Clear();
        OpenEvent.Clear();
        CloseEvent.Clear();
        FailEvent.Clear();
    }
    SuccessEvent.Append(i_Other.SuccessEvent);
    OpenEvent.Append(i_Other.OpenEvent);
    CloseEvent.Append(i_Other.CloseEvent);
    FailEvent.Append(i_Other.FailEvent);
}

} // namespace BrindleKit
