// Facts about the running application and the requests it can make of the platform.
// The device facts (data path, version, platform, reachability, screen) are the
// executable's and outlive a scene; the URL opener, the opened addresses, the pause and
// quit flags and the date-and-time seam are reset with each scene's teardown.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, Headless };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    // The app's persistent data folder (saves, caches). Set by the executable at start.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string i_Path);

    static const std::string& Version();
    static void SetVersion(std::string i_Version);

    // The product's name as the store shows it.
    static const std::string& ProductName();
    static void SetProductName(std::string i_Name);

    // The publishing company's name from the build settings; empty when none is set.
    static const std::string& CompanyName();
    static void SetCompanyName(std::string i_Name);

    // An identifier of this device, stable across runs (a hash of the machine's id on
    // this platform, so the raw id never leaves it); settable for tests.
    static const std::string& DeviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string i_Id);

    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool i_Development);

    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform i_Platform);

    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability i_Reachability);

    // Opens a web or file address with the platform's opener. Only http, https,
    // mailto, market and file addresses are passed on; anything else is refused with a
    // log line, since an address may come from downloaded data.
    static bool OpenURL(const std::string& i_Url);
    // Where addresses go; the window build opens them, headless runs record them.
    static void SetUrlOpener(std::function<void(const std::string&)> i_Opener);
    static const std::vector<std::string>& OpenedUrls();

    // Whether the app is in the background; the runner sets it around the pause hooks.
    static bool IsPaused();
    static void SetPaused(bool i_Paused);

    // A quit was asked for; the main loop ends at the end of the frame.
    static void Quit();
    static bool IsQuitRequested();
    static void ClearQuitRequest();

    // Screen size in pixels and density in dots per inch.
    static int ScreenWidth();
    static int ScreenHeight();
    static float ScreenDpi();
    static void SetScreen(int i_Width, int i_Height, float i_Dpi);

    // Processors the calling thread may run on (at least 1): a process pinned to two
    // cores of a larger machine, or limited by its container, gets two.
    static unsigned UsableProcessorCount();
};

// The date-and-time seam: the device clock in play, a settable clock in tests.
class DateTimeSource {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // Current wall-clock time.
    static TimePoint Now();
    // Replaces the device clock (tests); an empty function restores it.
    static void Set(std::function<TimePoint()> i_Now);
    // Moves the device clock by i_Offset, as a player changing the phone's date does: a
    // device fact, kept across worlds. A clock set with Set is not moved.
    static void SetDeviceOffset(std::chrono::seconds i_Offset);
    static std::chrono::seconds DeviceOffset();
};

} // namespace Engine
