// Start-up order of the managers: lower runs earlier within a frame; game classes run at 0.
#pragma once

namespace BrindleKit {

struct eExecutionOrderBase {
    static constexpr int StorageManager = -300;
    static constexpr int AnalyticsManager = -200;
    static constexpr int AdsManager = -80;
    static constexpr int InputManager = -75;
    static constexpr int GameManager = -70;
    static constexpr int LevelManager = -65;
    static constexpr int MenuManager = -60;
    static constexpr int MenuScreenRef = -55;
    static constexpr int SoundManager = -50;
    static constexpr int Animator = -10;
    static constexpr int Default = 0;
    static constexpr int CameraBehaviour = 100;
};

struct eExecutionOrder : eExecutionOrderBase {};

} // namespace BrindleKit
