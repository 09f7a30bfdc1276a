// The autoplay at the studio's other games: now and then it presses the "More Games"
// button and watches for a while before closing the screen; a video interstitial it
// watches to its end panel and closes. While either screen is up the rest waits.
#pragma once

#include "engine/core/Handle.h"

class MG_Manager;
class VideoInterstitial;

namespace Engine {
class Joystick;
class Scene;
} // namespace Engine

namespace Restaurant::App {

class AutoplayMoreGames {
public:
    // Game seconds between two presses of the button (a press shows the screen only on
    // every few-th request, as for a player).
    static constexpr double PressInterval = 90.0;
    // Game seconds spent on the more-games screen before closing it.
    static constexpr double WatchTime = 12.0;
    // A thumb's pace, game seconds between presses.
    static constexpr double PressGap = 0.5;

    // True when a creative screen takes this look (the rest of the autoplay waits).
    bool BeforeStep(Engine::Scene& i_Scene, Engine::Joystick* i_Joystick, bool& io_Pressed);

    int ButtonPresses() const { return m_ButtonPresses; }
    int ScreensWatched() const { return m_ScreensWatched; }
    int InterstitialsClosed() const { return m_InterstitialsClosed; }

private:
    void Gather(Engine::Scene& i_Scene);

    Engine::Handle<MG_Manager> m_Screen;
    Engine::Handle<VideoInterstitial> m_Interstitial;
    bool m_Gathered = false;
    double m_LastButton = 0.0;
    double m_LastPress = -1e9;
    double m_ShownSince = -1.0;
    int m_ButtonPresses = 0;
    int m_ScreensWatched = 0;
    int m_InterstitialsClosed = 0;
};

} // namespace Restaurant::App
