// What the analytics and ads managers are told about the level flow.
#pragma once

namespace BrindleKit {

// Implemented by the analytics and ads managers, which register with the game manager;
// the game manager tells them in registration order (analytics before ads).
class ILevelFlowListener {
public:
    virtual ~ILevelFlowListener() = default;
    virtual void OnLevelLoadedNotice() {}
    virtual void OnLevelStartedNotice() {}
    virtual void OnLevelCompletedNotice() {}
    virtual void OnLevelFailedNotice() {}
    virtual void OnLevelContinueNotice() {}
};

} // namespace BrindleKit
